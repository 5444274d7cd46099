// The health-and-death component of every enemy and boss.
//
// Health: the template's MaxHealth is a base that the run's difficulty raises once at start
// (healthEnemy, or healthBoss for a boss). Damage flashes the sprite white; at zero health an
// ordinary enemy pays out (score pop-up and score, coins and maybe a gift, a bomber's
// bomBullet, the death effect, one step on the level bar unless NotCount, the kill tally) and
// is destroyed at the end of the frame. A boss hands its death to its boss class (a
// BossFrame) by setting isDie on it; a boss without one pays out here (bossCoins coins, the
// magnet, its explosion) and is removed at once.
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
    engine::ObjectRef bomBullet, dieEffect, Coint;  // scene data: templates
    float ranX = 0.5f;                             // coin scatter, world units each way
    bool spawnGift = false;                        // drops through its SpawnGift
    engine::Ref<StatusIndicator> statusIndicate;
    bool isUseStatus = false;
    bool NotCount = false, isPlusCountTimeBoss = false;
    bool isBossThree = false;
    bool isSpawnCoin = false, Meshrr = false;  // declared on templates, read by nothing
    int bossCoins = 40;  // coins a boss without a boss component drops

    void awake() override;
    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;

    // Damage is whole points: the fraction is dropped.
    void DamagePlayer(float damege);
    // The hit flash. A small enemy flashes white on every hit. A boss or a large enemy is under
    // fire for most of its life, so its flash is a short pale tint at most a few times a second
    // (fewer and paler with the flash limit on): its art and its tells stay readable.
    engine::Task Hurt();
    bool large() const;
    void spawnCoinGift(int count);
    engine::Vec3 GeneratedPosition();
    void ChangerColor();

private:
    void die();
    void bossDie();
    bool handBossDeathOver();
    void spawnEffect(engine::ObjectRef templ, float life);
    double nextLargeFlash_ = 0;  // game time before which a large enemy's hit does not flash
};
