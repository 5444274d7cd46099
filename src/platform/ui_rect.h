// Layout of a UI object inside its parent's box, like a rect transform.
//
// Units are ui pixels of the 1080 x 1920 reference canvas, origin at the top-left, y DOWN
// (see draw_list.h). So anchor (0, 0) is the parent's top-left corner and a positive
// anchoredPosition.y moves the box down.
//
// The parent box is that of the nearest ancestor carrying a UiRect; the object carrying the
// UiCanvas (or the top of the tree) is the whole canvas 0,0..1080,1920. Objects without a
// UiRect fill their parent's box (handy for grouping). localScale.x/y of every object in the
// chain scale its box about its pivot, children included (a pressed button shrinks with its
// label). localPosition.x/y nudge the box by that many ui px (y down) on top of its layout,
// so animations and tweens that move objects move UI too. Rotation turns an image's own
// picture (UiImage) about its centre; boxes, hits and children ignore it.
#pragma once

#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace engine {

// A per-axis scale and offset from a box's own layout space into canvas pixels.
struct UiTransform {
    Vec2 scale{1, 1};
    Vec2 offset;
    Vec2 apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    Rect apply(const Rect& r) const { return {apply(r.min), apply(r.max)}; }
    // This transform applied after a scale of `s` about `pivot`.
    UiTransform scaledAbout(Vec2 pivot, Vec2 s) const;
};

// Where one object's box sits: its unscaled layout box (the space its children lay out in)
// and the transform of that space into the canvas.
struct UiFrame {
    Rect layout;
    UiTransform toCanvas;
    Rect rect() const { return toCanvas.apply(layout); }  // canvas pixels, as drawn
    static UiFrame canvas() { return {{{0, 0}, {kCanvasWidth, kCanvasHeight}}, {}}; }
};

class UiRect : public Behaviour<UiRect> {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent box, (0, 0) = top-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // 0..1 of this box: the point placed and scaled about
    Vec2 anchoredPosition;       // ui px from the anchors' reference point to the pivot
    Vec2 sizeDelta{100, 100};    // ui px added to the anchors' span (the size when anchors meet)

    // A box of `size` centred on `point` (ui px from the parent's top-left corner).
    static UiRect centeredAt(Vec2 point, Vec2 size);
    // A box of `size` centred on a fraction of the parent box, e.g. {0.5, 0.9} near the bottom.
    static UiRect centeredOnAnchor(Vec2 anchor, Vec2 size, Vec2 offset = {});
    // Fills the parent box, inset by margins in ui px.
    static UiRect stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // The box as drawn, in canvas pixels, from the whole parent chain.
    Rect rect() const;
    // This box inside a parent box given in the same space (no scale applied).
    Rect layoutIn(const Rect& parentLayout) const;

    // The frame of any object in a UI tree (see the header comment for objects without UiRect).
    static UiFrame frameOf(const GameObject& object);
    // The frame of `child` given its parent's frame: the traversals use this to walk down.
    static UiFrame childFrame(const UiFrame& parent, const GameObject& child);
};

}  // namespace engine
