/*
 * Poses a figure made of separate parts from a single clock. update() advances state_.time and
 * draw() works out each part's place, turn and size from that time, so no pose is carried from
 * frame to frame. The animation name selects a motion per part, and a part without one is still
 * drawn at rest. For a non-looping animation, cycleLength() gives the time at which update() stops
 * the clock.
 */
#include "platform/skeleton.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/world.h"

namespace engine {

namespace {
float wave(float frequency, float time, float phase) { return std::sin(2 * kPi * (frequency * time + phase)); }

void slowest(float& longest, float amount, float frequency) {
    // A motion with zero amplitude is skipped, since its default frequency of 1 would otherwise
    // count as a one-second cycle; the frequency test prevents a division by zero. A bob at 0.5
    // and a swing at 2 give max(2, 0.5) = 2 seconds.
    if (amount != 0 && frequency > 0) longest = std::max(longest, 1 / frequency);
}
}  // namespace

const PartMotion* SkeletonPart::motionFor(const std::string& animation) const {
    for (const PartMotion& m : motions)
        if (m.animation == animation) return &m;
    return nullptr;
}

void SkeletonAnimation::setAnimation(const std::string& name, bool loop) {
    animation_ = name;
    loop_ = loop;
    state_.time = 0;
}

float SkeletonAnimation::cycleLength(const std::string& name) const {
    float longest = 0;
    for (const SkeletonPart& part : parts)
        if (const PartMotion* m = part.motionFor(name)) {
            slowest(longest, m->bobAmplitude, m->bobFrequency);
            slowest(longest, m->swingDegrees, m->swingFrequency);
            slowest(longest, m->pulseAmount, m->pulseFrequency);
        }
    return longest;
}

bool SkeletonAnimation::isComplete() const { return !loop_ && state_.time >= cycleLength(animation_); }

void SkeletonAnimation::update() {
    if (freeze) return;
    state_.time += world().time().frameDelta * timeScale;
    // The clamp lands on the cycle length itself, the value that isComplete() tests the time
    // against.
    if (!loop_) state_.time = std::min(state_.time, cycleLength(animation_));
}

void SkeletonAnimation::draw(DrawList& out) const {
    if (!enabled || tint.a <= 0 || parts.empty()) return;
    const GameObject& o = gameObject();
    const Vec2 origin = o.position().xy();
    const float rotation = o.rotation();
    const Vec3 scale = o.lossyScale();
    const float mirror = flipX ? -1.0f : 1.0f;
    const float t = state_.time;

    for (const SkeletonPart& part : parts) {
        Vec2 offset = part.offset;
        float turn = part.rotation;
        float pulse = 1;
        if (const PartMotion* m = part.motionFor(animation_)) {
            // The bob follows the part's resting rotation, so the swing added below does not bend
            // its path.
            offset += rotate({0, m->bobAmplitude * wave(m->bobFrequency, t, m->phase)}, part.rotation);
            turn += m->swingDegrees * wave(m->swingFrequency, t, m->phase);
            pulse += m->pulseAmount * wave(m->pulseFrequency, t, m->phase);
        }
        // Mirror in the figure's own frame, then place it like any child.
        offset.x *= mirror;
        turn *= mirror;
        DrawQuad q;
        q.sprite = part.sprite;
        q.center = origin + rotate({offset.x * scale.x, offset.y * scale.y}, rotation);
        q.size = {part.size.x * pulse * scale.x * mirror, part.size.y * pulse * scale.y};
        q.rotation = rotation + turn;
        q.color = {part.color.r * tint.r, part.color.g * tint.g, part.color.b * tint.b, part.color.a * tint.a};
        q.blend = part.blend;
        q.layer = layer;
        q.order = order + part.order;
        out.world.add(std::move(q));
    }
}

}  // namespace engine
