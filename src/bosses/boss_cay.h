// The chaser boss. Mode one: while patrolling it fires startFireRate chasing shots that follow
// the hero, StartTimeFire / 2 s apart and only while it is more than 0.7 units in from both
// side edges; the first shot stops it. Mode one lasts at least startTimeToChange s and never
// ends while chasing shots remain. Mode two: after a pause of startTimeIntroTwo s it fires a
// spread of slow shots, one from every muzzle, every StartTimeFire + 0.5 s; once three spread
// bullets are out in total it goes back to mode one 4 s later (spreads go on meanwhile).
//
// A Change sequence starts on every frame of those 4 s, as tuned: the later ones keep
// resetting mode one's shot count and timer for another 4 s, so the first chasing shot comes
// about 4 s + StartTimeFire / 2 after mode two ended. Spread bullets vanish after 8 s;
// chasing shots after chaseShotLife s when that is above 0. World units, seconds; shots are
// pushed once with a force over one physics step (force / 50 units a second).
#pragma once

#include <memory>
#include <vector>

#include "bosses/boss_frame.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/rigidbody.h"

class BossCay : public BossFrame {
public:
    static constexpr float kSpreadPush = 40;        // force on a spread bullet
    static constexpr float kSpreadLife = 8;         // s
    static constexpr float kChargeEffectLife = 1;   // s
    static constexpr float kFlashLife = 0.5f;       // s
    static constexpr float kModeTwoExtra = 0.5f;    // s added to StartTimeFire between spreads
    static constexpr int kSpreadBulletsToChange = 3;
    static constexpr float kChangeWait = 4;         // s

    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Animator> anm;  // flags "Fire" and "FireTwo"
    engine::Ref<engine::BoxCollider2D> boxCollider2D;

    // Scene data.
    float StartTimeFire = 1;                   // s: half between chasing shots, +0.5 between spreads
    std::vector<engine::ObjectRef> bullet;     // [0] chasing shot, [1] spread shot
    engine::ObjectRef shootEffect;             // read by nothing
    std::vector<engine::ObjectRef> firePoint;  // muzzles; [0] the main one
    float timetoFire = 0;
    float startTimeIntro = 0, timeIntro = 0;   // copied on start only
    float startTimeToChange = 5, timetoChange = 0;
    int startFireRate = 4, firerate = 0;
    bool IntroTwo = false, fireTwo = false;
    int countShoot = 0;
    float startTimeIntroTwo = 1, timetoIntroTwo = 0;
    std::vector<engine::ObjectRef> effectPT;      // [0] charge of a chasing shot, [1] spread flash
    std::vector<engine::ObjectRef> effectPpoint;  // read by nothing
    // Seconds a chasing shot lives; 0 keeps it until it hits or the screen is cleared.
    float chaseShotLife = 0;

    // BossFrame's own copy would slice: templates must copy the whole class.
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<BossCay>(*this); }
    void start() override;
    void update() override;

    void InitBullet();
    engine::Task Change();

private:
    void modeOne(float dt);
    void modeTwo(float dt);
    void setFlag(const char* name, bool value);
    // Where a copy of effectPT[index] appears and for how long; under `parent` it moves with it.
    struct EffectSpawn {
        engine::GameObject& at;
        float rotation = 0;
        engine::GameObject* parent = nullptr;
        float life = 0;
    };
    void spawnEffect(size_t index, const EffectSpawn& spawn);
};
