// The pet collection document at 500 pets, far beyond the tens a player keeps: reading it from
// the store (as the menu does on every load) and writing it back (as every hatching, sale,
// equip and feeding does). Goal: at most 2 ms each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/storage_controller.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPets = 500;

// A menu world whose store, on a fresh file in its own folder, holds a document of 500 pets.
struct BenchCollection {
    BenchCollection() {
        std::string pattern = (fs::temp_directory_path() / "skyguard-storage-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        world.log().setEcho(false);
        store = &world.addSystem<engine::StoreSystem>(dir / "progress.db", &world.log()).store();
        catalogue.resize(46);
        for (int k = 0; k < 46; ++k) catalogue[k] = {"Pet", "pet", 30 + 10 * k, "skill", 1, "COMMON", 90 + 10 * k};
        engine::GameObject& o = world.create("StorageController");
        o.setActive(false);
        storage = &o.addComponent<StorageController>();
        storage->listPetDetail = &catalogue;
        o.setActive(true);
        for (int i = 0; i < kPets; ++i) storage->addNewPet(1 + i % 45);
        for (PetData& pet : storage->storageData.listPets) pet.damage += 20 * (pet.id % 9);  // fed to various levels
        storage->SetPetLeft(storage->storageData.listPets.front());
        storage->SetPetRight(storage->storageData.listPets.back());
        store->commit();
    }
    ~BenchCollection() {
        world.destroyImmediate(&storage->gameObject());
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
    std::vector<UpgradePet> catalogue;
    engine::World world;
    engine::KeyValueStore* store = nullptr;
    StorageController* storage = nullptr;
};

void BM_LoadStorage500(benchmark::State& state) {
    BenchCollection bench;
    for (auto _ : state) {
        StorageData read = bench.storage->GetStorageData();
        if (read.listPets.size() != kPets) state.SkipWithError("pets lost");
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(bench.storage->getJsonStorage().size());
}
BENCHMARK(BM_LoadStorage500)->Unit(benchmark::kMicrosecond);

// Every round changes one pet, as a feeding does, so the store sees a new text each time.
void BM_SaveStorage500(benchmark::State& state) {
    BenchCollection bench;
    PetData& fed = bench.storage->storageData.listPets.front();
    for (auto _ : state) {
        ++fed.level;
        bench.storage->saveStorageDataUpgrade();
    }
}
BENCHMARK(BM_SaveStorage500)->Unit(benchmark::kMicrosecond);

// The save together with the end-of-frame commit that puts it on disk.
void BM_SaveAndCommitStorage500(benchmark::State& state) {
    BenchCollection bench;
    PetData& fed = bench.storage->storageData.listPets.front();
    for (auto _ : state) {
        ++fed.level;
        bench.storage->saveStorageDataUpgrade();
        if (!bench.store->commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_SaveAndCommitStorage500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
