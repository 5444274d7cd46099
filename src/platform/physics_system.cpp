#include "platform/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

#include "platform/box_collider.h"
#include "platform/rigidbody.h"

// Box2D 2.4 times every island of every step with gettimeofday, only to fill b2Profile, which
// this engine never reads: with one island per moving bullet that was half of a step's cost.
// These definitions take the place of the shared library's (its calls go through the PLT), so
// b2World::GetProfile reads zeros. Build with SKYGUARD_BOX2D_PROFILE to keep Box2D's timers.
#ifndef SKYGUARD_BOX2D_PROFILE
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif

namespace engine {

// Box2D's 16-bit category filter cannot hold 32 layers: solid fixtures carry their layer in
// their user data and this asks the layer matrix instead.
class PhysicsSystem::LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsLayers& layers) : layers_(layers) {}
    // Replaces Box2D's default test entirely, so category, mask and group bits on a fixture have
    // no effect.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return layers_.collides(static_cast<int>(a->GetUserData().pointer), static_cast<int>(b->GetUserData().pointer));
    }

private:
    // A reference, not a copy: changes to the matrix show up the next time Box2D asks.
    const PhysicsLayers& layers_;
};

// The Box2D world does not own its filter. Member order matters here: layers_ comes before
// filter_, which refers to it, and filter_ before b2world_, so destruction in reverse order never
// leaves a dangling pointer.
PhysicsSystem::PhysicsSystem(Vec2 gravity)
    : filter_(std::make_unique<LayerFilter>(layers_)), b2world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {
    b2world_->SetContactFilter(filter_.get());
}

PhysicsSystem::~PhysicsSystem() {
    // Objects normally leave first (the world destroys them before its systems); anything still
    // here must not keep pointers into the Box2D world that is about to go.
    for (Rigidbody2D* rb : bodies_) {
        // With system_ null, a later removeBody or removeCollider for this component returns at
        // once.
        rb->body_ = nullptr;
        rb->system_ = nullptr;
    }
    for (auto& e : colliders_)
        if (e.collider) e.collider->system_ = nullptr;
}

Vec2 PhysicsSystem::gravity() const {
    b2Vec2 g = b2world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::sceneLoading(World&) {
    freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
    releasedSlots_.clear();
    auto freed = [&](uint32_t slot) { return colliders_[slot].collider == nullptr; };
    std::erase_if(previousOverlaps_, [&](uint64_t pair) { return freed(pairFirst(pair)) || freed(pairSecond(pair)); });
    std::sort(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    if (b2world_->GetBodyCount() == 0) {
        const b2Vec2 g = b2world_->GetGravity();
        b2world_ = std::make_unique<b2World>(g);
        b2world_->SetContactFilter(filter_.get());
    }
}

void PhysicsSystem::setGravity(Vec2 g) { b2world_->SetGravity({g.x, g.y}); }

// --- registration ------------------------------------------------------------------------

void PhysicsSystem::addCollider(BoxCollider2D& collider) {
    // Registering twice changes nothing, so the count and the slot stay right.
    if (collider.system_) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    ColliderEntry& e = colliders_[slot];
    e = ColliderEntry{};
    e.collider = &collider;
    e.object = ObjectRef(&collider.gameObject());
    collider.system_ = this;
    collider.handle_ = slot;
    ++colliderCount_;
}

void PhysicsSystem::removeCollider(BoxCollider2D& collider) {
    if (collider.system_ != this) return;
    ColliderEntry& e = colliders_[collider.handle_];
    // The fixture goes before its body: destroying ownBody first would free the fixture and leave
    // dropFixture working on dead pointers.
    dropFixture(e);
    if (e.ownBody) b2world_->DestroyBody(e.ownBody);
    e = ColliderEntry{};
    // previousOverlaps_ may still name this slot. If slot 4 touched slot 7 last step and were
    // reused at once, a new collider touching 7 would look like an old pair and get no enter.
    releasedSlots_.push_back(collider.handle_);
    collider.system_ = nullptr;
    --colliderCount_;
}

void PhysicsSystem::addBody(Rigidbody2D& rb) {
    if (rb.system_) return;
    rb.system_ = this;
    // The index makes removal constant time; removeBody keeps it current.
    rb.index_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(&rb);
    rb.createBody();
}

void PhysicsSystem::removeBody(Rigidbody2D& rb) {
    if (rb.system_ != this) return;
    if (fixtureCount_ > 0 && rb.body_) {
        // The body takes its fixtures with it; solid colliders rebuild on their own body.
        for (auto& e : colliders_)
            if (e.fixture && e.host == rb.body_) {
                e.fixture = nullptr;
                e.host = nullptr;
                --fixtureCount_;
            }
    }
    rb.destroyBody();
    Rigidbody2D* last = bodies_.back();
    bodies_[rb.index_] = last;
    last->index_ = rb.index_;
    bodies_.pop_back();
    rb.system_ = nullptr;
}

// --- the step ----------------------------------------------------------------------------

void PhysicsSystem::fixedStep(World&, float dt) {
    pushTransforms(dt);
    b2world_->Step(dt, 8, 3);
    pullTransforms(dt);
    findEnters();
    dispatchEnters();
}

namespace {
// A root's world placement is its local one: the step reads and writes every body's, so roots
// skip the calls.
Vec3 worldPosition(const GameObject& o) { return o.parent() ? o.position() : o.localPosition; }
float worldRotation(const GameObject& o) { return o.parent() ? o.rotation() : o.localRotation; }
void placeAt(GameObject& o, Vec3 p) {
    if (o.parent()) o.setPosition(p);
    else o.localPosition = p;
}
}  // namespace

void PhysicsSystem::pushTransforms(float dt) {
    for (auto& e : colliders_)
        if (e.collider && (!e.collider->isTrigger || e.fixture || e.ownBody)) syncSolid(e);

    for (Rigidbody2D* rb : bodies_) {
        // The same for a Box2D body and a free one.
        rb->withBody([&](auto& b) {
            const GameObject& o = rb->gameObject();
            Vec3 p = worldPosition(o);
            float rot = worldRotation(o);
            if (p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y || rot != rb->syncedRotation_) {
                b.SetTransform({p.x, p.y}, rot * kDeg2Rad);
                rb->syncedPosition_ = {p.x, p.y};
                rb->syncedRotation_ = rot;
                rb->syncedBodyPosition_ = b.GetPosition();
                rb->syncedBodyAngle_ = b.GetAngle();
            }
            if (rb->moveTarget_ && dt > 0) {
                rb->velocityBeforeMove_ = rb->velocity();
                Vec2 v = (*rb->moveTarget_ - Vec2{p.x, p.y}) / dt;
                b.SetLinearVelocity({v.x, v.y});
                b.SetAwake(true);
            }
        });
    }
}

void PhysicsSystem::pullTransforms(float dt) {
    const b2Vec2 gravity = b2world_->GetGravity();
    for (Rigidbody2D* rb : bodies_) {
        rb->withBody([&](auto& b) {
            // Box2D has stepped its own; a free body steps here, touching nothing else.
            if constexpr (std::is_same_v<std::decay_t<decltype(b)>, FreeBody>) b.step(dt, gravity);
            if (rb->moveTarget_) {
                // Lands exactly on the target whatever gravity or contacts did on the way.
                Vec2 t = *rb->moveTarget_;
                rb->moveTarget_.reset();
                b.SetTransform({t.x, t.y}, b.GetAngle());
                Vec2 v = rb->velocityBeforeMove_;
                b.SetLinearVelocity({v.x, v.y});
            }
            b2Vec2 bp = b.GetPosition();
            float angle = b.GetAngle();
            bool moved = bp != rb->syncedBodyPosition_;
            bool turned = angle != rb->syncedBodyAngle_;
            if (!moved && !turned) return;
            GameObject& o = rb->gameObject();
            if (moved) {
                Vec3 cur = worldPosition(o);
                placeAt(o, {bp.x, bp.y, cur.z});
            }
            if (turned) o.setRotation(angle * kRad2Deg);
            Vec3 p = worldPosition(o);
            rb->syncedPosition_ = {p.x, p.y};
            rb->syncedRotation_ = worldRotation(o);
            rb->syncedBodyPosition_ = bp;
            rb->syncedBodyAngle_ = angle;
        });
    }
}

void PhysicsSystem::dropFixture(ColliderEntry& e) {
    if (!e.fixture) return;
    b2Body* host = e.host;
    host->DestroyFixture(e.fixture);
    e.fixture = nullptr;
    e.host = nullptr;
    --fixtureCount_;
    // Destroying a fixture makes Box2D recompute the body's mass from what is left, so applyMass
    // has to follow. A static ownBody carries no user data, which reads as null here.
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(host->GetUserData().pointer)) rb->applyMass();
}

void PhysicsSystem::syncSolid(ColliderEntry& e) {
    BoxCollider2D& c = *e.collider;
    GameObject& o = c.gameObject();
    bool wanted = c.enabled && !c.isTrigger;
    if (!wanted) {
        dropFixture(e);
        if (e.ownBody) b2world_->DestroyBody(e.ownBody);
        e.ownBody = nullptr;
        return;
    }
    Rigidbody2D* rb = o.getComponent<Rigidbody2D>();
    if (rb && rb->free_) rb->moveIntoBox2d();  // a solid box needs Box2D's contacts
    b2Body* host = rb && rb->body_ ? rb->body_ : nullptr;
    Vec3 p = o.position();
    float angle = o.rotation() * kDeg2Rad;
    if (host && e.ownBody) {
        dropFixture(e);
        b2world_->DestroyBody(e.ownBody);
        e.ownBody = nullptr;
    }
    if (!host) {
        if (!e.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = angle;
            e.ownBody = b2world_->CreateBody(&def);
        } else if (e.ownBody->GetPosition() != b2Vec2(p.x, p.y) || e.ownBody->GetAngle() != angle) {
            e.ownBody->SetTransform({p.x, p.y}, angle);
        }
        host = e.ownBody;
    }
    Vec3 s3 = o.lossyScale();
    Vec2 scale{s3.x, s3.y};
    if (e.fixture && e.host == host && e.builtSize == c.size && e.builtOffset == c.offset && e.builtScale == scale &&
        e.builtLayer == o.layer)
        return;
    dropFixture(e);
    b2PolygonShape shape;
    float hx = std::max(std::fabs(c.size.x * scale.x) * 0.5f, b2_linearSlop);
    float hy = std::max(std::fabs(c.size.y * scale.y) * 0.5f, b2_linearSlop);
    shape.SetAsBox(hx, hy, {c.offset.x * scale.x, c.offset.y * scale.y}, 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.userData.pointer = static_cast<uintptr_t>(std::clamp(o.layer, 0, PhysicsLayers::kCount - 1));
    e.fixture = host->CreateFixture(&fd);
    e.host = host;
    e.builtSize = c.size;
    e.builtOffset = c.offset;
    e.builtScale = scale;
    e.builtLayer = o.layer;
    ++fixtureCount_;
    if (rb && host == rb->body_) rb->applyMass();
}

void PhysicsSystem::findEnters() {
    proxies_.clear();
    for (uint32_t slot = 0; slot < colliders_.size(); ++slot) {
        const ColliderEntry& e = colliders_[slot];
        if (!e.collider || !e.collider->enabled) continue;
        const GameObject& o = e.collider->gameObject();
        if (!PhysicsLayers::valid(o.layer)) continue;
        Rect r = e.collider->bounds();
        // A broken transform (NaN, infinity) must not poison the grid for everyone else.
        if (!std::isfinite(r.min.x + r.min.y + r.max.x + r.max.y)) continue;
        proxies_.push_back({r, slot, static_cast<uint8_t>(o.layer), e.collider->isTrigger});
    }
    broadphase_.findPairs(proxies_, layers_, overlaps_);
    enters_.clear();
    // set_difference needs both lists sorted in the same order. Overlaps {P, Q} after {P} give one
    // enter, Q; a pair that parts and meets again enters again.
    std::set_difference(overlaps_.begin(), overlaps_.end(), previousOverlaps_.begin(), previousOverlaps_.end(),
                        std::back_inserter(enters_));
    // This step's pairs become the next step's previous ones, and the old buffer is reused. It
    // must come after the difference is taken.
    std::swap(overlaps_, previousOverlaps_);
    // Nothing in the new overlap list refers to slots freed before this search.
    freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
    releasedSlots_.clear();
}

void PhysicsSystem::dispatchEnters() {
    // A side can take calls while its object is active, not about to be destroyed, and its
    // collider still here and on.
    // A collider still in its slot has not been disabled or destroyed since the search (slots
    // left during the dispatch wait for the next search), so its object is still there too.
    auto live = [&](uint32_t slot, BoxCollider2D* collider) -> GameObject* {
        if (colliders_[slot].collider != collider || !collider->enabled) return nullptr;
        GameObject& o = collider->gameObject();
        return o.activeInHierarchy() && !o.destroyPending() ? &o : nullptr;
    };
    auto callAll = [&](uint32_t slot, BoxCollider2D* collider, GameObject& self, GameObject& other) {
        for (uint32_t k = 0; k < self.components().size(); ++k) {
            if (!live(slot, collider)) return;
            Component* comp = self.componentAt(k);
            if (comp && comp->enabled) comp->onTriggerEnter(other);
        }
    };
    // Handlers may register colliders and grow colliders_: index it afresh, keep no references.
    for (uint64_t pair : enters_) {
        uint32_t a = pairFirst(pair), b = pairSecond(pair);
        BoxCollider2D* ca = colliders_[a].collider;
        BoxCollider2D* cb = colliders_[b].collider;
        if (!ca || !cb) continue;
        GameObject* oa = live(a, ca);
        GameObject* ob = live(b, cb);
        if (!oa || !ob) continue;
        callAll(a, ca, *oa, *ob);
        // Both objects' memory lasts to the end of the frame, destroyed or not.
        if (!oa->destroyed() && !ob->destroyed()) callAll(b, cb, *ob, *oa);
    }
}

// --- queries -----------------------------------------------------------------------------

bool PhysicsSystem::castAgainst(const ColliderEntry& e, Vec2 origin, Vec2 dir, float length, RaycastHit& hit) const {
    // Slab test in the box's own frame. dir must be unit length, because the ray parameter is used
    // directly as distance.
    const BoxCollider2D& c = *e.collider;
    const GameObject& o = c.gameObject();
    Vec3 s = o.lossyScale();
    float rot = o.rotation() * kDeg2Rad;
    // u and v are the box's axes in the world. Projecting the ray onto them lets a rotated box be
    // treated as an upright one.
    Vec2 u{std::cos(rot), std::sin(rot)}, v{-u.y, u.x};
    Vec2 half{std::fabs(c.size.x * s.x) * 0.5f, std::fabs(c.size.y * s.y) * 0.5f};
    Vec3 p = o.position();
    Vec2 center = Vec2{p.x, p.y} + u * (c.offset.x * s.x) + v * (c.offset.y * s.y);
    Vec2 rel = origin - center;
    auto dot = [](Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; };
    float lo[2] = {dot(rel, u), dot(rel, v)};
    float ld[2] = {dot(dir, u), dot(dir, v)};
    float h[2] = {half.x, half.y};
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 2; ++i) {
        // The ray runs parallel to this pair of faces: it misses if it starts outside them,
        // otherwise they set no limit.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return false;
            continue;
        }
        // From -5 along +1 with half width 1, t1 = 4 and t2 = 6: the ray enters through the -h
        // face at distance 4.
        float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
        float sign = -1;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
    }
    // Either the ray leaves one pair of faces before entering the other, or the whole box lies
    // behind the origin.
    if (tEnter > tExit || tExit < 0) return false;
    hit.object = e.object.get();
    hit.collider = e.collider;
    if (tEnter <= 0) {  // starts inside
        hit.distance = 0;
        hit.point = origin;
        hit.normal = -dir;
        return true;
    }
    if (tEnter > length) return false;
    hit.distance = tEnter;
    hit.point = origin + dir * tEnter;
    hit.normal = (enterAxis == 0 ? u : v) * enterSign;
    return true;
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask) const {
    std::vector<RaycastHit> hits;
    Vec2 dir = direction.normalized();
    // The negated comparison turns away a NaN length as well as a negative one.
    if (dir == Vec2{} || !(length >= 0)) return hits;
    for (const ColliderEntry& e : colliders_) {
        if (!e.collider || !e.collider->enabled) continue;
        int layer = e.collider->gameObject().layer;
        // Validity comes first, since shifting a 32-bit mask by 32 or more, or by a negative
        // count, is undefined.
        if (!PhysicsLayers::valid(layer) || !(layerMask >> layer & 1u)) continue;
        RaycastHit hit;
        if (castAgainst(e, origin, dir, length, hit)) hits.push_back(hit);
    }
    // Hits at equal distance, such as several boxes around the origin, stay in slot order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float length, uint32_t layerMask) const {
    // Collects and sorts every hit to return one, so it costs as much as raycastAll.
    auto hits = raycastAll(origin, direction, length, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<GameObject*> PhysicsSystem::overlapBox(const Rect& area, uint32_t layerMask) const {
    std::vector<GameObject*> out;
    for (const ColliderEntry& e : colliders_) {
        if (!e.collider || !e.collider->enabled) continue;
        GameObject* o = e.object.get();
        if (!o || !PhysicsLayers::valid(o->layer) || !(layerMask >> o->layer & 1u)) continue;
        if (!e.collider->bounds().overlaps(area)) continue;
        // An object with several colliders in the area is listed once.
        if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

}  // namespace engine
