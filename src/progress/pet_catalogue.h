// The pet catalogue (data/pets.json): one UpgradePet a kind, indexed by kind.
//
//   {"pets": [{"kind": 0, "petName": "", "petImage": "", "damage": 0, "skill": "", "level": 0,
//              "rare": "", "foodLevel": 0},
//             {"kind": 1, "petName": "Peep", "petImage": "pet_1", "damage": 100,
//              "skill": "bullet_pet_1", "level": 1, "rare": "COMMON", "foodLevel": 10}, ...]}
//
// Checked as it is read: exactly 46 entries, each entry's "kind" its own index; entry 0 (no
// pet) has no pictures; every other kind shows its own picture pet_<kind>, has a skill
// picture, a level, damage and a first feeding price of at least 1, and the grade its first
// form's place gives (1-3 COMMON, 4-6 BRONZE, 7-9 SILVER, 10-11 GOLDEN, 12-13 PLATINUM,
// 14-15 DIAMOND; kind k + 15 as kind k). Pictures must exist as sprites.
//
// Problems name the file and the member ("data/pets.json: pets[17].rare: kind 17 is
// BRONZE, got \"SILVER\""). An entry with a problem keeps its place (kinds are positions) with
// what could be read; a file without 46 entries is unusable and gives no entries.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "progress/pet_records.h"

constexpr int kPetCatalogueSize = 46;

struct PetCatalogueResult {
    std::vector<UpgradePet> entries;  // by kind: 46, or none when the file is unusable
    std::vector<std::string> problems;
};

// The grade of a kind (1..45) by the layout of the kinds; "" for 0 and out-of-range kinds.
std::string petGradeOf(int kind);

// Whether a sprite of that name exists.
using SpriteExists = std::function<bool(const std::string&)>;

PetCatalogueResult parsePetCatalogue(const std::string& text, const std::string& fileName, const SpriteExists& spriteExists);
// Pictures are looked for as <spriteDir>/<name>.svg; the default is the content root's sprites.
PetCatalogueResult loadPetCatalogue(const std::string& path, const std::string& spriteDir = "");
