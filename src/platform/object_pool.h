// The object pool: copies of templates handed out and taken back instead of created and
// destroyed. A returned copy still exists, inactive, and is handed out again by the next
// spawn of the same template. Its start() steps ran only on its first life.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace engine {

class World;
class GameObject;

class ObjectPool {
public:
    explicit ObjectPool(World& world) : world_(world) {}

    // An active copy of templ at a world position and rotation (degrees).
    GameObject& spawn(const GameObject& templ, Vec3 position, float rotation);
    // Returns a copy now, or after `delay` seconds of game time. Objects that did not come
    // from the pool are destroyed instead. A copy handed out again before a timed return
    // fires is not taken back by that old timer.
    void despawn(GameObject* object, float delay = 0);
    bool isPooled(const GameObject* object) const;
    // Called by the world each frame.
    void processTimed(double now);
    void clear();
    // The world tells the pool that a copy (or a template) is being destroyed.
    void forget(const GameObject* object);

    struct Stats {
        size_t created = 0;   // copies made
        size_t reused = 0;    // spawns served by a returned copy
        size_t live = 0;      // handed out now
        size_t peakLive = 0;
        size_t idle = 0;      // returned, waiting
    };
    Stats stats() const;

private:
    struct Member {
        ObjectRef templ;
        uint32_t life = 0;
        bool out = false;
    };
    struct TimedReturn {
        ObjectRef object;
        uint32_t life;
        double at;
    };
    World& world_;
    std::unordered_map<ObjectRef, Member> members_;             // copy -> its record
    std::unordered_map<ObjectRef, std::vector<ObjectRef>> idle_;  // template -> returned copies
    std::vector<TimedReturn> timed_;
    size_t created_ = 0, reused_ = 0, live_ = 0, peakLive_ = 0;
};

}  // namespace engine
