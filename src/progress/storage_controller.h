// The single owner of the pet collection document ("storageData") in the menu scene. It loads
// the document on creation, hands its live records to the pet screens, applies every change
// (a pet hatched, sold, equipped, two pets merged by evolution) and writes the whole document
// back after each one. Equipping and removing also keep "PetLeftIndex" / "PetRightIndex" in
// step, since the run reads those and never the document.
//
// Records are removed by identity (their address in `storageData.listPets`), not by id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "progress/pet_records.h"

namespace engine {
class KeyValueStore;
}

class StorageController : public engine::Behaviour<StorageController> {
public:
    static inline StorageController* instance = nullptr;

    // The pet catalogue, by kind index (46 entries); set by the scene before the controller wakes.
    const std::vector<::UpgradePet>* listPetDetail = nullptr;

    StorageData storageData;

    // The store this reads and writes; the world's store unless set (tests, benchmarks).
    void useStore(engine::KeyValueStore* store) { store_ = store; }
    engine::KeyValueStore& store() const;

    void awake() override;
    void onDestroy() override;

    // Reads the stored document. A damaged one is kept aside under a dated key, reported in one
    // log line and replaced by what could be read of it (see progress/pet_documents.h).
    StorageData GetStorageData();
    // False once `count` has handed out the last id (only an edited save gets there): then no
    // pet can be added, and nothing that yields one may be sold.
    bool hasRoomForAPet() const;
    void addNewPet(int32_t id_in_list_pet_detail);
    void removePet(PetData& petData);
    void removePetUpgrade(PetData& petData);
    void SetPetLeft(PetData& petData);
    void SetPetRight(PetData& petData);
    void UpgradePet(PetData& petData1, PetData& petData2);
    PetData* GetPetById(int32_t id);
    void saveStorageData();
    void updateUIStorage();
    void saveStorageDataUpgrade();
    std::string getJsonStorage() const;
    // None for a kind outside the catalogue.
    const ::UpgradePet* GetUpgradePet(const PetData& petData) const;

private:
    engine::KeyValueStore* store_ = nullptr;
};
