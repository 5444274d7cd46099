// A viewport whose content scrolls by dragging, vertically or horizontally.
//
// The list sits on the viewport object (its box is the viewport). `content` is an object under
// it whose children are the items; the list owns the content's UiRect: it stretches it across
// the viewport, sizes it along the axis to the items and moves it by the scroll offset.
// Items must anchor to the content's top (vertical) or left (horizontal) edge, since their
// extent is what sizes the content. Dragging past an end stretches a little and eases back
// when let go; items wholly outside the viewport are neither drawn nor hit. The renderer
// cannot clip, so an item half inside still draws whole: frame the viewport to hide that.
// Offsets are ui pixels in the list's own (unscaled) layout space; settling runs on
// unscaled time, so lists work in a paused game.
#pragma once

#include "platform/object_ref.h"
#include "platform/ui_canvas.h"

namespace engine {

class UiScrollList : public Behaviour<UiScrollList>, public UiWidget, public UiPointerHandler {
public:
    enum class Axis { Vertical, Horizontal };

    Axis axis = Axis::Vertical;
    ObjectRef content;
    float endPadding = 0;     // ui px of empty space after the last item
    float settleTime = 0.15f; // about how long (s) an overscroll takes to ease back

    // 0 = start (top or left), 1 = end. Instant, and stops any easing.
    void scrollTo(float normalized);
    float normalizedPosition() const;  // 0..1 (outside while stretched past an end)
    float offset() const { return offset_; }  // ui px scrolled from the start
    float maxOffset() const;                  // 0 when everything fits
    float contentLength() const;              // ui px along the axis, from the items
    float viewportLength() const;
    bool dragging() const { return dragging_; }
    // Puts the content where the offset says; done every frame and after every drag step.
    void applyLayout();

    void update() override;

    bool blocksRaycast() const override { return true; }
    std::optional<Rect> childClip(const UiNode& node) const override { return node.frame.rect(); }

    void pointerDown(const UiPointer& p) override;
    void pointerDrag(const UiPointer& p) override;
    void pointerUp(const UiPointer&, bool) override { dragging_ = false; }
    void pointerCancel() override { dragging_ = false; }
    bool takesDrags() const override { return true; }

private:
    float along(Vec2 v) const { return axis == Axis::Vertical ? v.y : v.x; }
    // What a drag to `raw` shows: raw inside the range, a damped stretch beyond it.
    float stretched(float raw) const;
    float unstretched(float shown) const;
    float offset_ = 0;
    float dragStartOffset_ = 0;
    float dragStartCoord_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
