// Keyboard and gamepad focus over the widgets on screen (buttons, toggles, sliders).
//
// Focus lives inside the top-most open panel (ui_panel.h): on entering a panel it lands on
// the control a player most likely wants there (the one nearest the landmark, a lesson's
// pointing hand, when that is inside the panel; else a button marked UiButton::defaultFocus;
// else the first in reading order), and while it rests where it landed it follows a better
// one that appears (a DONE button shown after a gift). Arrows, the d-pad and the stick move
// it to the nearest control that way by box centres, preferring the same row (left/right)
// or column (up/down) unless one off it is clearly nearer; past the last one that way it
// wraps round to the far side. In a scrolling list, a press past its window scrolls the next
// items in (and focus with them) before focus leaves the list. Holding a
// direction repeats after repeatDelay, then every repeatInterval (unscaled seconds, so menus
// work during pause). Enter (without Alt, which is the fullscreen chord), Space and the
// pad's South confirm: a button clicks, a toggle flips. A focused slider steps with
// left/right instead of moving focus. Escape and the pad's East are "back".
//
// Only what a tap could reach counts: enabled, interactable, its centre on the canvas and
// inside its clip (a scrolled-away page is out), and the top-most target there (a popup
// keeps focus inside itself). A focus that stops being reachable moves on at once.
//
// The ring shows from the start and after any key or pad press; a touch or a mouse press
// hides it, and the next confirm only shows it again (nothing is clicked unseen).
//
// UiSystem owns one and runs it in its beginFrame, after the input backend, so components
// see this frame's back press and clicks in their update; at the frame's end it settles the
// focus again, so a panel opened during the frame is drawn with its ring.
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
// The box to wrap round to when there is none that way: the farthest the other way, in the
// same column (up/down) or row (left/right) when there is one; -1 when boxes[from] is alone.
int uiWrapFrom(const std::vector<Rect>& boxes, size_t from, UiNavDirection direction);
// The box nearest the top-left in reading order (top row first, then leftmost); -1 if empty.
int uiFirstInReadingOrder(const std::vector<Rect>& boxes);

class UiFocus {
public:
    // Off: outside panels, arrows and confirm keys are left to the game (a run steers the
    // hero with them) and nothing is focused; inside an open panel focus works all the same.
    bool navigationEnabled = true;
    float repeatDelay = 0.4f;      // s before a held direction repeats
    float repeatInterval = 0.12f;  // s between repeats
    static constexpr float kStickPush = 0.5f;   // dead-zoned stick length that counts as a push
    static constexpr float kRecheck = 0.25f;    // s between looks for a better landing place

    void update(World& world, UiSystem& ui);
    // At the end of the frame: a panel opened or closed during it gets its focus (and ring)
    // in the picture of that frame, not the next. Reads no input.
    void settle(World& world, UiSystem& ui);

    // The focused widget (a UiButton, UiToggle or UiSlider), or null.
    Component* focused() const { return focused_.get(); }
    GameObject* focusedObject() const;
    void setFocus(Component* widget);
    void clear() { focused_.reset(); }
    // A finger or the mouse took over: the ring hides until the next key or pad press.
    void pointerUsed() { ringShown_ = false; }
    bool ringShown() const { return ringShown_; }
    bool backPressed() const { return back_; }
    // While set (and inside the top-most panel), focus lands on the control nearest it.
    void setLandmark(GameObject* object);

    // The glowing frame around a focused element's box (canvas px); `seconds` drives the pulse.
    static void emitHighlight(UiDrawContext& ctx, const Rect& box, double seconds);

private:
    struct Candidate {
        Ref<Component> widget;
        Rect box;
        bool isDefault = false;
    };
    class Snapshot;
    std::optional<UiNavDirection> heldDirection(World& world) const;
    std::optional<UiNavDirection> directionThisFrame(World& world);
    void land(const std::vector<Candidate>& all);
    // Follows the top-most panel: lands on entering one, when the focus went, or when
    // `landNow`. Leaves the frame's snapshot (none while focus is off) and, when it landed, the
    // candidates it landed among. True when it landed.
    bool follow(World& world, UiSystem& ui, bool landNow, std::optional<Snapshot>& snap, std::vector<Candidate>& all);
    // Index in `all` of the control that way from the focus, or -1.
    int step(const std::vector<Candidate>& all, UiNavDirection direction) const;
    void navigate(World& world, std::vector<Candidate> all, UiNavDirection direction);
    bool stepSlider(UiNavDirection direction);
    // Back on a panel left before, focus returns to where it was there.
    void remember();
    bool recall(const std::vector<Candidate>& all);
    void confirm();

    Ref<Component> focused_;
    ObjectRef scope_;  // the panel focus was in last frame
    bool hadScope_ = false;
    std::vector<std::pair<ObjectRef, Ref<Component>>> memory_;  // panel, its last focus
    ObjectRef landmark_;
    bool landmarkMoved_ = false;
    bool autoFocused_ = false;  // focus is where it landed, not where the player moved it
    float sinceRecheck_ = 0;
    bool landedAtFrameEnd_ = false;
    bool ringShown_ = true;
    bool back_ = false;
    std::optional<UiNavDirection> held_, lastStick_;
    float heldFor_ = 0;
    float nextRepeat_ = 0;
};

}  // namespace engine
