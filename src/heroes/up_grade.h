// The gun upgrades of heroes 1 to 5 (upgrade slots 1 to 5) in the character shop. An upgrade
// raises the hero's gun level (the key of `nameCharacter` + "Skill", which the run starts the
// gun at), the damage shown by 50, the level shown by 1 and the next price by 300; stars
// light after the 3rd, 7th, 11th, 15th and 19th. Nineteen upgrades fill a slot. The screen's
// objects belong to ShopControll, which also times the effect on the "UpgradeBullet" panel.
// Every saved change of an upgrade, price included, is made in its button's handler, so it
// lands in one frame's commit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/ui_binding.h"

class UpGrade : public engine::Behaviour<UpGrade> {
public:
    static inline UpGrade* instance = nullptr;  // the last one created
    static constexpr int32_t kStep = 300;       // the price and the balance needed rise by this
    static constexpr int32_t kDamageStep = 50;
    static constexpr int kUpgrades = 19;

    std::string nameCharacter = "PlayerOne";  // the hero whose gun this component's upgrades raise
    engine::ObjectRef cloneC1BulletImg, cloneC2BulletImg, cloneC3BulletImg, cloneC4BulletImg, cloneC5BulletImg;
    engine::ObjectRef cloneC1BulletImg2, cloneC2BulletImg2, cloneC3BulletImg2, cloneC4BulletImg2, cloneC5BulletImg2;

    void awake() override { instance = this; }
    void onDestroy() override;
    void start() override;

    void UpgradeSkillCharacter1() { upgrade(1); }
    void UpgradeSkillCharacter2() { upgrade(2); }
    void UpgradeSkillCharacter3() { upgrade(3); }
    void UpgradeSkillCharacter4() { upgrade(4); }
    void UpgradeSkillCharacter5() { upgrade(5); }
    void StarPlusC1() { lightStars(1); }
    void StarPlusC2() { lightStars(2); }
    void StarPlusC3() { lightStars(3); }
    void StarPlusC4() { lightStars(4); }
    void StarPlusC5() { lightStars(5); }
    void InitC1BulletImg() { showBullets(1, false); }
    void InitC2BulletImg() { showBullets(2, false); }
    void InitC3BulletImg() { showBullets(3, false); }
    void InitC4BulletImg() { showBullets(4, false); }
    void InitC5BulletImg() { showBullets(5, false); }
    void InitC1BulletImgLv1() { showBullets(1, true); }
    void InitC2BulletImgLv1() { showBullets(2, true); }
    void InitC3BulletImgLv1() { showBullets(3, true); }
    void InitC4BulletImgLv1() { showBullets(4, true); }
    void InitC5BulletImgLv1() { showBullets(5, true); }

    // How many stars an upgrade count lights (3 -> 1, 7 -> 2 ... 19 -> 5).
    static int starsFor(int32_t count);

    static const engine::UiBindingTable& uiBindings();

private:
    void upgrade(int slot);
    void lightStars(int slot);
    void showBullets(int slot, bool onEffectPanel);
    engine::Task showNewBulletsLater(int slot);
    engine::Task playLater(float seconds, const char* sound, bool hideFallingLight);
};
