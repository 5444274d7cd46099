/*
 * Animates an object's x and y scale by adding up frame time: enabling rewinds the clock and
 * applies the start scale at once, then each update turns the elapsed time into a progress from 0
 * to 1, shapes it and writes the scale.
 */
#include "scenes/show_motion.h"

#include <cmath>

#include "platform/world.h"

using namespace engine;

namespace scenes {

namespace {
// Eases out past the end and settles back (the "back" ease).
float easeOutBack(float t) {
    // Gives 0 at t = 0 and 1 at t = 1, with a peak of about 1.1 near t = 0.58, so a move from 0 to
    // 1 swells to 1.1 before settling.
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
}  // namespace

void ShowMotion::onEnable() {
    elapsed_ = 0;
    done_ = false;
    gameObject().localScale = {from, from, 1};
}

void ShowMotion::update() {
    if (done_) return;
    elapsed_ += world().time().frameDelta;
    // During the delay the quotient is negative and clamps to 0, which holds the object at `from`.
    // A duration of zero or less avoids the division and jumps straight to the end once the delay
    // is over.
    const float t = duration > 0 ? clamp01((elapsed_ - delay) / duration) : (elapsed_ >= delay ? 1.0f : 0.0f);
    const float k = overshoot ? easeOutBack(t) : t;
    const float s = from + (to - from) * k;
    gameObject().localScale = {s, s, 1};
    if (t >= 1) {
        done_ = true;
        if (hideAtEnd) gameObject().setActive(false);
    }
}

}  // namespace scenes
