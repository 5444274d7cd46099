// The colour of a grade text on the pet screens.
#pragma once

#include <optional>
#include <string>

#include "platform/game_object.h"
#include "platform/math.h"

// None for a text that is not one of the six grades: such a text keeps its colour.
std::optional<engine::Color> gradeColour(const std::string& rare);

// Colours the object's UiText with the colour of `grade`; an unknown grade or a missing text
// is left alone.
void colourGradeText(const engine::ObjectRef& text, const std::string& grade);
// The same, by the text's own grade.
void colourGradeText(const engine::ObjectRef& text);
