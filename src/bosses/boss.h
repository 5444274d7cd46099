// The twin-arm boss: a centre cannon that fires three volleys once each mode one, and two arm
// muzzles that take turns in mode two: the firing arm slides over the hero's column and shoots
// down, the resting arm slides back to its rest point.
//
// Mode one lasts startTimeToChange s; mode two opens with a startTimeIntroTwo s pause and then
// lasts startTimeFireTwo s. timetoFireTwo starts at 0, so the first mode two after the spawn
// has no bursts: it only arms the timer for the next one. The cannon fires only while the boss
// is more than 1 unit inside both screen edges.
//
// Units: world units, seconds of game time; bulletSpeed is a force on the shot's body over one
// physics step (200 on a 1 kg body is 4 units a second). Arm muzzles move at 1 unit a second
// back to rest in mode one, 2 units a second in mode two.
#pragma once

#include <cstdint>
#include <vector>

#include "bosses/boss_frame.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/rigidbody.h"

class Boss : public BossFrame {
public:
    static constexpr float kFireBand = 1;        // the cannon and arm stops need this margin
    static constexpr float kArmShotGap = 0.6f;   // s between arm shots
    static constexpr float kArmTurnDelay = 2;    // s an arm keeps firing after its first empty burst
    static constexpr float kRestSpeed = 1;       // units a second, mode one
    static constexpr float kFollowSpeed = 2;     // units a second, mode two

    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Animator> anm;  // bools "Fire" and "FireTwo"
    engine::Ref<engine::BoxCollider2D> boxCollider2D;

    // Scene data.
    float StartTimeFire = 0.6f;  // adjusted once on start
    std::vector<engine::ObjectRef> bullet;  // [0], [3] cannon volleys, [1] first-arm shot, [2] second-arm shot
    engine::ObjectRef shootEffect;
    engine::ObjectRef firePoint;
    float timetoFire = 0;  // 0 lets the cannon fire in the first mode one
    engine::ObjectRef shootEffectTwo;
    float startTimeIntro = 0, timeIntro = 0;  // copied, not read
    float startTimeToChange = 6, timetoChange = 0;
    std::vector<engine::ObjectRef> firePointLaser;  // two arm muzzles; shots leave from each one's first child
    uint32_t whattohit = 0;                         // not read
    bool IntroTwo = false;
    int startFireRate = 3, FireRate = 0;
    bool fireTwo = false;
    float startTimeFireTwo = 6, timetoFireTwo = 0;
    float startTimeIntroTwo = 1, timetoIntroTwo = 0;
    bool isRotateTwo = false, isRotate = false;
    engine::ObjectRef posLaser, posLaser1;  // rest points of the first and second arm

    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Boss>(*this); }

    void start() override;
    void update() override;

    engine::Task Shoot();
    void RotateToWard();
    void RotateToWardTwo();
    void InitBullet();
    engine::Task ChangeRotate();
    engine::Task ChangeRotateTwo();

    // StartTimeFire as the start step leaves it for a run's EnemyTimeSKill.
    static float adjustedStartTimeFire(float startTimeFire, float enemyTimeSkill);

private:
    void modeOne(float dt);
    void modeTwo(float dt);
    engine::GameObject* arm(size_t k) const;
    // Moves an arm muzzle in the plane towards `target` by at most maxStep (z goes to 0).
    static void slideArm(engine::GameObject* armMuzzle, engine::Vec3 target, float maxStep);
    void fireVolley(size_t index);
    void setAnimBool(const char* name, bool value);
};
