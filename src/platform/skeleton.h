// A stand-in for a skeletal-animation runtime: a character drawn as a few parts (body,
// wings, glow...) that move procedurally per named animation, so heroes and pets look alive.
//
// Each part sits at a local offset from the object (units before the object's scale) and
// per animation may bob (up and down), swing (rotate) and pulse (scale), each a sine wave.
// Parts draw in ascending `order` after the component's own layer/order base. Time is scaled
// game time times `timeScale`; `freeze` holds the pose.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

// One part's motion in one animation. Frequencies are in cycles per second.
struct PartMotion {
    std::string animation;
    float bobAmplitude = 0, bobFrequency = 1;  // world units along the part's up
    float swingDegrees = 0, swingFrequency = 1;
    float pulseAmount = 0, pulseFrequency = 1;  // size multiplier 1 +- pulseAmount
    float phase = 0;                            // cycles, to offset parts against each other
};

struct SkeletonPart {
    std::string name;
    std::string sprite;
    Vec2 offset;
    Vec2 size{1, 1};
    float rotation = 0;
    int order = 0;
    Color color = colors::white;
    BlendMode blend = BlendMode::Alpha;
    std::vector<PartMotion> motions;  // parts without one for the animation hold still

    const PartMotion* motionFor(const std::string& animation) const;
};

class SkeletonAnimation : public Behaviour<SkeletonAnimation>, public Drawable {
public:
    std::vector<SkeletonPart> parts;
    Color tint = colors::white;  // multiplies every part; alpha 0 = invisible
    bool flipX = false;          // mirrors the whole figure about the object
    float timeScale = 1;
    bool freeze = false;
    int layer = 0;
    int order = 0;

    // Restarts the animation's clock. A non-looping animation runs one cycle of its slowest
    // motion and then holds its last pose.
    void setAnimation(const std::string& name, bool loop = true);
    const std::string& currentAnimation() const { return animation_; }
    bool looping() const { return loop_; }
    float animationTime() const { return state_.time; }
    // Non-looping and past its one cycle.
    bool isComplete() const;
    // Length of one cycle of the slowest motion of this animation, 0 if nothing moves.
    float cycleLength(const std::string& name) const;

    void update() override;
    void draw(DrawList& out) const override;

private:
    std::string animation_;
    bool loop_ = true;
    // A copy of a template starts its clock afresh.
    struct State {
        float time = 0;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State state_;
};

}  // namespace engine
