/*
 * Sets up a looping path tween at start and leaves all further motion to it.
 */
#include "enemies/move_path.h"

#include <algorithm>

#include "platform/world.h"
#include "run/game_controll.h"

using namespace engine;

void MovePath::start() {
    // The cast drops the fraction: an EnemySpeed of 1.7 turns 6 s into 5, and 0.9 changes nothing.
    if (speed >= 1 && GameControll::instance) speed -= static_cast<int>(GameControll::instance->EnemySpeed);
    speed = std::max(speed, kMinDuration);
    if (_x.empty()) return;
    gameObject().setPosition(_x.front());
    auto* tweens = world().system<TweenSystem>();
    if (!tweens) return;
    Tween = tweens->movePath(gameObject(), _x, static_cast<float>(speed), pathType, 20)
                .setEase(Ease::OutQuad)
                .setLoops(setLoop, loopstyle);
    if (faceAlongPath) Tween.setLookAhead(0.05f, angleOffset);
}
