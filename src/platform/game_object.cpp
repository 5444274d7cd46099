/*
 * Keeps a tree of objects in step on two things: which are active and where they are. The active
 * state is cached in each object and pushed down the subtree, running component hooks on the way.
 * World placement is not stored but worked out from local values up the parent chain on each call.
 * Reparenting joins the two: it reads the old world placement, relinks, rewrites the local values,
 * then pushes any change of activity.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/world.h"

namespace engine {

World& Component::world() const { return owner_->world(); }

CoroutineId Component::startCoroutine(Task task) { return world().scheduler().start(*this, std::move(task)); }
void Component::stopCoroutine(CoroutineId id) { world().scheduler().cancel(id); }
bool Component::isCoroutineRunning(CoroutineId id) const { return owner_->world().scheduler().running(id); }

GameObject::GameObject(World& world, std::string name_) : name(std::move(name_)), world_(&world) {}
GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    // Under an inactive parent only the flag changes; the hooks run when the parent's own
    // activation reaches this object.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) propagateActivation(active);
}

// Runs the enable or disable hooks through the part of the subtree whose activity changed.
void GameObject::propagateActivation(bool nowActive) {
    // Set before the hooks, so that a hook asking activeInHierarchy() gets the new answer.
    activeInHierarchy_ = nowActive;
    if (nowActive) ++world_->activations_;  // per-step passes must look at it again
    if (nowActive) {
        // By index, since a hook may add components and reallocate the vector.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c) continue;
            // The flag is set before the call so that a nested setActive from awake cannot run
            // awake a second time.
            if (!c->awoken_) {
                c->awoken_ = true;
                world_->pendingStart_.emplace_back(c);
                c->awake();
            }
            if (destroyed_ || !activeSelf_) return;  // awake may deactivate or destroy
            c->onEnable();
        }
    } else {
        for (auto& c : components_) {
            if (!c) continue;
            c->stopAllCoroutines();
            if (c->awoken_) c->onDisable();
        }
    }
    // A copy, because hooks may reparent objects and so change children_ during the walk.
    auto kids = children_;
    for (GameObject* ch : kids)
        if (ch->activeSelf_ && !ch->destroyed_) ch->propagateActivation(nowActive);
}

// slot_ is the index Ref::get looks up later, so components must keep their places. On an inactive
// object awake is left to propagateActivation.
void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->slot_ = static_cast<uint32_t>(components_.size());
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy()) {
        ++world_->activations_;
        raw->awoken_ = true;
        world_->pendingStart_.emplace_back(raw);
        raw->awake();
        if (activeInHierarchy()) raw->onEnable();
    }
}

GameObject* GameObject::findChild(const std::string& childName) const {
    for (auto* ch : children_)
        if (ch->name == childName) return ch;
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isDescendantOf(this)) return;  // would make a cycle
    bool wasActive = activeInHierarchy();
    // These go through parent_, so they must be read before the links change.
    Vec3 pos = position();
    float rot = rotation();
    Vec3 scale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of 4 gives 0.5; a parent scale of 0 keeps the 2.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (wasActive != nowActive && activeSelf_) propagateActivation(nowActive);
}

Vec3 GameObject::position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }

void GameObject::setPosition(Vec3 world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void GameObject::setRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// Rotation r turns (0, 1) into (-sin r, cos r), hence atan2(-x, y): direction (1, 0) gives -90
// degrees. A near-zero direction has no angle and leaves the rotation alone.
void GameObject::setUp(Vec2 direction) {
    if (direction.lengthSquared() < 1e-12f) return;
    setRotation(std::atan2(-direction.x, direction.y) * kRad2Deg);
}

// Scale, then rotate, then move: at (10, 0), turned 90 degrees with scale 2, local (1, 0) becomes
// (2, 0), (0, 2), (10, 2).
Vec3 GameObject::transformPoint(Vec3 local) const {
    Vec3 s = lossyScale();
    Vec2 r = rotate({local.x * s.x, local.y * s.y}, rotation());
    Vec3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

// Undoes transformPoint in reverse order. An axis scaled to 0 cannot be undone and gives 0.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    Vec3 p = position();
    Vec3 s = lossyScale();
    Vec2 r = rotate({world.x - p.x, world.y - p.y}, -rotation());
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(r.x, s.x), safeDiv(r.y, s.y), safeDiv(world.z - p.z, s.z)};
}

}  // namespace engine
