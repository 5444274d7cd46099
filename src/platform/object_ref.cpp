/*
 * Builds, copies and resolves weak object references. Copying goes through remapFrom, which swaps
 * in a replacement while a remap table is set on this thread; get() asks the current world to
 * resolve the stored pair.
 */
#include "platform/object_ref.h"

#include <unordered_map>

#include "platform/game_object.h"
#include "platform/world.h"

namespace engine {

namespace detail {
namespace {
// Set by World::instantiate while it copies a template's components: source object
// (index, generation) -> the reference its copy should hold instead.
thread_local const std::unordered_map<uint64_t, ObjectRef>* tlRemap = nullptr;
}  // namespace
// Keeps only the pointer, so the map must outlive its use here; null turns remapping off.
void setReferenceRemap(const std::unordered_map<uint64_t, ObjectRef>* remap) { tlRemap = remap; }
inline uint64_t remapKey(uint32_t index, uint32_t generation) {
    return (static_cast<uint64_t>(index) << 32) | generation;
}
}  // namespace detail

ObjectRef::ObjectRef(const GameObject* object) {
    if (object && !object->destroyed()) {
        index_ = object->index_;
        generation_ = object->generation_;
    }
}

ObjectRef::ObjectRef(const ObjectRef& other) { remapFrom(other); }

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
    if (this != &other) remapFrom(other);
    return *this;
}

void ObjectRef::remapFrom(const ObjectRef& other) {
    index_ = other.index_;
    generation_ = other.generation_;
    // A target outside the table keeps its old value. The replacement's fields are read directly,
    // since copying the ObjectRef would remap it a second time.
    if (detail::tlRemap && generation_ != 0) {
        auto it = detail::tlRemap->find(detail::remapKey(index_, generation_));
        if (it != detail::tlRemap->end()) {
            index_ = it->second.index_;
            generation_ = it->second.generation_;
        }
    }
}

GameObject* ObjectRef::get() const {
    if (generation_ == 0) return nullptr;
    World* w = World::currentOrNull();
    return w ? w->resolve(index_, generation_) : nullptr;
}

}  // namespace engine
