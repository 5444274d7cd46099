// The hero's gun, on every hero template: fires the bullet template of the current gun level
// (0..19) from the main muzzle at `starttimeDelay`, and runs the three timed powers: the
// spread skill (every muzzle fires for `startTimeSkill`), the power skill (lasers or a side
// gun, with the wing effect, for `starttimetoWing`) and the hyper blast.
//
// Units: seconds of game time; `bulletSpeed` is a force on the bullet's body; `hyperPOSY` is
// screen pixels. `StartGame` and `loop` are written by the hero's controllers: nothing runs
// while `StartGame` is false, and the shot countdown runs only while `loop` is set.
#pragma once

#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/game_object.h"

class Laser;

class GunPlayer : public engine::Behaviour<GunPlayer> {
public:
    static constexpr int kLevels = 20;
    // Every volley of the ordinary gun (one sound a volley, not a muzzle), so a wave has a
    // steady, quiet bed of fire under the hits and kills.
    static constexpr const char* kShotSound = "HeroShot";

    engine::Ref<engine::Animator> anm;
    std::vector<engine::ObjectRef> firePoint;
    std::vector<engine::ObjectRef> bullet;
    float starttimeDelay = 0.12f;
    bool loop = false;
    float timeDelay = 0;
    bool StartGame = false;
    float bulletSpeed = 900;
    float startTimeSkill = 6;
    float timeUseSkill = 0;
    bool useSkill = false;
    int indexSKill = 0;
    bool isSkillLaser = false;
    bool isLightning = false;
    bool startWingSkill = false;
    float starttimetoWing = 6;
    float timetoWing = 0;
    engine::ObjectRef wingPrefabs;
    engine::ObjectRef wingEffect;
    std::vector<engine::Ref<Laser>> laser;
    engine::ObjectRef anotherSkill;
    engine::ObjectRef cloneAnotherSkill;
    bool isHyperRandom = false;
    float hyperPOSY = 200;
    engine::ObjectRef HyperEffect;
    engine::ObjectRef ExploseEffect;  // not read
    bool StartHyper = false;

    void start() override;
    void update() override;

    void InitBullet();
    void InitBulletSkill();
    void useSkilld();
    void USeSkill() { useSkilld(); }
    void USeHyperSkill() { StartHyper = true; }
    void useLaser();
    void UpdateLVbullet();
    engine::Task stopWingSkill();
    void DestroywingSkill();
    engine::Task UseHyper();

    // Picture of the bullet template of a gun level (clamped to 0..19), for the HUD.
    std::string bulletSprite(int level) const;
    // `Dame` of the bullet template of a gun level (clamped), 0 without one.
    float levelDamage(int level) const;

private:
    void fireFrom(engine::GameObject& muzzle);
    void setSkillPose(bool on);
    void spawnWing();
    void endWingEffect();
};
