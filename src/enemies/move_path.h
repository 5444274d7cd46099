// Flies its object along a path of points in a loop (out-quad ease, facing along the path)
// and does nothing else. `speed` is the duration of one pass in seconds; each enemy takes the
// run's EnemySpeed off it once at start, never below kMinDuration.
#pragma once

#include <vector>

#include "platform/game_object.h"
#include "platform/path.h"
#include "platform/tween.h"

class MovePath : public engine::Behaviour<MovePath> {
public:
    static constexpr int kMinDuration = 2;  // seconds: faster passes leave no time to aim

    std::vector<engine::Vec3> _x;
    int speed = 6;
    engine::PathType pathType = engine::PathType::CatmullRom;
    engine::LoopType loopstyle = engine::LoopType::Restart;
    int setLoop = -1;
    bool faceAlongPath = true;  // off for bosses, which keep facing the hero
    float angleOffset = 180;    // sprites drawn facing down
    engine::TweenHandle Tween;

    void start() override;
    void Pausee() { Tween.pause(); }
    void Playy() { Tween.play(); }
};
