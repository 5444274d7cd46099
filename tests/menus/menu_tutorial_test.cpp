// The menu lesson, pressed through by name as a new player would: where the hand points at
// each step, which controls are locked meanwhile, and where a restart picks the lesson up.
#include "collection/pet_shop_controll.h"
#include "menus/menu_fixture.h"
#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/ui_widgets.h"

using namespace engine;

namespace {

// Follows the lesson through two signs: what the hand is attached to, and whether a press is
// accepted, since click() returns false for a locked button. The stored "Tutorial" value is the
// stage: 1 after the first run, 2 once the egg is bought, 3 when the lesson is over.
class MenuTutorial : public MenuFixture {
protected:
    // The name of what the hand is shown beside (its marker or button); "" when no hand is up.
    std::string hand() {
        // The cursor clone can exist while it is inactive, so both its presence and its active
        // state are tested before its parent is read.
        GameObject* h = ShopControll::instance ? ShopControll::instance->clonecursor.get() : nullptr;
        if (!h || !h->activeInHierarchy()) return "";
        // "?" marks a hand that is up without a parent, which must not be confused with "", no
        // hand at all.
        return h->parent() ? h->parent()->name : "?";
    }
    // Reads the flag without pressing, so a control on a closed screen can be checked and nothing
    // opens as a side effect.
    bool interactable(const std::string& name) {
        GameObject* o = object(name);
        auto* b = o ? o->getComponent<UiButton>() : nullptr;
        return b && b->interactable;
    }
    // From the main menu of a player back from the first run to the hatching view of the first egg.
    void buyTheFirstEgg() {
        // The steps have to run in this order, as each press opens the screen that holds the next
        // target. At each stop the hand is checked first, then the ways out that must be refused,
        // then the one press that is allowed. A failed ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(click("ButtonPetShopLeft"));
        seconds(0.5f);
        EXPECT_EQ(hand(), "TutorialMarkerEggShop");
        EXPECT_FALSE(click("ButtonExitPetShopLeft"));
        EXPECT_FALSE(click("ButtonOpenPetList"));
        ASSERT_TRUE(click("ButtonOpenShopEgg"));
        seconds(0.6f);
        EXPECT_EQ(hand(), "TutorialMarkerCommonEgg");
        EXPECT_FALSE(click("ButtonCloseShopEgg"));
        // The other eggs are refused too, so the lesson's coins can go only to the common egg.
        for (const char* other : {"ButtonDetailBronzeEgg", "ButtonDetailSilverEgg", "ButtonDetailDiamondEgg"})
            EXPECT_FALSE(click(other)) << other;
        ASSERT_TRUE(click("ButtonDetailCommonEgg"));
        seconds(0.5f);
        EXPECT_EQ(hand(), "TutorialMarkerBuyCommonEgg");
        EXPECT_FALSE(click("ButtonCloseDetailCommonEgg"));
        ASSERT_TRUE(click("BuyCommonEggs"));
        // No frame passes after the purchase: the hand is gone and stage 2 is stored within the
        // press itself. The restart test depends on that stage being kept.
        EXPECT_EQ(hand(), "");
        EXPECT_EQ(store().getInt("Tutorial"), 2);
        ASSERT_TRUE(shown("OpenEgg"));
    }
};

TEST_F(MenuTutorial, AFreshInstallCanOnlyPressPlayAndTheHandPointsAtIt) {
    launch();
    toMainMenu();
    EXPECT_EQ(hand(), "TutorialMarkerPlay");
    // All the ways out of the main menu named here are refused while the hand is on Play.
    for (const char* locked : {"ButtonPetShopLeft", "ButtonCharacterShop", "ButtonShopRight", "ButtonOpenLuckySpin", "ButtonOpenSetting"})
        EXPECT_FALSE(click(locked)) << locked;
    const auto& pictures = PetShopControll::instance->listPetCollection;
    ASSERT_GT(pictures.size(), 2u);
    // By kind: slot 0 is unused, kind 1 is the one picture in colour.
    ASSERT_TRUE(pictures[1]);
    // Red alone is enough here: a picture still to be found is pure black, as the loop below
    // checks for the other kinds.
    EXPECT_NE(pictures[1]->getComponent<UiImage>()->color.r, 0);
    for (size_t i = 2; i < pictures.size(); ++i) {
        ASSERT_TRUE(pictures[i]);
        const Color c = pictures[i]->getComponent<UiImage>()->color;
        EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0) << "picture " << i << " is still to be found";
    }
    ASSERT_TRUE(click("ButtonPlay"));
    // Checked with no frame in between, so the press itself has to take the hand away.
    EXPECT_EQ(hand(), "");
}

TEST_F(MenuTutorial, BackFromTheFirstRunTheLessonLeadsToThePetOnTheRightAndThenFreesEverything) {
    // 1000 coins cover the common egg, which costs 640 as the price tests show.
    keys = {{"Tutorial", 1}, {"MyMoney", 1000}};
    launch(true);
    frames(2);
    ASSERT_TRUE(shown("MainMenu"));
    seconds(3);
    EXPECT_EQ(hand(), "TutorialMarkerPetShop");
    EXPECT_FALSE(click("ButtonPlay"));
    EXPECT_FALSE(click("ButtonShopRight"));
    buyTheFirstEgg();

    // The hatching view needs this time before its exit button can be pressed.
    seconds(4.2f);
    ASSERT_TRUE(click("ExitOpenEggs"));
    frames(1);
    // From here on the hand hangs on the button itself and not on a separate marker, so hand()
    // returns button names.
    EXPECT_EQ(hand(), "ButtonCloseDetailCommonEgg");
    EXPECT_FALSE(click("ButtonDetailCommonEgg")) << "one egg is the lesson's";
    ASSERT_TRUE(click("ButtonCloseDetailCommonEgg"));
    seconds(0.5f);
    EXPECT_EQ(hand(), "ButtonCloseShopEgg");
    ASSERT_TRUE(click("ButtonCloseShopEgg"));
    seconds(0.5f);
    EXPECT_EQ(hand(), "PetButton1") << "the hand is on the new pet";
    EXPECT_FALSE(click("ButtonOpenShopEgg"));

    ASSERT_TRUE(click("PetButton1"));
    seconds(0.3f);
    // The hand's parent is btnEquipR, while the button pressed below is ButtonEquipPetRight; the
    // two names are not interchangeable.
    EXPECT_EQ(hand(), "btnEquipR");
    // Equipping on the left, upgrading, selling and closing are all refused, which leaves the
    // right slot as the only way on.
    for (const char* locked : {"ButtonEquipPetLeft", "UpgradePet", "ButtonShowPanelSellPet", "ButtonClosePetDetail"})
        EXPECT_FALSE(click(locked)) << locked;
    ASSERT_TRUE(click("ButtonEquipPetRight"));
    seconds(0.2f);
    EXPECT_NE(store().getInt("PetRightIndex"), 0);
    EXPECT_EQ(hand(), "ButtonExitPetShopLeft");
    {
        // The new pet in its slot: locked until the lesson ends, yet drawn in its own colours.
        GameObject* slot = PetShopControll::instance->petRightPos.get();
        ASSERT_TRUE(slot && !slot->children().empty());
        auto* pet = slot->children().front()->getComponent<UiButton>();
        ASSERT_TRUE(pet);
        EXPECT_FALSE(pet->interactable);
        // A button that is not interactable could be drawn dimmed along with its children. A tint
        // of 1 in all four channels means the pet is drawn unchanged.
        const Color tint = pet->subtreeTint();
        EXPECT_TRUE(tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1) << tint.r << " " << tint.a;
    }
    ASSERT_TRUE(click("ButtonExitPetShopLeft"));
    seconds(0.6f);
    // The last stage is stored on leaving the pet shop, before the closing message is dismissed.
    EXPECT_EQ(store().getInt("Tutorial"), 3);
    ASSERT_TRUE(shown("TutorialDone"));
    ASSERT_TRUE(click("ButtonTutorialDone"));
    frames(1);
    EXPECT_FALSE(shown("TutorialDone"));
    EXPECT_EQ(hand(), "");

    for (const char* free : {"ButtonPlay", "ButtonCharacterShop", "ButtonShopRight", "ButtonOpenLuckySpin", "ButtonOpenSetting"})
        EXPECT_TRUE(interactable(free)) << free;
    // These sit on screens that are closed by now, so the flag is read in place of a press. A lock
    // left behind by an earlier step would show up here.
    for (const char* free : {"ButtonExitPetShopLeft", "ButtonOpenShopEgg", "ButtonOpenPetList", "ButtonCloseShopEgg", "ButtonDetailCommonEgg",
                             "ButtonDetailBronzeEgg", "ButtonCloseDetailCommonEgg", "UpgradePet", "ButtonShowPanelSellPet", "ButtonClosePetDetail", "ButtonEquipPetLeft"})
        EXPECT_TRUE(interactable(free)) << free;
    // Being interactable says nothing about being visible, so these three are checked for being
    // active as well.
    for (const char* plus : {"ButtonAddMoneyAndAddFood.Food", "ButtonOpenLuckySpin", "Rate"}) EXPECT_TRUE(active(plus)) << plus;

    // Done for good: the pet shop no longer points anywhere.
    ASSERT_TRUE(click("ButtonPetShopLeft"));
    seconds(0.5f);
    EXPECT_EQ(hand(), "");
    EXPECT_TRUE(click("ButtonExitPetShopLeft"));
}

TEST_F(MenuTutorial, ARestartAfterTheFirstEggPointsAtThePetShopAndThenStraightAtThePetList) {
    keys = {{"Tutorial", 1}, {"MyMoney", 1000}};
    launch(true);
    seconds(3);
    buyTheFirstEgg();

    // launch() writes `keys` over the stored values. Left in place, they would put the stage back
    // to 1 and the coins back to 1000, and the restart would not be tested.
    keys.clear();
    launch(true);  // the same data directory: the egg and the stage were stored
    seconds(3);
    EXPECT_EQ(store().getInt("Tutorial"), 2);
    EXPECT_EQ(hand(), "TutorialMarkerPetShop");
    EXPECT_FALSE(click("ButtonPlay"));
    ASSERT_TRUE(click("ButtonPetShopLeft"));
    seconds(0.5f);
    // The hand goes straight to the pet: the egg shop steps are skipped because the egg is already
    // bought.
    EXPECT_EQ(hand(), "PetButton1") << "the hand is on the new pet";
    EXPECT_FALSE(click("ButtonExitPetShopLeft"));
    EXPECT_TRUE(click("PetButton1"));
}

TEST_F(MenuTutorial, WithTheLessonDoneNoStepRunsAgain) {
    keys = {{"Tutorial", 3}, {"MyMoney", 1000}};
    launch();
    toMainMenu();
    EXPECT_EQ(hand(), "");
    ASSERT_TRUE(click("ButtonPetShopLeft"));
    seconds(0.5f);
    ASSERT_TRUE(click("ButtonOpenShopEgg"));
    seconds(0.6f);
    ASSERT_TRUE(click("ButtonDetailCommonEgg"));
    seconds(0.5f);
    // In the lesson this same button is refused until the egg has been bought.
    EXPECT_TRUE(interactable("ButtonCloseDetailCommonEgg"));
    ASSERT_TRUE(click("BuyCommonEggs"));
    // The purchase that moves the lesson from 1 to 2 must not pull a finished lesson back from 3.
    EXPECT_EQ(store().getInt("Tutorial"), 3);
    EXPECT_EQ(hand(), "");
}

}  // namespace
