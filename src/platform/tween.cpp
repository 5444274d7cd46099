/*
 * Writes interpolated values onto game objects frame by frame and runs callbacks as plays end. The
 * factories wrap what to animate in a TweenAction and give it to add, which stores a Tween in a
 * numbered slot and returns a handle with the slot's index and generation. update hands the frame
 * time to advance, which works off the delay, counts plays and has applyAt turn elapsed time into
 * an eased fraction for the action. end marks a tween dead and changes the generation;
 * releaseEnded frees memory and slot after the pass, so a Tween reference survives the callbacks
 * in between.
 */
#include "platform/tween.h"

#include <cmath>

#include "platform/game_object.h"

namespace engine {

// --- actions -------------------------------------------------------------------------

class TweenAction {
public:
    virtual ~TweenAction() = default;
    // Reads the from values when the tween starts playing.
    virtual void begin(GameObject&) {}
    // progress: the eased fraction (may overshoot 0..1); forward: the direction of travel.
    virtual void apply(GameObject& object, float progress, bool forward) = 0;
};

namespace {

class PathMove final : public TweenAction {
public:
    explicit PathMove(std::shared_ptr<const Path> path) : path_(std::move(path)) {}

    void setLookAhead(float lookAhead, float angleOffset) {
        lookAhead_ = std::isfinite(lookAhead) ? std::max(lookAhead, 0.0f) : 0.0f;
        angleOffset_ = std::isfinite(angleOffset) ? angleOffset : 0.0f;
    }

    void apply(GameObject& object, float progress, bool forward) override {
        object.setPosition(path_->pointAt(progress));
        // The position uses the raw progress, so an overshooting ease reaches pointAt outside
        // 0..1; the heading starts from the clamped one. A backward play negates the distance to
        // face the way of travel.
        if (lookAhead_ > 0) face(object, clamp01(progress), forward ? lookAhead_ : -lookAhead_);
    }

private:
    void face(GameObject& object, float at, float ahead) {
        float from = at, to = at + ahead;
        if (path_->closed()) {
            // Subtracting the floor wraps both ways: 0.99 + 0.02 = 1.01 becomes 0.01, and 0.01 -
            // 0.02 = -0.01 becomes 0.99.
            to -= std::floor(to);
        } else if (to > 1) {  // slide the window back so the last stretch sets the heading
            // At 0.99 with 0.02 ahead, to is 1.01, so from moves back to 0.98 and to stops at 1.
            // Without the shift the window would shrink to a point at the end and give no
            // direction.
            from = std::max(0.0f, from - (to - 1));
            to = 1;
        } else if (to < 0) {
            from = std::min(1.0f, from - to);
            to = 0;
        }
        Vec2 direction = (path_->pointAt(to) - path_->pointAt(from)).xy();
        // atan2 of two zeros would give 0 and snap the object to a fixed angle, for instance where
        // both samples coincide.
        if (direction.lengthSquared() < 1e-12f) return;  // keep the last heading
        object.setRotation(std::atan2(-direction.x, direction.y) * kRad2Deg + angleOffset_);
    }

    std::shared_ptr<const Path> path_;
    float lookAhead_ = 0;
    float angleOffset_ = 0;
};

class WorldMove final : public TweenAction {
public:
    explicit WorldMove(Vec3 to) : to_(to) {}
    void begin(GameObject& o) override { from_ = o.position(); }
    void apply(GameObject& o, float p, bool) override { o.setPosition(lerp(from_, to_, p)); }

private:
    Vec3 from_, to_;
};

// Points at one Vec3 component and writes only that one, so an X and a Y tween can run together on
// one object.
class LocalAxisMove final : public TweenAction {
public:
    LocalAxisMove(float Vec3::*axis, float to) : axis_(axis), to_(to) {}
    void begin(GameObject& o) override { from_ = o.localPosition.*axis_; }
    void apply(GameObject& o, float p, bool) override { o.localPosition.*axis_ = lerp(from_, to_, p); }

private:
    float Vec3::*axis_;
    float from_ = 0, to_;
};

class Scale final : public TweenAction {
public:
    explicit Scale(Vec3 to) : to_(to) {}
    void begin(GameObject& o) override { from_ = o.localScale; }
    void apply(GameObject& o, float p, bool) override { o.localScale = lerp(from_, to_, p); }

private:
    Vec3 from_, to_;
};

class Rotate final : public TweenAction {
public:
    explicit Rotate(float to) : to_(to) {}
    void begin(GameObject& o) override { from_ = o.rotation(); }
    void apply(GameObject& o, float p, bool) override { o.setRotation(lerp(from_, to_, p)); }

private:
    float from_ = 0, to_;
};

class Number final : public TweenAction {
public:
    Number(float from, float to, bool clampToUnit, std::function<void(float)> setter)
        : from_(from), to_(to), clamp_(clampToUnit), setter_(std::move(setter)) {}
    void apply(GameObject&, float p, bool) override {
        if (!setter_) return;
        float v = lerp(from_, to_, p);
        setter_(clamp_ ? clamp01(v) : v);
    }

private:
    float from_, to_;
    bool clamp_;
    std::function<void(float)> setter_;
};

}  // namespace

// --- the tween -----------------------------------------------------------------------

struct Tween {
    uint32_t index = 0;
    ObjectRef owner;
    std::unique_ptr<TweenAction> action;
    float duration = 0;
    float delayLeft = 0;
    float playElapsed = 0;  // seconds into the current play
    int loops = 1;          // plays in all, -1 for ever
    int completedPlays = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool alive = true;
    bool begun = false;
    bool paused = false;
    bool unscaled = false;
    bool waitsForNextUpdate = false;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;

    bool forwardOnPlay(int play) const { return loopType == LoopType::Restart || play % 2 == 0; }
    bool onLastPlay() const { return loops >= 0 && completedPlays + 1 >= loops; }
    // The fraction is flipped before easing, so a backward play retraces the forward curve: at
    // fraction 0.25 it evaluates the ease at 0.75.
    void applyAt(GameObject& object, int play, float fraction) {
        bool forward = forwardOnPlay(play);
        action->apply(object, evaluate(ease, forward ? fraction : 1 - fraction), forward);
    }
};

// --- handle --------------------------------------------------------------------------

Tween* TweenHandle::get() const { return system_ ? system_->find(index_, generation_) : nullptr; }

TweenHandle TweenHandle::setEase(Ease ease) const {
    if (Tween* t = get()) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::setLoops(int count, LoopType type) const {
    if (Tween* t = get()) {
        t->loops = count == -1 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::setDelay(float seconds) const {
    if (Tween* t = get(); t && !t->begun) t->delayLeft = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

TweenHandle TweenHandle::setLookAhead(float lookAhead, float angleOffsetDeg) const {
    if (Tween* t = get())
        if (auto* path = dynamic_cast<PathMove*>(t->action.get())) path->setLookAhead(lookAhead, angleOffsetDeg);
    return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> callback) const {
    if (Tween* t = get()) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::onStepComplete(std::function<void()> callback) const {
    if (Tween* t = get()) t->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::setUnscaled(bool unscaled) const {
    if (Tween* t = get()) t->unscaled = unscaled;
    return *this;
}

void TweenHandle::pause() const {
    if (Tween* t = get()) t->paused = true;
}

void TweenHandle::play() const {
    if (Tween* t = get()) t->paused = false;
}

void TweenHandle::kill(bool complete) const {
    if (Tween* t = get()) system_->kill(*t, complete);
}

bool TweenHandle::isActive() const {
    Tween* t = get();
    // The owner is tested too, because a tween whose owner was destroyed keeps its slot until
    // advance next meets it.
    return t && t->owner;
}

bool TweenHandle::isPlaying() const { return isActive() && !get()->paused; }

float TweenHandle::elapsed() const {
    Tween* t = get();
    return t ? static_cast<float>(t->completedPlays) * t->duration + t->playElapsed : 0.0f;
}

// --- system --------------------------------------------------------------------------

TweenSystem::TweenSystem() = default;
// Defined here because destroying slots_ needs the complete Tween type, which the header only
// declares.
TweenSystem::~TweenSystem() = default;

// The generation must match the one the handle was issued with, so an old handle cannot reach the
// slot's next tween.
Tween* TweenSystem::find(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
    return slots_[index].tween.get();
}

TweenHandle TweenSystem::add(GameObject& owner, float duration, std::unique_ptr<TweenAction> action) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    auto tween = std::make_unique<Tween>();
    tween->index = index;
    tween->owner = ObjectRef(&owner);
    tween->action = std::move(action);
    tween->duration = std::isfinite(duration) ? duration : 0.0f;
    // The slot may lie ahead of or behind the running loop; the flag makes the new tween wait in
    // both cases.
    if (updating_) {
        tween->waitsForNextUpdate = true;
        startedInPass_.push_back(index);
    }
    slots_[index].tween = std::move(tween);
    return TweenHandle(this, index, slots_[index].generation);
}

TweenHandle TweenSystem::movePath(GameObject& object, std::vector<Vec3> points, float duration, PathType type,
                                  int resolution) {
    return movePath(object, std::make_shared<const Path>(std::move(points), type, resolution), duration);
}

TweenHandle TweenSystem::movePath(GameObject& object, std::shared_ptr<const Path> path, float duration) {
    // PathMove dereferences its path without a test, so null is replaced by a path holding just
    // the current position.
    if (!path) path = std::make_shared<const Path>(std::vector<Vec3>{object.position()});
    return add(object, duration, std::make_unique<PathMove>(std::move(path)));
}

TweenHandle TweenSystem::moveLocalX(GameObject& object, float to, float duration) {
    return add(object, duration, std::make_unique<LocalAxisMove>(&Vec3::x, to));
}

TweenHandle TweenSystem::moveLocalY(GameObject& object, float to, float duration) {
    return add(object, duration, std::make_unique<LocalAxisMove>(&Vec3::y, to));
}

TweenHandle TweenSystem::moveTo(GameObject& object, Vec3 to, float duration) {
    return add(object, duration, std::make_unique<WorldMove>(to));
}

TweenHandle TweenSystem::scaleTo(GameObject& object, Vec3 to, float duration) {
    return add(object, duration, std::make_unique<Scale>(to));
}

TweenHandle TweenSystem::rotateTo(GameObject& object, float toDegrees, float duration) {
    return add(object, duration, std::make_unique<Rotate>(toDegrees));
}

TweenHandle TweenSystem::tweenFloat(GameObject& owner, float from, float to, float duration,
                                    std::function<void(float)> apply) {
    return add(owner, duration, std::make_unique<Number>(from, to, false, std::move(apply)));
}

TweenHandle TweenSystem::fade(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply) {
    return add(owner, duration, std::make_unique<Number>(from, to, true, std::move(apply)));
}

// Marks the tween finished now (handles go stale at once); its memory waits for the end of
// the pass because a callback of its own may be running.
void TweenSystem::end(Tween& tween) {
    // A second call would queue the index twice and so hand one slot to two later tweens. It can
    // happen when a tweenFloat setter kills its own tween while complete is applying the end
    // value.
    if (!tween.alive) return;
    tween.alive = false;
    Slot& slot = slots_[tween.index];
    // Generation 0 is skipped on wrap-around because default-constructed handles carry it.
    if (++slot.generation == 0) slot.generation = 1;
    ended_.push_back(tween.index);
}

void TweenSystem::complete(Tween& tween) {
    GameObject* object = tween.owner.get();
    if (!object) {
        end(tween);
        return;
    }
    // A tween killed with completion before its first update has not read its start values yet,
    // and the interpolation needs them.
    if (!tween.begun) {
        tween.begun = true;
        tween.action->begin(*object);
    }
    // With Yoyo and loops = 2 the last play is number 1, a backward one, so the ease is evaluated
    // at 0 and not at 1. A forever tween uses its current play.
    int lastPlay = tween.loops < 0 ? tween.completedPlays : tween.loops - 1;
    tween.applyAt(*object, lastPlay, 1);
    // Taken out first: the callbacks may start tweens that reuse nothing of this one.
    auto onStep = std::move(tween.onStepComplete);
    auto onDone = std::move(tween.onComplete);
    // Ended before the callbacks run, so one that calls killAll(owner, true) does not find this
    // tween and complete it again.
    end(tween);
    if (onStep) onStep();
    if (onDone) onDone();
}

void TweenSystem::kill(Tween& tween, bool completeIt) {
    if (completeIt)
        complete(tween);
    else
        end(tween);
}

void TweenSystem::advance(Tween& tween, float dt) {
    GameObject* object = tween.owner.get();
    if (!object) {
        end(tween);
        return;
    }
    if (tween.paused) return;
    if (tween.delayLeft > 0) {
        tween.delayLeft -= dt;
        if (tween.delayLeft > 0) return;
        // The part of the frame beyond the delay goes to the first play: 0.010 left and dt = 0.016
        // give dt = 0.006.
        dt = -tween.delayLeft;
        tween.delayLeft = 0;
    }
    if (!tween.begun) {
        tween.begun = true;
        tween.action->begin(*object);
    }
    // Handled before the frozen check, so it completes even at dt = 0, and before the loop and the
    // division below, which need a positive duration.
    if (tween.duration <= 0) {
        complete(tween);
        return;
    }
    // While playElapsed is still 0 the code goes on, so the start value is written even when the
    // first frame has dt = 0.
    if (!(dt > 0) && tween.playElapsed > 0) return;  // frozen: the object already shows this value

    tween.playElapsed += dt;
    // One frame can end several plays: with a duration of 0.1 and dt = 0.25, two plays end and
    // 0.05 is left, halfway into the third.
    for (int ends = 0; tween.playElapsed >= tween.duration; ++ends) {
        if (tween.onLastPlay()) {
            complete(tween);
            return;
        }
        if (ends == kMaxLoopEndsPerFrame) {
            // At the limit the remaining whole plays are dropped without being counted; only the
            // position within a play is kept.
            tween.playElapsed = std::fmod(tween.playElapsed, tween.duration);
            break;
        }
        tween.playElapsed -= tween.duration;
        if (tween.onStepComplete) {
            // Written so that the callback sees the end value. Without a callback this is skipped,
            // since a later apply in this same call overwrites it.
            tween.applyAt(*object, tween.completedPlays, 1);
            ++tween.completedPlays;
            auto callback = tween.onStepComplete;  // a copy: the callback may replace it
            callback();
            // The callback may have killed or paused the tween or destroyed the owner, so each is
            // checked again. Reading tween stays valid because its memory is not freed before the
            // pass ends.
            if (!tween.alive) return;
            object = tween.owner.get();
            if (!object) {
                end(tween);
                return;
            }
            if (tween.paused) return;
        } else {
            ++tween.completedPlays;
        }
    }
    tween.applyAt(*object, tween.completedPlays, tween.playElapsed / tween.duration);
}

void TweenSystem::update(World& world) {
    float scaled = world.time().frameDelta;
    float real = world.time().unscaledDelta;
    updating_ = true;
    // By index: callbacks may add slots (the vector may move, the tweens do not).
    for (size_t i = 0; i < slots_.size(); ++i) {
        Tween* tween = slots_[i].tween.get();
        if (!tween || !tween->alive || tween->waitsForNextUpdate) continue;
        advance(*tween, tween->unscaled ? real : scaled);
    }
    updating_ = false;
    for (uint32_t index : startedInPass_)
        if (Tween* tween = slots_[index].tween.get()) tween->waitsForNextUpdate = false;
    startedInPass_.clear();
    // Comes last, when the callbacks of this pass have returned. Slots go back to freeSlots_ only
    // through this call, so none is reused within a pass.
    releaseEnded();
}

void TweenSystem::releaseEnded() {
    for (uint32_t index : ended_) {
        slots_[index].tween.reset();
        freeSlots_.push_back(index);
    }
    ended_.clear();
}

template <class F>
void TweenSystem::forEachOf(const GameObject& owner, F&& fn) {
    // Collected first: fn may complete tweens whose callbacks start new ones.
    ObjectRef ref(&owner);
    std::vector<std::pair<uint32_t, uint32_t>> matches;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Tween* t = slots_[i].tween.get();
        if (t && t->alive && t->owner == ref) matches.emplace_back(static_cast<uint32_t>(i), slots_[i].generation);
    }
    // Looked up again by generation, because fn on an earlier match may have ended a later one.
    for (auto [index, generation] : matches)
        if (Tween* t = find(index, generation)) fn(*t);
}

// Tweens that the completion callbacks start on this owner are not among the collected matches and
// survive.
void TweenSystem::killAll(GameObject& owner, bool completeThem) {
    forEachOf(owner, [&](Tween& t) { kill(t, completeThem); });
}

void TweenSystem::pauseAll(GameObject& owner) {
    forEachOf(owner, [](Tween& t) { t.paused = true; });
}

void TweenSystem::playAll(GameObject& owner) {
    forEachOf(owner, [](Tween& t) { t.paused = false; });
}

size_t TweenSystem::count() const {
    size_t n = 0;
    for (const Slot& s : slots_)
        if (s.tween && s.tween->alive && s.tween->owner) ++n;
    return n;
}

size_t TweenSystem::count(const GameObject& owner) const {
    ObjectRef ref(&owner);
    size_t n = 0;
    for (const Slot& s : slots_)
        if (s.tween && s.tween->alive && s.tween->owner == ref) ++n;
    return n;
}

}  // namespace engine
