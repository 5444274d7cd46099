// On the spawned hero: connects it to PlayerControll and the hero anchor when it starts, and
// collects what touches it: coins bank their worth (Score.myMoney), each gift tag has its
// effect and sound; the pickup is destroyed in every case.
#pragma once

#include <string>

#include "platform/game_object.h"

class Player : public engine::Behaviour<Player> {
public:
    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;
};

// The hero's pickup box: a child of the hero, bigger than its hit core, so that pickups are
// easy to catch while enemy fire must reach the small core. Hands what it touches to the
// hero's Player.
class PickupZone : public engine::Behaviour<PickupZone> {
public:
    void onTriggerEnter(engine::GameObject& other) override;
};

// The dot that shows the hero's hit core while the hero moves, so a player can read which
// shots will hit: it fades in when the hero moves and out a moment after it stops.
// The dot that shows the hero's hit core: it fades in while the hero moves and whenever enemy
// fire is within `alertRadius` world units (the moments a player needs to see it), and out
// once both are over.
class HitBoxDot : public engine::Behaviour<HitBoxDot> {
public:
    float alertRadius = 1.8f;
    std::string threatLayer = "EnemyBullet";

    void lateUpdate() override;

private:
    bool fireNear(const engine::Vec3& at) const;

    engine::Vec3 last_;
    float shown_ = 0;  // 0..1
    bool placed_ = false;
};

// Banks a touched coin (its Score worth, 1 without one) and destroys it: the hero's and the
// pets' shared coin rule. False when `coin` is not a live coin.
bool bankCoin(engine::GameObject& coin);
