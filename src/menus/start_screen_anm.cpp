#include "menus/start_screen_anm.h"

#include "platform/world.h"

using namespace engine;

void StartScreenAnm::start() {
    startCoroutine(switchOffEntryAnimation());
    startTime = static_cast<float>(world().time().time);
    if (startPos && endPos) totalDistance = distance(startPos->localPosition, endPos->localPosition);
    if (!repeatable) return;
    startCoroutine(backAndForth());
}

void StartScreenAnm::update() {
    if (repeatable || !startPos || !endPos) return;
    const float elapsed = static_cast<float>(world().time().time) - startTime;
    // Markers on the same spot: there is no way to go, so the object sits at the end.
    const float t = totalDistance > 0 ? clamp01(elapsed * speed / totalDistance) : 1.0f;
    gameObject().localPosition = lerp(startPos->localPosition, endPos->localPosition, t);
}

Task StartScreenAnm::switchOffEntryAnimation() {
    co_await WaitSeconds{kEntryAnimationTime};
    if (Animator* a = thisAnimation.get()) a->enabled = false;
}

Task StartScreenAnm::backAndForth() {
    while (repeatable) {
        // A marker removed meanwhile ends the slide (the legs would not wait a frame without it).
        if (!startPos || !endPos) co_return;
        co_await RepeatLerp(startPos->localPosition, endPos->localPosition, kLegTime);
        if (!startPos || !endPos) co_return;
        co_await RepeatLerp(endPos->localPosition, startPos->localPosition, kLegTime);
    }
}

Task StartScreenAnm::RepeatLerp(Vec3 a, Vec3 b, float time) {
    float t = 0;
    const float rate = (1 / time) * speed;
    while (t < 1) {
        t += world().time().frameDelta * rate;
        gameObject().localPosition = lerp(a, b, std::min(t, 1.0f));
        co_await NextFrame{};
    }
}
