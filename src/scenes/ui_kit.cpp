/*
 * Assembles UI objects from a few layers: node creates a child object with a rectangle, and the
 * picture, text, bar and button builders add their components on top of it. They return references
 * to what they made, so callers can go on to adjust it, for example a text's colour. The pulse
 * builder instead adds an animation to an object that already exists.
 */
#include "scenes/ui_kit.h"

using namespace engine;

namespace scenes::ui {

GameObject& node(World& world, const std::string& name, GameObject& parent, UiRect rect) {
    GameObject& o = world.create(name, &parent);
    o.addComponent<UiRect>(rect);
    return o;
}

UiImage& image(World& world, const std::string& name, GameObject& parent, UiRect rect, const std::string& picture, Vec2 native) {
    auto& img = node(world, name, parent, rect).addComponent<UiImage>();
    img.sprite = picture;
    // Taps pass through, so an icon or checkmark laid over a button does not block it.
    img.raycastTarget = false;
    // A positive native.x is the switch for keeping the aspect. The default {} leaves the picture
    // without it.
    if (native.x > 0) {
        img.preserveAspect = true;
        img.spriteSize = native;
    }
    return img;
}

UiText& text(World& world, const std::string& name, GameObject& parent, UiRect rect, const std::string& value, float size,
             TextAlign align, Color color) {
    auto& t = node(world, name, parent, rect).addComponent<UiText>();
    t.text = value;
    t.fontSize = size;
    t.align = align;
    t.color = color;
    t.outline = kInk;
    return t;
}

// `fillOut` is written without a check, so it must not be null.
GameObject& bar(World& world, const std::string& name, GameObject& parent, UiRect rect, Color fillTint, GameObject** fillOut) {
    GameObject& frame = node(world, name, parent, rect);
    image(world, name + "Frame", frame, UiRect::stretch(), "ui_bar_frame");
    GameObject& fill = node(world, name + "Fill", frame, UiRect::stretch(14, 12, 14, 12));
    // With the pivot on the left edge, scaling x shortens the fill from the right. In a 300-wide
    // bar the fill is 300 - 28 = 272 wide, and at scale 0.25 it covers 68 units, still starting at
    // 14.
    fill.getComponent<UiRect>()->pivot = {0, 0.5f};
    auto& img = fill.addComponent<UiImage>();
    img.sprite = "ui_bar_fill";
    img.color = fillTint;
    img.raycastTarget = false;
    *fillOut = &fill;
    return frame;
}

GameObject& button(World& world, const std::string& name, GameObject& parent, UiRect rect, const std::string& face,
                   const std::string& label, float labelSize, std::function<void()> onClick) {
    GameObject& b = node(world, name, parent, rect);
    b.addComponent<UiImage>().sprite = face;
    b.addComponent<UiButton>().addListener(std::move(onClick));
    // The bottom inset of 18 lifts the label's centre 9 units above the middle of the face.
    if (!label.empty()) text(world, name + "Label", b, UiRect::stretch(0, 0, 0, 18), label, labelSize);
    return b;
}

Animator& pulse(GameObject& o, float amount, float period, const std::string& flag) {
    auto& anim = o.addComponent<Animator>();
    AnimationState rest{"Rest", {}, true, {}};
    AnimationState beat{"Pulse", {}, true, {}};
    // An amount of 0.1 and a period of 1 give 1, then 1.1 at half a second, then 1 again, so the
    // end meets the start.
    beat.clip.scale = {{0, {1, 1}}, {period / 2, {1 + amount, 1 + amount}}, {period, {1, 1}}};
    if (flag.empty()) {
        anim.addState(beat);
    } else {
        rest.transitions.push_back({"Pulse", TransitionWhen::BoolTrue, flag});
        beat.transitions.push_back({"Rest", TransitionWhen::BoolFalse, flag});
        anim.addState(rest);
        anim.addState(beat);
    }
    // Returned so that the caller can reach the animator whose flag drives the beat.
    return anim;
}

}  // namespace scenes::ui
