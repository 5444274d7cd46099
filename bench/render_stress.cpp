// Frame cost of the renderer on a scene shaped like the engine stress test: N bullets, a
// 20 x 10 block of enemies and a few texts, offscreen at 1080 x 1920 (the software renderer;
// a window gets the accelerated one). Goal: at most 8 ms per render() call.
// Also the cost of collect() over 10k objects, against a plain dynamic_cast per component.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/world.h"

using namespace engine;

namespace {

DrawList stressScene(int bullets) {
    DrawList list;
    Random random(7);
    for (int i = 0; i < bullets; ++i) {
        DrawQuad q;
        q.sprite = "test_bullet";
        q.center = {random.range(-2.8f, 2.8f), random.range(-5.0f, 5.0f)};
        q.size = {0.1f, 0.2f};
        q.layer = 2;
        list.world.add(q);
    }
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 20; ++col) {
            DrawQuad q;
            q.sprite = "test_ship";
            q.center = {-2.7f + col * 0.28f, 1.0f + row * 0.4f};
            q.size = {0.5f, -0.5f};  // facing down, as enemies do
            q.layer = 1;
            list.world.add(q);
        }
    const char* labels[] = {"SCORE 1234567", "WAVE 12", "x8 COMBO", "HI 9999999"};
    for (int i = 0; i < 4; ++i)
        list.ui.add(DrawText{.text = labels[i], .box = {{40, 40.0f + i * 90}, {1040, 120.0f + i * 90}}, .fontSize = 56,
                             .align = TextAlign::Left, .outline = colors::black});
    return list;
}

void BM_RenderStress(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Renderer renderer(1080, 1920, {.log = [](const std::string&) {}});
    DrawList list = stressScene(static_cast<int>(state.range(0)));
    renderer.render(list, nullptr);  // rasterise sprites and texts outside the timing
    for (auto _ : state) {
        renderer.render(list, nullptr);
        // The software renderer draws when asked to show the frame; reading one pixel forces it.
        SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["quads"] = static_cast<double>(list.world.quads.size());
}
BENCHMARK(BM_RenderStress)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

struct BulletSprite : Behaviour<BulletSprite>, Drawable {
    void draw(DrawList& out) const override {
        DrawQuad q;
        q.sprite = "test_bullet";
        q.center = gameObject().position().xy();
        q.size = {0.1f, 0.2f};
        out.world.add(std::move(q));
    }
};
struct Mover : Behaviour<Mover> {
    Vec2 velocity;
};

void fillWorld(World& world, int objects) {
    for (int i = 0; i < objects; ++i) {
        auto& o = world.create("bullet");
        o.addComponent<Mover>();
        o.addComponent<BulletSprite>();
    }
}

void BM_Collect(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    World world;
    fillWorld(world, static_cast<int>(state.range(0)));
    Renderer renderer(16, 16, {.fonts = FontFiles{}, .log = [](const std::string&) {}});
    DrawList list;
    for (auto _ : state) {
        renderer.collect(world, list);
        benchmark::DoNotOptimize(list.world.quads.data());
    }
}
BENCHMARK(BM_Collect)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same work with a cross-cast per component, for comparison.
void BM_CollectWithDynamicCast(benchmark::State& state) {
    World world;
    fillWorld(world, static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        list.clear();
        if (Camera* cam = Camera::main()) list.background = cam->background;
        world.forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& c : o.components())
                if (c->enabled)
                    if (auto* d = dynamic_cast<const Drawable*>(c.get())) d->draw(list);
        });
        benchmark::DoNotOptimize(list.world.quads.data());
    }
}
BENCHMARK(BM_CollectWithDynamicCast)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The look-up alone: finding the Drawable side of 20k components (10k of them drawable).
void BM_FindDrawableCached(benchmark::State& state) {
    World world;
    fillWorld(world, static_cast<int>(state.range(0)));
    DrawableFinder finder;
    for (auto _ : state)
        world.forEachObject([&](GameObject& o) {
            for (auto& c : o.components()) benchmark::DoNotOptimize(finder.find(*c));
        });
}
BENCHMARK(BM_FindDrawableCached)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindDrawableDynamicCast(benchmark::State& state) {
    World world;
    fillWorld(world, static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.forEachObject([&](GameObject& o) {
            for (auto& c : o.components()) benchmark::DoNotOptimize(dynamic_cast<const Drawable*>(c.get()));
        });
}
BENCHMARK(BM_FindDrawableDynamicCast)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
