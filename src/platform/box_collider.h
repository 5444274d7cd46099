// A box collider: a rectangle on its object, in the object's local units (so it turns and
// scales with the object). Triggers report onTriggerEnter to both objects' components when
// they start to overlap another collider whose layer theirs collides with; solid colliders
// (isTrigger false) also take part in Box2D contacts, on the object's Rigidbody2D or, without
// one, on a static body that follows the transform.
//
// Registers with the world's PhysicsSystem while its object is active; add the system to the
// world before activating objects that carry colliders. Switching `enabled` off takes the box
// out of the next step's search: it gives no events, and switching it on again enters anew.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class PhysicsSystem;

class BoxCollider2D : public Behaviour<BoxCollider2D> {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& o) : Behaviour(o), size(o.size), offset(o.offset), isTrigger(o.isTrigger) {}

    Vec2 size{1, 1};    // local units, before the object's scale
    Vec2 offset{0, 0};  // centre in local units
    bool isTrigger = true;  // every collider of this game is one

    // World AABB of the box after the object's rotation and lossy scale.
    Rect bounds() const;
    // The box's four corners in world units, counter-clockwise from bottom-left.
    void worldCorners(Vec2 out[4]) const;

    bool registered() const { return system_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    uint32_t handle_ = 0;
};

}  // namespace engine
