// The run's two speed goals: banking a coin must not wait for the disk, and a frame with a
// hundred enemies on screen must simulate well inside a 60 fps frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/world_setup.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "platform/store_system.h"
#include <cmath>

using namespace engine;

namespace {

std::unique_ptr<World> runScene(const std::string& dirName) {
    app::WorldSetup setup;
    setup.dataDir = (std::filesystem::temp_directory_path() / dirName).string();
    std::filesystem::remove_all(setup.dataDir);
    auto world = app::makeWorld(setup);
    world->loadSceneNow("GamePlay");
    world->system<StoreSystem>();
    return world;
}

void stepSeconds(World& w, float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) w.frame(1.0f / 60);
}

}  // namespace

// One PlusMoney per iteration; run it for 10,000 iterations to get the average of that many.
static void BM_PlusMoney(benchmark::State& state) {
    auto world = runScene("skyguard-bench-money");
    world->frame(1.0f / 60);
    GameControll* gc = GameControll::instance;
    for (auto _ : state) {
        gc->PlusMoney(1);
        benchmark::DoNotOptimize(gc->money);
    }
    world->frame(1.0f / 60);  // the frame's one commit
}
BENCHMARK(BM_PlusMoney)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// A run frame (simulation only, no drawing) with 100 enemies flying their paths, the hero
// dragged and firing, the pets' anchors following, the background scrolling.
static void BM_RunFrameWith100Enemies(benchmark::State& state) {
    auto world = runScene("skyguard-bench-frame");
    stepSeconds(*world, 1.5f);  // the fly-in
    LevelControll::instance->enabled = false;  // hold the count at 100
    std::vector<GameObject*> kinds;
    for (const char* name : {"Scout", "Bat", "Crimson", "Amber", "Olive", "Orange", "Mine", "Plum", "Gunmetal", "Ninja"})
        world->forEachObject([&](GameObject& o) {
            if (o.name == name && !o.activeSelf() && !o.parent()) kinds.push_back(&o);
        });
    GameControll::instance->healthEnemy = 1e9f;  // they survive the hero's fire
    PlayerControll::_remainingLives = 1 << 30;     // and the hero survives them
    for (int i = 0; i < 100; ++i) world->instantiate(*kinds[static_cast<size_t>(i) % kinds.size()], {0, 6.3f, 0}, 0);
    stepSeconds(*world, 2);
    int frame = 0;
    for (auto _ : state) {
        // A finger circling slowly keeps the drag code busy.
        Input& in = world->input();
        in.beginFrame();
        const float a = static_cast<float>(frame++) * 0.05f;
        const Vec2 at{540 + 300 * std::cos(a), 500 + 150 * std::sin(a)};
        if (in.touchCount() == 0) in.touchDown(0, at);
        else in.touchMove(0, at);
        world->frame(1.0f / 60);
    }
    state.counters["enemies"] = static_cast<double>(world->findAllWithTag("Enemy").size());
}
BENCHMARK(BM_RunFrameWith100Enemies)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
