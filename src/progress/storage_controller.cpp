/*
 * Keeps the pet collection in memory and writes it back whole under a single store key. Waking
 * loads the document through a reader that can recover part of a damaged text; after that the copy
 * in memory is what gets changed, and the store follows it. Adding, removing, equipping and
 * evolving all end in the same save step, which writes first and announces second.
 */
#include "progress/storage_controller.h"

#include <climits>

#include "platform/json_record.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/pet_documents.h"
#include "progress/storage_events.h"

// A store set through useStore wins; otherwise the world's store is looked up again at each call.
engine::KeyValueStore& StorageController::store() const {
    if (store_) return *store_;
    return world().system<engine::StoreSystem>()->store();
}

void StorageController::awake() {
    instance = this;
    storageData = GetStorageData();
}

void StorageController::onDestroy() {
    // Another controller may have taken over the static pointer by now, so it is cleared only
    // while it still points here.
    if (instance == this) instance = nullptr;
}

StorageData StorageController::GetStorageData() {
    engine::KeyValueStore& s = store();
    const std::string text = s.getString(GameData::STORAGE_DATA, "");
    progress::StorageReading reading = progress::readStorageDocument(text);
    // The data is a member of a local, not a local itself, so without the move this return would
    // copy the whole collection. An undamaged document leaves the store untouched.
    if (reading.damage.empty()) return std::move(reading.data);

    // The damaged text has to be put aside before the key is overwritten at the end of this
    // function.
    const std::string keptAs = progress::keepDamagedText(s, GameData::STORAGE_DATA, text);
    world().log().write("The pet collection in \"storageData\" was damaged (" + progress::joinDamage(reading.damage) +
                        "); its text was kept as \"" + keptAs + "\" and " +
                        std::to_string(reading.data.listPets.size()) + " of " + std::to_string(reading.petsInText) +
                        " pets were recovered");
    // The run reads the side keys, not the document: a side the document cannot vouch for
    // flies no pet.
    if (reading.data.id_pet_left == -1) {
        // Kind 0 means no pet to the run: GameControll::initPet spawns nothing for it.
        s.setInt(GameData::PETLEFT_INDEX, 0);
        s.setInt(GameData::PET_LEFT_LEVEL, 0);
    }
    if (reading.data.id_pet_right == -1) {
        s.setInt(GameData::PETRIGHT_INDEX, 0);
        s.setInt(GameData::PET_RIGHT_LEVEL, 0);
    }
    // The damage is met once: from now on the key holds what was recovered.
    s.setString(GameData::STORAGE_DATA, engine::toCompactJson(reading.data));
    return std::move(reading.data);
}

// addNewPet hands out count + 1, which would overflow once count is INT32_MAX.
bool StorageController::hasRoomForAPet() const { return storageData.count < INT32_MAX; }

void StorageController::addNewPet(int32_t id_in_list_pet_detail) {
    // The temporary record only carries the kind, since GetUpgradePet looks at nothing but
    // upgradePet.
    const ::UpgradePet* entry = GetUpgradePet(PetData(0, id_in_list_pet_detail, 0, 0, 0));
    if (!entry) {
        world().log().write("No pet was added: kind " + std::to_string(id_in_list_pet_detail) +
                            " is not in the catalogue");
        return;
    }
    // Ids are never reused, so a collection whose counter reached the top (only an edited save
    // gets there) cannot hand out another.
    if (!hasRoomForAPet()) {
        world().log().write("No pet was added: the collection has handed out every pet id (count " +
                            std::to_string(storageData.count) + ")");
        return;
    }
    // The new id is count + 1 and count then moves up to it: with count at 7 the pet gets id 8 and
    // count becomes 8. Removal leaves count alone, so the next pet is 9 even if pet 8 is gone.
    storageData.listPets.emplace_back(storageData.count + 1, id_in_list_pet_detail, entry->damage, entry->level,
                                      entry->foodLevel);
    storageData.count += 1;
    saveStorageData();
}

void StorageController::removePet(PetData& petData) {
    removePetUpgrade(petData);
    saveStorageData();
}

// Unequips the pet and takes it out without writing the document; removePet adds that write. The
// argument must be the live record from listPets.
void StorageController::removePetUpgrade(PetData& petData) {
    if (petData.id == storageData.id_pet_left) {
        storageData.id_pet_left = -1;
        if (GameData::Instance) GameData::Instance->SelectPetLeft(0);
    }
    if (petData.id == storageData.id_pet_right) {
        storageData.id_pet_right = -1;
        if (GameData::Instance) GameData::Instance->SelectPetRight(0);
    }
    // Each removes its side's menu pet only when that side's kind key now reads 0.
    world().events().publish(PetLeftCollection{});
    auto& list = storageData.listPets;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Comparing addresses takes out just the record passed in, even if two pets share an id; a
        // copy would match nothing. The break is needed because erase invalidates the iterator.
        if (&*it == &petData) {
            list.erase(it);
            break;
        }
    }
}

void StorageController::SetPetLeft(PetData& petData) {
    storageData.id_pet_left = petData.id;
    saveStorageData();
}

void StorageController::SetPetRight(PetData& petData) {
    storageData.id_pet_right = petData.id;
    saveStorageData();
}

// The result's kind is 15 above the first pet's: kind 3 gives 18, which GameControll::petStage
// counts as stage 2. The second pet's kind plays no part.
void StorageController::UpgradePet(PetData& petData1, PetData& petData2) {
    // Read before the removal frees the record.
    const int32_t evolvedKind = petData1.upgradePet + 15;
    removePetUpgrade(petData1);
    removePetUpgrade(petData2);
    addNewPet(evolvedKind);
}

PetData* StorageController::GetPetById(int32_t id) {
    // An empty side is stored as -1, so id_pet_left or id_pet_right can be passed in as it stands.
    if (id == -1) return nullptr;
    for (PetData& pet : storageData.listPets)
        if (pet.id == id) return &pet;
    return nullptr;
}

// The write has to come first: screens that hear CollectionSaved read the document again and would
// otherwise show the old one.
void StorageController::saveStorageData() {
    saveStorageDataUpgrade();
    updateUIStorage();
}

void StorageController::updateUIStorage() { world().events().publish(CollectionSaved{}); }

void StorageController::saveStorageDataUpgrade() { store().setString(GameData::STORAGE_DATA, getJsonStorage()); }

std::string StorageController::getJsonStorage() const { return engine::toCompactJson(storageData); }

// The kind is the index itself, so a catalogue of 46 entries answers for kinds 0 to 45.
const ::UpgradePet* StorageController::GetUpgradePet(const PetData& petData) const {
    if (!listPetDetail || petData.upgradePet < 0 || petData.upgradePet >= static_cast<int32_t>(listPetDetail->size()))
        return nullptr;
    return &(*listPetDetail)[static_cast<size_t>(petData.upgradePet)];
}
