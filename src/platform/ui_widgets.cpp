/*
 * Draws the widgets and applies input to them. Each emit turns a laid-out node into quads or text
 * in ctx.out, taking a draw order only for what it really adds. node.frame gives boxes in canvas
 * space, while font size, track thickness and handle size are in the widget's own units and are
 * multiplied by the frame's scale. click, setValue and setIsOn fire the events; the WithoutNotify
 * setters change the same state silently.
 */
#include "platform/ui_widgets.h"

#include <cmath>

namespace engine {

// --- UiImage -------------------------------------------------------------------------------

Rect UiImage::fitAspect(const Rect& box, Vec2 aspect) {
    Vec2 size = box.size();
    // A zero side would divide by zero below, so the box comes back unchanged.
    if (aspect.x <= 0 || aspect.y <= 0 || size.x <= 0 || size.y <= 0) return box;
    // The smaller ratio makes the picture fit both ways: aspect 1 x 2 in a 200 x 100 box gives
    // min(200, 50) = 50, a 50 x 100 rect about the box's centre.
    float s = std::min(size.x / aspect.x, size.y / aspect.y);
    Vec2 half = aspect * (s * 0.5f);
    Vec2 c = box.center();
    return {c - half, c + half};
}

void UiImage::emit(UiDrawContext& ctx, const UiNode& node) const {
    Color c = tinted(color, node.tint);
    if (c.a <= 0 || fillAmount <= 0) return;
    Rect box = node.frame.rect();
    if (preserveAspect && !sprite.empty()) box = fitAspect(box, spriteSize);
    DrawQuad q;
    q.sprite = sprite;
    q.center = box.center();
    q.size = box.size();
    q.color = c;
    q.fill = clamp01(fillAmount);
    q.fillMethod = fillMethod;
    q.blend = blend;
    // The picture turns with its own object (rays, wheels); boxes and children do not.
    if (node.object) q.rotation = node.object->localRotation;
    q.layer = ctx.layer;
    q.order = ctx.takeOrder();
    ctx.out.add(std::move(q));
}

// --- UiText --------------------------------------------------------------------------------

void UiText::emit(UiDrawContext& ctx, const UiNode& node) const {
    Color c = tinted(color, node.tint);
    if (text.empty() || c.a <= 0) return;
    DrawText t;
    t.text = text;
    t.box = node.frame.rect();
    // The absolute value keeps the size positive on a mirrored node; font size 40 at scale -0.5
    // gives 20.
    t.fontSize = fontSize * std::fabs(node.frame.toCanvas.scale.y);
    t.color = c;
    t.align = align;
    t.bold = bold;
    // The outline takes only the tint's alpha: it fades with the node but keeps its own colour.
    t.outline = outline.withAlpha(outline.a * node.tint.a);
    t.fit = fit;
    t.layer = ctx.layer;
    t.order = ctx.takeOrder();
    ctx.out.add(std::move(t));
}

// --- UiButton ------------------------------------------------------------------------------

bool UiButton::click() {
    // Both taps and UiSystem::clickButton end here, so this check locks the button for either.
    if (!interactable) return false;
    onClick.invoke();
    return true;
}

Color UiButton::subtreeTint() const {
    // Tested first, so a button locked while held shows the disabled tint, not the pressed one.
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : colors::white;
}

void UiButton::pointerDown(const UiPointer&) {
    // A second press while held would save the already scaled size in restScale_, and release
    // would then restore the wrong one.
    if (!interactable || pressed_) return;
    pressed_ = true;
    restScale_ = gameObject().localScale;
    gameObject().localScale = {restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z};
}

void UiButton::pointerUp(const UiPointer&, bool overSelf) {
    // Read before release() clears it. A button that was locked when the finger went down was
    // never pressed, so it does not click even if unlocked by now. The scale is restored before
    // the listeners run.
    bool wasPressed = pressed_;
    release();
    if (wasPressed && overSelf) click();
}

void UiButton::release() {
    // restScale_ holds a scale to restore only after a pointerDown has saved it.
    if (!pressed_) return;
    pressed_ = false;
    gameObject().localScale = restScale_;
}

// --- UiSlider ------------------------------------------------------------------------------

float UiSlider::constrain(float v) const {
    // The ends may be given in either order; std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void UiSlider::setValueWithoutNotify(float v) { value_ = constrain(v); }

void UiSlider::setValue(float v) {
    float before = value_;
    value_ = constrain(v);
    // Compares constrained values: with whole numbers, going from 2.1 to 2.4 stays at 2 and fires
    // nothing.
    if (value_ != before) onValueChanged.invoke(value_);
}

float UiSlider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works with swapped ends: value 8 with min 10 and max 0 gives -2 / -10 = 0.2.
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

float UiSlider::normalizedAt(const Rect& box, Vec2 p) const {
    Vec2 size = box.size();
    if (direction == Direction::LeftToRight) return size.x > 0 ? clamp01((p.x - box.min.x) / size.x) : 0;
    // The bottom edge is 0: in a box from y 100 to 300, a point at y 150 gives 150 / 200 = 0.75.
    return size.y > 0 ? clamp01((box.max.y - p.y) / size.y) : 0;  // canvas y runs down
}

void UiSlider::dragTo(Vec2 canvasPoint) {
    if (!interactable) return;
    // Uses the full box, as trackThickness narrows the drawn track only across the slider, not
    // along it.
    setNormalizedValue(normalizedAt(UiRect::frameOf(gameObject()).rect(), canvasPoint));
}

void UiSlider::emit(UiDrawContext& ctx, const UiNode& node) const {
    Rect box = node.frame.rect();
    Vec2 scale = node.frame.toCanvas.scale;
    bool horizontal = direction == Direction::LeftToRight;
    Rect track = box;
    if (trackThickness > 0) {
        Vec2 c = box.center();
        if (horizontal) {
            // Half the thickness, taken either side of the centre: 10 at scale 0.5 gives 2.5 each
            // way.
            float h = trackThickness * std::fabs(scale.y) * 0.5f;
            track.min.y = c.y - h;
            track.max.y = c.y + h;
        } else {
            float h = trackThickness * std::fabs(scale.x) * 0.5f;
            track.min.x = c.x - h;
            track.max.x = c.x + h;
        }
    }
    float t = normalizedValue();
    Rect fill = track;
    Vec2 at = track.center();
    if (horizontal) {
        fill.max.x = track.min.x + track.size().x * t;
        at.x = fill.max.x;
    } else {
        // The inverse of normalizedAt: 0.75 on a track from y 100 to 300 puts the fill's top and
        // the handle at y 150.
        fill.min.y = track.max.y - track.size().y * t;
        at.y = fill.min.y;
    }
    auto quad = [&](const std::string& sprite, Color color, Vec2 center, Vec2 size) {
        Color c = tinted(color, node.tint);
        // At value 0 the fill has no length and is skipped, while the handle is still drawn at the
        // start.
        if (c.a <= 0 || size.x <= 0 || size.y <= 0) return;
        DrawQuad q;
        q.sprite = sprite;
        q.center = center;
        q.size = size;
        q.color = c;
        q.layer = ctx.layer;
        q.order = ctx.takeOrder();
        ctx.out.add(std::move(q));
    };
    // Each quad takes the next order, so the fill covers the track and the handle covers both.
    quad(trackSprite, trackColor, track.center(), track.size());
    quad(fillSprite, fillColor, fill.center(), fill.size());
    quad(handleSprite, handleColor, at, {handleSize.x * std::fabs(scale.x), handleSize.y * std::fabs(scale.y)});
}

// --- UiToggle ------------------------------------------------------------------------------

void UiToggle::showCheckmark() const {
    if (GameObject* mark = checkmark.get()) mark->setActive(isOn_);
}

void UiToggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckmark();
}

void UiToggle::setIsOn(bool on) {
    if (on == isOn_) {
        // Nothing changed, so no event, but the mark is still brought into line with isOn_.
        showCheckmark();
        return;
    }
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(isOn_);
}

bool UiToggle::toggle() {
    if (!interactable) return false;
    setIsOn(!isOn_);
    return true;
}

void UiToggle::pointerUp(const UiPointer&, bool overSelf) {
    // No pressed state is kept; toggle() itself refuses when the widget is locked.
    if (overSelf) toggle();
}

}  // namespace engine
