// The physics of a world: Box2D for bodies (gravity, velocities, forces, solid contacts) and a
// layer-aware broad phase of our own for triggers (see trigger_broadphase.h for why).
//
// One fixedStep (0.02 s, after every fixedUpdate):
//   1. transforms that game code changed are pushed into the bodies (the transform is the truth)
//   2. b2World::Step(dt, 8, 3) for the bodies in Box2D (those a solid collider needs); the
//      others, free bodies (free_body.h), step on their own with Box2D's arithmetic
//   3. bodies that moved write their world position and rotation back into their objects
//   4. the trigger search: pairs of enabled colliders (on active objects, layers colliding, at
//      least one a trigger) whose bounds overlap now and did not at the previous step
//   5. only after the whole search, onTriggerEnter(other) on every enabled component of both
//      objects of each new pair. Handlers may move, deactivate, pool-return, destroy or spawn:
//      a pair is skipped when either side is no longer active (or its collider is off) when
//      its turn comes, and one side's calls stop as soon as that side is deactivated or
//      destroyed. A side that deactivates itself (a bullet going back to its pool) still
//      reaches the other side of that pair, unless it was destroyed outright (destroyImmediate).
//      Colliders that a handler enables are searched from the next step on.
//
// Caveats: World::destroy is deferred to the end of the frame, so an object whose destroy a
// handler requested stays active and keeps receiving enters until then; handlers that must
// fire once guard themselves (or deactivate the object first). Box2D clamps a body's travel to
// 2 units per step (100 units/s at 0.02 s steps). Queries test triggers too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/physics_layers.h"
#include "platform/trigger_broadphase.h"
#include "platform/world.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class BoxCollider2D;
class Rigidbody2D;

struct RaycastHit {
    GameObject* object = nullptr;
    BoxCollider2D* collider = nullptr;
    Vec2 point;           // world
    float distance = 0;   // from the origin along the ray; 0 when the ray starts inside
    Vec2 normal;          // unit, out of the face hit (against the ray when it starts inside)
};

class PhysicsSystem : public System {
public:
    // The new scene's colliders take the lowest free slots first, and with no body left the
    // Box2D world starts afresh: pairs are dispatched in slot order and Box2D's contacts follow
    // its own tree, so a scene plays the same whatever scenes came before it.
    void sceneLoading(World&) override;
    explicit PhysicsSystem(Vec2 gravity = {0, -9.81f});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void fixedStep(World& world, float dt) override;

    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Nearest enabled collider on a layer in `layerMask` that the ray meets within `length`.
    // `direction` need not be unit length; a zero direction hits nothing.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float length,
                                      uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    // Every such collider, nearest first.
    std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float length,
                                       uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    // Objects whose enabled colliders' bounds overlap `area` (AABB test), each once, in
    // registration order.
    std::vector<GameObject*> overlapBox(const Rect& area, uint32_t layerMask = PhysicsLayers::kAllLayers) const;

    size_t colliderCount() const { return colliderCount_; }
    size_t bodyCount() const { return bodies_.size(); }
    b2World& box2d() { return *b2world_; }

    // Called by the components from onEnable / onDisable / onDestroy.
    void addCollider(BoxCollider2D& collider);
    void removeCollider(BoxCollider2D& collider);
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);

private:
    struct ColliderEntry {
        BoxCollider2D* collider = nullptr;  // null: slot free or waiting to be reused
        ObjectRef object;
        // Solid colliders only: the Box2D fixture standing for the box and what it was built from.
        b2Body* host = nullptr;
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;  // static body for a solid collider without a Rigidbody2D
        Vec2 builtSize, builtOffset, builtScale;
        int builtLayer = -1;
    };
    class LayerFilter;

    void pushTransforms(float dt);
    void pullTransforms(float dt);
    void syncSolid(ColliderEntry& e);
    void dropFixture(ColliderEntry& e);
    void findEnters();
    void dispatchEnters();
    bool castAgainst(const ColliderEntry& e, Vec2 origin, Vec2 dir, float length, RaycastHit& hit) const;

    PhysicsLayers layers_;
    std::unique_ptr<LayerFilter> filter_;
    std::unique_ptr<b2World> b2world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<ColliderEntry> colliders_;
    std::vector<uint32_t> freeSlots_;
    // Slots left since the last search: reused only after the next one, so that a new collider
    // never inherits a departed one's overlaps.
    std::vector<uint32_t> releasedSlots_;
    size_t colliderCount_ = 0;
    size_t fixtureCount_ = 0;

    TriggerBroadphase broadphase_;
    std::vector<BroadphaseProxy> proxies_;
    std::vector<uint64_t> overlaps_, previousOverlaps_, enters_;
};

}  // namespace engine
