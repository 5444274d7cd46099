// Reading the two stored pet documents ("storageData" and "ADD_COLLECTION") so that damaged
// text never crashes the menu nor costs the player the pets that can still be read.
//
// The game only ever writes sound documents; damage comes from outside (a crash mid-write on
// another platform's preferences, an edited save, a bad restore). What is found is reported
// in `damage`; the caller keeps the raw text aside (keepDamagedText) and plays on with `data`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progress/pet_records.h"

namespace engine {
class KeyValueStore;
}

namespace progress {

// Kind indices that an owned pet or a collection entry may hold: 1..45. The layout of the kinds
// decides, never the catalogue file: a damaged install must not make owned pets unknown.
bool isPetKind(int32_t kind);

struct StorageReading {
    StorageData data;                 // empty text: a new document (-1, -1, 0)
    std::vector<std::string> damage;  // what was wrong; empty when the text was sound
    size_t petsInText = 0;            // pet entries the text held (complete ones)
};

// Pet entries that are not records, have members that are not 32-bit whole numbers, an id
// below 1, a kind that isPetKind refuses, or an id already taken are dropped. A side id that
// names no surviving pet becomes -1. `count` is raised to the largest id the text held (kept
// or dropped), so no id is ever handed out twice.
StorageReading readStorageDocument(std::string_view text);

struct CollectionsReading {
    PetCollectionsData data;
    std::vector<std::string> damage;
};

// Entries that are not pet kinds are dropped; the others keep their order.
CollectionsReading readCollectionsDocument(std::string_view text);

// Stores `text` under "<key>.broken-YYYYMMDD-HHMMSS" (device local time), or with "-2", "-3"...
// appended when that key is taken, and returns the key used.
std::string keepDamagedText(engine::KeyValueStore& store, std::string_view key, std::string_view text);

// "a; b; c", for the one log line.
std::string joinDamage(const std::vector<std::string>& damage);

}  // namespace progress
