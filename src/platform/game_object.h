// A game object: name, tag, layer, active flag, a 2D transform in a hierarchy, components.
//
// Positions are world units with y up; z is kept for the game's 3D-looking points and used as
// a draw-order hint only. Rotation is degrees about the screen axis (counter-clockwise);
// `spinY` is an extra turn about the vertical axis that renderers show as a horizontal squash.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace engine {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // collision layer, 0..31

    World& world() const { return *world_; }
    ObjectRef ref() const { return ObjectRef(this); }
    bool destroyed() const { return destroyed_; }
    // World::destroy was called for the end of this frame; still here until then.
    bool destroyPending() const { return destroyPending_; }
    bool compareTag(const std::string& t) const { return tag == t; }

    // --- active flag -------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void setActive(bool active);

    // --- hierarchy ---------------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    GameObject* findChild(const std::string& childName) const;  // direct children only
    // worldPositionStays keeps the world placement (position, rotation, scale); otherwise the
    // local values are kept and the world placement follows the new parent.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    bool isDescendantOf(const GameObject* ancestor) const;

    // --- transform ---------------------------------------------------------------------
    Vec3 localPosition;
    float localRotation = 0;  // degrees
    float spinY = 0;          // degrees about the vertical axis
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec2 up() const { return rotate({0, 1}, rotation()); }
    Vec2 right() const { return rotate({1, 0}, rotation()); }
    void setUp(Vec2 direction);  // turns the object so that up() points along direction
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 delta) { setPosition(position() + delta); }

    // --- components --------------------------------------------------------------------
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive children too when includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentAt(uint32_t slot) const {
        return slot < components_.size() ? components_[slot].get() : nullptr;
    }

private:
    friend class World;
    friend class ObjectRef;
    void attach(std::unique_ptr<Component> c);
    void propagateActivation(bool nowActive);
    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept up to date by setActive and setParent
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool persistent_ = false;  // survives scene loads
};

template <class T>
Ref<T>::Ref(T* component) {
    if (component) {
        object_ = ObjectRef(&component->gameObject());
        slot_ = component->slot();
    }
}

template <class T>
T* Ref<T>::get() const {
    GameObject* o = object_.get();
    if (!o) return nullptr;
    return static_cast<T*>(o->componentAt(slot_));
}

}  // namespace engine
