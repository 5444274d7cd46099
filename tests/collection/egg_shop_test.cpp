/*
 * Drives the egg shop through a PetWorld: a purchase goes from BuyEggs through the balances in
 * GameData to PetShopControll, which hatches a pet, stores it and plays a timed scene. The tests
 * then read the balances, the key-value store, the log and the scene objects to see what happened.
 * Launches within one test share a save folder, so a second launch acts as a restart. Balances go
 * through the GameData instance, so they are set after a launch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "collection/buy_eggs.h"
#include "platform/device_clock.h"
#include "platform/skeleton.h"
#include "platform/sprite_renderer.h"
#include "support/pet_world.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::PetWorld;

namespace {

class EggShopTest : public testing::Test {
protected:
    // The clock override is global, so one left set would leak into the tests that run after this
    // one.
    void TearDown() override { setDeviceClockOverride(std::nullopt); }
    // The menu with a buy button of the given price, past the menu tutorial unless told.
    std::unique_ptr<PetWorld> launch(int32_t price = 640, int tutorialStage = 3, uint64_t seed = 1,
                                     const std::string& collection = "") {
        // The callback seeds keys into the store, so the tutorial stage and the collection text
        // are there for the game to load as if from an earlier session. An empty collection
        // argument leaves the key unset, which is not the same as storing an empty text.
        auto w = std::make_unique<PetWorld>(dir_.path(), seed, [&](KeyValueStore& s) {
            s.setInt(GameData::TUTORIAL, tutorialStage);
            if (!collection.empty()) s.setString(GameData::ADD_COLLECTION, collection);
        });
        buyer = &w->world.create("BuyEggs").addComponent<BuyEggs>();
        buyer->setPriceIndex(price);
        return w;
    }
    // Only subtraction is used, so the difference is taken away: going from 0 to 640 money calls
    // MinusMoney(-640), which adds 640. The result is the exact balance, whatever the launch began
    // with.
    static void setBalances(int32_t money, int32_t diamonds) {
        GameData::Instance->MinusMoney(GameData::Instance->GetMyMoney() - money);
        GameData::Instance->MinusDiamond(GameData::Instance->GetMyDiamond() - diamonds);
    }
    // Null until a launch, and then tied to the world of the latest one; do not use it after that
    // PetWorld is gone.
    BuyEggs* buyer = nullptr;
    testsupport::TempDir dir_{"skyguard-eggs"};
};

using BuyCall = void (*)(BuyEggs&);
using OpenCall = void (*)(PetShopControll&);

// One egg grade with its two ways in: buy goes through BuyEggs and its balance check, while open
// calls the shop directly. The amount is in diamonds or money according to the flag, and firstKind
// to lastKind includes both ends.
struct Grade {
    const char* name;
    BuyCall buy;
    OpenCall open;
    bool diamonds;
    int32_t amount;
    int32_t firstKind, lastKind;
};
// GoogleTest finds this by argument lookup and prints the grade's name in failure output instead
// of the raw bytes of the struct.
void PrintTo(const Grade& g, std::ostream* out) { *out << g.name; }

// The kind ranges follow on from each other without a gap or overlap, from 1 to 15, so a pet
// hatched from a neighbouring grade's range is caught. The lambdas capture nothing, which is what
// lets them convert to plain function pointers.
const Grade kGrades[] = {
    {"Common", [](BuyEggs& b) { b.BuyCommonEggs(); }, [](PetShopControll& s) { s.OpenCommonEggs(0); },
     false, 640, 1, 3},
    {"Bronze", [](BuyEggs& b) { b.BuyBronzeEggs(); }, [](PetShopControll& s) { s.OpenBronzeEggs(0); },
     false, 3200, 4, 6},
    {"Silver", [](BuyEggs& b) { b.BuySilverEggs(); }, [](PetShopControll& s) { s.OpenSilverEggs(0); },
     false, 16000, 7, 9},
    {"Golden", [](BuyEggs& b) { b.BuyGoldenEggs(); }, [](PetShopControll& s) { s.OpenGoldenEggs(0); },
     false, 32000, 10, 11},
    {"Platinum", [](BuyEggs& b) { b.BuyPlatinumEggs(); }, [](PetShopControll& s) { s.OpenPlatinumEggs(0); },
     true, 300, 12, 13},
    {"Diamond", [](BuyEggs& b) { b.BuyDiamondEggs(); }, [](PetShopControll& s) { s.OpenDiamondEggs(0); },
     true, 500, 14, 15},
};

// Both ends are included: range(4, 6) gives {4, 5, 6}.
std::set<int32_t> range(int32_t first, int32_t last) {
    std::set<int32_t> out;
    for (int32_t k = first; k <= last; ++k) out.insert(k);
    return out;
}

}  // namespace

// --- buying ---------------------------------------------------------------------------------

class GradeTest : public EggShopTest, public testing::WithParamInterface<Grade> {};

class GradeBalanceTest : public EggShopTest, public testing::WithParamInterface<std::tuple<Grade, bool>> {};

// Runs twelve cases, six grades each with enough and with one too few. For the common egg, 640
// money buys and leaves 0, while 639 is refused and stays 639.
TEST_P(GradeBalanceTest, ExactlyTheAmountBuysAndOneLessIsRefused) {
    const auto& [g, enough] = GetParam();
    auto w = launch(g.amount);
    const int32_t balance = enough ? g.amount : g.amount - 1;
    // The other currency is plentiful: only the grade's own one counts.
    setBalances(g.diamonds ? 1'000'000 : balance, g.diamonds ? balance : 1'000'000);
    g.buy(*buyer);

    const int32_t left = g.diamonds ? GameData::Instance->GetMyDiamond() : GameData::Instance->GetMyMoney();
    const int32_t other = g.diamonds ? GameData::Instance->GetMyMoney() : GameData::Instance->GetMyDiamond();
    EXPECT_EQ(other, 1'000'000);
    EXPECT_EQ(w->shown("WarningUI"), !enough);
    EXPECT_EQ(w->world.log().contains("NOT ENOUGH MONEY"), !enough);
    EXPECT_EQ(w->world.log().contains("OK! CAN BUY"), enough);
    if (enough) {
        EXPECT_EQ(left, 0);
        ASSERT_EQ(w->kinds().size(), 1u);
        EXPECT_TRUE(range(g.firstKind, g.lastKind).count(w->kinds()[0])) << w->kinds()[0];
        EXPECT_TRUE(w->shown("OpenEgg"));
        EXPECT_FALSE(w->shown("ShopPetLeft"));
        EXPECT_TRUE(w->shop->isPetBornActivateAnimation);
    } else {
        EXPECT_EQ(left, g.amount - 1);
        EXPECT_TRUE(w->kinds().empty());
        // A refusal must not write even an empty pet list or record, so the keys have to be absent
        // rather than blank.
        EXPECT_FALSE(w->store().hasKey(GameData::STORAGE_DATA));
        EXPECT_FALSE(w->store().hasKey(GameData::ADD_COLLECTION));
        EXPECT_FALSE(w->shown("OpenEgg"));
        EXPECT_TRUE(w->shown("ShopPetLeft"));
        EXPECT_FALSE(w->shop->isPetBornActivateAnimation);
    }
}

INSTANTIATE_TEST_SUITE_P(Eggs, GradeBalanceTest, testing::Combine(testing::ValuesIn(kGrades), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Grade, bool>>& info) {
                             // Parameter names may hold only letters, digits and underscores, and
                             // must be unique; joining the two parts gives names such as
                             // CommonEnough and DiamondOneShort.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Enough" : "OneShort");
                         });

// Only an edited save gets a collection to its last id, but there the egg must not be paid
// for a pet that cannot be stored.
TEST_P(GradeTest, AnEggIsNotSoldWhenTheCollectionCannotTakeItsPet) {
    const Grade& g = GetParam();
    auto w = std::make_unique<PetWorld>(dir_.path(), 1, [](KeyValueStore& s) {
        s.setInt(GameData::TUTORIAL, 3);
        // The count sits at the largest int32_t, so there is no next id to give a new pet.
        s.setString(GameData::STORAGE_DATA, R"({"listPets":[],"id_pet_left":-1,"id_pet_right":-1,"count":2147483647})");
    });
    buyer = &w->world.create("BuyEggs").addComponent<BuyEggs>();
    // Both balances exceed the dearest prices, 32000 money and 500 diamonds, so the refusal can
    // only come from the full collection.
    setBalances(50'000, 5'000);
    g.buy(*buyer);
    EXPECT_EQ(GameData::Instance->GetMyMoney(), 50'000);
    EXPECT_EQ(GameData::Instance->GetMyDiamond(), 5'000);
    EXPECT_TRUE(w->kinds().empty());
    EXPECT_TRUE(w->shown("WarningUI"));
    EXPECT_TRUE(w->world.log().contains("NEST FULL! The collection cannot take another pet."));
    EXPECT_FALSE(w->shown("OpenEgg"));
    EXPECT_FALSE(w->shop->isPetBornActivateAnimation);
}

TEST_P(GradeTest, TakesTheGradesAmountWhateverThePriceSays) {
    const Grade& g = GetParam();
    // The button is given a price of 1, yet the purchase still takes the grade's own amount: the
    // golden egg leaves 50000 - 32000 = 18000.
    auto w = launch(1);
    setBalances(g.diamonds ? 0 : 50'000, g.diamonds ? 5'000 : 0);
    g.buy(*buyer);
    EXPECT_EQ(g.diamonds ? GameData::Instance->GetMyDiamond() : GameData::Instance->GetMyMoney(),
              (g.diamonds ? 5'000 : 50'000) - g.amount);
}

TEST_P(GradeTest, HatchesEveryKindOfItsRangeAndNoOther) {
    const Grade& g = GetParam();
    // The fixed seed makes the draws repeatable, so a kind missing after 200 openings is a real
    // change and not bad luck.
    auto w = launch(640, 3, 20260307);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        // Opening directly skips the payment but still stores a pet each time, hence the 200 kinds
        // checked at the end.
        g.open(*w->shop);
        seen.insert(w->shop->hatchedKind());
    }
    EXPECT_EQ(seen, range(g.firstKind, g.lastKind));
    EXPECT_EQ(w->kinds().size(), 200u);
}

INSTANTIATE_TEST_SUITE_P(Eggs, GradeTest, testing::ValuesIn(kGrades),
                         [](const testing::TestParamInfo<Grade>& info) { return std::string(info.param.name); });

TEST_F(EggShopTest, ThePlatinumEggWantsDiamondsNotMoney) {
    auto w = launch(300);
    // One diamond short of the 300 needed, with money in plenty: the money must neither stand in
    // for diamonds nor be touched.
    setBalances(1'000'000, 299);
    buyer->BuyPlatinumEggs();
    EXPECT_TRUE(w->shown("WarningUI"));
    EXPECT_EQ(GameData::Instance->GetMyMoney(), 1'000'000);
    EXPECT_EQ(GameData::Instance->GetMyDiamond(), 299);
    EXPECT_TRUE(w->kinds().empty());
}

TEST_F(EggShopTest, TheRandomEggYieldsOneToSixNeverSeven) {
    auto w = launch(640, 3, 99);
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) {
        w->shop->OpenRandomEggs(0);
        seen.insert(w->shop->hatchedKind());
    }
    // Comparing whole sets checks both directions: 7 must never appear, and each kind from 1 to 6
    // must appear at least once.
    EXPECT_EQ(seen, range(1, 6));
}

TEST_F(EggShopTest, UntilTheMenuTutorialIsDoneEveryCommonEggHatchesKindOne) {
    for (int stage : {0, 1, 2}) {
        auto w = launch(640, stage, 5);
        for (int i = 0; i < 60; ++i) w->shop->OpenCommonEggs(0);
        const std::vector<int32_t> kinds = w->kinds();
        // Only the set of kinds is compared, so pets carried over from an earlier stage's launch
        // in the same folder would not upset the check.
        EXPECT_EQ(std::set<int32_t>(kinds.begin(), kinds.end()), std::set<int32_t>{1}) << stage;
    }
}

TEST_F(EggShopTest, TheTutorialsCommonEggMovesTheStageOnOnlyFromStageOne) {
    for (int stage : {0, 1, 2, 3}) {
        auto w = launch(640, stage);
        setBalances(640, 0);
        buyer->BuyCommonEggs();
        // Stage 1 becomes 2; stages 0, 2 and 3 stay as they were, so buying again later cannot
        // send the tutorial back or skip a step.
        EXPECT_EQ(GameData::Instance->GetTutorial(), stage == 1 ? 2 : stage);
        EXPECT_EQ(w->world.log().contains("Tutorial stage 2"), stage == 1);
    }
    // A bronze egg never moves it.
    auto w = launch(3200, 1);
    setBalances(3200, 0);
    buyer->BuyBronzeEggs();
    EXPECT_EQ(GameData::Instance->GetTutorial(), 1);
}

// --- one purchase, one commit -------------------------------------------------------------

TEST_F(EggShopTest, ThePriceAndThePetLandInOneCommitAndSurviveQuittingMidScene) {
    auto w = launch(640, 0);  // the first egg of a fresh install: kind 1
    setBalances(1000, 0);
    // Lets the launch and balance writes reach the file first. Otherwise they would be counted
    // with the purchase, and the disk would not yet hold the 1000 read below.
    w->frames(1);
    const uint64_t commits = w->store().transactionsCommitted();

    buyer->BuyCommonEggs();
    {
        // What a crash before the frame ends would leave on disk: neither.
        KeyValueStore disk;
        // A second store opened on the same path reads what the file holds, not the pending values
        // in the running game's memory.
        ASSERT_TRUE(disk.open(w->store().path()));
        EXPECT_EQ(disk.getInt(GameData::MY_MONEY), 1000);
        EXPECT_FALSE(disk.hasKey(GameData::STORAGE_DATA));
    }
    w->frames(1);
    // Exactly one more commit: with two, a crash between them could keep the price and lose the
    // pet, or the reverse.
    EXPECT_EQ(w->store().transactionsCommitted(), commits + 1);
    ASSERT_TRUE(w->shown("OpenEgg"));  // the hatching scene is still playing
    // Quitting now: the file already has both.
    KeyValueStore disk;
    ASSERT_TRUE(disk.open(w->store().path()));
    // 1000 - 640 = 360.
    EXPECT_EQ(disk.getInt(GameData::MY_MONEY), 360);
    EXPECT_EQ(disk.getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    EXPECT_EQ(disk.getString(GameData::ADD_COLLECTION), R"({"listPetsCollections":[1]})");
}

// --- the hatching scene -------------------------------------------------------------------

TEST_F(EggShopTest, TheLeaveButtonComesAfterThreeSecondsAndFadesInOverOne) {
    auto w = launch();
    setBalances(640, 0);
    buyer->BuyCommonEggs();
    GameObject& exit = *w->shop->btnExitOpenEggs;

    // The steps bracket the three-second mark: 2.95 is just before it and 3.05 just after. The
    // fade then stands near half at 3.55 and is complete by 4.15.
    w->seconds(2.95f);
    EXPECT_FALSE(exit.activeSelf());
    EXPECT_TRUE(w->shop->isPetBornActivateAnimation);
    w->seconds(0.1f);
    EXPECT_TRUE(exit.activeSelf());
    EXPECT_FALSE(w->shop->isPetBornActivateAnimation);
    EXPECT_LT(w->exitButtonAlpha(), 0.15f);
    w->seconds(0.5f);
    EXPECT_NEAR(w->exitButtonAlpha(), 0.5f, 0.1f);
    w->seconds(0.6f);
    EXPECT_FLOAT_EQ(w->exitButtonAlpha(), 1.0f);

    w->shop->ExitOpenEggs();
    w->frames(2);
    EXPECT_FALSE(exit.activeSelf());
    EXPECT_FLOAT_EQ(w->exitButtonAlpha(), 0.0f);  // the next opening fades in from transparent
    EXPECT_FALSE(w->shown("OpenEgg"));
    EXPECT_FALSE(w->shown("Shop"));
    EXPECT_TRUE(w->shown("ShopPetLeft"));
}

TEST_F(EggShopTest, LeavingWhileTheButtonFadesInStillLeavesItTransparent) {
    auto w = launch();
    w->shop->OpenSilverEggs(0);
    // Half a second into the fade, so the button is partly visible when the scene is left.
    w->seconds(3.5f);
    ASSERT_GT(w->exitButtonAlpha(), 0.2f);
    w->shop->ExitOpenEggs();
    // Long enough for a fade still running to reach full alpha; the button staying at 0 shows that
    // leaving stopped it.
    w->seconds(1.0f);
    EXPECT_FLOAT_EQ(w->exitButtonAlpha(), 0.0f);
}

TEST_F(EggShopTest, TheEffectsShowAtOnceTheExplosionAfterPointEightSecondsAndLeavingHidesThemAll) {
    auto w = launch();
    w->shop->OpenGoldenEggs(0);
    EXPECT_TRUE(w->shop->openGoldenEggsEffect1->activeSelf());
    EXPECT_TRUE(w->shop->openGoldenEggsEffect2->activeSelf());
    EXPECT_FALSE(w->shop->openCommonEggsEffect1->activeSelf());
    // 0.75 and then 0.85 seconds lie on either side of the 0.8 at which the explosion appears.
    w->seconds(0.75f);
    EXPECT_FALSE(w->shop->explodeParticle->activeSelf());
    w->seconds(0.1f);
    EXPECT_TRUE(w->shop->explodeParticle->activeSelf());

    // The diamond egg is opened on top of the golden one without leaving in between, so the exit
    // has to hide the effects of both grades and not just the latest.
    w->shop->OpenDiamondEggs(0);
    w->shop->ExitOpenEggs();
    for (ObjectRef* effect : w->effects()) EXPECT_FALSE((*effect)->activeSelf());
    EXPECT_FALSE(w->shop->explodeParticle->activeSelf());
}

TEST_F(EggShopTest, TheNewPetsPictureStandsAloneUnderItsAnchorAndIgnoresTouches) {
    auto w = launch();
    w->shop->OpenBronzeEggs(0);
    // Without the clearing, the anchor would hold two pictures and the child count below would be
    // 2.
    w->shop->OpenBronzeEggs(0);  // the second opening of a kind clears the first picture
    GameObject& anchor = *w->shop->PetBornPosBronze;
    ASSERT_EQ(anchor.childCount(), 1u);
    GameObject* picture = w->shop->hatchedPicture();
    ASSERT_EQ(anchor.child(0), picture);
    EXPECT_EQ(picture->name, "Pet picture " + std::to_string(w->shop->hatchedKind()));
    EXPECT_EQ(picture->localScale, (Vec3{4, 4, 4}));
    EXPECT_EQ(picture->localPosition, (Vec3{4, 100, 4}));
    EXPECT_FALSE(picture->getComponent<UiButton>()->enabled);
    // petStorage is indexed by kind. Its own button must stay enabled: switching off touches on
    // the picture must not reach the nest entry it shows.
    EXPECT_TRUE(w->shop->petStorage[static_cast<size_t>(w->shop->hatchedKind())]->getComponent<UiButton>()->enabled);
    // Other anchors keep theirs.
    w->shop->OpenSilverEggs(0);
    EXPECT_EQ(anchor.childCount(), 1u);
}

// --- the collection record ----------------------------------------------------------------

TEST_F(EggShopTest, TheCollectionRecordAppendsEveryOwnedKindAfterEachHatchingAndSurvivesARestart) {
    {
        // Each call appends all kinds owned at that moment, without removing repeats: first 2,
        // then 2 5, then 2 5 8. The inner block ends this launch before the next one opens the
        // same save.
        auto w = launch();
        for (int kind : {2, 5, 8}) {
            w->storage->addNewPet(kind);
            w->shop->AddPetCollectionsList();
        }
        EXPECT_EQ(w->store().getString(GameData::ADD_COLLECTION), R"({"listPetsCollections":[2,2,5,2,5,8]})");
        w->shop->ShowPetCollectionsList();
        EXPECT_EQ(w->shop->kindsEverOwned, (std::set<int32_t>{2, 5, 8}));
        w->storage->removePet(w->pet(0));  // a sold pet stays in the record
    }
    auto w = launch();
    w->storage->addNewPet(9);
    w->shop->AddPetCollectionsList();
    // The old record comes first, then the pets owned now, 5, 8 and 9. Kind 2 was sold, so it is
    // not appended again but stays through its earlier entries.
    EXPECT_EQ(w->shop->listPetCollect.listPetsCollections, (std::vector<int32_t>{2, 2, 5, 2, 5, 8, 5, 8, 9}));
    w->shop->ShowPetCollectionsList();
    EXPECT_EQ(w->shop->kindsEverOwned, (std::set<int32_t>{2, 5, 8, 9}));
}

TEST_F(EggShopTest, AnEmptyCollectionRecordLightsNothing) {
    auto w = launch();
    w->shop->ShowPetCollectionsList();
    EXPECT_TRUE(w->shop->kindsEverOwned.empty());
    // Showing the record only reads it; looking at an empty one must not create the key.
    EXPECT_FALSE(w->store().hasKey(GameData::ADD_COLLECTION));
}

namespace {
// A damaged record: text is what the store holds at launch, kept lists the kinds that must be
// recovered in their order, and found is a fragment the log line must contain.
struct CollectionDamage {
    const char* name;
    std::string text;
    std::vector<int32_t> kept;
    const char* found;
};
void PrintTo(const CollectionDamage& c, std::ostream* out) { *out << c.name; }
}  // namespace

class DamagedCollectionTest : public EggShopTest, public testing::WithParamInterface<CollectionDamage> {};

TEST_P(DamagedCollectionTest, IsKeptAsideReportedOnceAndSalvaged) {
    const CollectionDamage& c = GetParam();
    // The name of the backup key ends in the device time, so the clock is fixed to make that name
    // predictable.
    setDeviceClockOverride(*ticksFromCivil(2026, 11, 2, 18, 0, 9));
    auto w = launch(640, 3, 1, c.text);
    w->shop->ShowPetCollectionsList();
    EXPECT_EQ(w->shop->listPetCollect.listPetsCollections, c.kept);
    const char* keptAs = "ADD_COLLECTION.broken-20261102-180009";
    // The damaged text is kept unchanged under the backup key, so nothing is lost even where the
    // salvage recovers no kinds.
    EXPECT_EQ(w->store().getString(keptAs), c.text);
    ASSERT_EQ(w->world.log().lines().size(), 1u);
    EXPECT_NE(w->world.log().lines()[0].find(keptAs), std::string::npos) << w->world.log().lines()[0];
    EXPECT_NE(w->world.log().lines()[0].find(c.found), std::string::npos) << w->world.log().lines()[0];
    // Play goes on: the next hatching appends after what was recovered.
    w->storage->addNewPet(4);
    w->shop->AddPetCollectionsList();
    std::vector<int32_t> expected = c.kept;
    // The new kind goes at the end even when it is there already: the truncated case gives {3, 4}
    // and then {3, 4, 4}.
    expected.push_back(4);
    EXPECT_EQ(w->shop->listPetCollect.listPetsCollections, expected);
    // Still a single line, so the append did not report the same damage again.
    EXPECT_EQ(w->world.log().lines().size(), 1u);
}

// In the truncated case the final 1 is dropped, since the text stops right after it and more
// digits might have followed. In UnknownKinds the entries 0, 46, -2, "7" and 1.5 go, which makes
// the five reported, while 45 stays as a valid kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCollectionTest,
    testing::Values(CollectionDamage{"NotJson", "{listPetsCollections:[1]}", {}, "not valid JSON"},
                    CollectionDamage{"NotAnObject", "[1,2]", {}, "not a JSON object"},
                    CollectionDamage{"Truncated", R"({"listPetsCollections":[3,4,1)", {3, 4}, "ends early"},
                    CollectionDamage{"ListIsNotAList", R"({"listPetsCollections":"3,4"})", {}, "is not a list"},
                    CollectionDamage{"UnknownKinds", R"({"listPetsCollections":[3,0,46,-2,45,"7",1.5,7]})",
                                     {3, 45, 7}, "5 entries that are not pet kinds were dropped"}),
    [](const testing::TestParamInfo<CollectionDamage>& info) { return std::string(info.param.name); });

// --- the menu pets ------------------------------------------------------------------------

TEST_F(EggShopTest, AMenuPetIsRemovedOnlyWhenItsSidesKindKeyReadsZero) {
    auto w = launch();
    w->world.create("Left pet", w->shop->leftPetAnmPos.get());
    w->world.create("Right pet", w->shop->rightPetAnmPos.get());
    // Both sides have a menu pet, but only the left key is 0. Removal goes by the key, so
    // equipping code must clear it before asking for the pet to be taken away.
    GameData::Instance->SelectPetLeft(0);
    GameData::Instance->SelectPetRight(12);
    w->shop->RemovePetLeftAnm();
    w->shop->RemovePetRighttAnm();
    EXPECT_EQ(w->shop->leftPetAnmPos->childCount(), 0u);
    EXPECT_EQ(w->shop->rightPetAnmPos->childCount(), 1u);
}

TEST_F(EggShopTest, FadingTheMenuPetsChangesOnlyTheirAlpha) {
    auto w = launch();
    GameObject& left = w->world.create("Left pet", w->shop->leftPetAnmPos.get());
    left.addComponent<SkeletonAnimation>();
    GameObject& right = w->world.create("Right pet", w->shop->rightPetAnmPos.get());
    // Red and green get unusual values so that a fade resetting the colour to white would show.
    // One pet is a skeleton and the other a sprite, which covers both ways of setting alpha.
    right.addComponent<SpriteRenderer>().color = {0.5f, 0.25f, 1, 1};
    w->shop->clonePetLeftAnm = &left;
    w->shop->clonePetRightAnm = &right;

    w->shop->FadeOutPetAnm();
    EXPECT_FLOAT_EQ(left.getComponent<SkeletonAnimation>()->tint.a, 0);
    EXPECT_EQ(right.getComponent<SpriteRenderer>()->color, (Color{0.5f, 0.25f, 1, 0}));
    w->shop->FadeInPetAnm();
    EXPECT_FLOAT_EQ(left.getComponent<SkeletonAnimation>()->tint.a, 1);
    EXPECT_EQ(right.getComponent<SpriteRenderer>()->color, (Color{0.5f, 0.25f, 1, 1}));

    // clonePetRightAnm still refers to the destroyed pet, so the fade must notice that it is gone
    // and carry on with the left side.
    w->world.destroyImmediate(&right);  // a side without its pet is skipped
    w->shop->FadeOutPetAnm();
    EXPECT_FLOAT_EQ(left.getComponent<SkeletonAnimation>()->tint.a, 0);
}
