// Weak references to game objects and their components.
//
// A reference is an index into the world's object table plus a generation. When the object is
// destroyed its slot's generation moves on, so an old reference reads as none instead of
// dangling. References copied while a template is being cloned are remapped onto the copy
// (see World::instantiate), so a template's inner links point into each spawned copy.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class GameObject;
class Component;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: implicit on purpose, like a pointer
    ObjectRef(const ObjectRef& other);
    ObjectRef& operator=(const ObjectRef& other);

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(const GameObject* o) const { return get() == o; }

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }
    // True when this once referred to something (even if it is gone now).
    bool wasSet() const { return generation_ != 0; }
    void reset() { index_ = generation_ = 0; }

private:
    friend class World;
    ObjectRef(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    void remapFrom(const ObjectRef& other);
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 = none
};

// A weak reference to a component: the owning object plus the component's slot in it.
// Slots never move, so a remapped object reference finds the matching component in the copy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: implicit on purpose
    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return object_ == o.object_ && slot_ == o.slot_; }
    GameObject* gameObject() const { return object_.get(); }
    void reset() { object_.reset(); slot_ = 0; }

private:
    ObjectRef object_;
    uint32_t slot_ = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectRef> {
    size_t operator()(const engine::ObjectRef& r) const noexcept {
        // 64 bits whatever size_t is (32 in the browser build).
        return std::hash<uint64_t>{}((static_cast<uint64_t>(r.index()) << 32) ^ r.generation());
    }
};
