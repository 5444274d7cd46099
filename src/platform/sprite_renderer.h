// Shows one picture at its object's world placement (position, rotation, lossy scale through
// the parents, and spinY as a horizontal squash).
//
// Sizes are world units before the object's scale. Bullets use this by the thousand, so
// draw() computes the placement once and appends a single DrawQuad, nothing else.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

class SpriteRenderer : public Behaviour<SpriteRenderer>, public Drawable {
public:
    std::string sprite;        // asset name; empty = a plain rectangle of `color`
    Vec2 size{1, 1};           // world units, multiplied by the object's lossy scale
    Color color = colors::white;
    bool flipX = false;        // mirror about the pivot
    bool flipY = false;
    int layer = 0;
    int order = 0;
    float flash = 0;           // 0..1 towards white (hit flash)
    Vec2 uvOffset{0, 0};       // texture window is uvOffset .. uvOffset + uvScale
    Vec2 uvScale{1, 1};
    BlendMode blend = BlendMode::Alpha;
    // Mesh shown or hidden. Unlike `enabled` it says nothing about the component's logic,
    // so game code can blink a sprite without touching anything else.
    bool visible = true;
    Vec2 pivot{0.5f, 0.5f};    // 0..1 across the picture; the object's position sits here
    float fill = 1;            // partial fill, 1 = whole
    DrawQuad::FillMethod fillMethod = DrawQuad::FillMethod::Horizontal;

    // True when draw() would append something. Whether the object is active is the
    // renderer's business (it only asks active objects).
    bool drawsSomething() const { return enabled && visible && color.a > 0; }
    // The command for the object's placement now (drawn or not).
    DrawQuad quad() const;
    void draw(DrawList& out) const override;
};

// cos of the object's total turn about the vertical axis (its own spinY plus its parents').
float spinSquash(const GameObject& object);

}  // namespace engine
