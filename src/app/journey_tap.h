// Where a finger must land to press a menu button by its object name, as the player would:
// the middle of the button's visible box, and only when nothing covers it there.
#pragma once

#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/world.h"

namespace app {

// The input pixel (bottom-left origin) of a tap on the active, interactable button object of
// that name; nullopt when there is none, it is off screen or scrolled away, or another control
// (a panel, a pointing hand) would take the tap.
// `nth` picks among several buttons of one name (two pets of a kind), in drawing order.
std::optional<engine::Vec2> tapPointOf(engine::World& world, const std::string& name, int nth = 0);

// The input pixel of a tap where a lesson's pointing hand points, when a control that takes
// the tap lies there; nullopt when no hand is shown.
std::optional<engine::Vec2> lessonTapPoint(engine::World& world);

}  // namespace app
