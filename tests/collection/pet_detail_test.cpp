/*
 * Tests the pet detail panel from opening a pet through feeding it to merging two pets into the
 * next form. Control runs along a fixed chain: a ButtonShop click sets current_pet_choose and
 * fills the panel, ButtonShowPanelEvolvePet lists the possible partners, a ButtonShopEvolve click
 * sets currentChooseEvolve, and ButtonEvolve merges the two. Both choices are static pointers to
 * pets in the storage, so several tests remove a pet halfway and check that the next step does
 * nothing. Others follow the panels and the evolution scene along their timeline, or compare the
 * file on disk before and after a frame to show that related changes are committed together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "collection/grade_colour.h"
#include "platform/animator.h"
#include "support/pet_detail_world.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::PetDetailWorld;

namespace {

// Tests keep references from addPet while they add more pets, so the storage has to leave each
// PetData at its address.
class PetDetailTest : public testing::Test {
protected:
    std::unique_ptr<PetDetailWorld> launch(int tutorialStage = 3) {
        return std::make_unique<PetDetailWorld>(dir_.path(), tutorialStage);
    }
    // Worlds launched one after another in a test share this directory.
    testsupport::TempDir dir_{"skyguard-petdetail"};
};

// Returns the pets behind the partner buttons in the order they are listed. The pointers are the
// storage's own pets, so callers can compare them by address. Each child must carry a
// ButtonShopEvolve, as it is read without a check.
std::vector<PetData*> partnersShown(PetDetailWorld& w) {
    std::vector<PetData*> out;
    for (GameObject* b : w.detail->listPetChooseEvolvePos->children())
        out.push_back(b->getComponent<ButtonShopEvolve>()->petData);
    return out;
}

}  // namespace

// --- opening the panel ----------------------------------------------------------------------

TEST_F(PetDetailTest, APetButtonFillsThePanelWithThePetAndItsKind) {
    auto w = launch();
    // A pet added earlier, so a panel that simply showed the first one owned would fail.
    w->addPet(3);
    PetData& p = w->addPet(8, 4);
    // Damage and food price are set by hand, so the texts can only be right if the panel reads
    // this very pet.
    p.damage = 333;
    p.foodLevel = 250;
    w->open(p);

    EXPECT_TRUE(w->shown("PetDetail"));
    EXPECT_TRUE(w->active(w->shop->foodBarInPetDetail));
    EXPECT_EQ(ButtonShop::current_pet_choose, &p);
    EXPECT_EQ(w->text(w->detail->petName), "Pet 8");
    EXPECT_EQ(w->picture(w->detail->petImage), "pet_8");
    EXPECT_EQ(w->picture(w->detail->skill), "skill_8");
    EXPECT_EQ(w->text(w->detail->damage), "333");
    EXPECT_EQ(w->text(w->detail->level), "4");
    EXPECT_EQ(w->text(w->detail->foodLevel), "250");
    EXPECT_EQ(w->text(w->detail->rare), "SILVER");
    EXPECT_EQ(w->textColour(w->detail->rare), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(w->textColour(w->detail->petEvolveRare), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The chosen kind is kept in three places, in GameData and in two fields of the shop, and they
    // have to agree.
    EXPECT_EQ(GameData::Instance->GetPetImage(), 8);
    EXPECT_EQ(w->shop->select, 8);
    EXPECT_EQ(w->shop->select2, 8);
    // Level 4 is below ten, so the panel offers feeding and not evolving.
    EXPECT_TRUE(w->active(w->detail->btnUpgrade));
    EXPECT_FALSE(w->active(w->detail->btnEvolve));
}

namespace {
// A pet to open and which of the feed button, the evolve button and the diamond effects should be
// showing.
struct OpenCase {
    const char* name;
    int32_t kind, level;
    bool feed, evolve, diamonds;
};
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }
}  // namespace

class PetDetailOpenTest : public PetDetailTest, public testing::WithParamInterface<OpenCase> {};

// Evolving adds 15 to the kind and the kinds end at 45, so 30 still has a next form while 31 and
// above are final. A final form below level ten can still be fed.
TEST_P(PetDetailOpenTest, ShowsFeedBelowLevelTenEvolveFromTenAndNeitherForAFinalForm) {
    const OpenCase& c = GetParam();
    auto w = launch();
    w->open(w->addPet(c.kind, c.level));
    EXPECT_EQ(w->active(w->detail->btnUpgrade), c.feed);
    EXPECT_EQ(w->active(w->detail->btnEvolve), c.evolve);
    EXPECT_EQ(w->active(w->shop->DiamondsPetEffects), c.diamonds);
}

// The diamond effects follow the grade across forms: kind 14 has them, and so do 30, 44 and 45,
// while the neighbours 13 and 31 do not.
INSTANTIATE_TEST_SUITE_P(Pets, PetDetailOpenTest,
                         testing::Values(OpenCase{"FirstFormLevel1", 1, 1, true, false, false},
                                         OpenCase{"FirstFormLevel9", 7, 9, true, false, false},
                                         OpenCase{"FirstFormLevel10", 7, 10, false, true, false},
                                         OpenCase{"SecondFormLevel12", 30, 12, false, true, true},
                                         OpenCase{"FinalFormLevel10", 31, 10, false, false, false},
                                         OpenCase{"FinalDiamondLevel10", 45, 10, false, false, true},
                                         OpenCase{"FinalFormLevel3", 44, 3, true, false, true},
                                         OpenCase{"DiamondFirstForm", 14, 1, true, false, true},
                                         OpenCase{"NextToDiamond", 13, 1, true, false, false}),
                         [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// One side is enough to switch off both buttons.
TEST_F(PetDetailTest, EquipButtonsAreDisabledWhileThePanelShowsAnEquippedPet) {
    struct Case {
        bool left, right, enabled;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}, Case{true, true, false}}) {
        auto w = launch();
        PetData& p = w->addPet(2);
        // The other pet has the same kind, so the check has to tell the pets apart and cannot go
        // by kind.
        PetData& other = w->addPet(2);
        // The side not taken by the tested pet holds the other one, so no slot is ever empty here.
        w->storage->SetPetLeft(c.left ? p : other);
        w->storage->SetPetRight(c.right ? p : other);
        w->open(p);
        EXPECT_EQ(w->interactable(w->shop->btnEquipLeft), c.enabled) << c.left << c.right;
        EXPECT_EQ(w->interactable(w->shop->btnEquipRight), c.enabled) << c.left << c.right;
    }
}

TEST_F(PetDetailTest, AButtonWhosePetIsGoneOpensNothing) {
    auto w = launch();
    PetData& kept = w->addPet(5);
    w->open(kept);
    // This pet exists only to be removed, while the one opened before it must stay the chosen pet.
    PetData& sold = w->addPet(6);
    GameObject& o = w->world.create("Stale button");
    ButtonShop& b = o.addComponent<ButtonShop>();
    b.petData = &sold;
    b.indexChoose = 6;
    // The button keeps the address of a pet that the storage no longer has, so the click has to
    // look for it among the owned pets before using it.
    w->storage->removePet(sold);
    // The panel is still open from the first pet. Hidden now, it could only be shown again by the
    // stale click.
    UiElements::hide(w->world, "PetDetail");

    b.Click();
    EXPECT_FALSE(w->shown("PetDetail"));
    EXPECT_EQ(ButtonShop::current_pet_choose, &kept);
    EXPECT_EQ(GameData::Instance->GetPetImage(), 5);

    b.petData = nullptr;
    b.Click();
    EXPECT_FALSE(w->shown("PetDetail"));
}

// --- feeding --------------------------------------------------------------------------------

TEST_F(PetDetailTest, FeedingAtExactlyThePriceLeavesNoFoodAndRaisesThePet) {
    auto w = launch();
    PetData& p = w->addPet(1);  // damage 40, level 1, price 100
    w->open(p);
    // Exactly the price: a comparison that asked for more than the price would refuse this
    // feeding.
    w->setFood(100);
    w->detail->UpgradePet();

    EXPECT_EQ(GameData::Instance->GetMyFood(), 0);
    // One feeding adds 20 damage, one level and 50 to the next price: 40, 1 and 100 become 60, 2
    // and 150.
    EXPECT_EQ(p, (PetData{1, 1, 60, 2, 150}));
    EXPECT_EQ(w->text(w->detail->damage), "60");
    EXPECT_EQ(w->text(w->detail->level), "2");
    EXPECT_EQ(w->text(w->detail->foodLevel), "150");
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    EXPECT_FALSE(w->shown("WarningUI"));
    EXPECT_TRUE(w->active(w->detail->btnUpgrade));
    EXPECT_FALSE(w->active(w->detail->btnEvolve));
}

TEST_F(PetDetailTest, FeedingNineTimesCostsTheRisingPricesAndEndsAtLevelTen) {
    auto w = launch();
    PetData& p = w->addPet(1);
    w->open(p);
    w->setFood(100000);
    int32_t spent = 0;
    // The prices run 100, 150 and so on up to 500, which makes 2,700 for nine feedings.
    for (int n = 1; n <= 9; ++n) spent += 100 + 50 * (n - 1);
    // Hiding the button is not enough, since the method is called directly here. It has to refuse
    // at level ten itself, or the three extra calls would cost food.
    for (int i = 0; i < 12; ++i) w->detail->UpgradePet();  // the last three press a hidden button

    EXPECT_EQ(p.level, 10);
    EXPECT_EQ(p.damage, 40 + 9 * 20);
    // The price goes up with the last feeding too, so it ends at 550 although that is never paid.
    EXPECT_EQ(p.foodLevel, 100 + 9 * 50);
    EXPECT_EQ(GameData::Instance->GetMyFood(), 100000 - spent);
    EXPECT_FALSE(w->active(w->detail->btnUpgrade));
    EXPECT_TRUE(w->active(w->detail->btnEvolve));
}

// Kinds 7, 22 and 30 have a next form and get the evolve button. For 31 and 45 both buttons are
// gone after the last feeding.
TEST_F(PetDetailTest, TheFeedingThatReachesLevelTenSwapsFeedForEvolveUnlessTheFormIsFinal) {
    struct Case {
        int32_t kind;
        bool evolve;
    };
    for (const Case c : {Case{7, true}, Case{22, true}, Case{30, true}, Case{31, false}, Case{45, false}}) {
        auto w = launch();
        PetData& p = w->addPet(c.kind, 9);
        w->open(p);
        ASSERT_TRUE(w->active(w->detail->btnUpgrade));
        // Food for exactly one feeding, at whatever price the catalogue sets for the kind.
        w->setFood(p.foodLevel);
        w->detail->UpgradePet();
        EXPECT_EQ(p.level, 10) << c.kind;
        EXPECT_FALSE(w->active(w->detail->btnUpgrade)) << c.kind;
        EXPECT_EQ(w->active(w->detail->btnEvolve), c.evolve) << c.kind;
    }
}

TEST_F(PetDetailTest, ShortOfFoodShowsTheWarningAndChangesNothing) {
    auto w = launch();
    PetData& p = w->addPet(4, 3);
    // Saves the pet first, so that the stored text compared at the end is a real one.
    w->storage->saveStorageDataUpgrade();
    // A copy, because p is a reference and would change along with the pet.
    const PetData before = p;
    const std::string stored = w->store().getString(GameData::STORAGE_DATA);
    w->open(p);
    // One unit short of the price.
    w->setFood(p.foodLevel - 1);
    w->detail->UpgradePet();

    EXPECT_TRUE(w->shown("WarningUI"));
    EXPECT_EQ(p, before);
    EXPECT_EQ(GameData::Instance->GetMyFood(), before.foodLevel - 1);
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), stored);
    EXPECT_EQ(w->text(w->detail->level), "3");
    EXPECT_TRUE(w->active(w->detail->btnUpgrade));
}

namespace {
// Which sides the fed pet is equipped on, whether there is food, and the exact log lines expected,
// left side first.
struct SideCase {
    const char* name;
    bool left, right;
    bool enoughFood;
    std::vector<std::string> log;
};
void PrintTo(const SideCase& c, std::ostream* out) { *out << c.name; }
}  // namespace

class PetDetailSidesTest : public PetDetailTest, public testing::WithParamInterface<SideCase> {};

TEST_P(PetDetailSidesTest, FeedingWritesTheLevelOfEachSideThePetIsEquippedOn) {
    const SideCase& c = GetParam();
    auto w = launch();
    PetData& p = w->addPet(6, 5);
    // Same kind but another level, so a side that took the level from the wrong pet would show it.
    PetData& other = w->addPet(6, 2);
    w->storage->SetPetLeft(c.left ? p : other);
    w->storage->SetPetRight(c.right ? p : other);
    KeyValueStore& s = w->store();
    // 77 is a level neither pet has. A side the pet is not on must still read 77 afterwards, which
    // shows it was not written. It is set after equipping, so it replaces whatever that may have
    // stored.
    s.setInt(GameData::PET_LEFT_LEVEL, 77);
    s.setInt(GameData::PET_RIGHT_LEVEL, 77);
    w->open(p);
    w->setFood(c.enoughFood ? 100000 : 0);
    // Drops the lines from equipping and opening, leaving only what the feeding logs.
    w->world.log().clear();
    w->detail->UpgradePet();

    // The pet goes from 5 to 6 when fed and stays at 5 without food.
    const int32_t level = c.enoughFood ? 6 : 5;
    EXPECT_EQ(s.getInt(GameData::PET_LEFT_LEVEL), c.left ? level : 77);
    EXPECT_EQ(s.getInt(GameData::PET_RIGHT_LEVEL), c.right ? level : 77);
    EXPECT_EQ(w->world.log().lines(), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PetDetailSidesTest,
    testing::Values(SideCase{"Unequipped", false, false, true, {"NO", "NO"}},
                    SideCase{"Left", true, false, true, {"YES, LEFT", "NO"}},
                    SideCase{"Right", false, true, true, {"NO", "YES, RIGHT"}},
                    SideCase{"Both", true, true, true, {"YES, LEFT", "YES, RIGHT"}},
                    // Short of food the unchanged level is still written.
                    SideCase{"LeftShortOfFood", true, false, false, {"YES, LEFT", "NO"}}),
    [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(PetDetailTest, TheFoodAndTheNewLevelLandInOneCommit) {
    auto w = launch();
    PetData& p = w->addPet(1);
    w->storage->SetPetLeft(p);
    w->open(p);
    w->setFood(500);
    // Commits the setup, so the next count and the file on disk both start from 500 food and an
    // unfed pet.
    w->frames(1);
    const uint64_t commits = w->store().transactionsCommitted();

    w->detail->UpgradePet();
    {
        // A crash before the frame ends leaves neither on disk.
        KeyValueStore disk;
        ASSERT_TRUE(disk.open(w->store().path()));
        EXPECT_EQ(disk.getInt(GameData::MY_FOOD), 500);
        // In memory the pet is already at level 2, so the old text on disk must differ from it.
        EXPECT_NE(disk.getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    }
    w->frames(1);
    // Food, pet and side level share one commit, so no crash can keep the payment and lose the
    // level.
    EXPECT_EQ(w->store().transactionsCommitted(), commits + 1);
    KeyValueStore disk;
    ASSERT_TRUE(disk.open(w->store().path()));
    // 500 less the first price of 100.
    EXPECT_EQ(disk.getInt(GameData::MY_FOOD), 400);
    EXPECT_EQ(disk.getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    EXPECT_EQ(disk.getInt(GameData::PET_LEFT_LEVEL), 2);
}

TEST_F(PetDetailTest, FeedingWithNoPetOrAPetSoldMeanwhileTouchesNothing) {
    auto w = launch();
    w->setFood(1000);
    // current_pet_choose is static, so nothing chosen in an earlier test may pass for a live pet
    // in this world.
    w->detail->UpgradePet();  // nothing opened yet
    EXPECT_EQ(GameData::Instance->GetMyFood(), 1000);

    PetData& p = w->addPet(2);
    w->open(p);
    // The panel stays open on a pet that is gone. Feeding must notice this before it takes any
    // food.
    w->storage->removePet(p);
    w->detail->UpgradePet();
    EXPECT_EQ(GameData::Instance->GetMyFood(), 1000);
    EXPECT_TRUE(w->storage->storageData.listPets.empty());
}

// --- the partner panel ----------------------------------------------------------------------

TEST_F(PetDetailTest, ThePartnerListHoldsOnlyOtherPetsOfTheKindAtLevelTenOrMore) {
    auto w = launch();
    PetData& p = w->addPet(7, 10);
    PetData& a = w->addPet(7, 10);
    w->addPet(7, 9);   // too young
    w->addPet(8, 10);  // another kind
    w->addPet(22, 10); // the evolved form is another kind too
    PetData& b = w->addPet(7, 13);
    w->open(p);
    w->world.log().clear();
    w->detail->ButtonShowPanelEvolvePet();

    // The two partners appear in the order they were added.
    EXPECT_EQ(partnersShown(*w), (std::vector<PetData*>{&a, &b}));
    // One line is logged for each match, so two for this list.
    EXPECT_EQ(w->world.log().lines(), (std::vector<std::string>(2, "MATCH TYPE AND LEVEL !!!")));
    for (GameObject* button : w->detail->listPetChooseEvolvePos->children()) {
        EXPECT_EQ(button->name, "Pet picture 7");
        EXPECT_EQ(button->localScale, (Vec3{1, 1, 1}));
        EXPECT_TRUE(button->getComponent<LogoAnm>()->enabled);
    }
    // With several matches petChoose ends up on the last button. Later tests use it to reach the
    // partner.
    EXPECT_EQ(w->detail->petChoose.get(), w->detail->listPetChooseEvolvePos->children().back());
    EXPECT_EQ(w->picture(w->detail->petEvolveImage), "pet_7");
    EXPECT_EQ(w->text(w->detail->petEvolveName), "Pet 7");
    EXPECT_EQ(w->text(w->detail->petEvolveRare), "SILVER");
    // This is the opened pet's level; the last partner listed has 13.
    EXPECT_EQ(w->text(w->detail->petEvolveLevel), "10");
    EXPECT_FALSE(w->active(w->shop->foodBarInPetDetail));

    // Opening again rebuilds the list rather than adding to it.
    w->detail->ButtonShowPanelEvolvePet();
    // The list is read again only after a frame, by which time the old buttons must be gone.
    w->frames(1);
    EXPECT_EQ(partnersShown(*w), (std::vector<PetData*>{&a, &b}));
}

TEST_F(PetDetailTest, ThePanelsSlideBetweenTheirPlaces) {
    auto w = launch();
    PetData& p = w->addPet(7, 10);
    w->addPet(7, 10);
    w->open(p);
    GameObject& detailPanel = *w->detail->pnPetDetail;
    GameObject& choose = *w->detail->pnPetChooseEvolve;
    GameObject& ready = *w->detail->pnPetReadyEvolve;

    w->detail->ButtonShowPanelEvolvePet();
    EXPECT_TRUE(choose.activeSelf());
    // At 0.22 seconds the detail panel has finished moving aside while the choice panel has not
    // started.
    w->seconds(0.22f);
    EXPECT_FLOAT_EQ(detailPanel.localPosition.x, PetDetail::kDetailAsideX);
    EXPECT_FLOAT_EQ(choose.localPosition.y, PetDetail::kChooseParkedY);  // it waits a quarter second
    w->seconds(0.2f);
    // By 0.42 seconds the wait and the slide are both over.
    EXPECT_FLOAT_EQ(choose.localPosition.y, PetDetail::kChooseShownY);

    w->frames(1);  // the partner button's start attaches its click
    ASSERT_TRUE(w->detail->petChoose->getComponent<UiButton>()->click());
    EXPECT_TRUE(ready.activeSelf());
    // The choice panel stays active while the ready panel slides in and is switched off only
    // afterwards, so this is checked after the wait.
    w->seconds(0.35f);
    EXPECT_FALSE(choose.activeSelf());
    EXPECT_FLOAT_EQ(ready.localPosition.x, PetDetail::kReadyShownX);

    // Going back brings the choice panel up at once, while the ready panel first slides out and is
    // then hidden.
    w->detail->ButtonClosePanelReadyForEvolve();
    EXPECT_TRUE(choose.activeSelf());
    w->seconds(0.45f);
    EXPECT_FALSE(ready.activeSelf());
    EXPECT_FLOAT_EQ(ready.localPosition.x, PetDetail::kReadyParkedX);
    EXPECT_FLOAT_EQ(choose.localPosition.y, PetDetail::kChooseShownY);

    // Closing the choice panel undoes the opening: the food bar is back right away, and after the
    // slides both panels are where they started.
    w->detail->ButtonClosePanelEvolvePet();
    EXPECT_TRUE(w->active(w->shop->foodBarInPetDetail));
    w->seconds(0.4f);
    EXPECT_FALSE(choose.activeSelf());
    EXPECT_FLOAT_EQ(choose.localPosition.y, PetDetail::kChooseParkedY);
    EXPECT_FLOAT_EQ(detailPanel.localPosition.x, PetDetail::kDetailShownX);
}

// The name stays that of the current kind while the large picture is already the next one: kind 7
// reads "Pet 7" beside pet_22.
TEST_F(PetDetailTest, TheReadyPanelNamesTheCurrentKindAndShowsTheNextForm) {
    struct Case {
        int32_t kind;
        const char* nextRare;
        Color colour;
        // None of the expected levels is the pets' own 10, so showing the current level here would
        // fail.
        const char* nextLevel;
    };
    for (const Case c : {Case{7, "SILVER", {0.5f, 0.5f, 0.5f, 1}, "2"}, Case{22, "SILVER", {0.5f, 0.5f, 0.5f, 1}, "3"},
                         Case{12, "PLATINUM", {0, 1, 1, 1}, "1"}}) {
        auto w = launch();
        PetData& p = w->addPet(c.kind, 10);
        PetData& partner = w->addPet(c.kind, 10);
        w->open(p);
        w->detail->ButtonShowPanelEvolvePet();
        ButtonShopEvolve* button = w->detail->petChoose->getComponent<ButtonShopEvolve>();
        // Clicks the component directly, so no frame is needed to attach the handler first.
        button->Click();

        EXPECT_EQ(ButtonShopEvolve::currentChooseEvolve, &partner);
        EXPECT_EQ(w->picture(w->detail->petReadyEvolveImage1), "pet_" + std::to_string(c.kind));
        EXPECT_EQ(w->picture(w->detail->petReadyEvolveImage2), "pet_" + std::to_string(c.kind));
        EXPECT_EQ(w->picture(w->detail->finalPetEvolveImage), "pet_" + std::to_string(c.kind + 15));
        EXPECT_EQ(w->text(w->detail->petNameNextLevel), "Pet " + std::to_string(c.kind));
        EXPECT_EQ(w->text(w->detail->petRareNextLevel), c.nextRare);
        EXPECT_EQ(w->textColour(w->detail->petRareNextLevel), c.colour);
        EXPECT_EQ(w->text(w->detail->petNextLevel), c.nextLevel);
    }
}

// --- evolving -------------------------------------------------------------------------------

namespace {
struct EvolveCase {
    const char* name;
    int32_t kind;
};
void PrintTo(const EvolveCase& c, std::ostream* out) { *out << c.name; }
}  // namespace

class PetDetailEvolveTest : public PetDetailTest, public testing::WithParamInterface<EvolveCase> {};

// Checks both steps of the chain, 7 into 22 and 22 into 37. The pets have levels 10 and 11, but
// the result takes its values from the catalogue and nothing from its parents.
TEST_P(PetDetailEvolveTest, TwoLevelTenPetsOfAKindBecomeOnePetOfTheNextFormWithItsCatalogueValues) {
    const int32_t k = GetParam().kind;
    auto w = launch();
    // A bystander that has to come through the merge untouched.
    w->addPet(3);
    PetData& p = w->addPet(k, 10);
    PetData& partner = w->addPet(k, 11);
    // The partner is equipped, so merging also has to free the right side, or it would refer to a
    // pet that no longer exists.
    w->storage->SetPetRight(partner);
    GameData::Instance->SelectPetRight(k);
    w->open(p);
    w->detail->ButtonShowPanelEvolvePet();
    w->detail->petChoose->getComponent<ButtonShopEvolve>()->Click();
    // Commits the setup, so that the merge alone accounts for the next commit.
    w->frames(1);
    const uint64_t commits = w->store().transactionsCommitted();
    w->detail->ButtonEvolve();
    w->frames(1);
    // The two removals, the unequipping and the new pet are saved together.
    EXPECT_EQ(w->store().transactionsCommitted(), commits + 1);
    {
        KeyValueStore disk;
        ASSERT_TRUE(disk.open(w->store().path()));
        EXPECT_EQ(disk.getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
        EXPECT_EQ(disk.getInt(GameData::PETRIGHT_INDEX), 0);
    }

    // The catalogue is indexed by kind.
    const UpgradePet& next = w->catalogue[static_cast<size_t>(k + 15)];
    EXPECT_EQ(w->kinds(), (std::vector<int32_t>{3, k + 15}));
    // The leading 4 follows on from the three pets added before, so the number of a removed pet is
    // not given out again.
    EXPECT_EQ(w->pet(1), (PetData{4, k + 15, next.damage, next.level, next.foodLevel}));
    // -1 stands for an empty side in the storage, while the index kept in GameData uses 0.
    EXPECT_EQ(w->storage->storageData.id_pet_right, -1);
    EXPECT_EQ(GameData::Instance->GetPetIndexRight(), 0);
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    EXPECT_TRUE(w->shown("EvolvePet"));
    // Both merged pets are gone from the storage, so both static pointers must be cleared or they
    // would dangle.
    EXPECT_EQ(ButtonShop::current_pet_choose, nullptr);
    EXPECT_EQ(ButtonShopEvolve::currentChooseEvolve, nullptr);
    // The collection record hears of the new kind.
    const std::vector<int32_t>& seen = w->shop->listPetCollect.listPetsCollections;
    ASSERT_FALSE(seen.empty());
    // Owned kinds are appended in order, and the new pet is the last one owned.
    EXPECT_EQ(seen.back(), k + 15);

    // The evolved pet opens with the next form's values.
    w->open(w->pet(1));
    EXPECT_EQ(w->text(w->detail->petName), "Pet " + std::to_string(k + 15));
    EXPECT_EQ(w->text(w->detail->level), std::to_string(next.level));
}

INSTANTIATE_TEST_SUITE_P(Forms, PetDetailEvolveTest,
                         testing::Values(EvolveCase{"FirstIntoSecond", 7}, EvolveCase{"SecondIntoThird", 22}),
                         [](const testing::TestParamInfo<EvolveCase>& info) { return std::string(info.param.name); });

TEST_F(PetDetailTest, TheEvolutionScenePlaysOutAndItsLeaveButtonEndsIt) {
    auto w = launch();
    PetData& p = w->addPet(7, 10);
    w->addPet(7, 10);
    w->open(p);
    w->detail->ButtonShowPanelEvolvePet();
    w->detail->petChoose->getComponent<ButtonShopEvolve>()->Click();
    // Gives the ready panel time to slide in before the scene begins.
    w->seconds(0.5f);
    w->detail->ButtonEvolve();
    PetDetail& d = *w->detail;

    // Both copies exist as soon as ButtonEvolve returns, before any frame has passed.
    for (GameObject* clone : {d.clonePet1.get(), d.clonePet2.get()}) {
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->name, "Pet picture 7");
        EXPECT_EQ(clone->localScale, (Vec3{2, 2, 2}));
        // Both start 250 to the left of their anchors and move to 0.
        EXPECT_FLOAT_EQ(clone->localPosition.x, -250);
    }
    EXPECT_EQ(d.clonePet1->parent(), d.petEvolveAnmPos1.get());
    EXPECT_EQ(d.clonePet2->parent(), d.petEvolveAnmPos2.get());
    w->seconds(0.1f);
    // The panels go back to their resting places behind the scene, so the next opening starts from
    // a known layout.
    EXPECT_FLOAT_EQ(d.pnPetReadyEvolve->localPosition.x, PetDetail::kReadyParkedX);
    EXPECT_FLOAT_EQ(d.pnPetDetail->localPosition.x, PetDetail::kDetailShownX);
    // 1.9 seconds in, just before the new pet appears; the next wait leads to 2.1, just after.
    w->seconds(1.8f);
    EXPECT_EQ(d.cloneFinalPet.get(), nullptr);
    EXPECT_FALSE(w->active(d.petEvolveLightRotateEffect));
    w->seconds(0.2f);
    // The two old pets have met in the middle and faded out, which leaves the stage to the new
    // one.
    EXPECT_FLOAT_EQ(d.clonePet1->localPosition.x, 0);
    EXPECT_FLOAT_EQ(d.clonePet1->getComponent<UiImage>()->color.a, 0);
    EXPECT_FLOAT_EQ(d.clonePet2->getComponent<UiImage>()->color.a, 0);
    ASSERT_NE(d.cloneFinalPet.get(), nullptr);
    EXPECT_EQ(d.cloneFinalPet->name, "Pet picture 22");
    EXPECT_EQ(d.cloneFinalPet->parent(), d.finalPetEvolvePos.get());
    EXPECT_EQ(d.cloneFinalPet->localScale, (Vec3{3, 3, 3}));
    // The picture is only for show, so its button is off.
    EXPECT_FALSE(d.cloneFinalPet->getComponent<UiButton>()->enabled);
    EXPECT_TRUE(w->active(d.petEvolveLightRotateEffect));
    EXPECT_FALSE(w->active(d.btnExitPetEvolveAnm));
    // 3.15 seconds in, about one second after the new pet; at 2.1 the leave button was still
    // hidden.
    w->seconds(1.05f);
    EXPECT_TRUE(w->active(d.btnExitPetEvolveAnm));
    // One more second covers the fade-in of the button.
    w->seconds(1.0f);
    EXPECT_FLOAT_EQ(d.btnExitPetEvolveAnm->getComponent<UiImage>()->color.a, 1);

    // Leaving closes the detail panel along with the scene, and resets the light and the leave
    // button for the next evolution.
    d.ButtonExitPetEvolveAnm();
    EXPECT_FALSE(w->shown("EvolvePet"));
    EXPECT_FALSE(w->shown("PetDetail"));
    EXPECT_FALSE(w->active(d.pnPetReadyEvolve));
    EXPECT_FALSE(w->active(d.petEvolveLightRotateEffect));
    EXPECT_FALSE(w->active(d.btnExitPetEvolveAnm));
}

TEST_F(PetDetailTest, EvolvingWithoutAValidPartnerChangesNothing) {
    struct Case {
        const char* name;
        // Breaks one condition of an otherwise valid merge.
        void (*spoil)(PetDetailWorld&, PetData& pet, PetData& partner);
    };
    const Case cases[] = {
        {"NoPartnerChosen", [](PetDetailWorld&, PetData&, PetData&) { ButtonShopEvolve::currentChooseEvolve = nullptr; }},
        {"PartnerSold", [](PetDetailWorld& w, PetData&, PetData& partner) { w.storage->removePet(partner); }},
        {"PartnerIsThePetItself", [](PetDetailWorld&, PetData& pet, PetData&) { ButtonShopEvolve::currentChooseEvolve = &pet; }},
        {"PetSold", [](PetDetailWorld& w, PetData& pet, PetData&) { w.storage->removePet(pet); }},
        {"NoPetChosen", [](PetDetailWorld&, PetData&, PetData&) { ButtonShop::current_pet_choose = nullptr; }},
        {"PartnerBelowTen", [](PetDetailWorld&, PetData&, PetData& partner) { partner.level = 9; }},
    };
    for (const Case& c : cases) {
        auto w = launch();
        PetData& p = w->addPet(7, 10);
        PetData& partner = w->addPet(7, 10);
        w->open(p);
        w->detail->ButtonShowPanelEvolvePet();
        // The partner was added last, so the last button is the one that belongs to it.
        w->detail->petChoose->getComponent<ButtonShopEvolve>()->Click();
        c.spoil(*w, p, partner);
        // Taken after the spoiling, because some cases remove a pet themselves and only later
        // changes count.
        const std::vector<int32_t> kinds = w->kinds();
        const std::string stored = w->store().getString(GameData::STORAGE_DATA);

        w->detail->ButtonEvolve();
        EXPECT_EQ(w->kinds(), kinds) << c.name;
        EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), stored) << c.name;
        EXPECT_FALSE(w->shown("EvolvePet")) << c.name;
        // All the cases are refused with the same log line.
        EXPECT_TRUE(w->world.log().contains("Nothing evolved: the two pets cannot merge")) << c.name;
    }
}

TEST_F(PetDetailTest, AFinalFormOpensNoPartnerPanel) {
    auto w = launch();
    PetData& p = w->addPet(37, 10);
    // A second pet of the same kind and level is there, so it is the final form and not a lack of
    // partners that keeps the panel shut.
    w->addPet(37, 10);
    w->open(p);
    w->detail->ButtonShowPanelEvolvePet();
    EXPECT_FALSE(w->active(w->detail->pnPetChooseEvolve));
    EXPECT_EQ(w->detail->listPetChooseEvolvePos->childCount(), 0u);
}

TEST_F(PetDetailTest, APartnerButtonWithoutALivePetOpensNothing) {
    auto w = launch();
    PetData& p = w->addPet(7, 10);
    PetData& partner = w->addPet(7, 10);
    w->open(p);
    w->detail->ButtonShowPanelEvolvePet();
    ButtonShopEvolve* button = w->detail->petChoose->getComponent<ButtonShopEvolve>();
    // The button was built while the partner still lived, so the click has to check the pet again
    // and not trust the list.
    w->storage->removePet(partner);
    button->Click();
    // The choice has to stay empty, or ButtonEvolve would later be handed a pet that is gone.
    EXPECT_EQ(ButtonShopEvolve::currentChooseEvolve, nullptr);
    EXPECT_FALSE(w->active(w->detail->pnPetReadyEvolve));
}

TEST_F(PetDetailTest, PartnerPicturesPlayTheirAnimationOnlyWhileAnEggHatches) {
    auto w = launch();
    GameObject& o = w->world.create("Partner");
    o.addComponent<UiButton>();
    o.addComponent<ButtonShopEvolve>();
    Animator& animation = o.addComponent<Animator>();
    // Starts switched off, so the first check shows that the button leaves it alone while no egg
    // is hatching.
    animation.enabled = false;
    w->frames(2);
    EXPECT_FALSE(animation.enabled);
    // The shop sets this flag while an egg hatches. The partner button reads it as frames pass and
    // needs just one to react.
    w->shop->isPetBornActivateAnimation = true;
    w->frames(1);
    EXPECT_TRUE(animation.enabled);
}

// --- grade colours --------------------------------------------------------------------------

TEST(GradeColourTest, EachGradeHasItsColourAndOtherTextsNone) {
    struct Case {
        const char* rare;
        std::optional<Color> colour;
    };
    const Case cases[] = {
        {"COMMON", Color{0.5f, 1, 0.5f, 1}},       {"BRONZE", Color{0.375f, 0.1875f, 0, 1}},
        {"SILVER", Color{0.5f, 0.5f, 0.5f, 1}},    {"GOLDEN", Color{1, 0.9215686f, 0.0156863f, 1}},
        {"PLATINUM", Color{0, 1, 1, 1}},           {"DIAMOND", Color{1, 0, 0.5f, 1}},
        {"Diamond", std::nullopt},                 {"", std::nullopt},
        {"LEGENDARY", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(gradeColour(c.rare), c.colour) << c.rare;
}

TEST_F(PetDetailTest, AnUnknownGradeLeavesTheTextsColour) {
    auto w = launch();
    // The catalogue is changed before the pet is opened, since that is when the panel takes its
    // texts from it.
    w->catalogue[5].rare = "MYSTERY";
    // A colour that belongs to no grade, so it can only be there at the end if the panel left it
    // alone.
    w->detail->rare->getComponent<UiText>()->color = {0.1f, 0.2f, 0.3f, 1};
    w->open(w->addPet(5));
    EXPECT_EQ(w->text(w->detail->rare), "MYSTERY");
    EXPECT_EQ(w->textColour(w->detail->rare), (Color{0.1f, 0.2f, 0.3f, 1}));
}
