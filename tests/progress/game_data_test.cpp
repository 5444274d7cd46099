/*
 * Checks the saved progress through GameData, backed by a real store in a temporary folder. A
 * Launch stands for one run of the game: it builds a world, adds the store system and loads a Menu
 * scene that creates GameData. Several launches over the same folder, one after another, show what
 * survives a restart. GameData is reached through a static Instance, which has to be cleared
 * between launches and tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

class GameDataTest : public testing::Test {
protected:
    void SetUp() override {
        temp_ = std::make_unique<testsupport::TempDir>("skyguard-gamedata");
        dir_ = temp_->path();
        GameData::Instance = nullptr;
    }
    void TearDown() override {
        GameData::Instance = nullptr;
        // The launches are locals of the test body and are gone by now, so no world still uses the
        // store when the folder is given up.
        temp_.reset();
    }
    // One launch of the game: a world with the store and the persistent GameData object.
    struct Launch {
        World world;
        StoreSystem* storeSystem;
        explicit Launch(const std::filesystem::path& dir) {
            world.log().setEcho(false);
            // The store system is added before the scene is loaded, so it is in place when
            // GameData is created.
            storeSystem = &world.addSystem<StoreSystem>(progressStorePath(dir), &world.log());
            world.registerScene("Menu", [](World& w) { w.create("GameData").addComponent<GameData>(); });
            world.loadSceneNow("Menu");
        }
        // The body runs before the world member is destroyed, so Instance is cleared while its
        // object still exists and never dangles into the next launch.
        ~Launch() { GameData::Instance = nullptr; }
        KeyValueStore& store() { return storeSystem->store(); }
    };
    std::unique_ptr<testsupport::TempDir> temp_;
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(GameDataTest, FreshInstallReadsTheFirstLaunchValues) {
    Launch launch(dir_);
    GameData& d = *GameData::Instance;
    EXPECT_EQ(d.GetMyMoney(), 700);
    EXPECT_EQ(d.GetMyFood(), 0);
    EXPECT_EQ(d.GetMyDiamond(), 0);
    EXPECT_EQ(d.GetScore(), 0);
    EXPECT_FALSE(launch.store().hasKey("MyScore"));  // the best score is never pre-written
    EXPECT_EQ(d.GetTutorial(), 0);
    EXPECT_EQ(d.GetIndexCharacterChoose(), 0);
    EXPECT_EQ(d.GetPetIndexLeft(), 0);
    EXPECT_EQ(d.GetPetIndexRight(), 0);
    EXPECT_EQ(d.GetValueMUSICBG(), 10);
    EXPECT_EQ(d.GetValueSOUNDEF(), 10);
    EXPECT_EQ(d.GetValueSENSITY(), 3);
    EXPECT_EQ(d.GetValueHYPERPOS(), 0);
    EXPECT_EQ(d.GetBGMusic(), 0);
    EXPECT_EQ(d.GetAmountEnemy(), 1000);
    EXPECT_EQ(d.GetCountEnemy(), 1000);
    // Only the first five slots have values of their own; slots 6 to 10 all start at 50.
    const int damage[10] = {50, 100, 300, 800, 1000, 50, 50, 50, 50, 50};
    const int got[10] = {d.GetDamageCharacter1(), d.GetDamageCharacter2(), d.GetDamageCharacter3(),
                         d.GetDamageCharacter4(), d.GetDamageCharacter5(), d.GetDamageCharacter6(),
                         d.GetDamageCharacter7(), d.GetDamageCharacter8(), d.GetDamageCharacter9(),
                         d.GetDamageCharacter10()};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], damage[i]) << "DamageValue" << i + 1;
    EXPECT_EQ(d.GetDamageMoneyC10(), 300);
    EXPECT_EQ(d.GetDamageLevel5(), 1);
    EXPECT_EQ(d.GetDamageClick3(), 0);
    EXPECT_EQ(d.GetEnoughMoney4(), 300);
    EXPECT_FALSE(launch.store().hasKey("LevelDamage6"));  // slots 6 to 10 have only value and price
    EXPECT_EQ(d.GetUnlockCharacater9(), 0);
}

TEST_F(GameDataTest, SecondStartKeepsEveryValueAndNeverRewritesFirstLaunchOnes) {
    {
        Launch first(dir_);
        GameData& d = *GameData::Instance;
        d.PlusMoney(55);
        d.SaveTutorial();
        d.SetValueSENSITY(5);
        // The frame has the store commit the changes, so the next launch can read them from the
        // folder.
        first.world.frame(1.0f / 60);  // one committed frame
    }
    {
        Launch second(dir_);
        // Written straight to the store, past GameData's own accessors.
        second.store().setInt("MyFood", 12);
        second.store().setString("some other key", "x");
        second.world.frame(1.0f / 60);
    }
    {
        // A lost key stays lost: the marker says the first-launch values were written once.
        KeyValueStore raw;
        // Opened only after the second launch has closed, and in a scope of its own so that it is
        // closed again before the third.
        ASSERT_TRUE(raw.open(progressStorePath(dir_)));
        EXPECT_TRUE(raw.hasKey("IsGameStartedFirstTime"));
    }
    Launch third(dir_);
    GameData& d = *GameData::Instance;
    // 700 from the first launch plus 55. Had the starting values been written again, this would
    // read 700 and the food below 0 instead of 12.
    EXPECT_EQ(d.GetMyMoney(), 755);
    EXPECT_EQ(d.GetTutorial(), 1);
    EXPECT_EQ(d.GetValueSENSITY(), 5);
    EXPECT_EQ(d.GetMyFood(), 12);
}

TEST_F(GameDataTest, AccessorsShareKeysAndSumsStayInRange) {
    Launch launch(dir_);
    GameData& d = *GameData::Instance;
    // The image and the chosen index share one stored key, so a write through either accessor
    // shows in the other; both directions are tried.
    d.SetIndexCharacterImage(4);
    EXPECT_EQ(d.GetIndexCharacterChoose(), 4);
    d.SetIndexCharacterChoose(6);
    EXPECT_EQ(d.GetIndexCharacterImage(), 6);
    d.PlusDiamond(3);
    // 3 - 5 would be -2, and the balance stops at 0.
    d.MinusDiamond(5);
    EXPECT_EQ(d.GetMyDiamond(), 0) << "a balance does not go below 0";
    EXPECT_EQ(launch.store().getInt("PlayerFiveSkill"), 0);  // absent until written
    d.SaveTutorialBuyEggs();
    EXPECT_EQ(d.GetTutorial(), 2);
    d.SaveTutorialSetPet();
    EXPECT_EQ(d.GetTutorial(), 3);
    d.StopBGMusic();
    EXPECT_EQ(d.GetBGMusic(), 1);
    // Takes no argument: the amount goes from its starting 1000 to 1500.
    d.SetAmountEnemy();
    EXPECT_EQ(d.GetAmountEnemy(), 1500);
    // The balance is already 700, so a plain 32-bit sum would overflow.
    d.PlusMoney(INT32_MAX);  // stops at the top instead of wrapping
    EXPECT_EQ(d.GetMyMoney(), INT32_MAX);
}

TEST_F(GameDataTest, ReloadedSceneCopyDestroysItselfAndTheFirstSurvives) {
    Launch launch(dir_);
    GameData* first = GameData::Instance;
    // The load waits for the next frame; the copy it creates then finds the first GameData in
    // place and must remove itself.
    launch.world.loadScene("Menu");
    launch.world.frame(1.0f / 60);
    launch.world.frame(1.0f / 60);
    EXPECT_EQ(GameData::Instance, first);
    int copies = 0;
    // Adds 1 for each object that carries the component, whatever its name.
    launch.world.forEachObject([&](GameObject& o) { copies += o.getComponent<GameData>() != nullptr; });
    EXPECT_EQ(copies, 1);
}
