#include "platform/ui_scroll_list.h"

#include <cmath>

#include "platform/world.h"

namespace engine {

float UiScrollList::viewportLength() const { return along(UiRect::frameOf(gameObject()).layout.size()); }

float UiScrollList::contentLength() const {
    GameObject* c = content.get();
    if (!c) return 0;
    UiFrame frame = UiRect::frameOf(*c);
    float start = along(frame.layout.min);
    float end = start;
    for (GameObject* item : c->children()) {
        if (!item->activeSelf() || !item->getComponent<UiRect>()) continue;
        end = std::max(end, along(UiRect::childFrame(frame, *item).layout.max));
    }
    return end - start + endPadding;
}

float UiScrollList::maxOffset() const { return std::max(0.0f, contentLength() - viewportLength()); }

float UiScrollList::normalizedPosition() const {
    float m = maxOffset();
    return m > 0 ? offset_ / m : 0;
}

void UiScrollList::scrollTo(float normalized) {
    offset_ = clamp01(normalized) * maxOffset();
    applyLayout();
}

namespace {
// The snap distance (ui px) at which an easing overscroll lands on its end.
constexpr float kSettleSnap = 0.5f;

// The stretch shown for a drag `over` px past an end: approaches one viewport however far the
// finger goes. unrubber is its inverse, for a drag that starts while still stretched.
constexpr float kRubber = 0.55f;
float rubber(float over, float view) { return (1 - 1 / (over * kRubber / view + 1)) * view; }
float unrubber(float shown, float view) {
    float f = std::min(shown / view, 0.999f);
    return (1 / (1 - f) - 1) * view / kRubber;
}
}  // namespace

float UiScrollList::stretched(float raw) const {
    float view = std::max(viewportLength(), 1.0f);
    float m = maxOffset();
    if (raw < 0) return -rubber(-raw, view);
    if (raw > m) return m + rubber(raw - m, view);
    return raw;
}

float UiScrollList::unstretched(float shown) const {
    float view = std::max(viewportLength(), 1.0f);
    float m = maxOffset();
    if (shown < 0) return -unrubber(-shown, view);
    if (shown > m) return m + unrubber(shown - m, view);
    return shown;
}

void UiScrollList::applyLayout() {
    GameObject* c = content.get();
    if (!c) return;
    UiRect* r = c->getComponent<UiRect>();
    if (!r) r = &c->addComponent<UiRect>();
    r->pivot = {0, 0};
    r->anchorMin = {0, 0};
    if (axis == Axis::Vertical) {
        r->anchorMax = {1, 0};
        r->anchoredPosition = {0, -offset_};
        r->sizeDelta = {0, 0};
        r->sizeDelta.y = contentLength();
    } else {
        r->anchorMax = {0, 1};
        r->anchoredPosition = {-offset_, 0};
        r->sizeDelta = {0, 0};
        r->sizeDelta.x = contentLength();
    }
}

void UiScrollList::update() {
    if (!dragging_) {
        float target = std::clamp(offset_, 0.0f, maxOffset());
        if (offset_ != target) {
            float dt = world().time().unscaledDelta;
            float keep = settleTime > 0 ? std::exp(-dt * 3 / settleTime) : 0;
            offset_ = target + (offset_ - target) * keep;
            if (std::fabs(offset_ - target) < kSettleSnap) offset_ = target;
        }
    }
    applyLayout();
}

void UiScrollList::pointerDown(const UiPointer& p) {
    dragging_ = true;
    dragStartOffset_ = unstretched(offset_);  // caught while easing back: no jump
    dragStartCoord_ = along(p.pressPosition);
}

void UiScrollList::pointerDrag(const UiPointer& p) {
    if (!dragging_) return;
    // Finger pixels are canvas pixels; the offset lives in the list's unscaled space.
    float scale = along(UiRect::frameOf(gameObject()).toCanvas.scale);
    if (std::fabs(scale) < 1e-6f) return;
    float moved = (along(p.position) - dragStartCoord_) / scale;
    offset_ = stretched(dragStartOffset_ - moved);
    applyLayout();
}

}  // namespace engine
