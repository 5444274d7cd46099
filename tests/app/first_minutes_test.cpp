// A fresh install's first minutes, through the player's presses only: the start screen, Play,
// the first run's own tutorial, the menu lesson step by step to the first egg and its pet
// equipped on the right, and that pet flying at the hero's right in the next run.
#include "menus/menu_fixture.h"
#include "menus/shop_controll.h"
#include "platform/ui_widgets.h"
#include "player/pet.h"
#include "progress/storage_controller.h"

using namespace engine;

namespace {

class FirstMinutes : public MenuFixture {
protected:
    // Frames until `done` holds, for at most `limit` seconds of game time; false on time-out.
    bool waitFor(float limit, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
};

TEST_F(FirstMinutes, FromAFreshInstallToTheFirstPetFlyingOnTheRight) {
    auto hand = [] {
        GameObject* h = ShopControll::instance ? ShopControll::instance->clonecursor.get() : nullptr;
        return h && h->parent() ? h->parent()->name : std::string();
    };
    launch();
    toMainMenu();
    EXPECT_EQ(store().getInt("Tutorial"), 0);
    EXPECT_FALSE(click("ButtonPetShopLeft")) << "only Play on a fresh install";
    ASSERT_TRUE(click("ButtonPlay"));
    ASSERT_TRUE(waitFor(5, [this] { return world->sceneName() == "GamePlay"; }));

    // The first run waits for its start button, plays its lesson and flies back to the menu.
    ASSERT_TRUE(waitFor(10, [this] { return click("btTutorialUp"); }));
    ASSERT_TRUE(waitFor(90, [this] { return world->sceneName() == "Menu"; })) << "the first run ends in the menu";
    EXPECT_EQ(store().getInt("Tutorial"), 1);
    seconds(3);
    ASSERT_TRUE(shown("MainMenu"));
    EXPECT_EQ(hand(), "TutorialMarkerPetShop");
    EXPECT_FALSE(click("ButtonPlay")) << "the lesson comes first";

    // The menu lesson: each press is the one the hand points at.
    struct Press {
        const char* button;
        float wait;
        const char* handAfter;  // "" = no hand
    };
    const Press lesson[] = {
        {"ButtonPetShopLeft", 0.5f, "TutorialMarkerEggShop"},
        {"ButtonOpenShopEgg", 0.6f, "TutorialMarkerCommonEgg"},
        {"ButtonDetailCommonEgg", 0.5f, "TutorialMarkerBuyCommonEgg"},
        {"BuyCommonEggs", 4.2f, ""},
        {"ExitOpenEggs", 0.1f, "ButtonCloseDetailCommonEgg"},
        {"ButtonCloseDetailCommonEgg", 0.5f, "ButtonCloseShopEgg"},
        {"ButtonCloseShopEgg", 0.5f, "PetButton1"},
        {"PetButton1", 0.3f, "btnEquipR"},
        {"ButtonEquipPetRight", 0.2f, "ButtonExitPetShopLeft"},
        {"ButtonExitPetShopLeft", 0.6f, ""},
    };
    for (const Press& p : lesson) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(click(p.button));
        seconds(p.wait);
        EXPECT_EQ(hand(), p.handAfter);
    }
    ASSERT_EQ(StorageController::instance->storageData.listPets.size(), 1u) << "the first egg hatched one pet";
    const int firstPet = StorageController::instance->storageData.listPets.front().upgradePet;
    EXPECT_EQ(store().getInt("PetRightIndex"), firstPet);
    ASSERT_TRUE(shown("TutorialDone"));
    EXPECT_EQ(store().getInt("Tutorial"), 3);
    ASSERT_TRUE(click("ButtonTutorialDone"));
    frames(1);

    // The next run: the new pet flies on the right.
    ASSERT_TRUE(click("ButtonPlay"));
    ASSERT_TRUE(waitFor(5, [this] { return world->sceneName() == "GamePlay"; }));
    seconds(2);
    int rightPets = 0, leftPets = 0;
    for (Pet* pet : world->findComponents<Pet>()) (pet->isPetLeft ? leftPets : rightPets) += pet->gameObject().activeInHierarchy();
    EXPECT_EQ(rightPets, 1);
    EXPECT_EQ(leftPets, 0);
}

}  // namespace
