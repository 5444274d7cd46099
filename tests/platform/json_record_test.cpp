/*
 * Converts small structs to compact JSON and back to pin down the saved format. SKY_RECORD ties a
 * struct to its JSON form: the listed members become the keys, in the listed order, and nested
 * records and vectors are converted the same way. toCompactJson() writes the text; fromJson()
 * fills an existing record and returns whether the text fitted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json_record.h"

using namespace engine;

namespace {

// Records shaped like the game's saved collections; defined here, not taken from game code.
struct PetData {
    // The tests fill this struct by position, as in {1, 3, 120, 1, 100}, so reordering the fields
    // would change what those values mean.
    int id = 0;
    int upgradePet = 0;
    int damage = 0;
    int level = 0;
    int foodLevel = 0;
};
SKY_RECORD(PetData, id, upgradePet, damage, level, foodLevel)

struct StorageData {
    std::vector<PetData> listPets;
    int id_pet_left = -1;
    int id_pet_right = -1;
    int count = 0;
};
SKY_RECORD(StorageData, listPets, id_pet_left, id_pet_right, count)

struct CollectionsData {
    std::vector<int> listPetsCollections;
};
SKY_RECORD(CollectionsData, listPetsCollections)

// Members listed against alphabetical order, with a nested record and a string.
struct Profile {
    std::string name = "pilot";
    PetData pet;
    bool sound = true;
};
// The reverse of the declaration order, so the expected text shows that output follows this list
// and not the struct layout.
SKY_RECORD(Profile, sound, pet, name)

}  // namespace

TEST(JsonRecord, WritesMembersInListedOrderWithoutSpaces) {
    StorageData storage;
    storage.listPets.push_back({1, 3, 120, 1, 100});
    // id_pet_right is left alone to show that members still at their default are written too.
    storage.id_pet_left = 1;
    storage.count = 1;
    EXPECT_EQ(toCompactJson(storage),
              R"({"listPets":[{"id":1,"upgradePet":3,"damage":120,"level":1,"foodLevel":100}],"id_pet_left":1,"id_pet_right":-1,"count":1})");
    EXPECT_EQ(toCompactJson(StorageData{}), R"({"listPets":[],"id_pet_left":-1,"id_pet_right":-1,"count":0})");
    EXPECT_EQ(toCompactJson(CollectionsData{{1, 2, 3}}), R"({"listPetsCollections":[1,2,3]})");
    EXPECT_EQ(toCompactJson(Profile{}),
              R"({"sound":true,"pet":{"id":0,"upgradePet":0,"damage":0,"level":0,"foodLevel":0},"name":"pilot"})");
}

TEST(JsonRecord, ReadsBackWhatItWrote) {
    StorageData storage;
    storage.listPets = {{1, 3, 120, 1, 100}, {7, 0, 15, 4, 20}};
    storage.id_pet_left = 7;
    storage.id_pet_right = 1;
    storage.count = 2;
    StorageData read;
    ASSERT_TRUE(fromJson(toCompactJson(storage), read));
    // The records have no equality operator, so their texts are compared. The checks after it look
    // at fields directly, because a text match alone relies on the writer being right.
    EXPECT_EQ(toCompactJson(read), toCompactJson(storage));
    ASSERT_EQ(read.listPets.size(), 2u);
    EXPECT_EQ(read.listPets[1].damage, 15);

    Profile profile;
    // The quotes must be escaped when written, and the accented letter goes beyond ASCII.
    profile.name = "ace \"quoted\" é";
    profile.pet.level = 9;
    profile.sound = false;
    Profile profileRead;
    ASSERT_TRUE(fromJson(toCompactJson(profile), profileRead));
    EXPECT_EQ(profileRead.name, profile.name);
    EXPECT_EQ(profileRead.pet.level, 9);
    EXPECT_FALSE(profileRead.sound);
}

// Members may come in any order, and the same leniency applies inside list elements: the pet gets
// id 5, drops "extra" and keeps damage 0.
TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    StorageData read;
    ASSERT_TRUE(fromJson(R"({"count":4,"newerField":{"x":[1,2]},"listPets":[{"id":5,"extra":true}]})", read));
    EXPECT_EQ(read.count, 4);
    EXPECT_EQ(read.id_pet_left, -1);
    EXPECT_EQ(read.id_pet_right, -1);
    ASSERT_EQ(read.listPets.size(), 1u);
    EXPECT_EQ(read.listPets[0].id, 5);
    EXPECT_EQ(read.listPets[0].damage, 0);

    StorageData empty;
    ASSERT_TRUE(fromJson("{}", empty));
    EXPECT_EQ(toCompactJson(empty), toCompactJson(StorageData{}));
}

// Reading is all or nothing. In the last text "count":1 is valid and precedes the bad id, yet
// count must still be 9 afterwards, so nothing may reach the record before the complete text has
// been accepted.
TEST(JsonRecord, InvalidTextReportsFailureAndLeavesTheRecordAlone) {
    const char* texts[] = {
        "",                                   // nothing
        "{",                                  // cut short
        "not json",                           //
        R"({"count":1,})",                    // trailing comma
        "[1,2,3]",                            // not an object
        "42",                                 //
        R"({"count":"three"})",               // wrong member type
        R"({"listPets":{"id":1}})",           // object where an array belongs
        R"({"listPets":[1]})",                // number where a record belongs
        R"({"count":1,"listPets":[{"id":[]}]})",  // a bad member deep inside, after good ones
    };
    for (const char* text : texts) {
        // Starts each text from non-default values, so a failed read that reset the record would
        // be noticed as well.
        StorageData record;
        record.count = 9;
        record.listPets.push_back({2, 0, 0, 0, 0});
        EXPECT_FALSE(fromJson(text, record)) << text;
        EXPECT_EQ(record.count, 9) << text;
        EXPECT_EQ(record.listPets.size(), 1u) << text;
    }
}
