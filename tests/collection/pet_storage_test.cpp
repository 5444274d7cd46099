/*
 * Checks how stored pets are shown, equipped on two sides, sold and collected, by calling the
 * shop's button methods and comparing the object tree, the storage record, the key-value store and
 * the file on disk. The launch helper builds a PetWorld in the fixture's temporary directory.
 * Tests then choose a pet in the detail panel, which is how the argument-free buttons learn which
 * pet to act on. Equip rules run once per side through the member pointers in Side. Store writes
 * reach the disk when a frame runs, so commit counts are taken after a frame has settled earlier
 * writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/hud_text.h"
#include "support/pet_world.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::PetWorld;

namespace {

// Each test gets a fresh fixture and so its own directory, while several launches inside one test
// share it and find what the earlier one saved.
class PetStorageTest : public testing::Test {
protected:
    // A menu past its tutorial, with pets of the given kinds (ids 1, 2, ...).
    std::unique_ptr<PetWorld> launch(const std::vector<int32_t>& kinds = {},
                                     const std::function<void(KeyValueStore&)>& beforeLoad = {}) {
        // The tutorial key is set ahead of beforeLoad, so a test that sets the same key wins. The
        // pets are added only once the world exists, through addNewPet, and get ids in order:
        // kinds 2, 5, 9 become ids 1, 2, 3.
        auto w = std::make_unique<PetWorld>(dir_.path(), 1, [&](KeyValueStore& s) {
            s.setInt(GameData::TUTORIAL, 3);
            if (beforeLoad) beforeLoad(s);
        });
        for (int32_t kind : kinds) w->storage->addNewPet(kind);
        return w;
    }
    static int32_t key(PetWorld& w, const char* name) { return w.store().getInt(name); }
    // Looks for the text anywhere in a line of this world's log. It can't tell when the line was
    // written, so a match is proof only if nothing earlier in the test could have logged the same
    // words.
    static bool logged(PetWorld& w, const std::string& part) {
        for (const std::string& line : w.world.log().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // As a fixture member it outlives the PetWorld held in a test body, so the directory is still
    // there while the world shuts down.
    testsupport::TempDir dir_{"skyguard-storage"};
};

// Names come back in child order, so a comparison checks order and number too. They end in the
// pet's kind, not its id: the pet with id 3 and kind 8 appears as "Pet button 8".
std::vector<std::string> namesUnder(const ObjectRef& anchor) {
    std::vector<std::string> out;
    for (GameObject* o : anchor->children()) out.push_back(o->name);
    return out;
}

// The two sides, so that each rule is checked on both.
struct Side {
    const char* name;
    // Member pointers let one test body act on either side; the object is supplied at the point of
    // use. A call through this one needs parentheses around the ->* expression, because a call
    // binds tighter than ->*.
    void (PetShopControll::*equip)();
    // The record holds the id of the equipped pet, or -1 for an empty side, whereas the key named
    // by kindKey holds the pet's kind, or 0.
    int32_t StorageData::*id;
    const char* kindKey;
    const char* levelKey;
    ObjectRef PetShopControll::*slot;
    ObjectRef PetShopControll::*menuAnchor;
    ObjectRef PetShopControll::*effect;
};
// GoogleTest finds this by argument lookup and prints the side's name in a failure; without it the
// struct would be dumped as bytes.
void PrintTo(const Side& s, std::ostream* out) { *out << s.name; }

const Side kLeft{"Left",
                 &PetShopControll::ButtonEquipPetLeft,
                 &StorageData::id_pet_left,
                 GameData::PETLEFT_INDEX,
                 GameData::PET_LEFT_LEVEL,
                 &PetShopControll::petLeftPos,
                 &PetShopControll::leftPetAnmPos,
                 &PetShopControll::petSetEffectLeft};
const Side kRight{"Right",
                  &PetShopControll::ButtonEquipPetRight,
                  &StorageData::id_pet_right,
                  GameData::PETRIGHT_INDEX,
                  GameData::PET_RIGHT_LEVEL,
                  &PetShopControll::petRightPos,
                  &PetShopControll::rightPetAnmPos,
                  &PetShopControll::petSetEffectRight};
// Compares the text, since two equal literals need not share an address.
bool isLeft(const Side& s) { return std::string(s.name) == "Left"; }
// Returns one of the two namespace constants, so the reference stays valid even when the argument
// is GoogleTest's own copy of the parameter.
const Side& other(const Side& s) { return isLeft(s) ? kRight : kLeft; }

// The pet must be chosen before the button is pressed: the button takes no argument and acts on
// the panel's current choice.
void equip(PetWorld& w, const Side& side, PetData& pet) {
    w.chooseInDetailPanel(pet);
    (w.shop->*side.equip)();
}

}  // namespace

// --- the grid and the slots ---------------------------------------------------------------

TEST_F(PetStorageTest, TheGridListsTheUnequippedPetsInOrderAndTheSlotShowsTheEquippedOneBigger) {
    // Equips through the storage and asks for no redraw, so the grid and slots must follow from
    // SetPetLeft and SetPetRight alone. The pets at index 1 and 3 go to the sides, which leaves
    // kinds 2 and 8 in the grid.
    auto w = launch({2, 5, 8, 11});
    w->storage->SetPetLeft(w->pet(1));
    w->storage->SetPetRight(w->pet(3));

    EXPECT_EQ(PetWorld::petsUnder(w->shop->PetStoragePos), (std::vector<const PetData*>{&w->pet(0), &w->pet(2)}));
    EXPECT_EQ(namesUnder(w->shop->PetStoragePos), (std::vector<std::string>{"Pet button 2", "Pet button 8"}));
    // The shop's cloneEgg refers to the grid button built last, here the one for kind 8.
    EXPECT_EQ(w->shop->cloneEgg.get(), w->shop->PetStoragePos->children().back());
    for (GameObject* b : w->shop->PetStoragePos->children()) {
        EXPECT_EQ(b->localScale, (Vec3{1, 1, 1}));
        EXPECT_EQ(b->getComponent<UiImage>()->color, PetWorld::kBackdrop);  // only the slots lose the backdrop
        EXPECT_TRUE(b->child(2)->activeSelf());
    }

    for (const Side* side : {&kLeft, &kRight}) {
        GameObject& slot = *(w->shop->*side->slot);
        // An ASSERT, because the next line dereferences the first child and an empty slot must end
        // the test there.
        ASSERT_EQ(slot.childCount(), 1u) << side->name;
        GameObject& picture = *slot.child(0);
        EXPECT_EQ(picture.name, side == &kLeft ? "Pet button 5" : "Pet button 11");
        EXPECT_EQ(picture.getComponent<ButtonShop>()->petData, side == &kLeft ? &w->pet(1) : &w->pet(3));
        EXPECT_EQ(picture.localScale, (Vec3{1.3f, 1.3f, 1.3f}));
        EXPECT_EQ(picture.localPosition, (Vec3{0, 0, 0}));
        // In a slot the button's own image is transparent, its first child carries the backdrop
        // colour and its third child is off. In the grid the button itself has the backdrop and
        // the third child is on.
        EXPECT_EQ(picture.getComponent<UiImage>()->color, (Color{0, 0, 0, 0}));
        EXPECT_EQ(picture.child(0)->getComponent<UiImage>()->color, PetWorld::kBackdrop);
        EXPECT_EQ(picture.child(1)->getComponent<UiImage>()->color, (Color{0, 0, 0, 0}));
        EXPECT_FALSE(picture.child(2)->activeSelf());
    }
    EXPECT_EQ(w->shop->petImgGOLeft.get(), w->shop->petLeftPos->child(0));
    EXPECT_EQ(w->shop->petImgGORight.get(), w->shop->petRightPos->child(0));
}

TEST_F(PetStorageTest, AnEmptySideHasAnEmptySlotAndItsLevelKeyReadsZero) {
    auto w = launch({3, 4}, [](KeyValueStore& s) {
        s.setInt(GameData::PET_LEFT_LEVEL, 7);
        s.setInt(GameData::PET_RIGHT_LEVEL, 6);
    });
    // Only the right side gets a pet, so the left level of 7 stored before loading has nothing to
    // belong to and must drop to 0.
    w->storage->SetPetRight(w->pet(0));
    // Written again after SetPetRight, so that InitStorage surely meets a 6 here, whatever the
    // launch or the equipping left in the key.
    w->store().setInt(GameData::PET_RIGHT_LEVEL, 6);
    w->shop->InitStorage();
    EXPECT_EQ(key(*w, GameData::PET_LEFT_LEVEL), 0);
    EXPECT_EQ(key(*w, GameData::PET_RIGHT_LEVEL), 6);  // an equipped side keeps its level
    EXPECT_EQ(w->shop->petLeftPos->childCount(), 0u);
    EXPECT_FALSE(w->shop->petImgGOLeft);
    EXPECT_EQ(w->shop->PetStoragePos->childCount(), 1u);

    // A side id that no pet has leaves the slot empty.
    w->storage->storageData.id_pet_right = 99;
    // The id 99 was put straight into the record, past SetPetRight. InitStorage finds no owner for
    // it, so the pet that was in the slot goes back to the grid, which then holds both.
    w->shop->InitStorage();
    EXPECT_EQ(w->shop->petRightPos->childCount(), 0u);
    EXPECT_EQ(w->shop->PetStoragePos->childCount(), 2u);
}

// --- equipping ----------------------------------------------------------------------------

class EquipTest : public PetStorageTest, public testing::WithParamInterface<Side> {};

TEST_P(EquipTest, MovesThePetIntoItsSlotWritesItsKeysAndShowsItOnTheMenu) {
    const Side& side = GetParam();
    auto w = launch({2, 5, 9});
    // The pet at index 1 has three different numbers: id 2, kind 5 and level 4. A mix-up between
    // the record, the kind key and the level key therefore shows up in the checks below.
    w->pet(1).level = 4;
    // Opened by hand, so that finding it hidden later proves that equipping closed it.
    UiElements::show(w->world, "PetDetail");
    equip(*w, side, w->pet(1));

    EXPECT_EQ(w->storage->storageData.*side.id, 2);
    EXPECT_EQ(PetWorld::petsUnder(w->shop->PetStoragePos), (std::vector<const PetData*>{&w->pet(0), &w->pet(2)}));
    EXPECT_EQ(PetWorld::petsUnder(w->shop->*side.slot), (std::vector<const PetData*>{&w->pet(1)}));
    EXPECT_EQ(key(*w, side.kindKey), 5);
    EXPECT_EQ(key(*w, side.levelKey), 4);
    EXPECT_EQ(key(*w, other(side).kindKey), 0);
    EXPECT_FALSE(w->shown("PetDetail"));
    EXPECT_EQ(namesUnder(w->shop->*side.menuAnchor), (std::vector<std::string>{"Menu pet 5"}));
    EXPECT_EQ((w->shop->*side.menuAnchor)->child(0)->localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ((w->shop->*other(side).menuAnchor)->childCount(), 0u);

    GameObject& effect = *(w->shop->*side.effect);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_FALSE((w->shop->*other(side).effect)->activeSelf());
    // The two waits bracket the end of the effect: still on after 0.75 s, off by 0.85 s.
    w->seconds(0.75f);
    EXPECT_TRUE(effect.activeSelf());
    w->seconds(0.1f);
    EXPECT_FALSE(effect.activeSelf());
}

TEST_P(EquipTest, EquippingOverAPetReturnsTheOldOneToTheGridInListOrderAndReplacesTheMenuPet) {
    const Side& side = GetParam();
    auto w = launch({2, 5, 9});
    w->pet(2).level = 8;
    // Kind 2 goes in first and kind 9 then takes its place. Kind 2 must return ahead of kind 5,
    // where the list has it, and not at the end of the grid.
    equip(*w, side, w->pet(0));
    equip(*w, side, w->pet(2));

    EXPECT_EQ(PetWorld::petsUnder(w->shop->PetStoragePos), (std::vector<const PetData*>{&w->pet(0), &w->pet(1)}));
    EXPECT_EQ(PetWorld::petsUnder(w->shop->*side.slot), (std::vector<const PetData*>{&w->pet(2)}));
    EXPECT_EQ(key(*w, side.kindKey), 9);
    EXPECT_EQ(key(*w, side.levelKey), 8);
    w->frames(1);  // the old menu pet goes at the end of the frame
    EXPECT_EQ(namesUnder(w->shop->*side.menuAnchor), (std::vector<std::string>{"Menu pet 9"}));
    // The shop's own reference must have moved to the new menu pet; one left on the old pet would
    // point at an object that is already destroyed.
    const ObjectRef& clone = isLeft(side) ? w->shop->clonePetLeftAnm : w->shop->clonePetRightAnm;
    EXPECT_EQ((w->shop->*side.menuAnchor)->child(0), clone.get());
}

TEST_P(EquipTest, APetOnTheOtherSideIsNotEquippedTwice) {
    const Side& side = GetParam();
    auto w = launch({2, 5});
    equip(*w, other(side), w->pet(0));
    equip(*w, side, w->pet(0));
    // The refused side stays at -1, its kind key at 0 and its slot empty, while the other side
    // keeps id 1: the pet is not moved across.
    EXPECT_EQ(w->storage->storageData.*side.id, -1);
    EXPECT_EQ(w->storage->storageData.*other(side).id, 1);
    EXPECT_EQ(key(*w, side.kindKey), 0);
    EXPECT_EQ((w->shop->*side.slot)->childCount(), 0u);
    EXPECT_TRUE(logged(*w, "already on the other side"));
}

TEST_P(EquipTest, EquippingAndItsKeysLandInOneCommit) {
    const Side& side = GetParam();
    auto w = launch({6});
    w->pet(0).level = 3;
    // Lets the writes made by the launch reach the disk, so that the count taken next covers the
    // equipping alone.
    w->frames(1);
    const uint64_t commits = w->store().transactionsCommitted();
    equip(*w, side, w->pet(0));
    {
        // A second store opened on the same file sees only what was committed. Before the frame
        // runs, the disk still has kind 0 and the old pet record, although memory has already
        // changed.
        KeyValueStore disk;
        ASSERT_TRUE(disk.open(w->store().path()));
        EXPECT_EQ(disk.getInt(side.kindKey), 0);
        EXPECT_NE(disk.getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    }
    w->frames(1);
    // Exactly one more commit: with two, a stop in between could leave the record and the side's
    // keys disagreeing.
    EXPECT_EQ(w->store().transactionsCommitted(), commits + 1);
    KeyValueStore disk;
    ASSERT_TRUE(disk.open(w->store().path()));
    EXPECT_EQ(disk.getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    EXPECT_EQ(disk.getInt(side.kindKey), 6);
    EXPECT_EQ(disk.getInt(side.levelKey), 3);
}

// --- selling ------------------------------------------------------------------------------

TEST_P(EquipTest, SellingAnEquippedPetPaysItsPriceAndClearsOnlyItsSide) {
    const Side& side = GetParam();
    auto w = launch({4, 7, 10});
    // This refers to a record in the owned list, so it is used only up to the confirmation; the
    // sale takes that record out.
    PetData& sold = w->pet(0);
    sold.level = 5;
    // The sale price is the pet's foodLevel, so this sale must add exactly 300 to the balance.
    sold.foodLevel = 300;
    w->pet(1).level = 2;
    equip(*w, side, sold);
    equip(*w, other(side), w->pet(1));
    const int32_t food = GameData::Instance->GetMyFood();
    w->frames(1);
    const uint64_t commits = w->store().transactionsCommitted();

    w->chooseInDetailPanel(sold);
    w->shop->ButtonShowPanelSellPet();
    EXPECT_TRUE(w->shown("YesNoUI"));
    w->shop->ButtonYesSellPet();

    EXPECT_FALSE(w->shown("YesNoUI"));
    EXPECT_FALSE(w->shown("PetDetail"));
    EXPECT_EQ(GameData::Instance->GetMyFood(), food + 300);
    // The list closes up after the sale, so index 0 now means kind 7. Ids don't shift: the other
    // side still holds id 2.
    EXPECT_EQ(w->kinds(), (std::vector<int32_t>{7, 10}));
    EXPECT_EQ(w->storage->storageData.*side.id, -1);
    EXPECT_EQ(key(*w, side.kindKey), 0);
    EXPECT_EQ(key(*w, side.levelKey), 0);
    EXPECT_EQ((w->shop->*side.slot)->childCount(), 0u);
    EXPECT_EQ((w->shop->*side.menuAnchor)->childCount(), 0u);
    // The choice is a static pointer to the record that was just removed, so the sale has to clear
    // it or the next button press would follow it.
    EXPECT_EQ(ButtonShop::current_pet_choose, nullptr);
    // The other side keeps its pet, its keys and its menu pet.
    EXPECT_EQ(w->storage->storageData.*other(side).id, 2);
    EXPECT_EQ(key(*w, other(side).kindKey), 7);
    EXPECT_EQ(key(*w, other(side).levelKey), 2);
    EXPECT_EQ(namesUnder(w->shop->*other(side).menuAnchor), (std::vector<std::string>{"Menu pet 7"}));
    // Index 1 is now the pet of kind 10, which was at index 2 before the sale.
    EXPECT_EQ(PetWorld::petsUnder(w->shop->PetStoragePos), (std::vector<const PetData*>{&w->pet(1)}));

    // The sale, its payment and the cleared side reach the disk together.
    w->frames(1);
    EXPECT_EQ(w->store().transactionsCommitted(), commits + 1);
    KeyValueStore disk;
    ASSERT_TRUE(disk.open(w->store().path()));
    EXPECT_EQ(disk.getInt(GameData::MY_FOOD), food + 300);
    EXPECT_EQ(disk.getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    EXPECT_EQ(disk.getInt(side.kindKey), 0);
    EXPECT_EQ(disk.getInt(side.levelKey), 0);
}

// Runs each EquipTest body twice. The generator turns the side's name into the test's suffix, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sides, EquipTest, testing::Values(kLeft, kRight),
                         [](const testing::TestParamInfo<Side>& info) { return std::string(info.param.name); });

TEST_F(PetStorageTest, SellingTheLastPetLeavesNothingAndASecondConfirmationPaysNothing) {
    auto w = launch({12});
    equip(*w, kRight, w->pet(0));
    // Read before the sale, because the record is gone afterwards.
    const int32_t price = w->pet(0).foodLevel;
    const int32_t food = GameData::Instance->GetMyFood();
    w->chooseInDetailPanel(w->pet(0));
    w->shop->ButtonYesSellPet();
    w->shop->ButtonYesSellPet();  // a double tap on "yes"

    EXPECT_EQ(GameData::Instance->GetMyFood(), food + price);
    EXPECT_TRUE(w->storage->storageData.listPets.empty());
    // The count is not the number of pets owned: it stays at 1 after the only pet has left the
    // list.
    EXPECT_EQ(w->storage->storageData.count, 1);
    EXPECT_EQ(w->storage->storageData.id_pet_right, -1);
    EXPECT_EQ(w->shop->PetStoragePos->childCount(), 0u);
    EXPECT_EQ(w->shop->petRightPos->childCount(), 0u);
    EXPECT_EQ(key(*w, GameData::PETRIGHT_INDEX), 0);
    EXPECT_TRUE(logged(*w, "No pet was sold"));
}

TEST_F(PetStorageTest, SellingAnUnequippedPetTakesItOutOfTheGridOnly) {
    auto w = launch({1, 2, 3});
    equip(*w, kLeft, w->pet(2));
    const int32_t food = GameData::Instance->GetMyFood();
    w->chooseInDetailPanel(w->pet(1));
    // Called directly, without the question panel: this is the sale itself, and it pays and
    // removes the pet at once.
    w->shop->ButtonSellPets();
    EXPECT_EQ(GameData::Instance->GetMyFood(), food + 110);  // kind 2's first feeding price
    EXPECT_EQ(PetWorld::petsUnder(w->shop->PetStoragePos), (std::vector<const PetData*>{&w->pet(0)}));
    EXPECT_EQ(key(*w, GameData::PETLEFT_INDEX), 3);
    EXPECT_EQ(w->shop->leftPetAnmPos->childCount(), 1u);
}

// Near the top of the food balance a sale would pay less than the pet's price: it is refused
// and the pet stays; exactly at the room left it sells as always.
TEST_F(PetStorageTest, APetWhosePriceWouldNotFitTheFoodBalanceIsNotSold) {
    // The highest balance an int32_t can hold, 2147483647.
    constexpr int32_t kTop = INT32_MAX;
    struct Case {
        int32_t food;
        bool sells;
    };
    // With a price of 300, a balance of 299 below the top would end one too high and is refused,
    // while 300 below lands exactly on it and sells. The last case has room for 647 and ends at
    // 2147483300.
    for (const Case c : {Case{kTop - 299, false}, Case{kTop, false}, Case{kTop - 300, true}, Case{2147483000, true}}) {
        SCOPED_TRACE(std::to_string(c.food) + " food");
        auto w = launch({4, 7}, [&](KeyValueStore& s) {
            s.setInt(GameData::MY_FOOD, c.food);
            s.setString(GameData::STORAGE_DATA, "");  // the last case's pets go
        });
        PetData& pet = w->pet(0);
        pet.foodLevel = 300;
        equip(*w, kLeft, pet);
        w->frames(1);
        // Taken with the pet already equipped and saved; a refused sale must leave the disk with
        // this same text.
        const std::string document = w->storage->getJsonStorage();

        w->chooseInDetailPanel(pet);
        w->shop->ButtonShowPanelSellPet();
        w->shop->ButtonYesSellPet();
        w->frames(1);

        EXPECT_EQ(w->shown("WarningUI"), !c.sells);
        EXPECT_EQ(logged(*w, "FOOD IS FULL! You hold as much food as can be counted"), !c.sells);
        // The sum is evaluated only for the cases that sell, so the check itself doesn't overflow
        // near the top.
        EXPECT_EQ(GameData::Instance->GetMyFood(), c.sells ? c.food + 300 : c.food);
        const std::vector<int32_t> kept = c.sells ? std::vector<int32_t>{7} : std::vector<int32_t>{4, 7};
        EXPECT_EQ(w->kinds(), kept);
        EXPECT_EQ(key(*w, GameData::PETLEFT_INDEX), c.sells ? 0 : 4) << "a pet not sold stays equipped";
        KeyValueStore disk;
        ASSERT_TRUE(disk.open(w->store().path()));
        EXPECT_EQ(disk.getInt(GameData::MY_FOOD), GameData::Instance->GetMyFood());
        EXPECT_EQ(disk.getString(GameData::STORAGE_DATA), c.sells ? w->storage->getJsonStorage() : document);
    }
}

TEST_F(PetStorageTest, SayingNoSellsNothing) {
    auto w = launch({1});
    const int32_t food = GameData::Instance->GetMyFood();
    w->chooseInDetailPanel(w->pet(0));
    w->shop->ButtonShowPanelSellPet();
    // Closes the question without touching the list or the balance; the pet is still there to be
    // sold later.
    w->shop->ButtonNoSellPet();
    EXPECT_FALSE(w->shown("YesNoUI"));
    EXPECT_EQ(w->kinds().size(), 1u);
    EXPECT_EQ(GameData::Instance->GetMyFood(), food);
}

namespace {
struct Gone {
    const char* name;
    // A plain function pointer, so only lambdas without captures can be used as cases.
    void (*leave)(PetWorld&);  // leaves the detail panel's pet pointer null or stale
};
void PrintTo(const Gone& g, std::ostream* out) { *out << g.name; }
}  // namespace

class GonePetTest : public PetStorageTest, public testing::WithParamInterface<Gone> {};

// Under the address sanitizer a stale record read here is a failure of its own.
TEST_P(GonePetTest, EquipAndSellDoNothingWhenThePanelsPetIsNotOwned) {
    // Two pets share kind 4, so once the first is removed, a search by kind would still find the
    // second and wrongly equip or sell it.
    auto w = launch({4, 4, 8});
    GetParam().leave(*w);
    const int32_t food = GameData::Instance->GetMyFood();
    // Taken after the case has run, because removing the pet changes the record by itself.
    const std::string document = w->storage->getJsonStorage();

    w->shop->ButtonEquipPetLeft();
    w->shop->ButtonEquipPetRight();
    w->shop->ButtonSellPets();

    EXPECT_EQ(w->storage->getJsonStorage(), document);
    EXPECT_EQ(GameData::Instance->GetMyFood(), food);
    EXPECT_EQ(key(*w, GameData::PETLEFT_INDEX), 0);
    EXPECT_EQ(key(*w, GameData::PETRIGHT_INDEX), 0);
    EXPECT_TRUE(logged(*w, "No pet was equipped on the left"));
    EXPECT_TRUE(logged(*w, "No pet was sold"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GonePetTest,
    testing::Values(Gone{"NeverChosen", [](PetWorld&) {}},
                    Gone{"RemovedBehindThePanel", [](PetWorld& w) {
                             // The order matters: the pet is chosen first and then removed through
                             // the storage, past the shop's sale, which leaves the panel's pointer
                             // on a record that is no longer owned.
                             w.chooseInDetailPanel(w.pet(0));
                             w.storage->removePet(w.pet(0));
                         }}),
    [](const testing::TestParamInfo<Gone>& info) { return std::string(info.param.name); });

// --- the menu pets ------------------------------------------------------------------------

TEST_F(PetStorageTest, OnStartTheMenuShowsThePetsOfTheStoredKindsAndNothingForKindZero) {
    auto w = launch({}, [](KeyValueStore& s) {
        // No pet is owned in this test, so the menu pet of kind 7 can only come from the stored
        // key.
        s.setInt(GameData::PETLEFT_INDEX, 7);
        s.setInt(GameData::PETRIGHT_INDEX, 0);
    });
    w->frames(1);
    GameObject& anchor = *w->shop->leftPetAnmPos;
    EXPECT_EQ(namesUnder(w->shop->leftPetAnmPos), (std::vector<std::string>{"Menu pet 7"}));
    EXPECT_EQ(anchor.child(0)->localPosition, (Vec3{0, 0, 0}));
    EXPECT_TRUE(anchor.child(0)->activeSelf());
    EXPECT_EQ(w->shop->clonePetLeftAnm.get(), anchor.child(0));
    EXPECT_EQ(w->shop->rightPetAnmPos->childCount(), 0u);
    EXPECT_FALSE(w->shop->clonePetRightAnm);
}

// --- the pet list -------------------------------------------------------------------------

TEST_F(PetStorageTest, ThePetListShowsKindsOneToFortyFiveAndLightsExactlyTheKindsEverOwned) {
    auto w = launch();
    // Reads the pictures as they are at the call, in child order, so the colour of kind k is at
    // index k - 1.
    auto colours = [&] {
        std::vector<Color> out;
        for (GameObject* p : w->shop->listPetCollectionPos->children()) out.push_back(p->getComponent<UiImage>()->color);
        return out;
    };
    w->shop->ButtonOpenPetList();
    ASSERT_EQ(w->shop->listPetCollectionPos->childCount(), 45u);
    EXPECT_EQ(w->shop->listPetCollectionPos->child(0)->name, "Collection picture 1");
    EXPECT_EQ(w->shop->allPets.get(), w->shop->listPetCollectionPos->child(44));
    for (const Color& c : colours()) EXPECT_EQ(c, PetWorld::kNeverOwned);
    w->shop->ButtonClosePetList();
    EXPECT_EQ(w->shop->listPetCollectionPos->childCount(), 0u);

    // Kind 5 hatched and sold, kind 2 hatched and evolved into 17: all four were owned.
    for (int kind : {5, 2, 2}) {
        w->storage->addNewPet(kind);
        // Called while the newly added pet is still owned; kind 5 must stay lit although it is
        // removed below.
        w->shop->AddPetCollectionsList();
    }
    // Removing kind 5 at index 0 moves the two pets of kind 2 to indexes 0 and 1, which the next
    // line merges into one of kind 17.
    w->storage->removePet(w->pet(0));
    w->storage->UpgradePet(w->pet(0), w->pet(1));
    w->shop->AddPetCollectionsList();
    w->shop->ButtonOpenPetList();
    const std::vector<Color> shown = colours();
    ASSERT_EQ(shown.size(), 45u);
    for (int kind = 1; kind <= 45; ++kind)
        EXPECT_EQ(shown[kind - 1], std::set<int>({2, 5, 17}).count(kind) ? colors::white : PetWorld::kNeverOwned) << kind;
}

TEST_F(PetStorageTest, ThePetListSlidesInAndOutAndReopeningMidCloseKeepsItShown) {
    auto w = launch();
    PetShopControll& s = *w->shop;
    s.ButtonOpenPetList();
    EXPECT_TRUE(s.pnPetList->activeSelf());
    // The waits add up to 0.15, 0.40 and 0.55 s after opening: the box has not moved yet, then the
    // storage panel is out at 1200, then the box has arrived at 0.
    w->seconds(0.15f);
    EXPECT_FLOAT_EQ(s.pnPetListBox->localPosition.y, -1200);  // the box waits 0.2 s, then slides 0.3 s
    w->seconds(0.25f);
    EXPECT_FLOAT_EQ(s.pnPetStorage->localPosition.y, 1200);
    w->seconds(0.15f);
    EXPECT_FLOAT_EQ(s.pnPetListBox->localPosition.y, 0);

    s.ButtonClosePetList();
    // Closing runs the other way round: by 0.22 s the box is back at -1200 with the list still
    // active, and by 0.37 s the storage panel is home at -160 and the list is hidden.
    w->seconds(0.22f);
    EXPECT_FLOAT_EQ(s.pnPetListBox->localPosition.y, -1200);
    EXPECT_TRUE(s.pnPetList->activeSelf());
    w->seconds(0.15f);
    EXPECT_FLOAT_EQ(s.pnPetStorage->localPosition.y, -160);
    EXPECT_FALSE(s.pnPetList->activeSelf());

    s.ButtonOpenPetList();
    w->seconds(0.6f);
    s.ButtonClosePetList();
    w->seconds(0.1f);
    s.ButtonOpenPetList();  // before the close has hidden the list
    // Long enough for the interrupted close to have hidden the list, had reopening not cancelled
    // that step.
    w->seconds(1.0f);
    EXPECT_TRUE(s.pnPetList->activeSelf());
    EXPECT_FLOAT_EQ(s.pnPetStorage->localPosition.y, 1200);
    EXPECT_FLOAT_EQ(s.pnPetListBox->localPosition.y, 0);
    EXPECT_EQ(s.listPetCollectionPos->childCount(), 45u);
}

// --- the counters and the detail panel's own buttons -------------------------------------

TEST_F(PetStorageTest, TheCountersFollowTheBalancesEveryFrame) {
    auto w = launch();
    GameData& data = *GameData::Instance;
    // Takes away everything but a known rest, so the expected texts don't depend on the starting
    // balances.
    data.MinusFood(data.GetMyFood() - 250);
    data.MinusMoney(data.GetMyMoney() - 1234);
    data.MinusDiamond(data.GetMyDiamond());
    w->frames(1);
    PetShopControll& s = *w->shop;
    EXPECT_EQ(hud::text(s.txtFood), "250");
    EXPECT_EQ(hud::text(s.txtFoodEggShop), "250");
    EXPECT_EQ(hud::text(s.txtMoneyggShop), "1234");
    EXPECT_EQ(hud::text(s.txtDiamondggShop), "0");
    data.PlusFood(50);
    data.MinusMoney(1235);  // the balance stops at 0
    data.PlusDiamond(7);
    w->frames(1);
    EXPECT_EQ(hud::text(s.txtFood), "300");
    EXPECT_EQ(hud::text(s.txtFoodEggShop), "300");
    EXPECT_EQ(hud::text(s.txtMoneyggShop), "0");
    EXPECT_EQ(hud::text(s.txtDiamondggShop), "7");
}

TEST_F(PetStorageTest, GoingToBuyFoodLeavesThePetShopWithoutItsGrid) {
    auto w = launch({1, 2});
    UiElements::show(w->world, "PetDetail");
    // Both panels are set to the opposite of the expected result, so the checks below can't pass
    // by default.
    UiElements::hide(w->world, "Shop");
    w->shop->ButtonAddFoodInPetDetail();
    // Checked without running a frame: the grid is already empty when the button returns.
    EXPECT_EQ(w->shop->PetStoragePos->childCount(), 0u);
    EXPECT_FALSE(w->shown("ShopPetLeft"));
    EXPECT_FALSE(w->shown("PetDetail"));
    EXPECT_TRUE(w->shown("Shop"));
}
