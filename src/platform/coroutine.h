// Timed sequences as C++20 coroutines.
//
// A sequence is a function returning `Task` that a component starts with
// `startCoroutine(...)`. It runs at once up to its first wait, then the world resumes it in the
// frame's sequence phase (after the frame steps). Waits:
//   co_await WaitSeconds{t};      // scaled game time (pause freezes it, slow motion slows it)
//   co_await NextFrame{};         // the next frame
//   co_await WaitRealSeconds{t};  // unscaled time
//   co_await otherTask();         // run a sub-sequence to its end
// A sequence ends with its owner: when the owning component or its object is destroyed, when
// the object is deactivated, or when it is cancelled by id or all together. An ended
// sequence is never resumed again.
#pragma once

#include "platform/std_coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/object_ref.h"

namespace engine {

class Component;
class World;

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a task runs it as a sub-sequence of the awaiting one.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() noexcept {}

private:
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

using CoroutineId = uint64_t;

// Runs the sequences of one world. Owned by World; components reach it through
// Component::startCoroutine.
class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    CoroutineId start(Component& owner, Task task);
    void cancel(CoroutineId id);
    bool running(CoroutineId id) const;
    // Resumes every sequence whose wait is over. Called once a frame by the world.
    void resumeDue();
    void clear();
    size_t size() const { return entries_.size(); }

private:
    friend struct WaitSeconds;
    friend struct WaitRealSeconds;
    friend struct NextFrame;
    enum class WaitKind { Scaled, Real, Frame };
    struct Entry {
        CoroutineId id = 0;
        Ref<Component> owner;
        uint32_t ownerEpoch = 0;
        Task root;
        std::coroutine_handle<> leaf;
        WaitKind kind = WaitKind::Frame;
        double wakeAt = 0;
        uint64_t frame = 0;
        bool cancelled = false;
    };
    bool ownerAlive(const Entry& e) const;
    void resume(Entry& e);
    static Scheduler* active_;
    static Entry* activeEntry_;
    World& world_;
    std::vector<Entry> entries_;
    CoroutineId nextId_ = 1;
};

}  // namespace engine
