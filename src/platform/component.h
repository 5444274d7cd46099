// Base class of everything that gives a game object behaviour.
//
// Lifecycle, called by the world:
//   awake()        once, when the component first sits in an active object (its creation)
//   onEnable()     each time its object becomes active (again: pooled copies come back here)
//   start()        once, before its first frame step
//   update()       every frame step;  fixedUpdate() every 0.02 s physics step
//   lateUpdate()   after every component's update()
//   onTriggerEnter(other)  when a box collider of this object starts touching another's
//   onApplicationFocus(hasFocus)  when the window gains or loses focus (minimised, the app
//                  sent to the background); enabled components of active objects only
//   onDisable()    when its object stops being active
//   onDestroy()    when it or its object is destroyed
// Derive from Behaviour<Self> so that templates can copy the component.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/coroutine.h"
#include "platform/event_hub.h"
#include "platform/object_ref.h"

namespace engine {

class GameObject;
class World;

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    bool enabled = true;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base versions of the three per-step hooks note that the class does not use them,
    // so the frame loop stops calling them (thousands of bullets pay nothing for hooks they
    // lack). Overrides need not, and should not, call them.
    virtual void update() { unusedHooks_ |= kUpdateHook; }
    virtual void fixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void lateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // A copy for a spawned template; object references inside it are remapped by the world.
    virtual std::unique_ptr<Component> clone() const = 0;

    CoroutineId startCoroutine(Task task);
    void stopCoroutine(CoroutineId id);
    void stopAllCoroutines() { ++coroutineEpoch_; }
    bool isCoroutineRunning(CoroutineId id) const;

    // Keeps an event hub subscription until this component is destroyed (see EventHub).
    void keepSubscription(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

    bool started() const { return started_; }
    uint32_t slot() const { return slot_; }

protected:
    Component() = default;
    // Copies only the designer-facing state; lifecycle bookkeeping starts afresh.
    Component(const Component& o) : enabled(o.enabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    static constexpr uint8_t kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;
    uint8_t unusedHooks_ = 0;
    // Not copied with the component: a template's copy hears nothing its template heard.
    std::vector<Subscription> subscriptions_;
    GameObject* owner_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t coroutineEpoch_ = 0;
    bool awoken_ = false;
    bool started_ = false;
};

template <class Derived>
class Behaviour : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
