// Rebuilding the pet shop's storage grid and equipped slots with 300 pets owned, ten times the
// tens a player keeps: the rebuild runs after every hatching, sale, equip and evolution.
// Goal: at most 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "collection/button_shop.h"
#include "collection/pet_shop_controll.h"
#include "platform/store_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/storage_controller.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPets = 300;
constexpr int kKinds = 46;

// A menu world with 300 pets (two of them equipped) and pet button templates that are what
// the screen's are: a picture and a ButtonShop.
struct BenchGrid {
    BenchGrid() {
        std::string pattern = (fs::temp_directory_path() / "skyguard-grid-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        world.log().setEcho(false);
        world.addSystem<engine::StoreSystem>(dir / "progress.db", &world.log());
        world.create("GameData").addComponent<GameData>();
        catalogue.resize(kKinds);
        for (int k = 0; k < kKinds; ++k) catalogue[k] = {"Pet", "pet", 30 + 10 * k, "skill", 1, "COMMON", 90 + 10 * k};
        engine::GameObject& s = world.create("StorageController");
        s.setActive(false);
        storage = &s.addComponent<StorageController>();
        storage->listPetDetail = &catalogue;
        s.setActive(true);
        for (int i = 0; i < kPets; ++i) storage->addNewPet(1 + i % 45);
        storage->SetPetLeft(storage->storageData.listPets.front());
        storage->SetPetRight(storage->storageData.listPets.back());

        shop = &world.create("PetShopControll").addComponent<PetShopControll>();
        for (int k = 0; k < kKinds; ++k) {
            engine::GameObject& b = world.create("Pet button " + std::to_string(k));
            b.setActive(false);
            b.addComponent<engine::UiImage>();
            b.addComponent<ButtonShop>().indexChoose = k;
            shop->listEggs.push_back(&b);
        }
        shop->PetStoragePos = &world.create("PetStoragePos");
        shop->petLeftPos = &world.create("PetLeftPos");
        shop->petRightPos = &world.create("PetRightPos");
        shop->InitStorage();
        world.frame(1.0f / 60);
    }
    ~BenchGrid() {
        GameData::Instance = nullptr;
        StorageController::instance = nullptr;
        PetShopControll::instance = nullptr;
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    bool gridIsWhole() const { return shop->PetStoragePos->childCount() == kPets - 2; }

    fs::path dir;
    std::vector<UpgradePet> catalogue;
    engine::World world;
    StorageController* storage = nullptr;
    PetShopControll* shop = nullptr;
};

// The rebuild alone; the end of the frame, which destroys the grid it replaced, is left out.
void BM_InitStorage300(benchmark::State& state) {
    BenchGrid bench;
    for (auto _ : state) {
        bench.shop->InitStorage();
        state.PauseTiming();
        if (!bench.gridIsWhole()) state.SkipWithError("grid incomplete");
        bench.world.frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitStorage300)->Unit(benchmark::kMillisecond);

// The rebuild and the frame it happens in: the old grid's destruction and the store's commit.
void BM_InitStorage300WithFrame(benchmark::State& state) {
    BenchGrid bench;
    for (auto _ : state) {
        bench.shop->InitStorage();
        bench.world.frame(1.0f / 60);
    }
    if (!bench.gridIsWhole()) state.SkipWithError("grid incomplete");
}
BENCHMARK(BM_InitStorage300WithFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
