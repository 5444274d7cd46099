// The spinning path boss. Mode one: it patrols and drops single shots from its main muzzle
// every StartTimeFire s for startTimeToChange s. Mode two: after a pause of
// 3 x startTimeIntroTwo s showing "FireTwo" it jumps onto its path, flies it back and forth,
// spins once a second and sprays bursts of startFireRate shots 0.07 s apart from its second
// muzzle (the spin fans them into a spiral); after startTimeTwo s (the pause included) it
// settles back, unturned, at the path start.
//
// Near a side edge (within 0.7 units) it neither stops nor spins in mode two, but still
// fires. The first mode two after a spawn counts its time from the switch, so a path flight
// shorter than the pause ends at once. World units, seconds, degrees; shots are pushed once
// with a force of bulletSpeed over one physics step (bulletSpeed / 50 units a second).
#pragma once

#include <memory>
#include <vector>

#include "bosses/boss_frame.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/rigidbody.h"

class BossTwo : public BossFrame {
public:
    static constexpr float kSprayInterval = 0.07f;  // s between mode-two shots
    static constexpr float kSpinPerSecond = 360;    // degrees
    static constexpr float kPathReach = 0.1f;       // a path point counts as reached this close
    static constexpr float kSettleStep = 0.1f;      // units a frame towards the path start at the end
    static constexpr float kSettleWait = 0.1f;      // s before mode two hands back

    BossTwo() { bulletSpeed = 250; }
    BossTwo(const BossTwo&) = default;

    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Animator> anm;  // flags "Fire" and "FireTwo"
    engine::Ref<engine::BoxCollider2D> boxCollider2D;

    // Scene data.
    float StartTimeFire = 0.5f;                // s between mode-one shots
    std::vector<engine::ObjectRef> bullet;     // [0] mode-one shot, [1] mode-two shot
    engine::ObjectRef shootEffect;             // read by nothing
    std::vector<engine::ObjectRef> firePoint;  // [0] main muzzle, [1] spray muzzle
    float timetoFire = 0;
    float startTimeIntro = 0, timeIntro = 0;   // copied on start only
    float startTimeToChange = 5, timetoChange = 0;
    int startFireRate = 10, FireRate = 0;
    bool IntroTwo = false, fireTwo = false;
    float startTimeIntroTwo = 0.4f, timetoIntroTwo = 0;  // the pause lasts 3 x startTimeIntroTwo
    float startTimeTwo = 6, timetowo = 0;
    std::vector<engine::Vec3> listPathPoint;   // world points; at least two
    float moveSpeed = 2;                       // units a second on the path
    engine::Vec3 targetPoint;
    int nextPath = 0;
    float Distance = 0;
    int directionMove = 1;

    // BossFrame's own copy would slice: templates must copy the whole class.
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<BossTwo>(*this); }
    void start() override;
    void update() override;

    void InitBullet();
    engine::Task Change();

private:
    void modeOne(float dt);
    void modeTwo(float dt);
    void flyPath(float dt);
    void setFlag(const char* name, bool value);
};
