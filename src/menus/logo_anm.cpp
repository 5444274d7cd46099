/*
 * Runs a coroutine that scales the object up and down by turns.
 */
#include "menus/logo_anm.h"

#include "platform/world.h"

using namespace engine;

void LogoAnm::start() { startCoroutine(pulse()); }

Task LogoAnm::pulse() {
    minScale = gameObject().localScale;
    // Read only between full pulses, so clearing it lets the current one finish.
    while (repeatable) {
        co_await RepeatLerp(minScale, maxScale, duration);
        co_await RepeatLerp(maxScale, minScale, duration);
    }
}

Task LogoAnm::RepeatLerp(Vec3 a, Vec3 b, float time) {
    float t = 0;
    const float rate = (1 / time) * speed;
    while (t < 1) {
        t += world().time().frameDelta * rate;
        // The clamp makes the last step land exactly on b.
        gameObject().localScale = lerp(a, b, std::min(t, 1.0f));
        co_await NextFrame{};
    }
}
