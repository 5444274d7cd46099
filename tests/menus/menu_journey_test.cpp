// The menu's whole way, as a player with money to spend walks it: the start screen, the main
// menu and its counters, the pet shop, the egg shop, one egg of each grade bought and hatched,
// back to the menu, Play, a run given up, the results, Done, and the main menu again. The
// same path as docs/menu_journey_script.txt.
#include <nlohmann/json.hpp>

#include "menus/menu_fixture.h"
#include "menus/ui_controll.h"
#include "platform/ui_widgets.h"
#include "progress/storage_controller.h"
#include "run/game_controll.h"

using namespace engine;

namespace {

using MenuJourney = MenuFixture;

// The price is taken from the running balances, and a pet hatched from this grade must have an
// upgradePet between firstKind and lastKind, both included.
struct Grade {
    const char* name;
    int money, diamonds;  // taken
    int firstKind, lastKind;
};
// The order matters: the stored pets are later compared with this table by index, so pet i must
// come from the egg of row i. The names are also spliced into button names, as in "Buy" + "Bronze"
// + "Eggs".
const Grade kGrades[] = {{"Common", 640, 0, 1, 3},      {"Bronze", 3200, 0, 4, 6},    {"Silver", 16000, 0, 7, 9},
                         {"Golden", 32000, 0, 10, 11}, {"Platinum", 0, 300, 12, 13}, {"Diamond", 0, 500, 14, 15}};

TEST_F(MenuJourney, OneEggOfEachGradeThenARunAndBackToTheMainMenu) {
    // Enough for the whole table: the eggs cost 51840 money and 800 diamonds together, which
    // leaves 8160 and 200, so no purchase is refused for lack of funds.
    keys = {{"MyMoney", 60000}, {"MyDiamond", 1000}, {"Tutorial", 3}};
    launch();
    frames(2);
    ASSERT_TRUE(shown("StartScreen"));
    toMainMenu();
    EXPECT_EQ(object("txtMoney")->getComponent<UiText>()->text, "60000");
    EXPECT_EQ(object("txtDiamond")->getComponent<UiText>()->text, "1000");

    ASSERT_TRUE(click("ButtonPetShopLeft"));
    seconds(0.5f);
    ASSERT_TRUE(shown("ShopPetLeft"));
    ASSERT_TRUE(click("ButtonOpenShopEgg"));
    seconds(0.6f);
    // The expected balances run beside the stored ones, so each pass checks the sum of the
    // purchases so far. After Bronze the money is 60000 - 640 - 3200 = 56160.
    int money = 60000, diamonds = 1000;
    for (const Grade& g : kGrades) {
        SCOPED_TRACE(g.name);
        ASSERT_TRUE(click(std::string("ButtonDetail") + g.name + "Egg"));
        seconds(0.5f);
        ASSERT_TRUE(click(std::string("Buy") + g.name + "Eggs"));
        money -= g.money;
        diamonds -= g.diamonds;
        EXPECT_EQ(store().getInt("MyMoney"), money);
        EXPECT_EQ(store().getInt("MyDiamond"), diamonds);
        EXPECT_TRUE(shown("OpenEgg"));
        EXPECT_FALSE(shown("ShopPetLeft"));
        // A new pet goes to the back of the list. Its kind varies within the grade, so the checks
        // take a range and not one number.
        const PetData& hatched = StorageController::instance->storageData.listPets.back();
        EXPECT_GE(hatched.upgradePet, g.firstKind);
        EXPECT_LE(hatched.upgradePet, g.lastKind);
        EXPECT_FALSE(click("ExitOpenEggs")) << "the leave button waits 3 s";
        // With the half second of the opening already gone, this passes the 3 s wait with room to
        // spare.
        seconds(4.2f);
        ASSERT_TRUE(click("ExitOpenEggs"));
        frames(1);
        EXPECT_FALSE(shown("OpenEgg"));
        EXPECT_TRUE(shown("ShopPetLeft"));
        ASSERT_TRUE(click(std::string("ButtonCloseDetail") + g.name + "Egg"));
        seconds(0.5f);
    }
    // Six pets in the stored document, ids 1 to 6, in order of hatching.
    const auto doc = nlohmann::json::parse(store().getString("storageData"));
    // This has to stop the test on a wrong size, because indexing a const json array past its end
    // is undefined.
    ASSERT_EQ(doc["listPets"].size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(doc["listPets"][i]["id"], static_cast<int>(i) + 1);
        EXPECT_GE(doc["listPets"][i]["upgradePet"].get<int>(), kGrades[i].firstKind);
        EXPECT_LE(doc["listPets"][i]["upgradePet"].get<int>(), kGrades[i].lastKind);
    }
    // Nothing was sold or evolved here, so count equals both the number of pets and the last id.
    EXPECT_EQ(doc["count"], 6);

    ASSERT_TRUE(click("ButtonCloseShopEgg"));
    seconds(0.5f);
    ASSERT_TRUE(click("ButtonExitPetShopLeft"));
    frames(1);
    ASSERT_TRUE(shown("MainMenu"));
    ASSERT_TRUE(click("ButtonPlay"));
    EXPECT_TRUE(shown("LOADING"));
    seconds(1.5f);
    ASSERT_EQ(world->sceneName(), "GamePlay");
    seconds(4);
    ASSERT_TRUE(GameControll::instance);
    UIControll::instance->btPause();
    ASSERT_TRUE(click("btQuit"));
    // Polls for at most 1200 frames, 20 s at 60 a second. If the results never come, the click
    // below fails and the test does not hang.
    for (int i = 0; i < 60 * 20 && !active("ButtonMenu"); ++i) frames(1);
    ASSERT_TRUE(click("ButtonMenu")) << "the results' Done";
    seconds(1.6f);
    ASSERT_EQ(world->sceneName(), "Menu");
    frames(1);
    EXPECT_TRUE(shown("MainMenu")) << "no start screen on the way back";
    EXPECT_FALSE(shown("StartScreen"));
    EXPECT_EQ(StorageController::instance->storageData.listPets.size(), 6u) << "the next menu reads the pets again";
}

TEST_F(MenuJourney, AnEggTooDearShowsTheWarningAndChangesNothingAndTheWarningLeadsToTheShop) {
    // One short in each currency: Common costs 640 money and Platinum 300 diamonds.
    keys = {{"MyMoney", 639}, {"MyDiamond", 299}, {"Tutorial", 3}};
    launch(true);
    seconds(3.5f);
    ASSERT_TRUE(click("ButtonPetShopLeft"));
    ASSERT_TRUE(click("ButtonOpenShopEgg"));
    seconds(0.5f);
    // One grade for each currency, so both kinds of refusal are walked.
    for (const char* grade : {"Common", "Platinum"}) {
        ASSERT_TRUE(click(std::string("ButtonDetail") + grade + "Egg"));
        seconds(0.4f);
        ASSERT_TRUE(click(std::string("Buy") + grade + "Eggs"));
        frames(1);
        EXPECT_TRUE(shown("WarningUI")) << grade;
        EXPECT_FALSE(shown("OpenEgg"));
        ASSERT_TRUE(click("ExitWarningUI"));
        frames(1);
        EXPECT_FALSE(shown("WarningUI"));
        ASSERT_TRUE(click(std::string("ButtonCloseDetail") + grade + "Egg"));
        seconds(0.4f);
    }
    EXPECT_EQ(store().getInt("MyMoney"), 639);
    EXPECT_EQ(store().getInt("MyDiamond"), 299);
    // The key was not among those set above, so its absence shows that the refusals wrote no pet
    // list.
    EXPECT_FALSE(store().hasKey("storageData"));

    // Bronze costs 3200, so 639 brings the warning up again, this time to be left by its other
    // button.
    ASSERT_TRUE(click("ButtonDetailBronzeEgg"));
    seconds(0.4f);
    ASSERT_TRUE(click("BuyBronzeEggs"));
    ASSERT_TRUE(click("ButtonGoShoppingInWarningUI"));
    frames(1);
    EXPECT_TRUE(shown("Shop"));
    EXPECT_FALSE(shown("ShopPetLeft"));
    EXPECT_FALSE(shown("WarningUI"));
}

}  // namespace
