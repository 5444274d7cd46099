// The health-and-death component of every enemy and boss, first version (what the run
// needs): health from the run's difficulty, damage with a white flash, the hero collision,
// and the death pay-out (score pop-up, score, coins, death effect, progress bar, kill tally).
// Gifts, bombers and per-enemy bars come with the combat work. A boss without a boss
// component of its own (none exists yet) pays out and is removed here, so the level chain
// can be played through.
#pragma once

#include <cstdint>

#include "platform/game_object.h"

struct EnemyStats {
    int MaxHealth = 100;
    int dame = 20;  // not read by the game
    int curHealth() const { return curHealth_; }
    void setCurHealth(int v);  // clamped to 0..MaxHealth

private:
    int curHealth_ = 100;
};

class StatusIndicator;

class Enemy : public engine::Behaviour<Enemy> {
public:
    EnemyStats stats;
    int Score = 1;
    bool isBoss = false, isDie = false;
    bool isBombber = false;
    engine::ObjectRef bomBullet, dieEffect, Coint;
    float ranX = 0.5f;
    bool spawnGift = false;
    engine::Ref<StatusIndicator> statusIndicate;
    bool isUseStatus = false;
    bool NotCount = false, isPlusCountTimeBoss = false;
    bool isBossThree = false;
    int bossCoins = 40;  // coins a boss without a boss component drops

    void awake() override;
    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;

    void DamagePlayer(float damege);
    engine::Task Hurt();
    void spawnCoinGift(int count);
    engine::Vec3 GeneratedPosition();

private:
    void die();
    void bossDie();
    void spawnEffect(engine::ObjectRef templ, float life);
};
