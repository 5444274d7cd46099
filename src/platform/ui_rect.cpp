#include "platform/ui_rect.h"

#include "platform/ui_canvas.h"

namespace engine {

UiTransform UiTransform::scaledAbout(Vec2 p, Vec2 s) const {
    // q -> p + (q - p) * s, then this.
    UiTransform out;
    out.scale = {scale.x * s.x, scale.y * s.y};
    out.offset = apply({p.x - p.x * s.x, p.y - p.y * s.y});
    return out;
}

UiRect UiRect::centeredAt(Vec2 point, Vec2 size) {
    UiRect r;
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = point;
    r.sizeDelta = size;
    return r;
}

UiRect UiRect::centeredOnAnchor(Vec2 anchor, Vec2 size, Vec2 offset) {
    UiRect r;
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = offset;
    r.sizeDelta = size;
    return r;
}

UiRect UiRect::stretch(float left, float top, float right, float bottom) {
    UiRect r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    // With a centred pivot the offset is half the difference of opposite margins.
    r.anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    r.sizeDelta = {-(left + right), -(top + bottom)};
    return r;
}

Rect UiRect::layoutIn(const Rect& parent) const {
    Vec2 ps = parent.size();
    Vec2 aMin{parent.min.x + ps.x * anchorMin.x, parent.min.y + ps.y * anchorMin.y};
    Vec2 aMax{parent.min.x + ps.x * anchorMax.x, parent.min.y + ps.y * anchorMax.y};
    Vec2 span = aMax - aMin;
    Vec2 size = span + sizeDelta;
    // The object's localPosition nudges the box (ui px, y down): animations and slides move it.
    const Vec3 nudge = gameObject().localPosition;
    Vec2 pivotAt{aMin.x + span.x * pivot.x + anchoredPosition.x + nudge.x, aMin.y + span.y * pivot.y + anchoredPosition.y + nudge.y};
    Vec2 min{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y};
    return {min, min + size};
}

UiFrame UiRect::childFrame(const UiFrame& parent, const GameObject& child) {
    if (child.getComponent<UiCanvas>()) return UiFrame::canvas();  // a nested canvas starts afresh
    Vec2 scale{child.localScale.x, child.localScale.y};
    UiFrame f;
    if (const UiRect* r = child.getComponent<UiRect>()) {
        f.layout = r->layoutIn(parent.layout);
        Vec2 s = f.layout.size();
        Vec2 pivotAt{f.layout.min.x + s.x * r->pivot.x, f.layout.min.y + s.y * r->pivot.y};
        f.toCanvas = parent.toCanvas.scaledAbout(pivotAt, scale);
    } else {
        f.layout = parent.layout;
        f.toCanvas = parent.toCanvas.scaledAbout(parent.layout.center(), scale);
    }
    return f;
}

UiFrame UiRect::frameOf(const GameObject& object) {
    if (!object.parent() || object.getComponent<UiCanvas>()) {
        // A stray UiRect outside any canvas lays out in the whole canvas.
        if (object.getComponent<UiCanvas>()) return UiFrame::canvas();
        return childFrame(UiFrame::canvas(), object);
    }
    return childFrame(frameOf(*object.parent()), object);
}

Rect UiRect::rect() const { return frameOf(gameObject()).rect(); }

}  // namespace engine
