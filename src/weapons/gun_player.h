// The hero's gun, first version: fires the bullet template of the run's gun level straight
// up at a fixed interval while both `loop` (keep firing) and `StartGame` (may fire) are set.
// The gun-level step, the hyper blast, the laser and spread skills and the wing skill are the
// combat work's; here they are the smallest versions the run needs (documented per method).
#pragma once

#include <string>
#include <vector>

#include "platform/game_object.h"

class GunPlayer : public engine::Behaviour<GunPlayer> {
public:
    static constexpr int kLevels = 20;

    bool loop = false;
    bool StartGame = false;
    bool startWingSkill = false;
    std::vector<engine::ObjectRef> listBullet;  // scene data: one template per gun level
    std::vector<std::string> bulletSprites;     // scene data: the picture of each level's bullet
    engine::ObjectRef firePoint;                // muzzle; the hero itself when unset
    float fireInterval = 0.12f;                 // seconds between shots
    float timetoFire = 0;

    void start() override;
    void update() override;

    // Picture of the bullet template at a gun level (clamped to 0..19).
    std::string bulletSprite(int level) const;
    // Gun-level pickup: nothing beyond what PlayerControll.UpdateSKill does yet, except the
    // damage step at the top level (+10 x hero index, 10 for hero 0).
    void UpdateLVbullet();
    // Hyper skill: the sound and the run controller's blast on every enemy.
    void USeHyperSkill();
    void useLaser() {}   // the power skill comes with the combat work
    void useSkilld() {}  // the spread skill comes with the combat work
    void DestroywingSkill() { startWingSkill = false; }

private:
    void fire();
};
