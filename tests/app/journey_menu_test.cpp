// The player bot in the menu of the world the program builds: it spends by taps alone and
// keeps books that match the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/journey.h"
#include "app/journey_tap.h"
#include "app/world_setup.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/ui_elements.h"
#include "run/level_controll.h"
#include "support/temp_dir.h"

namespace {

class JourneyMenu : public testing::Test {
protected:
    void TearDown() override { world.reset(); }
    void launchFresh() {
        app::WorldSetup setup;
        setup.seed = 5;
        setup.dataDir = dir.path().string();
        setup.autopilot = true;
        world = app::makeWorld(setup);
        world->loadSceneNow("Menu");
    }
    void launch(int32_t coins, int32_t diamonds) {
        launchFresh();
        store().setInt("Tutorial", 3);
        store().setInt("MyMoney", coins);
        store().setInt("MyDiamond", diamonds);
        world->loadSceneNow("Menu");
    }
    // Two pets of kind `kind` at `level` (their next feeding priced as the game prices it).
    void launchWithTwins(int32_t coins, int32_t food, int kind, int level) {
        launchFresh();
        store().setInt("Tutorial", 3);
        store().setInt("MyMoney", coins);
        store().setInt("MyFood", food);
        const int price = 10 + 50 * (level - 1);
        nlohmann::json doc = {{"listPets", nlohmann::json::array()}, {"id_pet_left", -1}, {"id_pet_right", -1}, {"count", 2}};
        for (int id = 1; id <= 2; ++id)
            doc["listPets"].push_back({{"id", id}, {"upgradePet", kind}, {"damage", 100 + 20 * (level - 1)}, {"level", level}, {"foodLevel", price}});
        store().setString("storageData", doc.dump());
        world->loadSceneNow("Menu");
    }
    engine::KeyValueStore& store() { return world->system<engine::StoreSystem>()->store(); }
    app::Journey& journey() { return *world->system<app::Journey>(); }
    // Frames until the journey has pressed Play `visits` times, at most `limit` seconds.
    void playUntilVisits(int visits, double limit) {
        for (int i = 0; i < limit * 60 && journey().runsFinished() < visits; ++i) world->frame(1.0f / 60);
    }
    testsupport::TempDir dir{"skyguard-journey"};
    std::unique_ptr<engine::World> world;
};

TEST_F(JourneyMenu, FirstVisitHatchesEquipsUpgradesAndPlaysThroughTapsAlone) {
    launch(5000, 0);
    playUntilVisits(1, 300);
    ASSERT_EQ(journey().runsFinished(), 1) << "the first visit never reached Play";
    const auto pets = nlohmann::json::parse(store().getString("storageData", "{}"));
    ASSERT_TRUE(pets.contains("listPets"));
    EXPECT_GE(pets["listPets"].size(), 1u) << "no egg was hatched";
    EXPECT_NE(pets.value("id_pet_left", -1), -1) << "the strongest pet is not on the left";
    EXPECT_GT(store().getInt("PlayerOneSkill", 0), 0) << "the hero's gun was not upgraded";
    EXPECT_GT(journey().taps(), 10);
    for (int i = 0; i < 120; ++i) world->frame(1.0f / 60);
    EXPECT_EQ(world->sceneName(), "GamePlay");
}

// A fresh install: the first run's lesson, then the menu's, where the bot taps wherever the
// hand points (the egg it buys there is the lesson's), and on to a second run with the pet.
TEST_F(JourneyMenu, AFreshInstallFollowsTheHandThroughBothLessonsToTheSecondRun) {
    launchFresh();
    for (int i = 0; i < 60 * 900 && !(store().getInt("Tutorial", 0) == 3 && world->sceneName() == "GamePlay"); ++i)
        world->frame(1.0f / 60);
    ASSERT_EQ(store().getInt("Tutorial", 0), 3) << "the lessons were not finished";
    EXPECT_EQ(world->sceneName(), "GamePlay") << "no second run after the lessons";
    const auto pets = nlohmann::json::parse(store().getString("storageData", "{}"));
    ASSERT_TRUE(pets.contains("listPets"));
    ASSERT_GE(pets["listPets"].size(), 1u);
    EXPECT_NE(pets.value("id_pet_right", -1), -1) << "the lesson's pet is not on the right";
    EXPECT_EQ(journey().runsFinished(), 1) << "the lesson's visit is the first row";
}

TEST_F(JourneyMenu, BooksMatchTheStoreAfterSpendingAndARun) {
    launch(3000, 60);
    // The stage of the first run as its banner counts it (the level record is drawn at random,
    // so its index is no measure of how far a run went).
    int firstRunStage = 0;
    for (int i = 0; i < 2400 * 60 && journey().runsFinished() < 2; ++i) {
        world->frame(1.0f / 60);
        if (journey().runsFinished() == 1 && LevelControll::instance)
            firstRunStage = std::max(firstRunStage, LevelControll::instance->stage);
    }
    ASSERT_GE(journey().runsFinished(), 2) << "no run came back to the menu";
    const app::Amounts start = journey().startBalance(), earned = journey().totalEarned(), spent = journey().totalSpent();
    const char* keys[3] = {"MyMoney", "MyFood", "MyDiamond"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(start[i] + earned[i] - spent[i], store().getInt(keys[i], 0)) << keys[i];
    EXPECT_GT(spent[app::kCoins], 0);
    EXPECT_GT(earned[app::kCoins], 0);
    // The coins a run saved are the ones its tally showed at the results.
    EXPECT_EQ(journey().coinsSavedByRuns(), journey().coinsTalliedByRuns());
    ASSERT_GT(firstRunStage, 1) << "the first run never got past its first stage";
    EXPECT_EQ(journey().rows()[1].levelReached, firstRunStage);
}

// The pair nearest an evolution: at the top level it evolves; below it, it is fed, with coins
// changed for food when the food does not cover its next feedings.
TEST_F(JourneyMenu, EvolvesATopLevelPairAndBuysFoodForAPairStillBeingRaised) {
    struct Case {
        const char* what;
        int kind, level;
        int32_t coins, food;
        int kindAfter;         // the strongest pet's kind after the first visit
        bool foodBought;
    };
    const Case cases[] = {
        {"twins at the top level evolve", 1, 10, 0, 0, 16, false},
        {"second-form twins evolve into the final form", 17, 10, 0, 0, 32, false},
        {"no food and coins to spare: food for coins", 2, 4, 6000, 0, 2, true},
        {"food enough: no exchange", 2, 4, 6000, 5000, 2, false},
        {"no coins to spare: no exchange", 2, 4, 1200, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        launchWithTwins(c.coins, c.food, c.kind, c.level);
        playUntilVisits(1, 300);
        ASSERT_EQ(journey().runsFinished(), 1) << "the visit never reached Play";
        const auto doc = nlohmann::json::parse(store().getString("storageData", "{}"));
        int ofKindAfter = 0, topOfKind = 0, highestOfKind = 0;
        for (const auto& p : doc["listPets"]) {
            const int kind = p["upgradePet"].get<int>(), level = p["level"].get<int>();
            ofKindAfter += kind == c.kindAfter;
            if (kind != c.kind) continue;
            topOfKind += level >= 10;
            highestOfKind = std::max(highestOfKind, level);
        }
        EXPECT_GE(ofKindAfter, 1) << "no pet of kind " << c.kindAfter;
        if (c.kindAfter != c.kind) EXPECT_EQ(topOfKind, 0) << "the twins are still there";
        else EXPECT_GT(highestOfKind, c.level) << "the pair was not fed";
        // The shop's exchange is the only way 500 food comes in at once.
        const int32_t foodIn = journey().totalEarned()[app::kFood];
        EXPECT_EQ(foodIn >= 500, c.foodBought) << foodIn << " food came in";
        world.reset();
    }
}

// A hero just bought is raised while the stronger one flies; it flies once its opening fire is
// the stronger (the second hero's darts hit harder at the same gun level).
TEST_F(JourneyMenu, RaisesTheNewestHeroAndFliesTheStrongest) {
    struct Case {
        const char* what;
        int gunOfFirst, gunOfSecond;
        int32_t coins;
        int flownAfter;  // IndexSelected: 0 the first hero
    };
    const Case cases[] = {
        {"a new hero at gun 0 is raised; the upgraded one flies", 6, 0, 1000, 0},
        {"at the same gun level the newer hero flies", 3, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        launch(c.coins, 0);
        store().setInt("UnlockCharacter2", 1);
        store().setInt("PlayerOneSkill", c.gunOfFirst);
        store().setInt("PlayerTwoSkill", c.gunOfSecond);
        world->loadSceneNow("Menu");
        playUntilVisits(1, 300);
        ASSERT_EQ(journey().runsFinished(), 1) << "the visit never reached Play";
        EXPECT_EQ(store().getInt("PlayerOneSkill", -1), c.gunOfFirst) << "the first hero's gun is not the one raised";
        EXPECT_GT(store().getInt("PlayerTwoSkill", -1), c.gunOfSecond) << "the newest hero was not raised";
        EXPECT_EQ(store().getInt("IndexSelected", -1), c.flownAfter);
        world.reset();
    }
}

// Heroes 4 and 5 are paid in diamonds: without them the next hero for coins is still bought.
TEST_F(JourneyMenu, BuysTheNextHeroForCoinsPastTheOnesForDiamonds) {
    launch(6000, 0);
    store().setInt("UnlockCharacter2", 1);
    store().setInt("UnlockCharacter3", 2);
    world->loadSceneNow("Menu");
    playUntilVisits(1, 300);
    ASSERT_EQ(journey().runsFinished(), 1) << "the visit never reached Play";
    EXPECT_GT(store().getInt("UnlockCharacter6", 0), 0) << "hero 6 (5000 coins) was not bought";
    EXPECT_EQ(store().getInt("UnlockCharacter4", 0), 0) << "hero 4 costs diamonds the bot does not have";
}

// The pager opens on the chosen hero's page (hero 5, the last): hero 4, on the page before,
// is still reached and bought with the diamonds.
TEST_F(JourneyMenu, ReachesAHeroOnAPageBeforeTheChosenOne) {
    launch(0, 300);
    for (const char* hero : {"UnlockCharacter2", "UnlockCharacter3", "UnlockCharacter5"}) store().setInt(hero, 1);
    store().setInt("IndexSelected", 4);
    world->loadSceneNow("Menu");
    playUntilVisits(1, 300);
    ASSERT_EQ(journey().runsFinished(), 1) << "the visit never reached Play";
    EXPECT_GT(store().getInt("UnlockCharacter4", 0), 0) << "hero 4 (300 diamonds) was not bought";
    EXPECT_EQ(journey().totalSpent()[app::kDiamonds], 300);
}

TEST_F(JourneyMenu, ACoveredButtonTakesNoTap) {
    launch(0, 0);
    for (int i = 0; i < 10; ++i) world->frame(1.0f / 60);
    ASSERT_TRUE(app::tapPointOf(*world, "ButtonStart"));
    engine::UiElements::show(*world, "WarningUI");
    world->frame(1.0f / 60);
    EXPECT_TRUE(app::tapPointOf(*world, "ExitWarningUI"));
    EXPECT_FALSE(app::tapPointOf(*world, "ButtonStart")) << "the warning lies over it";
    EXPECT_FALSE(app::tapPointOf(*world, "NoSuchButton"));
}

}  // namespace

namespace {

// A panel the bot has no button for lies over the whole menu: it stops and says why.
TEST_F(JourneyMenu, StopsWithAReasonWhenNothingLetsItPlay) {
    launch(0, 0);
    for (int i = 0; i < 60 * 600 && !world->quitRequested(); ++i) {
        if (i == 300) engine::UiElements::show(*world, "ExitUI");
        world->frame(1.0f / 60);
    }
    ASSERT_TRUE(world->quitRequested());
    EXPECT_NE(world->quitError().find("no way to Play"), std::string::npos) << world->quitError();
    EXPECT_EQ(journey().runsFinished(), 0);
}

}  // namespace
