// Time from nothing to the first rendered frame of a scene, the run's ("GamePlay") and the
// menu's ("Menu", its start screen as a launch shows it): the world (app::makeWorld), an
// offscreen 1080 x 1920 renderer, every sprite rasterised (preloadAll), the scene loaded, one
// frame stepped, collected and rendered. Goal: at most 500 ms for each.
//
// Cold: an empty sprite cache (what a first launch sees). Warm: the cache the cold run left.
// Each run is a fresh game state (new world, new renderer, each scene its own progress
// folder); the cache lives in a private temporary directory. What a process reads only once
// (the pet catalogue, the binding tables) is paid by the process's first run alone: see the
// first_ms of the first scene's cold runs (first_ms is each group's first run), or time whole
// launches of the game with bench/startup_process.sh. Prints median and extremes of --runs runs.
//
//   startup_bench [--runs N] [--width W --height H] [--scene GamePlay|Menu]
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/world_setup.h"
#include "platform/audio_system.h"
#include "platform/camera.h"
#include "platform/renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double totalMs = 0, worldMs = 0, spritesMs = 0, sceneMs = 0, firstFrameMs = 0;
    double stepMs = 0, collectMs = 0, renderMs = 0;  // the first frame's parts
    int fromCache = 0, sprites = 0, failed = 0;
    double musicPending = 0;  // music tracks not yet rendered when the first frame began
};

Timing startOnce(const std::string& scene, const std::string& cacheDir, const std::string& dataDir, int width, int height) {
    Timing t;
    auto t0 = Clock::now();
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    app::WorldSetup setup;
    setup.headless = true;
    setup.dataDir = dataDir;
    setup.screenWidth = width;
    setup.screenHeight = height;
    auto world = app::makeWorld(setup);
    auto t1 = Clock::now();
    engine::RendererOptions ro;
    ro.assetRoot = app::assetRoot();
    ro.spriteSizes = app::dataFile("sprite_sizes.json");
    ro.spriteCache = cacheDir;
    ro.log = [](const std::string& line) { std::fprintf(stderr, "  log: %s\n", line.c_str()); };
    engine::Renderer renderer(width, height, ro);
    engine::SpriteAssets::PreloadReport pre = renderer.sprites().preloadAll();
    world->screen() = renderer.screen();
    auto t2 = Clock::now();
    world->loadSceneNow(scene);
    auto tScene = Clock::now();
    // The scene's music starts in the first frame and waits for its track if it is not ready.
    if (auto* audio = world->system<engine::AudioSystem>())
        for (size_t i = 0; i < audio->catalogue().size(); ++i) t.musicPending += audio->catalogue().ready(i) ? 0 : 1;
    world->frame(1.0f / 60);
    auto tStep = Clock::now();
    engine::DrawList list;
    renderer.collect(*world, list);
    auto tCollect = Clock::now();
    renderer.render(list, engine::Camera::main());
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);  // the frame has landed
    auto t3 = Clock::now();
    t.worldMs = ms(t0, t1);
    t.spritesMs = ms(t1, t2);
    t.sceneMs = ms(t2, tScene);
    t.firstFrameMs = ms(tScene, t3);
    t.stepMs = ms(tScene, tStep);
    t.collectMs = ms(tStep, tCollect);
    t.renderMs = ms(tCollect, t3);
    t.totalMs = ms(t0, t3);
    t.fromCache = pre.fromCache;
    t.sprites = pre.parsed;
    t.failed = pre.failed;
    return t;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void print(const char* label, const std::vector<Timing>& runs) {
    auto pick = [&](double Timing::* f) {
        std::vector<double> v;
        for (auto& r : runs) v.push_back(r.*f);
        return v;
    };
    std::vector<double> total = pick(&Timing::totalMs);
    std::printf("%s runs=%zu median_ms=%.1f min_ms=%.1f max_ms=%.1f first_ms=%.1f  (median world=%.1f sprites=%.1f "
                "scene=%.1f first_frame=%.1f: step=%.1f collect=%.1f render=%.1f)  sprites=%d from_cache=%d failed=%d "
                "music_pending=%.0f\n",
                label, runs.size(), median(total), *std::min_element(total.begin(), total.end()),
                *std::max_element(total.begin(), total.end()), runs.front().totalMs, median(pick(&Timing::worldMs)),
                median(pick(&Timing::spritesMs)), median(pick(&Timing::sceneMs)), median(pick(&Timing::firstFrameMs)),
                median(pick(&Timing::stepMs)), median(pick(&Timing::collectMs)), median(pick(&Timing::renderMs)),
                runs.back().sprites, runs.back().fromCache, runs.back().failed,
                median(pick(&Timing::musicPending)));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5, width = 1080, height = 1920;
    std::vector<std::string> scenes = {"GamePlay", "Menu"};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) scenes = {argv[++i]};
        else if (std::strcmp(argv[i], "--width") == 0 && i + 1 < argc) width = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--height") == 0 && i + 1 < argc) height = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--width W --height H] [--scene GamePlay|Menu]\n", argv[0]);
            return 2;
        }
    }
    if (runs < 1 || width < 1 || height < 1) {
        std::fprintf(stderr, "error: --runs, --width and --height must be above 0\n");
        return 2;
    }
    if (scenes.front() != "GamePlay" && scenes.front() != "Menu") {
        std::fprintf(stderr, "error: --scene is GamePlay or Menu\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(0) != 0) return 1;
    namespace fs = std::filesystem;
    fs::path scratch = fs::temp_directory_path() / ("skyguard_startup_" + std::to_string(::getpid()));
    std::error_code ec;
    struct Result {
        std::string scene;
        std::vector<Timing> cold, warm;
    };
    std::vector<Result> results;
    for (const std::string& scene : scenes) {
        Result r{scene, {}, {}};
        const std::string data = (scratch / ("data-" + scene)).string();
        for (int i = 0; i < runs; ++i) {
            fs::remove_all(scratch / "cache", ec);
            r.cold.push_back(startOnce(scene, (scratch / "cache").string(), data, width, height));
        }
        for (int i = 0; i < runs; ++i) r.warm.push_back(startOnce(scene, (scratch / "cache").string(), data, width, height));
        results.push_back(std::move(r));
    }
    fs::remove_all(scratch, ec);
    SDL_Quit();
    for (const Result& r : results) {
        std::printf("start-up to first %s frame, %d x %d:\n", r.scene.c_str(), width, height);
        print("cold", r.cold);
        print("warm", r.warm);
    }
    return 0;
}
