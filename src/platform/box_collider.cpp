/*
 * Gives a box collider's place in the world, as an enclosing upright rectangle or as four corners
 * worked out afresh from the object's transform, and enters or removes it in the physics system as
 * its object comes and goes.
 */
#include "platform/box_collider.h"

#include <cmath>

#include "platform/physics_system.h"
#include "platform/world.h"

namespace engine {

Rect BoxCollider2D::bounds() const {
    const GameObject& o = gameObject();
    // A root's world placement is its local one: read it without the calls (the physics
    // search asks every collider each step).
    const bool root = !o.parent();
    Vec3 pos = root ? o.localPosition : o.position();
    Vec3 scale = root ? o.localScale : o.lossyScale();
    float rot = root ? o.localRotation : o.rotation();
    Vec2 local{offset.x * scale.x, offset.y * scale.y};
    // Absolute values keep the half extents positive under a mirroring (negative) scale, which
    // would otherwise swap the rectangle's min and max.
    Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    if (rot == 0) {
        Vec2 c{pos.x + local.x, pos.y + local.y};
        return {c - half, c + half};
    }
    float r = rot * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    Vec2 c{pos.x + local.x * cs - local.y * sn, pos.y + local.x * sn + local.y * cs};
    // Half extents of the upright box around the turned one: at 90 degrees cs is about 0 and sn 1,
    // so half {1, 0.5} becomes {0.5, 1}.
    Vec2 ext{std::fabs(cs) * half.x + std::fabs(sn) * half.y, std::fabs(sn) * half.x + std::fabs(cs) * half.y};
    return {c - ext, c + ext};
}

void BoxCollider2D::worldCorners(Vec2 out[4]) const {
    const GameObject& o = gameObject();
    Vec2 h = size * 0.5f;
    const Vec2 local[4] = {{offset.x - h.x, offset.y - h.y}, {offset.x + h.x, offset.y - h.y},
                           {offset.x + h.x, offset.y + h.y}, {offset.x - h.x, offset.y + h.y}};
    for (int i = 0; i < 4; ++i) out[i] = o.transformPoint(Vec3(local[i])).xy();
}

void BoxCollider2D::onEnable() {
    if (PhysicsSystem* s = world().system<PhysicsSystem>()) s->addCollider(*this);
}

void BoxCollider2D::onDisable() {
    // Still null if onEnable found no physics system, so there is nothing to leave.
    if (system_) system_->removeCollider(*this);
}

void BoxCollider2D::onDestroy() {
    if (system_) system_->removeCollider(*this);
}

}  // namespace engine
