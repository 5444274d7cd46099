// An enemy's flight along a fixed path as a timed motion, with firing phases.
//
// Moving phase: the path motion plays; after timetoSkill seconds of flight (the template's
// startTimeToSkill, plus a random 1..1.5 s unless notRanTime, minus the run's EnemyTimeSKill,
// 0.2 s when that leaves nothing) the enemy stops, but only while its x lies more than
// kSideBand inside both screen edges. Firing phase: startTimeToFireRate shots of `bullet`
// (a copy at firePoin, removed after 2 s), startTimeToFire apart, the path paused; 1 s after
// the last shot it flies on. The first phase starts with one shot interval to wait, later
// phases shoot at once. An ice hit (a "BulletIce" trigger) freezes motion and fire for
// startTimeToIce seconds (further hits do not lengthen it). A ninja is invisible and cannot
// be hit while it flies; it shows itself with a puff when it stops to fire.
//
// `speed` is the duration of one pass in seconds, shortened by the run's EnemySpeed once at
// start and never below kMinDuration, so enemies late in a run still cross the screen.
#pragma once

#include <vector>

#include "platform/game_object.h"
#include "platform/path.h"
#include "platform/tween.h"

class EnemyPath : public engine::Behaviour<EnemyPath> {
public:
    static constexpr float kMinDuration = 1.5f;  // seconds
    static constexpr float kSideBand = 1;        // world units inside each side edge

    // Path (scene data).
    std::vector<engine::Vec3> _x;
    engine::PathType pathType = engine::PathType::CatmullRom;
    engine::LoopType loopType = engine::LoopType::Restart;
    int loop = -1;
    float speed = 5;
    float angleOffset = 180;  // sprites drawn facing down
    engine::TweenHandle Tween;
    bool notMove = false;
    bool start_ = true;  // moving phase (the game's `start`)

    // Flight time between firing phases.
    float startTimeToSkill = 2, timetoSkill = 0;
    bool notRanTime = false;

    // Firing (scene data unless noted).
    engine::ObjectRef bullet, firePoin;  // a shot's template; its muzzle (the enemy when unset)
    float startTimeToFire = 0.5f, timetoFire = 0;
    float startTimeToFireRate = 3, FireRate = 0;
    bool notFire = false;
    bool isUseEffect = false, isuseEffAnm = false;
    engine::ObjectRef effectFire;
    bool isLeftFlip = false;

    // Ice.
    engine::ObjectRef iceEffect;
    float startTimeToIce = 2;
    bool isIce = false;
    float timetoIce = 0;

    // Ninja.
    bool isNinja = false;
    engine::ObjectRef ninjaEffect;
    bool isNinjaEffect = false;  // the ninja is visible

    engine::ObjectRef target;
    double nextTimeToSearch = 0;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;

    void PauseGame();
    void StartGame();
    void Pausee() { Tween.pause(); }
    void Playy() { Tween.play(); }
    engine::Task Change();
    // True while the end of a firing phase is under way.
    bool changing() const { return isCoroutineRunning(change_); }

private:
    void findPlayer();
    void updateIce(float dt);
    void setNinjaVisible(bool visible);
    void fire();
    void setFireFlag(bool on);
    void setAnimationRunning(bool on);
    bool insideFiringBand() const;
    engine::CoroutineId change_ = 0;
};
