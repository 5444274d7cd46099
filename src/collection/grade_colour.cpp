/*
 * Maps the six grade words to colours and paints a text object with the match. The overload
 * without a grade takes the word from the text itself and passes it to the other one.
 */
#include "collection/grade_colour.h"

#include "platform/ui_widgets.h"

std::optional<engine::Color> gradeColour(const std::string& rare) {
    struct Entry {
        const char* grade;
        engine::Color colour;
    };
    static const Entry kColours[] = {
        {"COMMON", {0.5f, 1, 0.5f, 1}},          // light green
        {"BRONZE", {0.375f, 0.1875f, 0, 1}},     // brown
        {"SILVER", {0.5f, 0.5f, 0.5f, 1}},       // grey
        {"GOLDEN", {1, 0.9215686f, 0.0156863f, 1}},  // yellow
        {"PLATINUM", {0, 1, 1, 1}},              // cyan
        {"DIAMOND", {1, 0, 0.5f, 1}},            // rose
    };
    // The match is exact and case-sensitive: "GOLDEN" is found, "Golden" gives nullopt.
    for (const Entry& e : kColours)
        if (rare == e.grade) return e.colour;
    return std::nullopt;
}

namespace {
engine::UiText* textOf(const engine::ObjectRef& object) {
    engine::GameObject* o = object.get();
    return o ? o->getComponent<engine::UiText>() : nullptr;
}
}  // namespace

void colourGradeText(const engine::ObjectRef& text, const std::string& grade) {
    engine::UiText* t = textOf(text);
    if (!t) return;
    if (std::optional<engine::Color> c = gradeColour(grade)) t->color = *c;
}

void colourGradeText(const engine::ObjectRef& text) {
    // Uses what the text holds now, so the grade must be written before this call.
    if (engine::UiText* t = textOf(text)) colourGradeText(text, t->text);
}
