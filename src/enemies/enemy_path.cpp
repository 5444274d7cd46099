#include "enemies/enemy_path.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/world.h"
#include "run/game_controll.h"

using namespace engine;

void EnemyPath::start() {
    if (speed >= 0.5f && GameControll::instance) speed -= GameControll::instance->EnemySpeed;
    speed = std::max(speed, kMinDuration);
    start_ = true;
    if (notMove || _x.empty()) return;
    gameObject().setPosition(_x.front());
    auto* tweens = world().system<TweenSystem>();
    if (!tweens) return;
    Tween = tweens->movePath(gameObject(), _x, speed, pathType, 10)
                .setEase(Ease::Linear)
                .setLookAhead(0.05f, angleOffset)
                .setLoops(loop, loopType);
}

void EnemyPath::update() {
    if (notMove) {
        Tween.pause();
        return;
    }
    if (start_) Tween.play();
}

void EnemyPath::PauseGame() {
    notMove = true;
    Tween.pause();
    if (auto* a = gameObject().getComponent<Animator>()) a->enabled = false;
}

void EnemyPath::StartGame() {
    notMove = false;
    Tween.play();
    if (auto* a = gameObject().getComponent<Animator>()) a->enabled = true;
}
