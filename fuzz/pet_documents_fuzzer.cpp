// The stored pet documents and the salvaging JSON reader under them: damaged text of any kind
// gives the pets that can be read and says what was wrong, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "progress/pet_documents.h"
#include "progress/salvaged_json.h"

using namespace progress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    SalvagedJson salvaged = salvageJson(text);
    // Whole and valid are the same thing for both readers.
    if (salvaged.complete != nlohmann::json::accept(text)) std::abort();
    if (salvaged.complete && !salvaged.fault.empty()) std::abort();

    StorageReading storage = readStorageDocument(text);
    std::set<int32_t> ids;
    for (const PetData& pet : storage.data.listPets) {
        if (!isPetKind(pet.upgradePet) || pet.id < 1 || !ids.insert(pet.id).second) std::abort();
        if (pet.id > storage.data.count) std::abort();  // the next pet would get a used id
    }
    for (int32_t side : {storage.data.id_pet_left, storage.data.id_pet_right})
        if (side != -1 && !ids.count(side)) std::abort();
    CollectionsReading collections = readCollectionsDocument(text);
    for (int32_t kind : collections.data.listPetsCollections)
        if (!isPetKind(kind)) std::abort();
    return 0;
}
