/*
 * Recycles game objects by keeping returned copies inactive in a list per template. A spawn takes
 * the newest idle copy or instantiates one, and a despawn puts it back at once or queues a timed
 * return. The member record ties these together through its out flag and a life number that tells
 * a copy's successive uses apart.
 */
#include "platform/object_pool.h"

#include <algorithm>

#include "platform/world.h"

namespace engine {

GameObject& ObjectPool::spawn(const GameObject& templ, Vec3 position, float rotation) {
    auto& idle = idle_[ObjectRef(&templ)];
    while (!idle.empty()) {
        ObjectRef r = idle.back();
        idle.pop_back();
        GameObject* o = r.get();
        if (!o) continue;  // destroyed while idle
        Member& m = members_[r];
        m.out = true;
        // A new life makes timed returns queued during earlier lives stale.
        ++m.life;
        ++reused_;
        ++live_;
        peakLive_ = std::max(peakLive_, live_);
        o->setPosition(position);
        o->setRotation(rotation);
        o->localScale = templ.localScale;
        o->setActive(true);
        return *o;
    }
    GameObject& o = world_.instantiate(templ, position, rotation);
    members_[ObjectRef(&o)] = Member{ObjectRef(&templ), 1, true};
    ++created_;
    ++live_;
    peakLive_ = std::max(peakLive_, live_);
    return o;
}

void ObjectPool::despawn(GameObject* object, float delay) {
    if (!object || object->destroyed()) return;
    auto it = members_.find(ObjectRef(object));
    if (it == members_.end()) {
        world_.destroy(object, delay);
        return;
    }
    if (delay > 0) {
        timed_.push_back({ObjectRef(object), it->second.life, world_.time().time + delay});
        return;
    }
    // A second return of the same copy stops here, so it can't be listed idle twice.
    if (!it->second.out) return;
    it->second.out = false;
    --live_;
    object->setActive(false);
    if (object->parent()) object->setParent(nullptr, true);
    idle_[it->second.templ].push_back(ObjectRef(object));
}

bool ObjectPool::isPooled(const GameObject* object) const { return members_.count(ObjectRef(object)) != 0; }

void ObjectPool::processTimed(double now) {
    if (timed_.empty()) return;
    // Stable: the copies come back in the order they were sent, whatever else waits beside
    // them (entries of an earlier scene's copies), so the next spawns reuse the same copies.
    auto due = std::stable_partition(timed_.begin(), timed_.end(), [&](const TimedReturn& t) { return t.at > now; });
    // Copied out and erased from the queue before any despawn runs, so the loop does not depend on
    // timed_ staying unchanged.
    std::vector<TimedReturn> fire(due, timed_.end());
    timed_.erase(due, timed_.end());
    for (auto& t : fire) {
        GameObject* o = t.object.get();
        if (!o) continue;
        auto it = members_.find(t.object);
        if (it == members_.end() || it->second.life != t.life) continue;  // a later life
        despawn(o, 0);
    }
}

void ObjectPool::forget(const GameObject* object) {
    auto it = members_.find(ObjectRef(object));
    if (it == members_.end()) return;
    // Only a copy still handed out counts as live; despawn has already subtracted an idle one.
    if (it->second.out) --live_;
    members_.erase(it);
}

void ObjectPool::clear() {
    members_.clear();
    idle_.clear();
    timed_.clear();
    // The created, reused and peak counts carry on across a clear.
    live_ = 0;
}

ObjectPool::Stats ObjectPool::stats() const {
    size_t idle = 0;
    // Counts list entries, including copies destroyed while idle that spawn has not yet skipped.
    for (auto& [k, v] : idle_) idle += v.size();
    return {created_, reused_, live_, peakLive_, idle};
}

}  // namespace engine
