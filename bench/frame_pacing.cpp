// Frame pacing without a window: the game's world runs the "Menu" scene as a headless run
// does, but each frame goes through the windowed loop's FramePacer (timer pacing, as without
// vsync) in real time. Measures the intervals between frame starts.
//
// Usage: frame_pacing [--seconds N] [--render]
//   --seconds N  run length in seconds (default 60)
//   --render     also draw every frame into a 540 x 960 offscreen target
// Prints: frames, mean, median, p99 and max interval in ms, the first interval (the scene's
// first frame) and the largest after it, and the pacer's restarts.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <SDL.h>

#include "app/frame_pacer.h"
#include "app/world_setup.h"
#include "platform/renderer.h"

int main(int argc, char** argv) {
    double seconds = 60;
    bool render = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--render") == 0) {
            render = true;
        } else {
            std::fprintf(stderr, "usage: %s [--seconds N] [--render]\n", argv[0]);
            return 2;
        }
    }
    if (seconds <= 0) {
        std::fprintf(stderr, "error: --seconds must be above 0\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(0) != 0) return 1;

    // A private data directory: the run must not touch the player's progress.
    auto dataDir = std::filesystem::temp_directory_path() / ("skyguard_frame_pacing_" + std::to_string(::getpid()));
    app::WorldSetup setup;
    setup.headless = true;
    setup.dataDir = dataDir.string();
    auto world = app::makeWorld(setup);
    world->loadSceneNow("Menu");
    std::unique_ptr<engine::Renderer> renderer;
    engine::DrawList drawList;
    if (render) {
        engine::RendererOptions ro;
        ro.assetRoot = app::assetRoot();
        ro.log = [](const std::string&) {};
        renderer = std::make_unique<engine::Renderer>(540, 960, ro);
        renderer->sprites().preloadAll();
        world->screen() = renderer->screen();
    }

    using Clock = std::chrono::steady_clock;
    app::FramePacer pacer(world->targetFrameRate, false);
    std::vector<double> intervalsMs;
    intervalsMs.reserve(static_cast<size_t>(seconds * 61));
    const auto stopAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Clock::time_point previous{};
    bool first = true;
    while (Clock::now() < stopAt) {
        float dt = static_cast<float>(pacer.beginFrame());
        auto began = Clock::now();
        if (!first) intervalsMs.push_back(std::chrono::duration<double, std::milli>(began - previous).count());
        first = false;
        previous = began;
        world->frame(dt);
        if (renderer) {
            renderer->collect(*world, drawList);
            renderer->render(drawList, engine::Camera::main());
        }
        pacer.endFrame();
    }
    size_t frames = intervalsMs.size() + 1;
    world.reset();
    renderer.reset();
    SDL_Quit();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);

    if (intervalsMs.empty()) {
        std::fprintf(stderr, "error: too short to measure\n");
        return 1;
    }
    double mean = 0;
    for (double v : intervalsMs) mean += v;
    mean /= static_cast<double>(intervalsMs.size());
    std::vector<double> sorted = intervalsMs;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double q) {  // nearest-rank percentile
        size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
        return sorted[std::clamp<size_t>(i, 1, sorted.size()) - 1];
    };
    // The first interval holds the scene's first frame (every start()): shown apart.
    double steadyMax = intervalsMs.size() > 1 ? *std::max_element(intervalsMs.begin() + 1, intervalsMs.end()) : 0;
    std::printf("seconds=%.1f render=%s frames=%zu mean_ms=%.3f median_ms=%.3f p99_ms=%.3f max_ms=%.3f "
                "first_ms=%.3f max_after_first_ms=%.3f restarts=%lld\n",
                seconds, render ? "yes" : "no", frames, mean, rank(0.5), rank(0.99), sorted.back(), intervalsMs.front(),
                steadyMax, static_cast<long long>(pacer.restarts()));
    return 0;
}
