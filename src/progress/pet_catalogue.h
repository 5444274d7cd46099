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
// form's place gives. Which first forms make each grade is the file's "grades" table:
//
//   "grades": [{"rare": "COMMON", "firstForms": [1, 3]}, {"rare": "BRONZE", "firstForms": [4, 6]}, ...]
//
// six grades in the egg shop's order, each a run of first forms that follows the last one's,
// together 1 to 15; kind k + 15 is kind k's evolved form and keeps its grade (that layout is the
// saved pets' and stays in code). Pictures must exist as sprites.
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

constexpr int kPetFirstForms = 15;  // kinds 1-15; 16-30 and 31-45 are their evolved forms

// One grade of pets: the first forms `firstKind` to `lastKind` and their evolved forms.
struct PetGrade {
    std::string rare;
    int firstKind = 0, lastKind = 0;
};

// The grade of a kind (1..45) by the grade table; "" for 0, out-of-range kinds and kinds the
// table does not hold.
std::string petGradeOf(int kind, const std::vector<PetGrade>& grades);

struct PetCatalogueResult {
    std::vector<UpgradePet> entries;  // by kind: 46, or none when the file is unusable
    std::vector<PetGrade> grades;     // the six grades, or none when the table is unusable
    std::vector<std::string> problems;

    std::string gradeOf(int kind) const { return petGradeOf(kind, grades); }
};

// Whether a sprite of that name exists.
using SpriteExists = std::function<bool(const std::string&)>;

PetCatalogueResult parsePetCatalogue(const std::string& text, const std::string& fileName, const SpriteExists& spriteExists);
// Pictures are looked for as <spriteDir>/<name>.svg; the default is the content root's sprites.
PetCatalogueResult loadPetCatalogue(const std::string& path, const std::string& spriteDir = "");
