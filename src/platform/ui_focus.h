// Keyboard and gamepad focus over the widgets on screen (buttons, toggles, sliders).
//
// Nothing is focused at first. The first arrow / d-pad / stick push focuses the button a
// screen marks with UiButton::defaultFocus, else the element nearest the top-left (reading
// order); later pushes move to the nearest element in that direction by box centres,
// preferring those in the same row (left/right) or column (up/down). Holding a direction
// repeats after repeatDelay, then every repeatInterval (unscaled seconds, so menus work
// during pause). Enter (without Alt, which is the fullscreen chord), Space and the pad's
// South confirm: a button clicks, a toggle flips. A focused slider steps with left/right
// (up/down for a vertical one) instead of moving focus. Escape and the pad's East are
// "back" (UiSystem::backPressed / onBack), focused or not. A touch or mouse press clears the
// focus. Only elements a tap could reach count: enabled, interactable, and the top-most
// target at their centre (so a panel over a menu keeps focus inside the panel).
//
// UiSystem owns one and runs it in its beginFrame, after the input backend, so components
// see this frame's back press and clicks in their update.
#pragma once

#include <optional>
#include <vector>

#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace engine {

class World;
class UiSystem;
class Component;
class GameObject;
struct UiDrawContext;

enum class UiNavDirection { Up, Down, Left, Right };

// The geometry of navigation, in canvas pixels (y down). Index of the box to move to from
// boxes[from], or -1 when there is none that way.
int uiNavigateFrom(const std::vector<Rect>& boxes, size_t from, UiNavDirection direction);
// The box nearest the top-left in reading order (top row first, then leftmost); -1 if empty.
int uiFirstInReadingOrder(const std::vector<Rect>& boxes);

class UiFocus {
public:
    // Off: arrows and confirm keys are left to the game (a run steers the hero with them) and
    // the focus is cleared; back is still reported.
    bool navigationEnabled = true;
    float repeatDelay = 0.4f;      // s before a held direction repeats
    float repeatInterval = 0.12f;  // s between repeats
    static constexpr float kStickPush = 0.5f;  // dead-zoned stick length that counts as a push

    void update(World& world, UiSystem& ui);

    // The focused widget (a UiButton, UiToggle or UiSlider), or null.
    Component* focused() const { return focused_.get(); }
    GameObject* focusedObject() const;
    void setFocus(Component* widget) { focused_ = Ref<Component>(widget); }
    void clear() { focused_.reset(); }
    bool backPressed() const { return back_; }

    // The glowing frame around a focused element's box (canvas px); `seconds` drives the pulse.
    static void emitHighlight(UiDrawContext& ctx, const Rect& box, double seconds);

private:
    struct Candidate {
        Ref<Component> widget;
        Rect box;
        bool isDefault = false;
    };
    std::vector<Candidate> candidates(World& world, UiSystem& ui) const;
    std::optional<UiNavDirection> heldDirection(World& world) const;
    std::optional<UiNavDirection> directionThisFrame(World& world);
    void navigate(World& world, UiSystem& ui, UiNavDirection direction);
    void confirm();

    Ref<Component> focused_;
    bool back_ = false;
    std::optional<UiNavDirection> held_, lastStick_;
    float heldFor_ = 0;
    float nextRepeat_ = 0;
};

}  // namespace engine
