// A small state machine of keyframed clips driving an object's visible changes: camera
// shake, recoil, pulsing pickups, sprite frame sequences.
//
// Clips apply relative to the object's rest pose, so they compose with game code moving the
// object: each frame the offset applied last frame is taken back and the new one put in.
// A state without a track for a channel returns that channel to rest.
//  - position: local offset, in the parent's units (added to localPosition)
//  - rotation: degrees added to localRotation
//  - scale:    multiplier of localScale
//  - tint:     multiplier of the object's SpriteRenderer colour
//  - frames:   sprite names shown at `fps`; leaving the state restores the previous sprite
// Time is scaled game time times `speed`; a disabled Animator is frozen (game code turns
// animations off during pause). Runs in lateUpdate, after game code moved the object.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace engine {

class SpriteRenderer;

template <class T>
struct Keyframe {
    float time = 0;  // seconds from the clip's start
    T value{};
};

// Linear between keys, held before the first and after the last. Keys sorted by time.
template <class T>
using Track = std::vector<Keyframe<T>>;

struct AnimationClip {
    Track<Vec2> position;
    Track<float> rotation;
    Track<Vec2> scale;
    Track<Color> tint;
    std::vector<std::string> frames;
    float fps = 12;

    // The last key's time, or the frame sequence's length if that is longer.
    float length() const;
};

enum class TransitionWhen : uint8_t {
    BoolTrue,      // the bool `parameter` is true
    BoolFalse,     // the bool `parameter` is false
    Trigger,       // the trigger `parameter` was set (the transition consumes it)
    ClipFinished,  // the state's clip has played through once
};

struct AnimationTransition {
    std::string to;
    TransitionWhen when = TransitionWhen::BoolTrue;
    std::string parameter;
};

struct AnimationState {
    std::string name;
    AnimationClip clip;
    bool loop = true;
    std::vector<AnimationTransition> transitions;  // first one that holds wins
};

class Animator : public Behaviour<Animator> {
public:
    float speed = 1;

    // The first state added is the one the Animator starts in.
    AnimationState& addState(AnimationState state);
    const AnimationState* findState(const std::string& name) const;

    // Unknown names read as false; setting one creates it.
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    // Stays set until a transition uses it or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);

    // Jumps to a state from its start; an unknown name is logged and ignored.
    void play(const std::string& stateName);
    // Empty before any state was added.
    const std::string& currentState() const;
    float stateTime() const { return state_.time; }

    // Advances the state machine by dt seconds (before `speed`) and applies the pose.
    // lateUpdate calls it with the scaled frame time.
    void advance(float dt);
    void lateUpdate() override;

private:
    struct Parameter {
        std::string name;
        bool value = false;
        bool trigger = false;
    };
    Parameter* findParameter(const std::string& name, bool trigger);
    const Parameter* findParameter(const std::string& name, bool trigger) const;
    bool holds(const AnimationTransition& t, const AnimationState& s);
    void enter(size_t index);
    void apply(const AnimationState& s);
    SpriteRenderer* spriteRenderer();

    std::vector<AnimationState> states_;
    std::vector<Parameter> parameters_;

    // What was applied to the object; a copy of a template starts from nothing applied.
    struct State {
        size_t current = 0;
        float time = 0;
        Vec2 positionOffset;
        float rotationOffset = 0;
        bool scaleApplied = false;
        Vec3 scaleBase, scaleWritten;
        bool tintApplied = false;
        Color tintBase, tintWritten;
        bool framesApplied = false;
        std::string restSprite;
        int frameShown = -1;
        Ref<SpriteRenderer> sprite;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State state_;
};

}  // namespace engine
