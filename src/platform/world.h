// The world: every live object, the two-scene model, the frame loop and the services that
// components reach (time, randomness, input, log, sequences, pool, engine systems).
//
// One frame (World::frame):
//   1. systems' beginFrame: the input backend (SDL events or the headless script) ages last
//      frame's touches and key edges (Input::beginFrame) and feeds this frame's
//   2. physics steps of 0.02 s of scaled time, as many as the frame owes: each runs every
//      fixedUpdate(), then the systems' fixedStep (physics integrates and dispatches triggers)
//   3. start() of components that have not started, then every update(), the systems'
//      update (tweens, particles), then every lateUpdate()
//   4. timed sequences that are due
//   5. timed destroys and pool returns that are due, then end-of-frame destruction, then a
//      requested scene load
//   6. systems' endFrame (the store commits its one transaction here)
// Rendering is separate (systems' render), so headless runs can skip or sample it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/coroutine.h"
#include "platform/event_hub.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object_pool.h"
#include "platform/random.h"
#include "platform/time.h"

namespace engine {

// Pixel size of the screen (window or offscreen target).
struct Screen {
    int width = 1080;
    int height = 1920;
    float pixelDensity = 1;  // pixels per window point
};

// An engine subsystem driven by the frame loop (physics, rendering, audio, the store...).
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame(World&) {}
    virtual void fixedStep(World&, float /*dt*/) {}
    virtual void update(World&) {}
    virtual void endFrame(World&) {}
    virtual void sceneUnloading(World&) {}
    // After the old scene's objects are gone, before the new scene is built.
    virtual void sceneLoading(World&) {}
    // After the components have heard World::setApplicationFocus.
    virtual void applicationFocusChanged(World&, bool /*hasFocus*/) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that references resolve against: the last one constructed and still alive.
    static World& current();
    static World* currentOrNull();
    // Unique for the life of the process, unlike the world's address.
    uint64_t serial() const { return serial_; }

    // --- objects --------------------------------------------------------------------
    GameObject& create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Copies a template tree (active or not); the copy is active and placed at pos/rotation
    // (world), under `parent` if given. References inside the tree point into the copy.
    GameObject& instantiate(const GameObject& templ, Vec3 pos, float rotation, GameObject* parent = nullptr);
    // Copies keeping the template's own placement.
    GameObject& instantiate(const GameObject& templ, GameObject* parent = nullptr);
    // Destroys at the end of this frame, or after `delay` seconds of game time.
    void destroy(GameObject* object, float delay = 0);
    void destroyImmediate(GameObject* object);
    void destroy(Component* component);
    GameObject* resolve(uint32_t index, uint32_t generation) const;
    size_t objectCount() const { return liveCount_; }

    // --- look-up (active objects only) ----------------------------------------------
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        forEachObject([&](GameObject& o) {
            if (!found && o.activeInHierarchy()) found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        });
        return out;
    }
    // Every object that is not destroyed, in table order (deterministic).
    template <class F>
    void forEachObject(F&& fn) const {
        for (size_t i = 1; i < slots_.size(); ++i)
            if (auto* o = slots_[i].object.get(); o && !o->destroyed_) fn(*o);
    }

    // --- scenes ---------------------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(const std::string& name, SceneBuilder builder);
    // Takes effect at the end of the current frame (or at once between frames: loadSceneNow).
    void loadScene(const std::string& name);
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    void dontDestroyOnLoad(GameObject* object);

    // --- the frame ------------------------------------------------------------------
    void frame(float unscaledSeconds);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Stops the program as a failure (game data it cannot run on); the message reaches the
    // player even when the log is not echoed.
    void quitWithError(std::string message) {
        quitRequested_ = true;
        quitError_ = std::move(message);
    }
    const std::string& quitError() const { return quitError_; }
    int targetFrameRate = 60;

    // --- application focus ----------------------------------------------------------
    // The input backends call this when the window loses or regains focus (or is minimised,
    // or the app goes to the background). On a change, every enabled component of an active
    // object hears onApplicationFocus (in table order; objects a handler deactivates or
    // destroys are skipped), then every system hears applicationFocusChanged. Call it between
    // frames or in the input phase. The world starts focused.
    void setApplicationFocus(bool hasFocus);
    bool applicationFocused() const { return applicationFocused_; }

    // --- services -------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Scheduler& scheduler() { return scheduler_; }
    ObjectPool& pool() { return pool_; }
    Screen& screen() { return screen_; }
    // What one part of the game announces to the parts above it (see EventHub).
    EventHub& events() { return events_; }

    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class ObjectRef;
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    struct TimedDestroy {
        ObjectRef object;
        double at;
    };
    GameObject& allocate(std::string name);
    void release(GameObject* object);  // destroys the subtree now
    void flushDestroyed();
    template <class Call>
    void runHook(uint8_t hook, Call call);
    // A pass over a hook found no component on an active object that has it: the next passes
    // are skipped until an object is activated or a component attached to an active one.
    struct IdleHook {
        bool idle = false;
        uint64_t since = 0;  // activations_ when the idle pass began
    };
    IdleHook idleHooks_[3];  // by hook bit: update, fixedUpdate, lateUpdate
    uint64_t activations_ = 0;
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runFixedUpdates();
    void unloadScene();

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveCount_ = 0;
    std::vector<ObjectRef> pendingDestroy_;
    std::vector<Ref<Component>> pendingStart_;  // awoken, not yet started
    std::vector<TimedDestroy> timedDestroy_;
    struct Grave {
        std::unique_ptr<GameObject> object;
        uint32_t index;
    };
    std::vector<Grave> graveyard_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    std::string quitError_;
    bool applicationFocused_ = true;

    EventHub events_;
    Time time_;
    Random random_;
    Input input_;
    Log log_;
    Screen screen_;
    Scheduler scheduler_{*this};
    ObjectPool pool_{*this};
    std::vector<std::unique_ptr<System>> systems_;
    World* previousCurrent_ = nullptr;
    uint64_t serial_;
};

}  // namespace engine
