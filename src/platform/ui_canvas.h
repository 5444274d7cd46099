// The root of a UI: a tree of game objects under the object carrying UiCanvas.
//
// Hierarchy order is draw order: the canvas walks its subtree depth first in child order
// (later children on top), skips inactive objects and disabled components, and lets every
// widget on each object emit its draw commands into the ui space of the draw list with
// increasing `order` and the canvas's sortingLayer as `layer`. Widgets are not Drawables
// themselves because the renderer finds Drawables by scanning the world, which is not
// hierarchy order.
//
// Two canvases on the same sortingLayer interleave their commands: give each its own layer.
#pragma once

#include <functional>
#include <optional>

#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/ui_rect.h"

namespace engine {

// One object met by a canvas traversal.
struct UiNode {
    GameObject* object = nullptr;
    UiFrame frame;               // its box; frame.rect() is canvas pixels as drawn
    Color tint = colors::white;  // product of the tints of it and its ancestors (a pressed button darkens its label)
    Rect clip;                   // canvas pixels where it may be seen and hit (scroll viewports)
    bool clipped = false;        // false: clip is unbounded
};

struct UiDrawContext {
    DrawList::Space& out;
    int layer = 0;
    int nextOrder = 0;
    int takeOrder() { return nextOrder++; }
};

// What a component that is part of a UI tree can do. Implement it next to Behaviour<T>.
class UiWidget {
public:
    virtual ~UiWidget() = default;
    virtual void emit(UiDrawContext& /*ctx*/, const UiNode& /*node*/) const {}
    // True when a finger over this object's box should stop here (and not reach what is below).
    virtual bool blocksRaycast() const { return false; }
    // Multiplied into the colour of this object and its subtree.
    virtual Color subtreeTint() const { return colors::white; }
    // When set, the children are seen and hit only inside this canvas rect; children whose
    // box lies wholly outside it are skipped (culled). Drawn children are not cut at the edge.
    virtual std::optional<Rect> childClip(const UiNode& /*node*/) const { return std::nullopt; }
};

// A finger as the UI sees it: canvas pixels.
struct UiPointer {
    int fingerId = 0;
    Vec2 position;       // now
    Vec2 pressPosition;  // where it went down
};

// Receives a finger that went down on its object or on a descendant that has no handler of
// its own. UiSystem calls these; game code normally does not.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void pointerDown(const UiPointer& /*p*/) {}
    virtual void pointerDrag(const UiPointer& /*p*/) {}
    // overSelf: the finger left the glass over this same handler.
    virtual void pointerUp(const UiPointer& /*p*/, bool /*overSelf*/) {}
    // The press ended without a release here (a list took the drag over, the object went away).
    virtual void pointerCancel() {}
    // True for handlers that follow drags (sliders, lists). A press on a handler that does not
    // may be handed to the nearest ancestor that does, once the finger moves far enough.
    virtual bool takesDrags() const { return false; }
};

class UiCanvas : public Behaviour<UiCanvas>, public Drawable {
public:
    int sortingLayer = 0;  // the `layer` of every command this canvas emits

    void draw(DrawList& out) const override;

    // Every visible object of the subtree in draw order, the canvas object first.
    void traverse(const std::function<void(const UiNode&)>& visit) const;
};

// The widget interfaces of an object's enabled components, in component order.
template <class Interface, class F>
void forEachEnabled(const GameObject& object, F&& fn) {
    for (auto& c : object.components())
        if (c && c->enabled)
            if (auto* i = dynamic_cast<Interface*>(c.get())) fn(*i);
}

// The first enabled component of `object` that implements Interface.
template <class Interface>
Interface* firstEnabled(const GameObject& object) {
    Interface* found = nullptr;
    forEachEnabled<Interface>(object, [&](Interface& i) {
        if (!found) found = &i;
    });
    return found;
}

inline Color tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

}  // namespace engine
