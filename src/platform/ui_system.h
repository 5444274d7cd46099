// Drives the UI from the first touch: hit-tests canvases, presses buttons, drags sliders and
// lists, fires clicks on release over the same button.
//
// Add with world.addSystem<UiSystem>(); it works in the systems' update step of each frame.
// Touches arrive in Input's bottom-left screen pixels and are mapped onto the letterboxed
// 1080 x 1920 canvas. A finger hits the top-most raycast target under it: canvases with the
// higher sortingLayer first, then the reverse of draw order. The press goes to the nearest
// pointer handler on that object or above it; a press on a handler that does not follow drags
// (a button in a list) passes to the nearest dragging ancestor once the finger has moved
// dragThreshold canvas pixels.
//
// Keyboard and gamepad: focus, confirm and back are run by UiFocus (ui_focus.h) in this
// system's beginFrame, right after the input backend, so game code sees them in its own
// update the same frame. "Back" (Escape or the pad's East) shows as backPressed() for that
// frame and goes to the top-most open panel (ui_panel.h); when no panel is open it fires
// onBack instead and backUnclaimed() is true for that frame. onBack's listeners are dropped
// when a scene unloads (they usually belong to the scene's menus), so a scene adds its own
// when it is built.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object_ref.h"
#include "platform/ui_canvas.h"
#include "platform/ui_focus.h"
#include "platform/ui_panel.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

namespace engine {

class UiButton;

class UiSystem : public System {
public:
    float dragThreshold = 20;  // canvas px

    void beginFrame(World& world) override;
    void endFrame(World& world) override { focus_.settle(world, *this); }
    void update(World& world) override;
    void sceneUnloading(World&) override;

    // Keyboard and gamepad focus (see ui_focus.h).
    UiFocus& focus() { return focus_; }
    const UiFocus& focus() const { return focus_; }
    // True in the frame Escape or the pad's East went down.
    bool backPressed() const { return focus_.backPressed(); }
    // True in the frame of a back press that no panel took.
    bool backUnclaimed() const { return backUnclaimed_; }
    UiEvent<> onBack;
    // The open panels (ui_panel.h); the top-most takes back and holds the focus.
    UiPanelStack& panels() { return panels_; }
    const UiPanelStack& panels() const { return panels_; }

    // True while that finger's press began over the UI, or when it is down over the UI now.
    // Game code asks this (in its own update, before this system runs) so that a tap on a
    // button is not also a drag of the ship. Uses the world of the last update (or the
    // current world before the first one).
    bool pointerOverUi(int fingerId) const;
    bool pointerOverUi(World& world, int fingerId) const;

    // What the headless script uses: the click of the first active, enabled, interactable
    // button on an object of that name, exactly as a tap would fire it (the focus ring hides,
    // as for a tap). False when none.
    bool clickButton(World& world, const std::string& objectName);

    // The top-most raycast target at a canvas point, across every active canvas, or null.
    GameObject* raycast(World& world, Vec2 canvasPoint) const;
    // A touch position (Input pixels, bottom-left origin) on the reference canvas.
    static Vec2 canvasFromInput(World& world, Vec2 inputPixel);

    // Element name -> category of its last UiElements::show (see ui_elements.h).
    std::unordered_map<std::string, std::string> elementCategories;

    // The nearest enabled pointer handler on `from` or above it, within its canvas (what a
    // press on `from` reaches); optionally only one that follows drags.
    static Ref<Component> handlerFor(GameObject* from, bool mustTakeDrags);

private:
    struct Press {
        int fingerId = 0;
        bool overUi = false;
        Ref<Component> handler;  // may be none: pressed on an image without a handler
        Vec2 pressPosition;
        bool handedOver = false;
    };
    static UiPointerHandler* handlerOf(const Ref<Component>& ref);
    void begin(World& world, int fingerId, Vec2 at);
    void move(Vec2 at);
    void end(World& world, Vec2 at);
    void cancel();

    std::optional<Press> press_;
    UiFocus focus_;
    UiPanelStack panels_;
    bool backUnclaimed_ = false;
    World* world_ = nullptr;
};

}  // namespace engine
