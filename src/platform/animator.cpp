/*
 * Plays keyframed states on a game object. Each frame lateUpdate hands the frame time to advance,
 * which moves the state's clock, takes at most one transition and lets apply write the pose.
 * Transitions depend on named booleans and triggers set by game code, or on the clip reaching its
 * end. The object stays shared with game code because apply remembers what it added or wrote last
 * time, and that memory has to survive a change of state. Without states nothing happens.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"

namespace engine {

namespace {

Vec2 mix(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
float mix(float a, float b, float t) { return lerp(a, b, t); }
Color mix(Color a, Color b, float t) { return lerp(a, b, t); }

// Needs a non-empty track sorted by time; callers check for empty. Times outside the keys hold the
// first or last value. With keys 10 at 0 s and 20 at 2 s, 0.5 s gives 12.5.
template <class T>
T sample(const Track<T>& track, float time) {
    if (time <= track.front().time) return track.front().value;
    if (time >= track.back().time) return track.back().value;
    // Finds the first key strictly later than the time. The two checks above ensure that it exists
    // and has a key before it.
    auto next = std::upper_bound(track.begin(), track.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    return span > 0 ? mix(prev->value, next->value, (time - prev->time) / span) : next->value;
}

template <class T>
float lastKeyTime(const Track<T>& track) {
    return track.empty() ? 0.0f : track.back().time;
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// The longest track decides, and frames count with their full display time: 8 frames at 10 fps
// last 0.8 s, but a scale key at 1.2 s makes the clip 1.2 s. An empty clip has length 0.
float AnimationClip::length() const {
    float len = std::max({lastKeyTime(position), lastKeyTime(rotation), lastKeyTime(scale), lastKeyTime(tint)});
    if (!frames.empty() && fps > 0) len = std::max(len, static_cast<float>(frames.size()) / fps);
    return len;
}

// Use the returned reference before adding another state, since growing the container may move its
// elements.
AnimationState& Animator::addState(AnimationState state) {
    states_.push_back(std::move(state));
    return states_.back();
}

const AnimationState* Animator::findState(const std::string& name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// Name and kind together identify a parameter, so a boolean and a trigger may share a name.
Animator::Parameter* Animator::findParameter(const std::string& name, bool trigger) {
    for (Parameter& p : parameters_)
        if (p.name == name && p.trigger == trigger) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::findParameter(const std::string& name, bool trigger) const {
    return const_cast<Animator*>(this)->findParameter(name, trigger);
}

void Animator::setBool(const std::string& name, bool value) {
    if (Parameter* p = findParameter(name, false))
        p->value = value;
    else
        parameters_.push_back({name, value, false});
}

// A boolean that was never set reads as false, so a BoolFalse transition on it holds.
bool Animator::getBool(const std::string& name) const {
    const Parameter* p = findParameter(name, false);
    return p && p->value;
}

void Animator::setTrigger(const std::string& name) {
    if (Parameter* p = findParameter(name, true))
        p->value = true;
    else
        parameters_.push_back({name, true, true});
}

void Animator::resetTrigger(const std::string& name) {
    if (Parameter* p = findParameter(name, true)) p->value = false;
}

// Restarts the state from time 0 even if it is already current. An unknown name is logged and the
// current state goes on.
void Animator::play(const std::string& stateName) {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) {
            enter(i);
            return;
        }
    world().log().write("Animator on " + gameObject().name + ": no state " + stateName);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return states_.empty() ? none : states_[state_.current].name;
}

// The applied offsets and bases are deliberately kept: apply needs them to take the old clip's
// effect off the object.
void Animator::enter(size_t index) {
    state_.current = index;
    state_.time = 0;
    state_.frameShown = -1;  // the new state's first frame shows even if its index matches
}

bool Animator::holds(const AnimationTransition& t, const AnimationState& s) {
    switch (t.when) {
        case TransitionWhen::BoolTrue: return getBool(t.parameter);
        case TransitionWhen::BoolFalse: return !getBool(t.parameter);
        // Asking consumes the trigger, so one setTrigger call satisfies one check. Until then, or
        // until resetTrigger, it stays raised across frames.
        case TransitionWhen::Trigger: {
            Parameter* p = findParameter(t.parameter, true);
            if (!p || !p->value) return false;
            p->value = false;
            return true;
        }
        // The clock is not wrapped for loops, so a looping state satisfies this from the end of
        // its first pass onward.
        case TransitionWhen::ClipFinished: return state_.time >= s.clip.length();
    }
    return false;
}

void Animator::lateUpdate() { advance(world().time().frameDelta); }

void Animator::advance(float dt) {
    if (states_.empty()) return;
    // With a negative speed the clock runs back and stops at 0.
    state_.time = std::max(0.0f, state_.time + dt * speed);
    // One transition per step, so a chain of states each shows at least one frame.
    const AnimationState& now = states_[state_.current];
    // List order is priority: the first transition that holds and has an existing target wins.
    for (const AnimationTransition& t : now.transitions) {
        if (!holds(t, now)) continue;
        auto target = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == t.to; });
        if (target == states_.end()) continue;
        enter(static_cast<size_t>(target - states_.begin()));
        break;
    }
    apply(states_[state_.current]);
}

SpriteRenderer* Animator::spriteRenderer() {
    if (!state_.sprite) state_.sprite = gameObject().getComponent<SpriteRenderer>();
    return state_.sprite.get();
}

void Animator::apply(const AnimationState& s) {
    const AnimationClip& clip = s.clip;
    const float length = clip.length();
    float t = state_.time;
    // For a 0.8 s clip at time 2.0, a loop samples 0.4 s and a one-shot stays at 0.8 s.
    if (length > 0) t = s.loop ? std::fmod(t, length) : std::min(t, length);

    GameObject& o = gameObject();

    // Position and rotation are additive: game code may move the object between frames.
    const Vec2 offset = clip.position.empty() ? Vec2{} : sample(clip.position, t);
    // Only the change since the last step is added: an offset going from 3 to 5 moves the object
    // by 2. A clip without a position track has offset zero, which takes the remainder back out.
    o.localPosition += Vec3(offset - state_.positionOffset);
    state_.positionOffset = offset;
    const float turn = clip.rotation.empty() ? 0.0f : sample(clip.rotation, t);
    o.localRotation += turn - state_.rotationOffset;
    state_.rotationOffset = turn;

    // Scale and tint multiply a base; anything game code wrote since last frame is the new base.
    if (!clip.scale.empty() || state_.scaleApplied) {
        // With base 2 and factor 1.5 the clip writes 3. If game code then sets 4, that differs
        // from the written 3 and becomes the base, giving 6.
        if (!state_.scaleApplied || !(o.localScale == state_.scaleWritten)) state_.scaleBase = o.localScale;
        // The previous state scaled the object and this one does not, so the base is put back
        // once.
        if (clip.scale.empty()) {
            o.localScale = state_.scaleBase;
            state_.scaleApplied = false;
        } else {
            const Vec2 m = sample(clip.scale, t);
            o.localScale = {state_.scaleBase.x * m.x, state_.scaleBase.y * m.y, state_.scaleBase.z};
            state_.scaleWritten = o.localScale;
            state_.scaleApplied = true;
        }
    }

    // Also true while an earlier state's tint or frames are still on the sprite, so that they can
    // be undone.
    const bool wantsSprite = !clip.tint.empty() || state_.tintApplied || !clip.frames.empty() || state_.framesApplied;
    SpriteRenderer* sr = wantsSprite ? spriteRenderer() : nullptr;
    if (!sr) return;

    if (!clip.tint.empty() || state_.tintApplied) {
        if (!state_.tintApplied || !(sr->color == state_.tintWritten)) state_.tintBase = sr->color;
        if (clip.tint.empty()) {
            sr->color = state_.tintBase;
            state_.tintApplied = false;
        } else {
            sr->color = multiply(state_.tintBase, sample(clip.tint, t));
            state_.tintWritten = sr->color;
            state_.tintApplied = true;
        }
    }

    if (!clip.frames.empty() && clip.fps > 0) {
        // Saved only when frames first take over; moving between two framed states keeps the
        // original sprite.
        if (!state_.framesApplied) state_.restSprite = sr->sprite;
        const int count = static_cast<int>(clip.frames.size());
        // Uses the unwrapped clock, so frames loop by their own count, not by clip length: 4
        // frames at 10 fps show frame 1 at 0.5 s, even beside a 1.2 s track.
        int frame = static_cast<int>(std::floor(state_.time * clip.fps));
        frame = s.loop ? frame % count : std::min(frame, count - 1);
        // Written only when the frame changes, so a sprite set by game code stays until the next
        // change.
        if (!state_.framesApplied || frame != state_.frameShown) sr->sprite = clip.frames[static_cast<size_t>(frame)];
        state_.frameShown = frame;
        state_.framesApplied = true;
    } else if (state_.framesApplied) {
        sr->sprite = state_.restSprite;
        state_.framesApplied = false;
        state_.frameShown = -1;
    }
}

}  // namespace engine
