// The records of the pet collection: the catalogue entry of a pet kind, one owned pet, the
// collection document saved under "storageData" and the record of kinds ever owned saved under
// "ADD_COLLECTION".
//
// Kind indices: 0 = no pet; 1..15 first forms, k + 15 the evolved form of k (16..30 second
// forms, 31..45 final forms). The catalogue holds 46 entries, indexed by kind.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "platform/json_record.h"

// The numbers a pet may carry: what the catalogue lets a kind start with, plus what feeding
// from level 1 to the top adds (+20 damage and +50 on the price a level). The catalogue is
// checked against the first, stored pets against both.
namespace pet_limits {
inline constexpr int32_t kTopLevel = 10;
inline constexpr int32_t kLargestStart = 1'000'000;  // damage and first feeding price of a kind
inline constexpr int32_t kDamagePerFeeding = 20;
inline constexpr int32_t kPricePerFeeding = 50;
inline constexpr int32_t kLargestDamage = kLargestStart + (kTopLevel - 1) * kDamagePerFeeding;
inline constexpr int32_t kLargestPrice = kLargestStart + (kTopLevel - 1) * kPricePerFeeding;
}  // namespace pet_limits

// One kind of pet, as the catalogue (data/pets.json) describes it. Read only.
struct UpgradePet {
    std::string petName;    // shown on the detail panel
    std::string petImage;   // sprite of the kind on the detail and evolve panels
    int32_t damage = 0;     // damage of a newly obtained pet of this kind
    std::string skill;      // sprite of the kind's skill on the detail panel
    int32_t level = 1;      // level of a newly obtained pet of this kind
    std::string rare;       // "COMMON", "BRONZE", "SILVER", "GOLDEN", "PLATINUM" or "DIAMOND"
    int32_t foodLevel = 0;  // food price of the first feeding
};

// One owned pet.
struct PetData {
    int32_t id = 0;          // unique in the document, never reused; 1 for the first pet ever added
    int32_t upgradePet = 0;  // kind index
    int32_t damage = 0;      // +20 per feeding
    int32_t level = 0;       // +1 per feeding
    int32_t foodLevel = 0;   // price of the next feeding, and the food paid back on selling
    PetData() = default;
    PetData(int32_t id_, int32_t upgradePet_, int32_t damage_, int32_t level_, int32_t foodLevel_)
        : id(id_), upgradePet(upgradePet_), damage(damage_), level(level_), foodLevel(foodLevel_) {}
    bool operator==(const PetData&) const = default;
};
SKY_RECORD(PetData, id, upgradePet, damage, level, foodLevel)

// The pet collection document. The pet screens hold plain references to live records (grid
// buttons, the detail panel's pet, the evolve partner) and records are removed by identity, so
// the list keeps every record at its address while others are added or removed.
struct StorageData {
    std::list<PetData> listPets;    // in order of addition
    int32_t id_pet_left = -1;       // id of the pet equipped on the left, -1 for none
    int32_t id_pet_right = -1;
    int32_t count = 0;              // pets ever added: the last id handed out; never decreases
    StorageData() = default;
    StorageData(std::list<PetData> list, int32_t left, int32_t right)
        : listPets(std::move(list)), id_pet_left(left), id_pet_right(right) {}
    bool operator==(const StorageData&) const = default;
};
SKY_RECORD(StorageData, listPets, id_pet_left, id_pet_right, count)

// The kinds the player has owned, appended after every hatching and evolution; only grows.
struct PetCollectionsData {
    std::vector<int32_t> listPetsCollections;
    bool operator==(const PetCollectionsData&) const = default;
};
SKY_RECORD(PetCollectionsData, listPetsCollections)
