// An enemy's flight along a fixed path as a timed motion, first version: the path flight with
// pause and resume (pause-all). Stopping to fire, icing and the ninja come with the combat
// work. `speed` is the duration of one pass in seconds, shortened by the run's EnemySpeed
// once at start, never below kMinDuration.
#pragma once

#include <vector>

#include "platform/game_object.h"
#include "platform/path.h"
#include "platform/tween.h"

class EnemyPath : public engine::Behaviour<EnemyPath> {
public:
    static constexpr float kMinDuration = 1.5f;

    std::vector<engine::Vec3> _x;
    engine::PathType pathType = engine::PathType::CatmullRom;
    engine::LoopType loopType = engine::LoopType::Restart;
    int loop = -1;
    float speed = 5;
    float angleOffset = 180;
    bool notMove = false;
    bool start_ = true;  // moving phase
    engine::TweenHandle Tween;

    void start() override;
    void update() override;

    void PauseGame();
    void StartGame();
    void Pausee() { Tween.pause(); }
    void Playy() { Tween.play(); }
};
