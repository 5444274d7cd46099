// Cost of the tween system per frame with a screenful of enemies on paths.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<Vec3> route(int i) {
    float x = static_cast<float>(i % 7) - 3;
    return {{x, 6}, {x + 2, 3}, {x - 2, 0}, {x + 1, -3}, {x, -6}};
}

// 2000 objects, each on its own Catmull-Rom path with look-ahead; only the system's update
// is timed.
void BM_PathTweensUpdate(benchmark::State& state) {
    World world;
    world.log().setEcho(false);
    auto& tweens = world.addSystem<TweenSystem>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.create("enemy");
        tweens.movePath(o, route(i), 4.0f + (i % 5), PathType::CatmullRom, 10)
            .setEase(Ease::InOutSine)
            .setLoops(-1, LoopType::Yoyo)
            .setLookAhead(0.02f, 180);
    }
    world.time().frameDelta = kFrame;
    world.time().unscaledDelta = kFrame;
    for (auto _ : state) tweens.update(world);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PathTweensUpdate)->Arg(2000);

// The same wave sharing one prebuilt path, through whole frames of the world.
void BM_SharedPathTweensFrame(benchmark::State& state) {
    World world;
    world.log().setEcho(false);
    auto& tweens = world.addSystem<TweenSystem>();
    const int n = static_cast<int>(state.range(0));
    auto path = std::make_shared<const Path>(route(0), PathType::CatmullRom, 10);
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.create("enemy");
        tweens.movePath(o, path, 5.0f).setLoops(-1, LoopType::Restart).setDelay(i * 0.001f).setLookAhead(0.02f);
    }
    for (auto _ : state) world.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SharedPathTweensFrame)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
