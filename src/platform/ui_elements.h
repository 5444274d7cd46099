// Named UI elements, shown and hidden by name from anywhere (menus, the headless script).
//
// An element is the object named "UIE - " + its name; showing activates it (it may be
// inactive, so all objects are searched), hiding deactivates it. An element under an
// inactive parent is shown only once the parent is. The category each element was last
// shown with is kept by the world's UiSystem (not at all in a world without one).
#pragma once

#include <string>

namespace engine {

class GameObject;
class World;

class UiElements {
public:
    static constexpr const char* kPrefix = "UIE - ";

    // Activates the element. An unknown name logs one line and does nothing (returns false).
    static bool show(World& world, const std::string& name, const std::string& category = "Uncategorized");
    // Deactivates every object of the element's name; false when there is none.
    static bool hide(World& world, const std::string& name);
    // True when an object of the element's name is active in the hierarchy.
    static bool isShown(World& world, const std::string& name);
    // The category of the element's last show; empty when it was never shown.
    static std::string categoryOf(World& world, const std::string& name);
    // The element's object, active or not; with several, one whose parent is active wins.
    static GameObject* find(World& world, const std::string& name);
};

}  // namespace engine
