/*
 * Fills a HUD bar in three separate ways: SetHealth() shows a ratio at once, resetStatus()
 * followed by SetTime() calls counts up to a maximum and then calls the boss, and setStatus()
 * starts a fill that update() carries on frame by frame.
 */
#include "run/status_indicator.h"

#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "run/level_controll.h"

using namespace engine;

// healthBarTran is a fallback for SetHealth() alone; the other callers leave a bar without
// healthBarRect as it is.
void StatusIndicator::setFill(float f, bool healthDisplay) {
    GameObject* bar = healthBarRect.get();
    if (!bar && healthDisplay) bar = healthBarTran.get();
    if (bar) bar->localScale.x = f;
}

float StatusIndicator::fill() const {
    if (auto* b = healthBarRect.get()) return b->localScale.x;
    if (auto* b = healthBarTran.get()) return b->localScale.x;
    return 0;
}

void StatusIndicator::start() {
    if (isBoss) setFill(0);
    if (isCountTime) setFill(0);
}

void StatusIndicator::update() {
    if (!isPlus) return;
    // The step is per frame, not per second: a full bar takes 100 frames, about 1.7 seconds at 60
    // frames a second.
    plus += 0.01f;
    setFill(plus);
    // A hundred steps of 0.01 sum to a hair under 1 in floats; the hundredth one fills it.
    if (plus >= 1 - 1e-4f) {
        setFill(1);
        plus = 0;
        isPlus = false;
    }
}

void StatusIndicator::SetHealth(float _cur, float _max) { setFill(_max != 0 ? _cur / _max : 0, true); }

void StatusIndicator::resetStatus(float maxCount) {
    CurCount = 0;
    MaxxCount = maxCount;
    setFill(0);
}

void StatusIndicator::SetTime() {
    CurCount += 1;
    // With a maximum of 20, the fifth call shows 0.25. A maximum of 0 counts as full on the first
    // call.
    setFill(MaxxCount != 0 ? CurCount / MaxxCount : 1);
    if (CurCount >= MaxxCount) {
        if (LevelControll::instance) LevelControll::instance->BOSS();
        setFill(1);
    }
}

void StatusIndicator::setStatus(int maxx) {
    max = maxx;
    isPlus = true;
}

Task StatusIndicator::changeColorBar() {
    // The object is looked up again at each paint, since it may go away during the waits. The bar
    // ends up red.
    ObjectRef image = barImage;
    auto paint = [&image](Color c) {
        if (auto* o = image.get())
            if (auto* img = o->getComponent<UiImage>()) img->color = c;
    };
    paint(colors::white);
    co_await WaitSeconds{0.1f};
    paint({1, 0, 0, 1});
    co_await WaitSeconds{0.1f};
    paint(colors::white);
    co_await WaitSeconds{0.1f};
    paint({1, 0, 0, 1});
}
