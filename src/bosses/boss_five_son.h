// A shadow copy of the shuriken boss (BossFive). Released by its boss, it grows from a black
// silhouette to full size on its way to its post on the boss's path, then circles the path
// firing, and when recalled shrinks back to black while it flies home into the boss. The boss
// counts the shadows that reach their post and those that come home.
//
// A shadow never outlives its boss: once the boss is gone or dying it vanishes in a puff, so
// no shadow keeps firing into the next level.
//
// World units, seconds of game time. Drawn by the SkeletonAnimation on the same object, whose
// tint the shadow sets; the size changes are tweens of its own scale.
#pragma once

#include <vector>

#include "platform/animator.h"
#include "platform/game_object.h"

class BossFive;

class BossFiveSon : public engine::Behaviour<BossFiveSon> {
public:
    static constexpr float kPostedScale = 1;
    static constexpr float kHomeScale = 0.3f;
    static constexpr float kScaleSeconds = 2;

    // Scene data.
    float moveSpeed = 3;     // units a second; the run's EnemySpeed joins on start
    float StartTimeFire = 1.2f;
    engine::ObjectRef bullet;     // the shot: moves by itself
    engine::ObjectRef firePoint;  // the muzzle
    bool isLeft = false;          // not read
    float bulletSpeed = 200;      // the run's EnemyBulletSpeed joins on start; no shot uses it
    engine::ObjectRef vanishEffect;  // the puff when the boss is gone

    // Live state.
    std::vector<engine::Vec3> listPath;
    engine::Ref<engine::Animator> anm;  // flag "Fire"
    bool isMoveTo = false;
    bool isMovePath = false;
    int index_ = 0;
    engine::Vec3 targetPoint;
    float distance = 0;
    int directionMove = 1;
    engine::ObjectRef targetPlayer;  // what it flies home to: the boss
    bool isMoveReturn = false;
    engine::Ref<BossFive> Boss_;
    float timetoFire = 0;

    void start() override;
    void update() override;

    void Init(const std::vector<engine::Vec3>& list, int indexPath, bool MoveTo, BossFive* boss);
    void Return(engine::GameObject* target);
    void InitBullet();

private:
    void moveToPost();
    void circlePath();
    void flyHome();
    bool bossGone();
    void scaleTowards(float scale, engine::Color tint);
    void mirror();
    engine::Vec3 pathPoint(int index) const;
    void setTint(engine::Color tint);
    void setFire(bool on);
    // The scale tween of the current flight starts once, when the flight begins.
    enum class Growth { None, Growing, Shrinking };
    Growth growth_ = Growth::None;
};
