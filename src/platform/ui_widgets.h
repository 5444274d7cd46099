// The basic widgets of a UI tree: image, text, button, slider, toggle.
//
// Each is a component on an object under a UiCanvas; its box is the object's UiRect (or the
// parent's box when it has none). Sizes are ui pixels of the reference canvas. Text cannot be
// measured here (the renderer lays it out inside its box), so everything is designed around
// boxes. Listeners are copied with a component when a template is spawned: do not capture
// pointers into the template in them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/object_ref.h"
#include "platform/ui_canvas.h"

namespace engine {

// A list of callbacks. Invoking works on a copy, so a listener may add or clear listeners.
template <class... Args>
class UiEvent {
public:
    void addListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& fn : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

class UiImage : public Behaviour<UiImage>, public UiWidget {
public:
    using FillMethod = DrawQuad::FillMethod;

    std::string sprite;              // asset name; empty = a plain rectangle of `color`
    Color color = colors::white;     // multiplies the sprite; alpha 0 draws nothing but can still be hit
    float fillAmount = 1;            // 0..1, passed to the renderer with fillMethod
    FillMethod fillMethod = FillMethod::Horizontal;
    // Fits the sprite's aspect inside the box (centred). Needs spriteSize: the UI cannot read
    // image files, so whoever builds the UI states the picture's native size.
    bool preserveAspect = false;
    Vec2 spriteSize;                 // native pixels of the sprite; {0, 0} = unknown
    bool raycastTarget = true;       // false lets fingers pass through to what is below
    BlendMode blend = BlendMode::Alpha;  // Additive for glows and rays

    void emit(UiDrawContext& ctx, const UiNode& node) const override;
    bool blocksRaycast() const override { return raycastTarget; }

    // The largest box of `aspect` (width, height) centred in `box`; `box` itself when unknown.
    static Rect fitAspect(const Rect& box, Vec2 aspect);
};

class UiText : public Behaviour<UiText>, public UiWidget {
public:
    std::string text;             // UTF-8, '\n' breaks lines
    float fontSize = 48;          // ui px, before the object's scale
    Color color = colors::white;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    Color outline = colors::clear;  // alpha 0 = none
    // Labels never run past their box: they shrink (or wrap, then shrink) to fit it.
    TextFit fit = TextFit::Shrink;

    void emit(UiDrawContext& ctx, const UiNode& node) const override;
};

// A tap target. A click is a press and a release over the same button; while held the
// button shrinks (localScale * pressedScale) and its subtree darkens.
class UiButton : public Behaviour<UiButton>, public UiWidget, public UiPointerHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;
    float pressedScale = 0.94f;
    Color pressedTint{0.75f, 0.75f, 0.75f, 1};
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.7f};  // the greyed look when not interactable
    // Where keyboard and gamepad focus lands first on this screen (see ui_focus.h).
    bool defaultFocus = false;
    // False for a tap-only target (a veil that takes a tap anywhere): keys never focus it.
    bool keyFocusable = true;

    void addListener(std::function<void()> fn) { onClick.addListener(std::move(fn)); }
    // What a completed tap does; nothing when not interactable. Returns whether it clicked.
    bool click();
    bool pressed() const { return pressed_; }

    void onDisable() override { release(); }

    bool blocksRaycast() const override { return true; }
    Color subtreeTint() const override;

    void pointerDown(const UiPointer& p) override;
    void pointerUp(const UiPointer& p, bool overSelf) override;
    void pointerCancel() override { release(); }

private:
    void release();
    bool pressed_ = false;
    Vec3 restScale_{1, 1, 1};
};

// A value picked by dragging along a track. The whole box is the touch area and the track:
// the fill runs from the track's start to the value and the handle is centred on the value.
class UiSlider : public Behaviour<UiSlider>, public UiWidget, public UiPointerHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // values round to the nearest integer
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;
    // One arrow / d-pad press while focused; 0 = a tenth of the range (1 for whole numbers).
    float keyStep = 0;

    // The look. trackThickness 0 = the box's full height (width for a vertical slider).
    float trackThickness = 0;
    std::string trackSprite, fillSprite, handleSprite;
    Color trackColor{0.15f, 0.17f, 0.25f, 1};
    Color fillColor{0.35f, 0.75f, 1.0f, 1};
    Color handleColor = colors::white;
    Vec2 handleSize{64, 64};  // ui px, before scale; {0, 0} = no handle
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.7f};

    float value() const { return value_; }
    // Clamps to min..max (and rounds for wholeNumbers); listeners hear only real changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, clamp01(t))); }
    // 0..1 along the track of a canvas point, given the slider's drawn box.
    float normalizedAt(const Rect& box, Vec2 canvasPoint) const;

    void emit(UiDrawContext& ctx, const UiNode& node) const override;
    bool blocksRaycast() const override { return true; }
    Color subtreeTint() const override { return interactable ? colors::white : disabledTint; }

    void pointerDown(const UiPointer& p) override { dragTo(p.position); }
    void pointerDrag(const UiPointer& p) override { dragTo(p.position); }
    bool takesDrags() const override { return true; }

private:
    float constrain(float v) const;
    void dragTo(Vec2 canvasPoint);
    float value_ = 0;
};

// An on/off switch flipped by a tap. Its look is the object's own images plus `checkmark`,
// an object (usually a child with a UiImage) that is active exactly while the toggle is on.
class UiToggle : public Behaviour<UiToggle>, public UiWidget, public UiPointerHandler {
public:
    bool interactable = true;
    ObjectRef checkmark;
    UiEvent<bool> onValueChanged;
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.7f};

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // What a completed tap does; nothing when not interactable. Returns whether it flipped.
    bool toggle();

    // The setters keep the checkmark in step; this covers a checkmark assigned after them.
    void start() override { showCheckmark(); }

    bool blocksRaycast() const override { return true; }
    Color subtreeTint() const override { return interactable ? colors::white : disabledTint; }
    void pointerUp(const UiPointer& p, bool overSelf) override;

private:
    void showCheckmark() const;
    bool isOn_ = false;
};

}  // namespace engine
