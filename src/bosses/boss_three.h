// The jumping and splitting slime boss.
//
// After its descent it aims at the hero for startTimeToJump seconds, jumps onto the spot the
// hero held when the aim ended, drops one landing shot, sits there 2 s and jumps back home.
// Each time its health falls to the next of six thresholds (1/2 .. 1/7 of its maximum) it
// splits: it waits until the patrol has it 0.7 units inside the side edges, turns
// untouchable, releases four BossSon children that fly out to random screen points and
// creep home, and when none is left it heals by a fifth of all the health children ever
// brought back (heathSon is never reset) and jumps on.
//
// Unlike the other bosses it keeps cleaning its child list during the descent and does not
// add the run's bullet speed. World units, seconds of game time.
//
// Caveats: the jump scale keeps one tween running per target size (a tween restarted every
// frame would never arrive); a landing stops only this boss's own tweens; the 2 s landed
// wait starts once per landing.
#pragma once

#include <vector>

#include "bosses/boss_frame.h"
#include "platform/tween.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

class BossThree : public BossFrame {
public:
    static constexpr float kJumpSpeed = 5;          // units a second, out and back
    static constexpr float kJumpBandMargin = 2;     // the jump stops the patrol only this far inside
    static constexpr float kJumpScale = 1.3f;       // size at the top of a jump
    static constexpr float kLandedWait = 2;         // seconds on the landing spot
    static constexpr int kChildren = 4;
    static constexpr int kSplits = 6;
    static constexpr float kHealShare = 5;          // a reunion heals heathSon / this

    static BossThree* instance;  // children report home to it

    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Animator> anm;  // flags "Fire" (jumping) and "FireTwo" (split)
    engine::Ref<engine::BoxCollider2D> boxCollider2D;

    // Scene data.
    float StartTimeFire = 1;  // given to the shot timer after a landing shot
    std::vector<engine::ObjectRef> bullet;  // [0] the landing shot
    engine::ObjectRef shootEffect;          // kept for the scene data; nothing reads it
    engine::ObjectRef firePoint;            // where the landing shot appears
    float startTimeIntro = 0, timeIntro = 0;
    std::vector<engine::ObjectRef> effect;  // [0] split, [1] landing
    float startTimeToJump = 2;              // aiming time before each jump
    engine::ObjectRef BossSon_;             // the child template (BossSon and Enemy)

    // Live state.
    float timetoFire = 0;  // 0 allows one landing shot
    bool isSplit = false;  // the children are out
    bool fireTwo = false;  // the split phase is on; no jumping
    bool moveTo = false;   // jumping back home
    bool isScale = false, isScalTwo = false;  // jump growth reached; shrink held back
    float timetojump = 0;
    float heathSon = 0;  // health children brought home over the whole fight
    std::vector<engine::ObjectRef> listSon;
    std::vector<int> listLvHeath;  // split thresholds, health points
    int index_ = 0;                // next threshold
    bool Stop = false;             // no more splits
    engine::Vec3 posMy, posTarget;  // home and landing spot of the current jump
    bool isEffect = false;         // the landing or split effect is out
    float MaxHealth = 0;           // the Enemy's maximum, its run bonus included
    bool isSound = false, isSoundTwo = false;

    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<BossThree>(*this); }
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // A child reached home with `heath` health left.
    void CountHeath(float heath, engine::GameObject* son);
    engine::Task JumpTo();
    void InitBullet();

private:
    void jumpAttack();
    void aim();
    void jumpOut();
    void land();
    void jumpBack();
    void splits();
    void beginSplit();
    void reunite();
    // Starts a scale tween to (to, to, z) unless one to that size is already running.
    void tweenScale(float to, float seconds);
    bool scaleIs(float s) const;
    void setFlag(const char* name, bool value);
    void spawnEffect(size_t index);

    engine::TweenHandle scaleTween_;
    float scaleTweenTarget_ = 0;
    bool landedWaitStarted_ = false;
};
