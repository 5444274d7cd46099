/*
 * Builds a pet world over a temporary directory, optionally seeds its key-value store with a
 * document, then compares the pet records in memory with the JSON text stored under
 * GameData::STORAGE_DATA. Launching a second world over the same directory plays the part of a
 * restart. The first tests add, sell, evolve and look up pets; the later ones load damaged
 * documents and check what is recovered, where the raw text is kept and what the log says. Pet
 * ids, pet kinds and list positions are three different numbers here: a world's pet(i) takes a
 * position, addNewPet takes a kind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device_clock.h"
#include "support/pet_world.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::PetWorld;

namespace {

class StorageControllerTest : public testing::Test {
protected:
    // The clock override is set through a free function and outlives the test object, so it is
    // cleared here. Otherwise a pinned time would reach the next test.
    void TearDown() override { setDeviceClockOverride(std::nullopt); }
    // An empty argument leaves the store untouched, which is how a second launch in the same test
    // sees what the first one saved. For the same reason an empty document cannot be seeded this
    // way.
    std::unique_ptr<PetWorld> launch(const std::string& storedText = "") {
        return std::make_unique<PetWorld>(dir_.path(), 1, [&](KeyValueStore& s) {
            if (!storedText.empty()) s.setString(GameData::STORAGE_DATA, storedText);
        });
    }
    // A member of the fixture, so it outlives the worlds held in local variables of a test body
    // and is shared by each launch in that test.
    testsupport::TempDir dir_{"skyguard-storage"};
};

// A menu pet standing on one side, as the pet shop would have spawned it.
void standMenuPet(PetWorld& w, const ObjectRef& anchor) { w.world.create("Menu pet", anchor.get()); }

}  // namespace

TEST_F(StorageControllerTest, FreshInstallHasNoPetsAndWritesNothingUntilTheFirstChange) {
    auto w = launch();
    const StorageData& d = w->storage->storageData;
    EXPECT_TRUE(d.listPets.empty());
    EXPECT_EQ(d.id_pet_left, -1);
    EXPECT_EQ(d.id_pet_right, -1);
    EXPECT_EQ(d.count, 0);
    // Running a frame gives a write made during the update a chance to show, not just one made
    // while loading.
    w->frames(1);
    EXPECT_FALSE(w->store().hasKey(GameData::STORAGE_DATA));
}

TEST_F(StorageControllerTest, TheFirstPetIsStoredAsCompactJson) {
    auto w = launch();
    w->storage->addNewPet(1);
    // The comparison is on the exact text, so it fixes the member order and the absence of spaces
    // as well as the values. No frame runs before it: addNewPet has to save by itself.
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA),
              R"({"listPets":[{"id":1,"upgradePet":1,"damage":40,"level":1,"foodLevel":100}],)"
              R"("id_pet_left":-1,"id_pet_right":-1,"count":1})");
    EXPECT_EQ(w->storage->getJsonStorage(), w->store().getString(GameData::STORAGE_DATA));
}

TEST_F(StorageControllerTest, IdsAreNeverReusedEvenAcrossARestart) {
    {
        auto w = launch();
        for (int kind : {1, 2, 3}) w->storage->addNewPet(kind);
        EXPECT_EQ(w->ids(), (std::vector<int32_t>{1, 2, 3}));
        w->storage->removePet(w->pet(1));  // sells id 2
        // The new id is count + 1, here 3 + 1 = 4, and not the freed id 2.
        w->storage->addNewPet(5);
        EXPECT_EQ(w->ids(), (std::vector<int32_t>{1, 3, 4}));
        EXPECT_EQ(w->storage->storageData.count, 4);
        w->storage->removePet(w->pet(2));  // the newest, id 4: count still says 4
    }
    // After the restart the largest id left is 3 but the stored count is 4, so the next pet gets
    // 5. Deriving the id from the surviving pets would hand out 4 a second time.
    auto w = launch();
    w->storage->addNewPet(6);
    EXPECT_EQ(w->ids(), (std::vector<int32_t>{1, 3, 5}));
}

TEST_F(StorageControllerTest, ACounterAtTheTopHandsOutNoIdRatherThanWrapping) {
    auto w = launch(R"({"listPets":[{"id":2147483647,"upgradePet":1,"damage":40,"level":1,"foodLevel":100}],)"
                    R"("id_pet_left":-1,"id_pet_right":-1,"count":2147483647})");
    ASSERT_EQ(w->ids(), (std::vector<int32_t>{INT32_MAX}));
    // The next id would be 2147483647 + 1, which does not fit in int32_t. The call has to leave
    // both the list and the count alone and report it.
    w->storage->addNewPet(1);
    EXPECT_EQ(w->ids(), (std::vector<int32_t>{INT32_MAX})) << "no pet with a wrapped id";
    EXPECT_EQ(w->storage->storageData.count, INT32_MAX);
    EXPECT_TRUE(w->world.log().contains("No pet was added: the collection has handed out every pet id (count 2147483647)"));
}

TEST_F(StorageControllerTest, SellingTheLeftPetUnequipsOnlyThatSide) {
    auto w = launch();
    w->storage->addNewPet(2);
    w->storage->addNewPet(7);
    // Being equipped is recorded twice: SetPetLeft stores the pet's id in the document,
    // SelectPetLeft stores its kind in GameData. The pet of kind 2 has id 1 and the pet of kind 7
    // has id 2, so the checks below can tell an id from a kind. A sale must reset both records for
    // its own side.
    w->storage->SetPetLeft(w->pet(0));
    w->storage->SetPetRight(w->pet(1));
    GameData::Instance->SelectPetLeft(2);
    GameData::Instance->SelectPetRight(7);
    standMenuPet(*w, w->shop->leftPetAnmPos);
    standMenuPet(*w, w->shop->rightPetAnmPos);

    w->storage->removePet(w->pet(0));

    const StorageData& d = w->storage->storageData;
    EXPECT_EQ(d.id_pet_left, -1);
    EXPECT_EQ(d.id_pet_right, 2);
    EXPECT_EQ(GameData::Instance->GetPetIndexLeft(), 0);
    EXPECT_EQ(GameData::Instance->GetPetIndexRight(), 7);
    // No frame has run since the sale, so the menu pet must already be detached from its anchor
    // when removePet returns.
    EXPECT_EQ(w->shop->leftPetAnmPos->childCount(), 0u);
    EXPECT_EQ(w->shop->rightPetAnmPos->childCount(), 1u);
    EXPECT_EQ(w->kinds(), (std::vector<int32_t>{7}));
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
}

TEST_F(StorageControllerTest, RemovingARecordNotInTheListChangesNothingButStillSaves) {
    auto w = launch();
    w->storage->addNewPet(1);
    // Blanking the stored text makes a save visible: if removePet did not write, the last
    // comparison would find the empty string.
    w->store().setString(GameData::STORAGE_DATA, "");
    PetData copy = w->pet(0);  // same id and values, another record
    // Records are matched by identity, not by id or by value. A caller has to pass the record
    // inside the list, because an equal copy removes nothing.
    w->storage->removePet(copy);
    EXPECT_EQ(w->ids(), (std::vector<int32_t>{1}));
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
}

TEST_F(StorageControllerTest, EvolutionRemovesBothPetsClearsTheSideAndAddsTheEvolvedKindFromTheCatalogue) {
    auto w = launch();
    for (int kind : {4, 4, 9}) w->storage->addNewPet(kind);
    w->pet(0).level = 7;  // fed: the evolved pet still starts from the catalogue
    w->storage->SetPetRight(w->pet(1));
    GameData::Instance->SelectPetRight(4);
    const std::string before = w->store().getString(GameData::STORAGE_DATA);

    // The steps before the final addition write nothing.
    w->storage->removePetUpgrade(w->pet(2));
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), before);
    w->storage->addNewPet(9);

    // At this point the list holds ids 1, 2 and 4 with kinds 4, 4 and 9. Both pets of kind 4 go
    // and one of kind 19 is appended. Ids 1 to 3 came from the loop and 4 from the replacement, so
    // the evolved pet gets 5.
    w->storage->UpgradePet(w->pet(0), w->pet(1));

    EXPECT_EQ(w->kinds(), (std::vector<int32_t>{9, 19}));
    const PetData& evolved = w->pet(1);
    EXPECT_EQ(evolved.id, 5);
    EXPECT_EQ(evolved.damage, 220);
    EXPECT_EQ(evolved.level, 1);
    EXPECT_EQ(evolved.foodLevel, 280);
    EXPECT_EQ(w->storage->storageData.id_pet_right, -1);
    EXPECT_EQ(GameData::Instance->GetPetIndexRight(), 0);
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
}

// The screens hold references to live records while pets come and go.
TEST_F(StorageControllerTest, ARecordHeldByAScreenStaysValidWhilePetsAreAddedAndRemoved) {
    auto w = launch();
    w->storage->addNewPet(3);
    w->storage->addNewPet(3);
    // The reference is kept across 40 additions and the removal of the first element. That holds
    // only if listPets never moves its surviving records; a container that reallocates as it
    // grows, such as std::vector, would leave it dangling.
    PetData& held = w->pet(1);
    for (int i = 0; i < 40; ++i) w->storage->addNewPet(1 + i % 15);
    w->storage->removePet(w->pet(0));
    held.level += 1;  // fed on the detail panel
    held.damage += 20;
    w->storage->saveStorageDataUpgrade();
    ASSERT_EQ(w->storage->GetPetById(2), &held);

    // GetStorageData reads the stored document again, so this proves that the edits made through
    // the reference were saved. The pet with id 1 was removed, which puts id 2 in front, and its
    // damage is 60 + 20 = 80.
    auto reloaded = w->storage->GetStorageData();
    EXPECT_EQ(reloaded.listPets.front().id, 2);
    EXPECT_EQ(reloaded.listPets.front().level, 2);
    EXPECT_EQ(reloaded.listPets.front().damage, 80);
}

TEST_F(StorageControllerTest, GetPetByIdFindsTheFirstInListOrderAndNoneForMinusOneOrUnknownIds) {
    auto w = launch();
    w->storage->addNewPet(1);
    w->storage->addNewPet(2);
    EXPECT_EQ(w->storage->GetPetById(2), &w->pet(1));
    // An empty side holds -1, so looking up an unequipped side must give a null pointer and not a
    // pet.
    EXPECT_EQ(w->storage->GetPetById(-1), nullptr);
    EXPECT_EQ(w->storage->GetPetById(3), nullptr);
    EXPECT_EQ(w->storage->GetUpgradePet(w->pet(1))->damage, 50);
}

TEST_F(StorageControllerTest, AKindOutsideTheCatalogueAddsNoPetAndUsesNoId) {
    auto w = launch();
    // 46 is just past the end: kind 45 is accepted elsewhere in these tests. A refused kind must
    // not advance the count, and it triggers no save either, so the key stays absent.
    w->storage->addNewPet(46);
    w->storage->addNewPet(-1);
    EXPECT_TRUE(w->storage->storageData.listPets.empty());
    EXPECT_EQ(w->storage->storageData.count, 0);
    EXPECT_FALSE(w->store().hasKey(GameData::STORAGE_DATA));
}

TEST_F(StorageControllerTest, ADocumentWrittenAndReadBackIsTheSame) {
    StorageData written;
    {
        auto w = launch();
        for (int kind : {3, 14, 30, 45, 3}) w->storage->addNewPet(kind);
        w->storage->removePet(w->pet(1));
        w->pet(2).damage = 999;
        w->storage->SetPetLeft(w->pet(3));
        w->storage->SetPetRight(w->pet(0));
        // This is a copy, because the world and its storage are destroyed at the end of the block.
        written = w->storage->storageData;
        w->frames(1);
    }
    auto w = launch();
    EXPECT_EQ(w->storage->storageData, written);
    // An empty log means the document was read as sound, the edited damage of 999 included.
    EXPECT_EQ(w->world.log().lines().size(), 0u);
}

// --- damaged documents ------------------------------------------------------------------------

namespace {

// A sound document that the cut cases shorten. Its length matters: the third record starts after
// 137 characters, so keeping 150 leaves only the beginning of that record, up to part of the name
// upgradePet.
constexpr const char* kThreePets =
    R"({"listPets":[{"id":1,"upgradePet":1,"damage":40,"level":1,"foodLevel":100},)"
    R"({"id":2,"upgradePet":5,"damage":80,"level":3,"foodLevel":140},)"
    R"({"id":3,"upgradePet":31,"damage":340,"level":1,"foodLevel":400}],"id_pet_left":2,"id_pet_right":3,"count":3})";

// Damage, level and food are fixed at acceptable values, so only the id or the kind passed in can
// make the record faulty.
std::string pet(int id, int kind) {
    return R"({"id":)" + std::to_string(id) + R"(,"upgradePet":)" + std::to_string(kind) +
           R"(,"damage":10,"level":1,"foodLevel":100})";
}
// The pets text is pasted in unchecked, so a case can pass several records joined by commas, or
// something that is not a record at all.
std::string document(const std::string& pets, int left, int right, int count) {
    return R"({"listPets":[)" + pets + R"(],"id_pet_left":)" + std::to_string(left) + R"(,"id_pet_right":)" +
           std::to_string(right) + R"(,"count":)" + std::to_string(count) + "}";
}

// The count is the one expected after salvage, not the one in the text, and the test also derives
// the next pet's id from it. The name becomes part of the test name, so it may hold only letters,
// digits and underscores.
struct DamageCase {
    const char* name;
    std::string text;
    std::vector<int32_t> ids;  // pets that survive, in order
    int32_t left, right, count;
    const char* found;  // a piece of the log line
};
// gtest finds this through the type's namespace. Without it a failing case would be printed as a
// dump of the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class DamagedStorageTest : public StorageControllerTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStorageTest, IsKeptAsideReportedOnceAndSalvaged) {
    const DamageCase& c = GetParam();
    // The time has to be pinned before launch, since the damaged text is set aside while the world
    // loads and the key carries the time: 9:05:02 on 7 March 2026 becomes 20260307-090502, padded
    // with zeros.
    setDeviceClockOverride(*ticksFromCivil(2026, 3, 7, 9, 5, 2));
    auto w = launch(c.text);
    const StorageData& d = w->storage->storageData;

    EXPECT_EQ(w->ids(), c.ids);
    EXPECT_EQ(d.id_pet_left, c.left);
    EXPECT_EQ(d.id_pet_right, c.right);
    EXPECT_EQ(d.count, c.count);

    const char* kept = "storageData.broken-20260307-090502";
    EXPECT_EQ(w->store().getString(kept), c.text) << "the raw text is never lost";
    // One line per document, however many faults it has: IdBelowOne holds two bad ids, 0 and -4,
    // and still logs once.
    ASSERT_EQ(w->world.log().lines().size(), 1u);
    const std::string& line = w->world.log().lines()[0];
    EXPECT_NE(line.find(kept), std::string::npos) << line;
    EXPECT_NE(line.find(c.found), std::string::npos) << line;
    // The key now holds what was recovered; the next pet gets a fresh id.
    EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), w->storage->getJsonStorage());
    w->storage->addNewPet(2);
    EXPECT_EQ(w->storage->storageData.listPets.back().id, c.count + 1);
}

// The rows share some rules. A faulty record is dropped and its neighbours stay. A side whose pet
// is gone becomes -1, and a pet on both sides stays on the left. The count never falls below an id
// that was read, even one from a dropped record: in CountBelowADroppedId the stored count is 1 and
// pet 12 has an unknown kind, so the count becomes 12 and the next pet gets 13. A record cut off
// midway adds no id, which is why CutInsideTheThirdPet ends with count 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStorageTest,
    testing::Values(
        DamageCase{"NotJson", "hello, pets", {}, -1, -1, 0, "not valid JSON at character 1"},
        DamageCase{"NotAnObject", "[1,2,3]", {}, -1, -1, 0, "not a JSON object"},
        DamageCase{"DeeplyNestedAndCut", std::string(200000, '['), {}, -1, -1, 0, "nested more than 100 deep at character 101"},
        DamageCase{"DeeplyNestedEntry", R"({"listPets":[)" + pet(1, 2) + "," + std::string(100000, '[') + std::string(100000, ']') + "]}",
                   {1}, -1, -1, 1, "nested more than 100 deep at character"},
        DamageCase{"CutInsideTheThirdPet", std::string(kThreePets).substr(0, 150), {1, 2}, -1, -1, 2, "ends early"},
        DamageCase{"CutAfterTheList", std::string(kThreePets).substr(0, std::string(kThreePets).find("\"id_pet_right")),
                   {1, 2, 3}, 2, -1, 3, "ends early"},
        // The last number may have lost digits ("count":3 could have been 31): it is not trusted.
        DamageCase{"CutInTheLastNumber", std::string(kThreePets).substr(0, std::string(kThreePets).size() - 1),
                   {1, 2, 3}, 2, 3, 3, "ends early"},
        DamageCase{"ListIsNotAList", R"({"listPets":{"id":1},"id_pet_left":-1,"id_pet_right":-1,"count":4})", {}, -1,
                   -1, 4, "listPets is not a list"},
        DamageCase{"MemberOfTheWrongType",
                   document(pet(1, 2) + R"(,{"id":2,"upgradePet":3,"damage":"lots","level":1,"foodLevel":1})", -1, -1,
                            2),
                   {1}, -1, -1, 2, "damage is not a whole number"},
        DamageCase{"FractionalKind", document(pet(1, 2) + R"(,{"id":2,"upgradePet":3.5})", -1, -1, 2), {1}, -1, -1, 2,
                   "upgradePet is not a whole number"},
        DamageCase{"NumberBeyond32Bits", document(R"({"id":1,"upgradePet":2,"damage":4294967296})", -1, -1, 1), {}, -1,
                   -1, 1, "damage is not a whole number"},
        DamageCase{"EntryIsNotARecord", document(pet(1, 2) + ",7", -1, -1, 1), {1}, -1, -1, 1, "not a pet record"},
        DamageCase{"KindZero", document(pet(1, 0) + "," + pet(2, 4), -1, 2, 2), {2}, -1, 2, 2, "kind 0 is unknown"},
        DamageCase{"KindBeyondTheCatalogue", document(pet(1, 46) + "," + pet(2, 45), 1, 2, 2), {2}, -1, 2, 2,
                   "kind 46 is unknown"},
        DamageCase{"NegativeKind", document(pet(1, -3), -1, -1, 1), {}, -1, -1, 1, "kind -3 is unknown"},
        DamageCase{"IdBelowOne", document(pet(0, 2) + "," + pet(-4, 2), -1, -1, 0), {}, -1, -1, 0,
                   "id 0 is not a pet id"},
        DamageCase{"DuplicateIds", document(pet(1, 2) + "," + pet(2, 3) + "," + pet(2, 9), 2, -1, 2), {1, 2}, 2, -1, 2,
                   "id 2 is taken"},
        DamageCase{"SideNamesNoPet", document(pet(1, 2), 6, 1, 6), {1}, -1, 1, 6, "id_pet_left 6 names no pet"},
        DamageCase{"SideOfTheWrongType", R"({"listPets":[],"id_pet_left":"1","id_pet_right":-1,"count":0})", {}, -1,
                   -1, 0, "id_pet_left is not a whole number"},
        DamageCase{"BothSidesOnePet", document(pet(1, 2), 1, 1, 1), {1}, 1, -1, 1, "pet 1 is on both sides"},
        DamageCase{"CountBelowTheLargestId", document(pet(1, 2) + "," + pet(9, 3), -1, -1, 2), {1, 9}, -1, -1, 9,
                   "count 2 is below the largest id 9"},
        // A dropped pet's id stays used too.
        DamageCase{"CountBelowADroppedId", document(pet(1, 2) + "," + pet(12, 99), -1, -1, 1), {1}, -1, -1, 12,
                   "count 1 is below the largest id 12"},
        DamageCase{"CountMissing", R"({"listPets":[)" + pet(3, 2) + R"(],"id_pet_left":-1,"id_pet_right":-1})", {3},
                   -1, -1, 3, "count is missing"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(StorageControllerTest, APetsNumbersBeyondWhatTheGameGivesAreBroughtInRangeAndSaid) {
    struct Case {
        const char* member;
        int32_t stored, read;
    };
    // Unlike a bad id or kind, these numbers do not cost the player the pet: they are moved to the
    // nearest limit. The rows give 1 to 10 for level, 1 to 1000450 for food and 1 to 1000180 for
    // damage, with values on and just past several limits.
    const Case cases[] = {
        {"level", 11, 10}, {"level", 0, 1}, {"level", 10, 10}, {"foodLevel", -999, 1}, {"foodLevel", 0, 1},
        {"foodLevel", 1000450, 1000450}, {"foodLevel", 1000451, 1000450}, {"damage", -5, 1}, {"damage", 1000181, 1000180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.stored));
        // ordered_json keeps members in the order they were parsed, while plain nlohmann::json
        // would sort them by name, so the dumped record keeps the layout of the other one.
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(pet(4, 7));
        record[c.member] = c.stored;
        const std::string text = document(pet(1, 2) + "," + record.dump(), 4, -1, 4);
        auto w = launch(text);
        ASSERT_EQ(w->ids(), (std::vector<int32_t>{1, 4})) << "the pet is kept";
        const PetData& kept = w->storage->storageData.listPets.back();
        // Putting the fields in an object lets c.member pick the one to compare.
        const nlohmann::ordered_json read = {{"level", kept.level}, {"foodLevel", kept.foodLevel}, {"damage", kept.damage}};
        EXPECT_EQ(read[c.member], c.read);
        EXPECT_EQ(w->storage->storageData.id_pet_left, 4) << "and stays equipped";
        const bool damaged = c.read != c.stored;
        ASSERT_EQ(w->world.log().lines().size(), damaged ? 1u : 0u);
        if (damaged) {
            // Entries are counted from 1 in the message, and the altered record is the second in
            // the list.
            const std::string said = "entry 2: " + std::string(c.member) + " " + std::to_string(c.stored) + " is outside ";
            EXPECT_NE(w->world.log().lines()[0].find(said), std::string::npos) << w->world.log().lines()[0];
            EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), w->storage->getJsonStorage()) << "saved as read";
        } else {
            EXPECT_EQ(w->store().getString(GameData::STORAGE_DATA), text) << "a sound document is left as it is";
        }
    }
}

TEST_F(StorageControllerTest, ASideWhosePetIsGoneStopsFlyingThatPet) {
    // launch() can seed only the document, and this test also needs the kind and level that
    // GameData keeps for each side. Pet 2 on the left has the unknown kind 77 and is dropped, so
    // the left kind and level must go to 0 with it, while the right side keeps its values.
    auto w = std::make_unique<PetWorld>(dir_.path(), 1, [](KeyValueStore& s) {
        s.setString(GameData::STORAGE_DATA, document(pet(1, 2) + "," + pet(2, 77), 2, 1, 2));
        s.setInt(GameData::PETLEFT_INDEX, 77);
        s.setInt(GameData::PET_LEFT_LEVEL, 4);
        s.setInt(GameData::PETRIGHT_INDEX, 2);
        s.setInt(GameData::PET_RIGHT_LEVEL, 1);
    });
    EXPECT_EQ(w->storage->storageData.id_pet_left, -1);
    EXPECT_EQ(w->store().getInt(GameData::PETLEFT_INDEX), 0);
    EXPECT_EQ(w->store().getInt(GameData::PET_LEFT_LEVEL), 0);
    EXPECT_EQ(w->store().getInt(GameData::PETRIGHT_INDEX), 2);
    EXPECT_EQ(w->store().getInt(GameData::PET_RIGHT_LEVEL), 1);
}

TEST_F(StorageControllerTest, TwoDamagedTextsInOneSecondAreBothKept) {
    setDeviceClockOverride(*ticksFromCivil(2026, 12, 31, 23, 59, 59));
    auto w = launch("first damage");
    // The clock stands still, so this second damaged text asks for the same key as the first. It
    // must get the suffix -2 instead of overwriting what was kept.
    w->store().setString(GameData::STORAGE_DATA, "second damage");
    w->storage->storageData = w->storage->GetStorageData();
    EXPECT_EQ(w->store().getString("storageData.broken-20261231-235959"), "first damage");
    EXPECT_EQ(w->store().getString("storageData.broken-20261231-235959-2"), "second damage");
}

TEST_F(StorageControllerTest, ASalvagedDocumentIsReportedOnlyOnce) {
    { auto w = launch(document(pet(1, 2) + "," + pet(2, 99), -1, -1, 2)); }
    // Launched without a text, so it reads what the first launch wrote back. That is already the
    // repaired document, and nothing is left to report.
    auto w = launch();
    EXPECT_EQ(w->ids(), (std::vector<int32_t>{1}));
    EXPECT_EQ(w->storage->storageData.count, 2);
    EXPECT_TRUE(w->world.log().lines().empty());
}
