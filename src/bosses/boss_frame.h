// What every boss shares: the descent into the screen (unhittable until it is 3 units from
// the middle), the side-to-side patrol between the screen edges, the long death sequence and
// the contract with the run: while an object tagged "Boss" exists the boss phase goes on;
// the death sequence pays 40 coins and the magnet and removes the boss, and the wave
// director moves on to the next level.
//
// A boss class derives from BossFrame and builds its frame step from the pieces below, as
// the classes differ in small ways (one keeps working during its descent, some add the run's
// bullet speed to theirs). The Enemy component on the same object hands its death over by
// setting isDie. World units, seconds of game time; the descent is per frame.
//
// Every boss class must override clone() to copy itself whole
// (`return std::make_unique<BossTwo>(*this);`): the frame's inherited copy would turn a spawned
// boss into a bare frame.
#pragma once

#include <vector>

#include "platform/game_object.h"

class Enemy;

class BossFrame : public engine::Behaviour<BossFrame> {
public:
    static constexpr float kDescentPerFrame = 0.02f;  // world units each frame
    static constexpr float kDescentEndY = 3;
    static constexpr float kEdgeMargin = 0.7f;
    static constexpr int kDeathBursts = 15;
    static constexpr int kDeathCoins = 40;

    // Scene data.
    std::vector<engine::ObjectRef> dieEffect;  // [0] scattered burst, [1] final blast, [2] centre burst
    float bulletSpeed = 200;  // push of the class's shots
    float startSpeed = 1;     // patrol speed, units a second

    // Live state.
    bool isDie = false;  // set by Enemy at zero health
    float Speed = 0;
    int direction = 1;   // +1 right, -1 left
    bool isIntro = false;  // the descent has ended
    bool spawndie = false;  // the death sequence has started
    engine::ObjectRef player;
    double nextTimeToSearch = 0;

    void FindPlayer();
    engine::Task DieEffect();

protected:
    // Start steps: the box collider goes off until the descent ends; with addBulletSpeed the
    // run's EnemyBulletSpeed joins bulletSpeed; Speed = startSpeed; the hero is looked up.
    void frameStart(bool addBulletSpeed);
    // One frame of descent; true once it has ended (the collider is on from then).
    bool descend();
    // One frame of patrol between the screen edges.
    void patrol();
    // While dying: no speed, bullets cleared every frame, the death sequence started once.
    // True while dying (the class's attacks must not run).
    bool dying();
    // The screen edges seen at the start (top y, right x, bottom y, left x).
    float leftEdge() const;
    float rightEdge() const;
    float topEdge() const;
    float bottomEdge() const;
    // Strictly inside the band `margin` units in from both side edges.
    bool insideBand(float margin) const;
    Enemy* enemy();
};

// The boss class on an object, if any: Enemy hands its death to it.
BossFrame* bossOn(engine::GameObject& object);
