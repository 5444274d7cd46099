#include "platform/world.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace detail {
void setReferenceRemap(const std::unordered_map<uint64_t, ObjectRef>* remap);
}

namespace {
World* gCurrent = nullptr;
uint64_t gNextSerial = 1;
}

// Slot 0 is created here and never filled, so index 0 can mean no object. The newest world becomes
// the current one and remembers the one before it.
World::World() : slots_(1), serial_(gNextSerial++) {
    previousCurrent_ = gCurrent;
    gCurrent = this;
}

World::~World() {
    scheduler_.clear();
    // Destroy roots; release() takes whole subtrees.
    forEachObject([&](GameObject& o) {
        if (!o.parent_) release(&o);
    });
    // Systems go after the objects, so onDisable and onDestroy handlers still find them.
    systems_.clear();
    graveyard_.clear();
    slots_.clear();
    // Restores the earlier world only if this one is still current; worlds are meant to be
    // destroyed in the reverse order of their creation.
    if (gCurrent == this) gCurrent = previousCurrent_;
}

// Needs a living world; currentOrNull() is the form for code that may run without one.
World& World::current() { return *gCurrent; }
World* World::currentOrNull() { return gCurrent; }

GameObject* World::resolve(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    // The generation catches stale references: if slot 5 was released and reused, one made for its
    // former object no longer matches.
    if (s.generation != generation || !s.object) return nullptr;
    return s.object.get();
}

GameObject& World::allocate(std::string name) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = std::make_unique<GameObject>(*this, std::move(name));
    s.object->index_ = index;
    // The object carries its slot's generation, which release() raises, so a reference made from
    // it matches this tenant only.
    s.object->generation_ = s.generation;
    ++liveCount_;
    return *s.object;
}

GameObject& World::create(std::string name, GameObject* parent) {
    GameObject& o = allocate(std::move(name));
    if (parent) o.setParent(parent, false);
    return o;
}

GameObject& World::instantiate(const GameObject& templ, GameObject* parent) {
    return instantiate(templ, templ.position(), templ.rotation(), parent);
}

GameObject& World::instantiate(const GameObject& templ, Vec3 pos, float rotation, GameObject* parent) {
    // 1. The object tree, inactive while it is assembled.
    std::unordered_map<uint64_t, ObjectRef> remap;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // Packs both halves into one number: index 3 with generation 2 becomes 0x0000000300000002.
    auto key = [](const GameObject* o) { return (static_cast<uint64_t>(o->index_) << 32) | o->generation_; };
    std::function<GameObject*(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src, GameObject* dstParent) {
        GameObject& dst = allocate(src.name);
        dst.tag = src.tag;
        dst.layer = src.layer;
        // The root starts switched off so that setActive(true) at the end is a real change.
        // Children keep their own setting, so a child that is off in the template stays off in the
        // copy.
        dst.activeSelf_ = dstParent ? src.activeSelf_ : false;
        dst.activeInHierarchy_ = false;  // until the finished copy is activated
        dst.localPosition = src.localPosition;
        dst.localRotation = src.localRotation;
        dst.spinY = src.spinY;
        dst.localScale = src.localScale;
        if (dstParent) {
            dst.parent_ = dstParent;
            dstParent->children_.push_back(&dst);
        }
        remap.emplace(key(&src), ObjectRef(&dst));
        pairs.emplace_back(&src, &dst);
        for (const GameObject* ch : src.children_)
            if (!ch->destroyed_) copyTree(*ch, &dst);
        return &dst;
    };
    // The whole tree exists before any component is cloned, so a component on the first object can
    // refer to the last one.
    GameObject* root = copyTree(templ, nullptr);

    // 2. Components, with references into the template remapped onto the copy.
    detail::setReferenceRemap(&remap);
    for (auto& [src, dst] : pairs) {
        for (auto& c : src->components_) {
            if (!c) {
                // Destroyed components leave empty entries. Copying these keeps each component at
                // the same slot number as in the template.
                dst->components_.push_back(nullptr);
                continue;
            }
            auto copy = c->clone();
            copy->owner_ = dst;
            copy->slot_ = static_cast<uint32_t>(dst->components_.size());
            dst->components_.push_back(std::move(copy));
        }
    }
    // The map is a local variable, so the pointer to it must be withdrawn before this function
    // returns, and before activation runs code that may copy references of its own.
    detail::setReferenceRemap(nullptr);

    // 3. Placement, then activation (awake and onEnable of the whole copy).
    if (parent) root->setParent(parent, false);
    root->setPosition(pos);
    root->setRotation(rotation);
    if (parent) {
        Vec3 ps = parent->lossyScale();
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        Vec3 s = templ.lossyScale();
        // Cancels the parent's scale so that the copy appears at the template's size: template 2
        // under parent 4 gets 0.5. Where the parent's scale is zero the template's value is used
        // as it is.
        root->localScale = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
    }
    // Comes last, so awake() sees the finished tree at its final place.
    root->setActive(true);
    return *root;
}

void World::destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0) {
        // The deadline is in scaled game time, so it stands still while timeScale is 0. The object
        // is not marked as pending, so an earlier destroy without delay still works.
        timedDestroy_.push_back({ObjectRef(object), time_.time + delay});
        return;
    }
    if (object->destroyPending_) return;
    // Keeps an object from being queued twice. It stays fully alive until flushDestroyed() takes
    // it.
    object->destroyPending_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::destroyImmediate(GameObject* object) {
    // Callbacks run and references go dead before this returns, but the memory stays until the
    // next flush.
    if (object && !object->destroyed_) release(object);
}

void World::destroy(Component* component) {
    if (!component) return;
    GameObject& o = component->gameObject();
    uint32_t slot = component->slot_;
    if (slot >= o.components_.size() || o.components_[slot].get() != component) return;
    component->stopAllCoroutines();
    component->subscriptions_.clear();
    if (component->awoken_) {
        if (o.activeInHierarchy()) component->onDisable();
        component->onDestroy();
    }
    graveyardComponents_.push_back(std::move(o.components_[slot]));
}

// Takes the subtree out of the world now; its memory is freed at the end of the frame so
// that a caller higher up the stack (an awake() that destroys its own object) stays valid.
void World::release(GameObject* object) {
    if (object->destroyed_) return;
    auto kids = object->children_;
    for (GameObject* ch : kids) release(ch);
    bool wasActive = object->activeInHierarchy();
    for (auto& c : object->components_) {
        if (!c) continue;
        c->stopAllCoroutines();
        // Its handlers go first, so nothing its own or a later onDestroy publishes reaches it.
        c->subscriptions_.clear();
        if (c->awoken_) {
            if (wasActive) c->onDisable();
            c->onDestroy();
        }
    }
    pool_.forget(object);
    object->destroyed_ = true;
    if (object->parent_) std::erase(object->parent_->children_, object);
    object->parent_ = nullptr;
    Slot& s = slots_[object->index_];
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    graveyard_.push_back({std::move(s.object), object->index_});
    --liveCount_;
}

void World::flushDestroyed() {
    // Destroying can queue more destroys (onDestroy handlers): drain until quiet.
    while (!pendingDestroy_.empty()) {
        // Works on a taken-out batch, since handlers may append to pendingDestroy_ during the
        // loop. An object already released with its parent resolves to null and is skipped.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : batch)
            if (GameObject* o = r.get()) release(o);
    }
    // The indices must be read before the graveyard is cleared.
    for (auto& g : graveyard_) freeSlots_.push_back(g.index);
    graveyard_.clear();
    graveyardComponents_.clear();
}

GameObject* World::find(std::string_view name) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        // Inactive objects are passed over, so a hidden object does not mask an active one of the
        // same name.
        if (!found && o.name == name && o.activeInHierarchy()) found = &o;
    });
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.tag == tag && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

void World::registerScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

// Only notes the name; frame() makes the change at its end, when no component code is running. A
// second call in the same frame replaces the first.
void World::loadScene(const std::string& name) { pendingScene_ = name; }

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // unloadScene() looks at the flag on roots only, so the object has to become one, and its
    // children are then kept along with it.
    if (object->parent_) object->setParent(nullptr, true);  // only roots persist
    object->persistent_ = true;
}

void World::unloadScene() {
    // Systems are told first, while the scene's objects still exist.
    for (auto& s : systems_) s->sceneUnloading(*this);
    forEachObject([&](GameObject& o) {
        if (!o.parent_ && !o.persistent_) release(&o);
    });
    timedDestroy_.clear();
}

void World::loadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log_.write("Scene not found: " + name);
        return;
    }
    unloadScene();
    flushDestroyed();
    // A new scene takes the lowest free slots first, whatever came before it: its objects
    // then sit in the same table order (the order they update in) after any history, and a
    // run recorded late in a session plays back the same from a fresh start.
    std::sort(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    for (auto& s : systems_) s->sceneLoading(*this);
    sceneName_ = name;
    it->second(*this);
}

void World::setApplicationFocus(bool hasFocus) {
    // Repeated reports of the same state are ignored, so handlers hear changes only.
    if (hasFocus == applicationFocused_) return;
    applicationFocused_ = hasFocus;
    // Gathered first: a handler may deactivate, destroy or create objects.
    std::vector<Ref<Component>> listeners;
    forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components_)
            if (c && c->enabled && c->awoken_) listeners.emplace_back(c.get());
    });
    for (auto& ref : listeners) {
        Component* c = ref.get();
        // Checked again because an earlier handler in this loop may have destroyed or disabled
        // this one.
        if (!c || !c->enabled || !c->gameObject().activeInHierarchy()) continue;
        c->onApplicationFocus(hasFocus);
    }
    for (auto& s : systems_) s->applicationFocusChanged(*this, hasFocus);
}


// Calls one per-step hook on every started, enabled component of every active object, in table
// order. A component that disables its object stops the calls on that object for this pass.
// A component is taken to have the hook until its class shows it does not (unusedHooks_), so
// a pass that meets none on active objects, disabled or not started ones included, can stand
// for the passes after it while nothing is activated or attached.
template <class Call>
void World::runHook(uint8_t hook, Call call) {
    IdleHook& state = idleHooks_[hook >> 1];
    if (state.idle && state.since == activations_) return;
    const uint64_t activationsBefore = activations_;
    bool anyHas = false;
    size_t n = slots_.size();  // objects made during the pass wait for the next one
    for (size_t i = 1; i < n; ++i) {
        GameObject* o = slots_[i].object.get();
        if (!o || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size() && o->activeInHierarchy(); ++k) {
            Component* c = o->components_[k].get();
            if (!c || (c->unusedHooks_ & hook)) continue;
            if (c->enabled && c->started_) call(*c);
            anyHas = anyHas || !(c->unusedHooks_ & hook);
        }
    }
    state.idle = !anyHas;
    state.since = activationsBefore;
}

void World::runFixedUpdates() { runHook(Component::kFixedUpdateHook, [](Component& c) { c.fixedUpdate(); }); }
void World::runUpdates() { runHook(Component::kUpdateHook, [](Component& c) { c.update(); }); }
void World::runLateUpdates() { runHook(Component::kLateUpdateHook, [](Component& c) { c.lateUpdate(); }); }

void World::runStarts() {
    if (pendingStart_.empty()) return;
    // Components woken while these start join the next pass.
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        // Drops components that are gone, and starts one that was queued twice only once.
        if (!c || c->started_) continue;
        if (!c->enabled || !c->gameObject().activeInHierarchy()) {
            pendingStart_.push_back(ref);  // starts once enabled and active
            continue;
        }
        c->started_ = true;
        c->start();
    }
}

void World::frame(float unscaledSeconds) {
    // A negative time counts as zero, and a long stall is cut to the maximum, which also bounds
    // the fixed steps needed to catch up at a given timeScale.
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0f, Time::kMaxFrameTime);
    ++time_.frameCount;
    time_.unscaledDelta = unscaledSeconds;
    // realTime ignores timeScale; time and the fixed steps follow it.
    time_.realTime += unscaledSeconds;
    time_.frameDelta = unscaledSeconds * time_.timeScale;
    time_.time += time_.frameDelta;

    for (auto& s : systems_) s->beginFrame(*this);

    // Components created since the last frame start before physics sees them.
    runStarts();

    time_.fixedAccumulator += time_.frameDelta;
    constexpr double kStep = Time::kFixedDeltaTime;
    // Runs whole steps and carries the rest over: with 2.5 steps saved up, two run and half a step
    // waits for the next frame. The small tolerance lets a step run when rounding leaves the sum a
    // hair short.
    while (time_.fixedAccumulator + 1e-9 >= kStep) {
        time_.fixedAccumulator -= kStep;
        time_.fixedTime += kStep;
        time_.inFixedStep = true;
        runFixedUpdates();
        for (auto& s : systems_) s->fixedStep(*this, Time::kFixedDeltaTime);
        time_.inFixedStep = false;
    }
    double frameTime = time_.time;

    // Starts what the fixed steps created, so that it gets its first update in this same frame.
    runStarts();
    runUpdates();
    // After the components' own updates, so game code asks UiSystem about a finger before the
    // touch is handled.
    for (auto& s : systems_) s->update(*this);
    runLateUpdates();

    scheduler_.resumeDue();

    pool_.processTimed(frameTime);
    if (!timedDestroy_.empty()) {
        // Moves the due entries to the back. An object destroyed at time 3 with delay 2 is due at
        // 5 and goes in the first frame whose time is at least 5.
        auto due = std::partition(timedDestroy_.begin(), timedDestroy_.end(),
                                  [&](const TimedDestroy& t) { return t.at > frameTime; });
        std::vector<TimedDestroy> fire(due, timedDestroy_.end());
        timedDestroy_.erase(due, timedDestroy_.end());
        // Only queues the objects; the flush below releases them. One that has vanished in the
        // meantime resolves to null and is ignored.
        for (auto& t : fire) destroy(t.object.get());
    }
    flushDestroyed();

    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        // Cleared before loading, so a scene builder may itself request another scene, which then
        // loads at the end of the next frame.
        pendingScene_.clear();
        loadSceneNow(next);
    }

    for (auto& s : systems_) s->endFrame(*this);
}

}  // namespace engine
