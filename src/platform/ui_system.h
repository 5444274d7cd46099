// Drives the UI from the first touch: hit-tests canvases, presses buttons, drags sliders and
// lists, fires clicks on release over the same button.
//
// Add with world.addSystem<UiSystem>(); it works in the systems' update step of each frame.
// Touches arrive in Input's bottom-left screen pixels and are mapped onto the letterboxed
// 1080 x 1920 canvas. A finger hits the top-most raycast target under it: canvases with the
// higher sortingLayer first, then the reverse of draw order. The press goes to the nearest
// pointer handler on that object or above it; a press on a handler that does not follow drags
// (a button in a list) passes to the nearest dragging ancestor once the finger has moved
// dragThreshold canvas pixels. Keyboard and gamepad focus are not handled.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object_ref.h"
#include "platform/ui_canvas.h"
#include "platform/world.h"

namespace engine {

class UiButton;

class UiSystem : public System {
public:
    float dragThreshold = 20;  // canvas px

    void update(World& world) override;
    void sceneUnloading(World&) override { press_.reset(); }

    // True while that finger's press began over the UI, or when it is down over the UI now.
    // Game code asks this (in its own update, before this system runs) so that a tap on a
    // button is not also a drag of the ship. Uses the world of the last update (or the
    // current world before the first one).
    bool pointerOverUi(int fingerId) const;
    bool pointerOverUi(World& world, int fingerId) const;

    // What the headless script uses: the click of the first active, enabled, interactable
    // button on an object of that name, exactly as a tap would fire it. False when none.
    bool clickButton(World& world, const std::string& objectName);

    // The top-most raycast target at a canvas point, across every active canvas, or null.
    GameObject* raycast(World& world, Vec2 canvasPoint) const;
    // A touch position (Input pixels, bottom-left origin) on the reference canvas.
    static Vec2 canvasFromInput(World& world, Vec2 inputPixel);

    // Element name -> category of its last UiElements::show (see ui_elements.h).
    std::unordered_map<std::string, std::string> elementCategories;

private:
    struct Press {
        int fingerId = 0;
        bool overUi = false;
        Ref<Component> handler;  // may be none: pressed on an image without a handler
        Vec2 pressPosition;
        bool handedOver = false;
    };
    static UiPointerHandler* handlerOf(const Ref<Component>& ref);
    // The nearest enabled handler on `from` or above it, within its canvas.
    static Ref<Component> handlerFor(GameObject* from, bool mustTakeDrags);
    void begin(World& world, int fingerId, Vec2 at);
    void move(Vec2 at);
    void end(World& world, Vec2 at);
    void cancel();

    std::optional<Press> press_;
    World* world_ = nullptr;
};

}  // namespace engine
