/*
 * Turns an object's placement and the sprite's settings into one DrawQuad; draw() appends it only
 * when something would show.
 */
#include "platform/sprite_renderer.h"

#include <cmath>

#include "platform/game_object.h"

namespace engine {

float spinSquash(const GameObject& object) {
    float spin = 0;
    for (const GameObject* o = &object; o; o = o->parent()) spin += o->spinY;
    // Beyond 90 degrees the cosine is negative, so the quad's width changes sign: a turn of 180
    // gives -1, a full mirror.
    return spin == 0 ? 1.0f : std::cos(spin * kDeg2Rad);
}

DrawQuad SpriteRenderer::quad() const {
    const GameObject& o = gameObject();
    const Vec3 position = o.position();
    const Vec3 scale = o.lossyScale();
    const float rotation = o.rotation();

    // Signed size: negative mirrors, whether it comes from a flip or a negative scale.
    const float width = size.x * scale.x * spinSquash(o) * (flipX ? -1.0f : 1.0f);
    const float height = size.y * scale.y * (flipY ? -1.0f : 1.0f);

    DrawQuad q;
    q.sprite = sprite;
    q.center = position.xy();
    // Using the signed sizes makes flips mirror about the pivot. With pivot.x = 0 and width 2 the
    // centre moves 1 along the rotated x axis.
    if (pivot.x != 0.5f || pivot.y != 0.5f)
        q.center += rotate({(0.5f - pivot.x) * width, (0.5f - pivot.y) * height}, rotation);
    q.size = {width, height};
    q.rotation = rotation;
    q.color = color;
    q.flash = flash;
    q.uv = Rect{uvOffset, uvOffset + uvScale};
    q.blend = blend;
    q.fill = fill;
    q.fillMethod = fillMethod;
    q.layer = layer;
    q.order = order;
    return q;
}

void SpriteRenderer::draw(DrawList& out) const {
    if (!drawsSomething()) return;
    out.world.add(quad());
}

}  // namespace engine
