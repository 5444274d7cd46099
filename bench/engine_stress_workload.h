// The engine stress workload, shared by its two runners: the engine's own frame loop
// (engine_stress.cpp) and the hand-written reference loop (engine_stress_reference.h).
//
// Playfield x in [-2.8, 2.8], y in [-5, 5]. N bullets (0.1 x 0.2 boxes, seeded random start
// points) move up at 12 units/s and wrap from past y = 5.5 to y = -5. 200 enemies (0.5 x 0.5
// boxes) in 20 columns x 10 rows sweep sideways at 1.5 units/s, turning past x = +-2.6. A
// bullet entering an enemy counts one hit for that enemy and goes back to y = -5 as a pooled
// bullet would. Bullets never meet bullets, nor enemies enemies. Steps of 0.02 s; 1 s of
// warm-up, then 500 timed steps; hits are those of the timed 10 s.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/random.h"

namespace stress {

constexpr float kStep = 0.02f;
constexpr int kWarmupSteps = 50;
constexpr int kTimedSteps = 500;
constexpr float kBottom = -5.0f;
constexpr float kWrapAbove = 5.5f;
constexpr float kBulletSpeed = 12.0f;
constexpr engine::Vec2 kBulletSize{0.1f, 0.2f};
constexpr int kEnemyCount = 200;
constexpr int kEnemyColumns = 20;
constexpr engine::Vec2 kEnemySize{0.5f, 0.5f};
constexpr float kEnemySpeed = 1.5f;
constexpr float kEnemyTurn = 2.6f;
constexpr unsigned kSeed = 20240611;

// Where every bullet starts, drawn from the seeded source in the order both runners use.
inline std::vector<engine::Vec2> bulletStarts(int n) {
    engine::Random random;
    random.reseed(kSeed);
    std::vector<engine::Vec2> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        float x = random.range(-2.8f, 2.8f);
        float y = random.range(-5.0f, 5.0f);
        out.push_back({x, y});
    }
    return out;
}

inline engine::Vec2 enemyStart(int i) {
    return {-2.5f + static_cast<float>(i % kEnemyColumns) * 0.26f, -0.5f - static_cast<float>(i / kEnemyColumns) * 0.4f};
}

// One enemy's sideways sweep for one step.
inline void sweep(float& x, float& direction) {
    x += direction * kEnemySpeed * kStep;
    if (x > kEnemyTurn) direction = -1;
    if (x < -kEnemyTurn) direction = 1;
}

struct Result {
    double msPerStep = 0;
    long hits = 0;
};

}  // namespace stress
