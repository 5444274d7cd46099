// The gun upgrades of the character shop through their buttons: prices, stars, the bullet
// pictures, the effect panel, a full slot, and the run's gun starting at the bought level.
#include <string>

#include "heroes/up_grade.h"
#include "menus/menu_fixture.h"
#include "platform/hud_text.h"
#include "platform/key_value_store.h"
#include "run/game_controll.h"
#include "weapons/gun_player.h"

using namespace engine;

namespace {

// Each test fills keys before openShop, since the launch inside it starts the game from them.
class GunUpgrade : public MenuFixture {
protected:
    // Returns void because ASSERT_TRUE requires it. A failed click leaves only this helper, and
    // the calling test goes on with the shop closed.
    void openShop() {
        launch(true);
        seconds(3.5f);
        ASSERT_TRUE(click("ButtonCharacterShop"));
        frames(2);
    }
    std::string text(const std::string& name) { return hud::text(object(name)); }
    // Counts the active objects named Star1_0 to Star1_4 for slot 1, and likewise for the others.
    int litStars(int slot) {
        int lit = 0;
        for (int i = 0; i < 5; ++i) lit += active("Star" + std::to_string(slot) + "_" + std::to_string(i)) ? 1 : 0;
        return lit;
    }
    // Gives an empty string unless the anchor has exactly one child, so an old picture left beside
    // the new one fails the comparison too.
    std::string pictureUnder(const std::string& anchor) {
        GameObject* a = object(anchor);
        return a && a->childCount() == 1 ? a->child(0)->name : std::string{};
    }
};

TEST(UpgradeStars, LightAfterThe3rd7th11th15thAnd19th) {
    // The index is the number of upgrades: 2 gives no star, 3 the first, 18 still four and 19 the
    // fifth.
    const int expected[20] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5};
    for (int c = 0; c <= 19; ++c) EXPECT_EQ(UpGrade::starsFor(c), expected[c]) << c;
    EXPECT_EQ(UpGrade::starsFor(20), 0) << "a count outside 3..19 lights none";
    EXPECT_EQ(UpGrade::starsFor(-1), 0);
}

TEST_F(GunUpgrade, TooLittleMoneyShowsTheWarningAndChangesNothing) {
    // One coin short of the first price of 300.
    keys = {{"Tutorial", 3}, {"MyMoney", 299}};
    openShop();
    ASSERT_TRUE(click("UpgradeSkillCharacter1"));
    frames(1);
    EXPECT_TRUE(shown("WarningUI"));
    EXPECT_FALSE(shown("UpgradeBullet"));
    EXPECT_EQ(store().getInt("MyMoney"), 299);
    EXPECT_EQ(store().getInt("DamagePlus1"), 0);
    EXPECT_EQ(store().getInt("PlayerOneSkill"), 0);
    // The test sets no price, so this 300 was written by the shop itself, and the refused tap left
    // it alone.
    EXPECT_EQ(store().getInt("EnoughMoney1"), 300);
}

TEST_F(GunUpgrade, TheFirstUpgradeFromAFreshInstall) {
    keys = {{"Tutorial", 3}, {"MyMoney", 300}};
    openShop();
    ASSERT_TRUE(click("UpgradeSkillCharacter1"));
    frames(1);
    EXPECT_EQ(store().getInt("MyMoney"), 0);
    EXPECT_EQ(store().getInt("DamageValue1"), 100);
    EXPECT_EQ(store().getInt("DamageMoney1"), 600);
    EXPECT_EQ(store().getInt("EnoughMoney1"), 600);
    // DamagePlus1 counts upgrades and LevelDamage1 runs one ahead of it, which is the number the
    // page shows.
    EXPECT_EQ(store().getInt("DamagePlus1"), 1);
    EXPECT_EQ(store().getInt("LevelDamage1"), 2);
    EXPECT_EQ(store().getInt("PlayerOneSkill"), 1);
    EXPECT_EQ(store().getInt("PlayerTwoSkill"), 0) << "only slot 1's hero";
    EXPECT_EQ(text("txtDamageCharacter1"), "100");
    EXPECT_EQ(text("txtUpgradeMoneyC1"), "600");
    EXPECT_EQ(text("txtLevelDamagC1"), "2");
}

TEST_F(GunUpgrade, AnUpgradeIsSavedWholeInTheFrameOfItsTap) {
    keys = {{"Tutorial", 3}, {"MyMoney", 1000}};
    openShop();
    KeyValueStore& kv = store();
    // Counted after the shop has opened, so writes made while opening it are not included.
    const uint64_t before = kv.transactionsCommitted();
    ASSERT_TRUE(click("UpgradeSkillCharacter3"));
    frames(1);
    EXPECT_EQ(kv.transactionsCommitted(), before + 1);
    {
        KeyValueStore onDisk;
        ASSERT_TRUE(onDisk.open(kv.path()));
        EXPECT_EQ(onDisk.getInt("MyMoney"), 700);
        EXPECT_EQ(onDisk.getInt("DamagePlus3"), 1);
        EXPECT_EQ(onDisk.getInt("DamageMoney3"), 600);
        EXPECT_EQ(onDisk.getInt("PlayerThreeSkill"), 1);
    }
    // Outlasts the effect, which swaps its bullet pictures after 2.4 s.
    seconds(3);
    EXPECT_EQ(kv.transactionsCommitted(), before + 1) << "the effect writes nothing later";
}

TEST_F(GunUpgrade, AFullSlotTakesNoTwentiethUpgrade) {
    // 18 upgrades make the next price 300 + 300 * 18 = 5700. After paying it 14300 is left, so the
    // second tap is refused for the full slot and not for lack of money.
    keys = {{"Tutorial", 3}, {"MyMoney", 20000}, {"DamagePlus4", 18}, {"DamageMoney4", 5700}, {"EnoughMoney4", 5700}};
    openShop();
    ASSERT_TRUE(click("UpgradeSkillCharacter4"));
    frames(1);
    EXPECT_EQ(store().getInt("DamagePlus4"), 19);
    ASSERT_TRUE(click("UpgradeSkillCharacter4")) << "its button waits 2.5 s before it hides";
    frames(1);
    EXPECT_EQ(store().getInt("DamagePlus4"), 19);
    EXPECT_EQ(store().getInt("PlayerFourSkill"), 1) << "one level from the one upgrade";
    EXPECT_EQ(store().getInt("MyMoney"), 20000 - 5700);
}

TEST_F(GunUpgrade, TheEffectPanelShowsTheOldBulletsThenTheNew) {
    keys = {{"Tutorial", 3}, {"MyMoney", 1500}, {"DamagePlus2", 4}, {"DamageMoney2", 1500}, {"EnoughMoney2", 1500}};
    openShop();
    // A search limited to position 0 is a starts-with test, so the picture's name may carry more
    // text after the level.
    EXPECT_EQ(pictureUnder("c2BulletsPos").rfind("UpgradeBullets2_4", 0), 0u) << pictureUnder("c2BulletsPos");
    ASSERT_TRUE(click("UpgradeSkillCharacter2"));
    frames(1);
    ASSERT_TRUE(shown("UpgradeBullet"));
    EXPECT_EQ(pictureUnder("c2BulletsPos").rfind("UpgradeBullets2_5", 0), 0u) << "the page changes at once";
    EXPECT_TRUE(active("UpgradeBulletPosC2"));
    EXPECT_FALSE(active("UpgradeBulletPosC1"));
    EXPECT_EQ(pictureUnder("UpgradeBulletPosC2").rfind("UpgradeBullets2_4", 0), 0u);
    EXPECT_TRUE(active("bgEffect"));
    EXPECT_TRUE(active("lightSwirlEffect"));
    EXPECT_TRUE(active("lightFallingDownEffect"));
    // The two waits bracket the swap: the old bullets are still there after 2.3 s, and six more
    // frames, a tenth of a second, bring the new ones.
    seconds(2.3f);
    EXPECT_EQ(pictureUnder("UpgradeBulletPosC2").rfind("UpgradeBullets2_4", 0), 0u);
    frames(6);
    EXPECT_EQ(pictureUnder("UpgradeBulletPosC2").rfind("UpgradeBullets2_5", 0), 0u) << "2.4 s later";
    EXPECT_FALSE(active("lightSwirlEffect"));
    EXPECT_FALSE(active("lightFallingDownEffect"));
    EXPECT_FALSE(active("bgEffect"));
    // The exit button doesn't respond yet when the lights go out; it does 0.2 s later.
    EXPECT_FALSE(click("ExitUpgradeEffect"));
    seconds(0.2f);
    ASSERT_TRUE(click("ExitUpgradeEffect"));
    frames(1);
    EXPECT_FALSE(shown("UpgradeBullet"));
    EXPECT_FALSE(active("UpgradeBulletPosC2"));
}

TEST_F(GunUpgrade, NineteenUpgradesFillASlotAndTheRunsGunStartsThere) {
    keys = {{"Tutorial", 3}, {"MyMoney", 57000}};  // 300 + 600 + ... + 5700
    openShop();
    // Upgrade k costs 300 * k, so the money runs out exactly with the nineteenth.
    for (int k = 1; k <= 19; ++k) {
        ASSERT_TRUE(click("UpgradeSkillCharacter1")) << k;
        frames(1);
        EXPECT_EQ(store().getInt("DamageMoney1"), 300 + 300 * k) << k;
        EXPECT_EQ(text("txtUpgradeMoneyC1"), std::to_string(300 + 300 * k)) << k;
        EXPECT_EQ(store().getInt("DamageValue1"), 50 + 50 * k) << k;
        EXPECT_EQ(litStars(1), UpGrade::starsFor(k)) << k;
        // Waits until the exit button responds and, after the last upgrade, until the slot's own
        // button has hidden.
        seconds(2.6f);
        ASSERT_TRUE(click("ExitUpgradeEffect")) << k;
        frames(1);
        EXPECT_EQ(active("UpgradeSkillCharacter1"), k < 19) << k;
        EXPECT_EQ(active("FullLevel1"), k == 19) << k;
    }
    EXPECT_EQ(store().getInt("MyMoney"), 0);
    EXPECT_EQ(store().getInt("PlayerOneSkill"), 19);
    EXPECT_EQ(litStars(1), 5);
    EXPECT_EQ(litStars(2), 0);

    // After a restart the full slot shows no button and all its stars.
    keys = {};
    launch(true);
    seconds(3.5f);
    ASSERT_TRUE(click("ButtonCharacterShop"));
    frames(2);
    EXPECT_FALSE(active("UpgradeSkillCharacter1"));
    EXPECT_TRUE(active("FullLevel1"));
    EXPECT_EQ(litStars(1), 5);
    EXPECT_EQ(pictureUnder("c1BulletsPos").rfind("UpgradeBullets1_19", 0), 0u);

    ASSERT_TRUE(click("ButtonExitCharacterShop"));
    seconds(0.5f);
    ASSERT_TRUE(click("ButtonPlay"));
    seconds(2);
    ASSERT_EQ(world->sceneName(), "GamePlay");
    // The run takes its gun level from the bought one, and the gun on the hero must agree with it.
    EXPECT_EQ(GameControll::instance->levelSkill, 19);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    auto* gun = hero->getComponentInChildren<GunPlayer>(true);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->indexSKill, 19);
}

}  // namespace
