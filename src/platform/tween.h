// Tweens: values animated over time, each owned by a game object and driven by TweenSystem.
//
//   auto& tweens = world.addSystem<TweenSystem>();
//   tweens.movePath(enemy, points, 4.0f, PathType::CatmullRom)
//       .setEase(Ease::InOutSine).setLookAhead(0.02f, 180).onComplete([&] { ... });
//
// Time: a tween advances in TweenSystem::update with the scaled frame time, so timeScale 0
// freezes it and slow motion slows it; setUnscaled(true) uses real time instead (menus during
// pause). Durations and delays are seconds.
//
// Ownership: a tween ends silently (no onComplete) when its owner is destroyed. Nothing else
// stops it: it keeps running while the owner is inactive, so code that returns an object to
// the pool should call killAll(object) first.
//
// From values (position, scale, rotation) are read when the tween starts playing, i.e. on its
// first update after the delay, so a tween started in another's onComplete continues smoothly.
//
// Loops: setLoops(n) plays n times in all, -1 for ever. Restart jumps back to the start each
// time, Yoyo plays alternately forwards and backwards. onStepComplete runs at the end of each
// play, onComplete once at the very end. One frame ends at most kMaxLoopEndsPerFrame plays;
// a tween with tiny plays then just runs slower instead of stalling the frame.
// A duration of zero or less completes at its end value on the first update after the delay
// (a forever tween counts as one play there).
//
// Callbacks may kill or start tweens and destroy objects. A tween started from a callback
// during an update first advances on the next update. Handles are weak: on a finished or
// killed tween every operation does nothing. A handle must not outlive its TweenSystem.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ease.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/path.h"
#include "platform/world.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenSystem;
class TweenAction;  // what a tween writes on its object (tween.cpp)
struct Tween;

class TweenHandle {
public:
    TweenHandle() = default;

    // --- settings (chainable) -------------------------------------------------------
    TweenHandle setEase(Ease ease) const;
    // count: plays in all, -1 for ever; 0 or below -1 reads as 1.
    TweenHandle setLoops(int count, LoopType type = LoopType::Restart) const;
    // Seconds before the first play; only effective before the tween has started playing.
    TweenHandle setDelay(float seconds) const;
    // Path tweens only: each frame turn the object so that its up direction points at the
    // path point `lookAhead` further on (a fraction of the path length, in the direction of
    // travel), then add angleOffsetDeg (180 for a sprite drawn facing down). Near the end
    // of an open path it faces along the last stretch; a closed path wraps round. 0 = off.
    TweenHandle setLookAhead(float lookAhead, float angleOffsetDeg = 0) const;
    TweenHandle onComplete(std::function<void()> callback) const;
    TweenHandle onStepComplete(std::function<void()> callback) const;
    TweenHandle setUnscaled(bool unscaled = true) const;

    // --- control --------------------------------------------------------------------
    void pause() const;
    void play() const;  // resumes after pause()
    // complete = true jumps to the end value and runs onStepComplete and onComplete; a
    // forever tween ends at the end of its current play.
    void kill(bool complete = false) const;

    bool isActive() const;   // exists: not finished, not killed, owner alive
    bool isPlaying() const;  // active and not paused (a delay counts as playing)
    // Seconds played so far over all plays, delay excluded; 0 once finished.
    float elapsed() const;

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    Tween* get() const;
    TweenSystem* system_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class TweenSystem : public System {
public:
    static constexpr int kMaxLoopEndsPerFrame = 64;

    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // --- factories ------------------------------------------------------------------
    // World position along the path; the object starts on the first point.
    TweenHandle movePath(GameObject& object, std::vector<Vec3> points, float duration,
                         PathType type = PathType::CatmullRom, int resolution = Path::kDefaultResolution);
    // The same, sharing one prebuilt path (a wave of enemies on one route).
    TweenHandle movePath(GameObject& object, std::shared_ptr<const Path> path, float duration);
    TweenHandle moveLocalX(GameObject& object, float to, float duration);
    TweenHandle moveLocalY(GameObject& object, float to, float duration);
    TweenHandle moveTo(GameObject& object, Vec3 to, float duration);  // world position
    TweenHandle scaleTo(GameObject& object, Vec3 to, float duration);  // local scale
    // World rotation in degrees, without wrapping: from 0 to 360 is one full turn.
    TweenHandle rotateTo(GameObject& object, float toDegrees, float duration);
    // Any number: apply(value) every update. Back and Elastic eases overshoot from..to.
    TweenHandle tweenFloat(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply);
    // An alpha: like tweenFloat, with the value kept in 0..1 whatever the ease.
    TweenHandle fade(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply);

    // --- per owner ------------------------------------------------------------------
    void killAll(GameObject& owner, bool complete = false);
    void pauseAll(GameObject& owner);
    void playAll(GameObject& owner);

    // Active tweens (finished, killed and owner-less ones excluded).
    size_t count() const;
    size_t count(const GameObject& owner) const;

    void update(World& world) override;

private:
    friend class TweenHandle;
    struct Slot {
        std::unique_ptr<Tween> tween;  // stays put while callbacks run; freed after the pass
        uint32_t generation = 1;
    };
    TweenHandle add(GameObject& owner, float duration, std::unique_ptr<TweenAction> action);
    Tween* find(uint32_t index, uint32_t generation) const;
    void advance(Tween& tween, float dt);
    void complete(Tween& tween);
    void end(Tween& tween);
    void kill(Tween& tween, bool complete);
    template <class F>
    void forEachOf(const GameObject& owner, F&& fn);
    void releaseEnded();

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> ended_;           // slots to free after the current pass
    std::vector<uint32_t> startedInPass_;   // tweens that wait for the next update
    bool updating_ = false;
};

}  // namespace engine
