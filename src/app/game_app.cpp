#include "app/game_app.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#ifdef __EMSCRIPTEN__
#include "app/browser_page.h"
#endif
#include "app/contact_sheet.h"
#include "app/damaged_install_screen.h"
#include "app/content_check.h"
#include "app/frame_pacer.h"
#include "app/input_script.h"
#include "app/journey.h"
#include "app/replay_library.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_run_capture.h"
#include "app/replay_content.h"
#include "app/replay_start.h"
#include "app/replay_stored_values.h"
#include "app/replay_verify.h"
#include "app/replay_watch.h"
#include "app/replay_watch_controls.h"
#include "app/replay_watch_input.h"
#include "app/replay_watch_quiet.h"
#include "app/run_figures.h"
#include "app/shipped_content.h"
#include "app/start_jump.h"
#include "app/state_dump.h"
#include "app/window_mode.h"
#include "app/world_setup.h"
#include "platform/audio_system.h"
#include "platform/content_root.h"
#include "platform/data_dir.h"
#include "platform/device_clock.h"
#include "platform/key_value_store.h"
#include "platform/renderer.h"
#include "platform/replay_watch_desk.h"
#include "platform/sdl_input.h"
#ifndef __EMSCRIPTEN__
#include "platform/sprite_export.h"
#endif
#include "platform/store_system.h"
#include "platform/wav_writer.h"
#include "platform/world.h"
#include "run/game_controll.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
// The headless step. runHeadless turns seconds into frames with a factor of 60, so the two must
// change together.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// A window's frame within a tenth of 1/60 s is stepped as exactly 1/60 s: a run then replays
// from its frames alone, and only a frame that came late (or a display of another rate) is
// noted in its replay.
float windowFrameSeconds(double measured) {
    return std::abs(measured - kFrameSeconds) <= kFrameSeconds * 0.1 ? kFrameSeconds : static_cast<float>(measured);
}

double millisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The type is asked first because the store holds text as well as integers; a key that is not text
// is read as an integer.
nlohmann::ordered_json dumpProgress(const engine::KeyValueStore& store) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const auto& key : store.keys()) {
        if (store.holdsString(key))
            keys[key] = store.getString(key);
        else
            keys[key] = store.getInt(key);
    }
    return keys;
}

bool writeDump(engine::World& world, const std::string& path) {
    // Without a RunFigures system the section is a JSON null, so the dump still works in such a
    // world.
    const std::vector<DumpSection> sections = {{"run", [](engine::World& w) {
                                                    auto* figures = w.system<RunFigures>();
                                                    return figures ? figures->report(w) : nlohmann::ordered_json();
                                                }}};
    auto dump = dumpWorld(world, sections);
    if (auto* store = world.system<engine::StoreSystem>()) dump["progress"] = dumpProgress(store->store());
    std::ofstream out(path);
    out << dump.dump(2) << "\n";
    // A stream that failed to open ignores the writes and stays failed, so this one test also
    // covers a bad path.
    if (!out) {
        std::cerr << "error: cannot write the dump to " << path << "\n";
        return false;
    }
    return true;
}

// Returns a process exit code. The first file that cannot be written ends the export with 1; files
// already written stay.
int exportSounds(const engine::SoundCatalogue& catalogue, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const auto& entry = catalogue.entries()[i];
        auto clip = catalogue.clip(i);
        // Entries that yield no clip are passed over and not counted.
        if (!clip) continue;
        std::string error;
        std::string path = dir + "/" + entry.name + ".wav";
        if (!engine::writeWav(*clip, path, &error)) {
            std::cerr << "error: " << error << "\n";
            return 1;
        }
        ++written;
    }
    std::cout << "Wrote " << written << " sounds to " << dir << "\n";
    return 0;
}

// Everything a run of the program holds: the window or offscreen target and the world.
class Session {
public:
    Session(const Options& options, const Replay* playback, Replay* recorded)
        : options_(options), playback_(playback), recorded_(recorded) {}
    ~Session() {
        world_.reset();
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    int run() {
        const auto launched = Clock::now();
        if (int code = setUp(); code >= 0) return code;
        if (auto* store = world_->system<engine::StoreSystem>()) {
            if (playback_) seedStoredValues(store->store(), playback_->storedBefore);
            if (recorder_) storedBefore_ = storedValues(store->store());
        }
        if (playback_ && playback_->runStart) return runFromRunStart(launched);
        world_->loadSceneNow(options_.scene);
        // After the first launch has written its values; the scene's start steps read these.
        if (auto* store = world_->system<engine::StoreSystem>()) {
            for (const auto& [key, value] : options_.progressSets) store->store().setInt(key, value);
            for (const auto& [key, value] : options_.progressTextSets) store->store().setString(key, value);
            // The pet collection is read as the menu is built: build it again on the new text.
            if (!options_.progressTextSets.empty() && options_.scene == "Menu") world_->loadSceneNow(options_.scene);
        }
        if (std::string error = applyStartJump(*world_, options_); !error.empty()) {
            std::cerr << "error: " << error << "\n";
            return 2;
        }
        // A run that the session starts in (a jump) is not one of its recorded runs: the
        // jump and the --set values came after the note of its start.
        if (capture_) capture_->take();
        return runFrames(launched);
    }

private:
    bool watching() const { return playback_ && !options_.watchReplayPath.empty(); }

    int runFrames(Clock::time_point launched) {
        int code = watching() ? runWatch(launched) : options_.headless ? runHeadless(launched) : runWindowed(launched);
        if (!options_.dumpPath.empty() && !writeDump(*world_, options_.dumpPath)) return 1;
        if (!finishRecording()) return 1;
        if (!writeJourneyReport()) return 1;
        if (!world_->quitError().empty()) {
            std::cerr << "error: " << world_->quitError() << "\n";
            return 1;
        }
        return code;
    }

    // A run of a longer session: the menu first, as the recording session had it (the
    // lasting objects made as there), then the run's start state, then the run.
    int runFromRunStart(Clock::time_point launched) {
        world_->loadSceneNow("Menu");
        // One frame of the menu with no input, as the session had many: what lasts across
        // scenes has started, as it had when the run began.
        if (auto* player = world_->system<ReplayPlayer>()) {
            player->idle = true;
            engine::setDeviceClockOverride(playback_->launchTicks);
            world_->frame(kFrameSeconds);
            engine::setDeviceClockOverride(std::nullopt);
            player->idle = false;
        }
        if (recorder_) recorder_->restart();
        applyRunStart(*world_, *playback_);
        world_->loadSceneNow("GamePlay");
        return runFrames(launched);
    }

    // Returns an exit code when the program should stop here, -1 to go on.
    int setUp() {
        if (options_.checkData) return checkData();
        // Before the store opens and any scene reads the saves through these files.
        if (const auto problems = shippedContentProblems(); !problems.empty()) return refuseDamagedInstall(problems);
        if (options_.headless) {
            // Nothing may reach for a display or a sound card.
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
        }
        Uint32 subsystems = options_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
        if (SDL_Init(subsystems) != 0) {
            std::cerr << "error: SDL could not start: " << SDL_GetError() << "\n";
            return 1;
        }
        std::vector<ScriptCommand> commands;
        if (options_.headless && !options_.scriptPath.empty()) {
            std::ifstream in(options_.scriptPath);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto parsed = parseInputScript(text, options_.scriptPath);
            if (!parsed.error.empty()) {
                std::cerr << "error: " << parsed.error << "\n";
                return 2;
            }
            commands = std::move(parsed.commands);
        }
        WorldSetup setup;
        setup.seed = options_.seed;
        setup.headless = options_.headless;
        setup.dataDir = options_.dataDir;
        setup.script = std::move(commands);
        setup.autopilot = options_.autopilot;
        setup.botSkill = options_.botSkill;
        setup.playback = playback_;
        setup.echoLog = !options_.quiet;
        world_ = makeWorld(setup);
        engine::World& world = *world_;
        if (options_.headless && (recorded_ || !options_.recordReplayPath.empty())) {
            recorder_ = &world.addSystem<ReplayRecorder>(world);
        } else if (!playback_ && options_.watchReplayPath.empty() && (options_.recordRuns || !options_.headless)) {
            recorder_ = &world.addSystem<ReplayRecorder>(world);
            capture_ = &world.addSystem<RunStartCapture>();
        }
        if (!playback_) {
            desk_ = &world.addSystem<engine::ReplayWatchDesk>();
            desk_->bestReplayScore = [this]() -> std::optional<int64_t> {
                const auto best = readReplayFile(bestReplayPath(), nullptr);
                if (!best) return std::nullopt;
                return best->outcome.score;
            };
        }
        if (!options_.exportSoundsDir.empty())
            return exportSounds(world.system<engine::AudioSystem>()->catalogue(), options_.exportSoundsDir);
        if (!options_.exportSpritesDir.empty()) return exportSpritePictures();

        engine::RendererOptions ro;
        ro.assetRoot = assetRoot();
        ro.spriteSizes = dataFile("sprite_sizes.json");
        ro.log = [&world](const std::string& line) { world.log().write(line); };
        if (options_.headless) {
            renderer_ = std::make_unique<engine::Renderer>(options_.headlessWidth, options_.headlessHeight, ro);
        } else {
            int width = options_.width, height = options_.height;
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
            browser::viewportSize(width, height);  // the page fills the phone's screen
            // WebGL draws it: made so from the start, SDL need not remake it (hiding it meanwhile).
            flags |= SDL_WINDOW_OPENGL;
#endif
            window_ = SDL_CreateWindow("Skyguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
            if (!window_) {
                std::cerr << "error: no window could be opened (" << SDL_GetError()
                          << "); run with --headless where there is no display\n";
                return 1;
            }
            SDL_SetWindowMinimumSize(window_, 270, 480);
            if (auto* store = world.system<engine::StoreSystem>(); store && rememberedFullscreen(store->store()) &&
                                                                   !setFullscreen(window_, true))
                world.log().write(std::string("Fullscreen: not available (") + SDL_GetError() + ")");
            renderer_ = std::make_unique<engine::Renderer>(window_, ro);
        }
        if (!renderer_->ok()) {
            std::cerr << "error: no renderer could be made\n";
            return 1;
        }
        world.screen() = renderer_->screen();

        sdlInput_ = world.system<engine::SdlInput>();
        if (!options_.contactSheetPath.empty()) return writeContactSheet(assetRoot(), options_.contactSheetPath) ? 0 : 1;
        auto preload = renderer_->sprites().preloadAll();
        world.log().write("Sprites: " + std::to_string(preload.parsed) + " rasterised (" +
                          std::to_string(preload.fromCache) + " from the cache) in " +
                          std::to_string(static_cast<int>(preload.milliseconds)) + " ms on " +
                          std::to_string(preload.threads) + " threads");
        return -1;
    }

    int checkData() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::vector<std::string> problems = contentProblems();
        for (const std::string& p : problems) std::cout << p << "\n";
        std::cout << (problems.empty() ? "The content in " + engine::contentRoot() + " has no problem"
                                       : std::to_string(problems.size()) + " problems in the content in " + engine::contentRoot())
                  << "\n";
        return problems.empty() ? 0 : 1;
    }

    // Said on the terminal and, in a window, in a message box: a player who started the game
    // from a desktop icon sees no terminal.
    int refuseDamagedInstall(const std::vector<std::string>& problems) {
        const std::string message = damagedInstallMessage(problems);
        std::cerr << "error: " << message << "\n";
        if (options_.headless) {
            if (!options_.screenshots.empty()) shootDamagedInstallScreen(problems);
        } else if (!showDamagedInstallScreen(problems)) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Skyguard cannot start", message.c_str(), nullptr);
        }
        return 1;
    }

    // Nothing of the install is trusted: no sprites, no size table, no cache.
    static engine::RendererOptions plainRendererOptions() {
        engine::RendererOptions ro;
        ro.spriteSizes = "";
        ro.spriteCache = "";
        return ro;
    }

    void buildScreenWorld(const std::vector<std::string>& problems) {
        world_ = std::make_unique<engine::World>();
        world_->log().setEcho(false);
        world_->screen() = renderer_->screen();
        buildDamagedInstallScreen(*world_, problems);
        world_->frame(kFrameSeconds);
    }

    // Headless, the screen a window would show goes to the requested screenshots.
    void shootDamagedInstallScreen(const std::vector<std::string>& problems) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(0) != 0) return;
        renderer_ = std::make_unique<engine::Renderer>(options_.headlessWidth, options_.headlessHeight, plainRendererOptions());
        if (!renderer_->ok()) return;
        buildScreenWorld(problems);
        renderFrame();
        for (const ScreenshotRequest& shot : options_.screenshots)
            if (!renderer_->saveScreenshot(shot.path)) std::cerr << "error: cannot write the screenshot " << shot.path << "\n";
    }

    // The game's window with the problems, until the player closes it or presses anything.
    // False when no window could be shown (the caller then tries the system's message box).
    bool showDamagedInstallScreen(const std::vector<std::string>& problems) {
#ifdef __EMSCRIPTEN__
        (void)problems;
        return false;  // a page cannot wait in a loop; the browser's alert says it instead
#else
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        window_ = SDL_CreateWindow("Skyguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return false;
        renderer_ = std::make_unique<engine::Renderer>(window_, plainRendererOptions());
        if (!renderer_->ok()) return false;
        buildScreenWorld(problems);
        for (bool open = true; open;) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP)
                    open = false;
            world_->screen() = renderer_->screen();
            renderFrame();
            renderer_->present();
            SDL_Delay(30);
        }
        return true;
#endif
    }

    uint32_t contentDigestOnce() {
        if (!digest_) digest_ = currentContentDigest();
        return *digest_;
    }

    std::filesystem::path savesFolder() const {
        return engine::dataDirectory(options_.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options_.dataDir));
    }

    // After each frame, between the store's commits: a run begins as its scene loads and
    // ends as its results open or its scene goes; its replay is then written whole.
    void trackRuns() {
        if (!capture_) return;
        if (auto begun = capture_->take()) {
            if (runRecording_) finishRun();
            if (world_->sceneName() == "GamePlay") startRun(std::move(*begun));
            return;
        }
        const GameControll* run = GameControll::instance;
        if (runRecording_ && run && run->isCOuntGift) finishRun();
    }

    std::string bestReplayPath() const { return (savesFolder() / "replays" / "best.replay").string(); }

    // A screen asked to watch a replay: in a window, a second copy of the game plays it in a
    // window of its own (a replay needs a fresh world of its own) while this one waits hidden,
    // and comes back as it was left. Headless there is no window: the request is only logged.
    void serveWatchRequests() {
        if (!desk_) return;
        const auto which = desk_->take();
        if (!which) return;
        const std::string path = *which == engine::ReplayWatchDesk::Which::LastRun ? lastRunReplay_ : bestReplayPath();
        std::error_code ec;
        if (path.empty() || !std::filesystem::exists(path, ec)) {
            world_->log().write("Replay: there is no replay to watch");
            return;
        }
        world_->log().write("Replay: watch " + path);
        if (!options_.headless) watchInAnotherWindow(path);
    }

    void watchInAnotherWindow(const std::string& path) {
#ifdef __EMSCRIPTEN__
        browser::watchReplay(path);  // the page starts again into the replay, then into the game
#else
        std::vector<std::string> args = {"skyguard", "--replay", path, "--content-root", engine::contentRoot()};
        if (options_.quiet) args.push_back("--quiet");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
            world_->log().write("Replay: the replay window could not be opened");
            return;
        }
        SDL_HideWindow(window_);
        // The waiting game runs no frames, but its audio thread would go on playing its music.
        const int status = whileQuiet(world_->system<engine::AudioSystem>(), [child] {
            int waited = 0;
            waitpid(child, &waited, 0);
            return waited;
        });
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        world_->log().write("Replay: back from watching (exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
#endif
    }

    void startRun(CapturedRunStart begun) {
        recorder_->restart();
        Replay& r = runHeader_;
        r = Replay{};
        r.version = gameVersion();
        r.contentDigest = contentDigestOnce();
        r.seed = begun.seed;
        r.scene = "GamePlay";
        // Headless, the device clock of the run's first frame is one frame on.
        r.launchTicks = engine::deviceTicksNow() + (options_.headless ? engine::kTicksPerSecond / 60 : 0);
        r.screenWidth = world_->screen().width;
        r.screenHeight = world_->screen().height;
        r.storedBefore = std::move(begun.stored);
        r.runStart = std::move(begun.start);
        runRecording_ = true;
    }

    void finishRun() {
        runRecording_ = false;
        const Replay replay = recorder_->finish(runHeader_);
        std::string error;
        const std::string path = keepReplay(savesFolder(), replay, &error);
        if (path.empty()) {
            world_->log().write("Replay: the run was not kept (" + error + ")");
            return;
        }
        lastRunReplay_ = path;
        world_->log().write("Replay: run kept as " + path + " (" + std::to_string(replay.frames) + " frames, score " +
                            std::to_string(replay.outcome.score) + ")");
    }

    bool finishRecording() {
        if (capture_) {
            if (runRecording_) finishRun();
            return true;
        }
        if (!recorder_) return true;
        Replay replay = recorder_->finish(
            replayStart(options_, launchTicks_, world_->screen().width, world_->screen().height, storedBefore_));
        std::string error;
        if (!options_.recordReplayPath.empty()) {
            if (!writeReplayFile(options_.recordReplayPath, replay, &error)) {
                std::cerr << "error: " << error << "\n";
                return false;
            }
            if (keepReplay(savesFolder(), replay, &error).empty()) world_->log().write("Replay: not kept beside the saves (" + error + ")");
        }
        if (recorded_) *recorded_ = std::move(replay);
        return true;
    }

    bool writeJourneyReport() {
        auto* journey = world_->system<Journey>();
        if (!journey) return true;
        const auto rows = journey->rows();
        std::string error;
        if (!options_.reportPath.empty() && !writeReportCsv(options_.reportPath, rows, &error)) {
            std::cerr << "error: " << error << "\n";
            return false;
        }
        if (!options_.reportPlotPath.empty() && !writeReportPlot(options_.reportPlotPath, rows, &error)) {
            std::cerr << "error: " << error << "\n";
            return false;
        }
        return true;
    }

    int exportSpritePictures() {
#ifdef __EMSCRIPTEN__
        std::cerr << "error: the browser build reads sprites that the desktop build exported\n";
        return 2;
#else
        auto report = engine::exportSprites(assetRoot(), dataFile("sprite_sizes.json"), options_.headlessWidth,
                                            options_.headlessHeight, options_.exportSpritesDir);
        if (!report.error.empty()) {
            std::cerr << "error: " << report.error << "\n";
            return 1;
        }
        std::cout << "Wrote " << report.written << " sprites to " << options_.exportSpritesDir << "\n";
        return 0;
#endif
    }

    // Draws the world's current state without presenting it: runWindowed calls present() itself,
    // and runHeadless saves the result to a file.
    void renderFrame() {
        renderer_->collect(*world_, drawList_);
        renderer_->render(drawList_, engine::Camera::main());
    }

    void noteFirstFrame(Clock::time_point launched) {
        if (firstFrameNoted_) return;
        firstFrameNoted_ = true;
#ifdef __EMSCRIPTEN__
        browser::noteFirstFrame();
#endif
        world_->log().write("Start-up: first frame rendered after " + std::to_string(static_cast<int>(millisecondsSince(launched))) + " ms");
    }

    // In the browser the save folder lives in memory until copied to IndexedDB: after each
    // frame whose commit wrote something, so a closed tab loses at most that frame.
    void persistCommittedSaves() {
#ifdef __EMSCRIPTEN__
        auto* store = world_->system<engine::StoreSystem>();
        if (!store) return;
        uint64_t committed = store->store().transactionsCommitted();
        if (committed != persistedCommits_) browser::persistSaves();
        persistedCommits_ = committed;
#endif
    }

    int runHeadless(Clock::time_point launched) {
        engine::World& world = *world_;
        const int64_t frames = options_.frames ? *options_.frames
                                               : static_cast<int64_t>((options_.seconds ? *options_.seconds : 10.0) * 60 + 0.5);
        std::vector<ScreenshotRequest> pending = options_.screenshots;
        std::stable_sort(pending.begin(), pending.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
        size_t nextShot = 0;
        int status = 0;
        // The device clock runs with the frames, not the wall: cool-downs of the rewards then
        // last as long in a headless journey as in play, and a seed replays the same journey
        // however fast the machine is.
        launchTicks_ = playback_ ? playback_->launchTicks : engine::deviceTicksNow();
        const uint64_t launchTicks = launchTicks_;
        size_t nextStep = 0;
        for (int64_t i = 0; i < frames && !world.quitRequested(); ++i) {
            engine::setDeviceClockOverride(launchTicks + static_cast<uint64_t>(i) * engine::kTicksPerSecond / 60);
            world.frame(playback_ ? replayFrameSeconds(*playback_, static_cast<uint64_t>(i), nextStep) : kFrameSeconds);
            persistCommittedSaves();
            trackRuns();
            serveWatchRequests();
            if (i == 0) {
                renderFrame();
                noteFirstFrame(launched);
            }
            while (nextShot < pending.size() && pending[nextShot].atSeconds <= world.time().time + 1e-9) {
                renderFrame();
                if (!renderer_->saveScreenshot(pending[nextShot].path)) {
                    std::cerr << "error: cannot write the screenshot " << pending[nextShot].path << "\n";
                    status = 1;
                }
                ++nextShot;
            }
        }
        for (; nextShot < pending.size(); ++nextShot)
            world.log().write("Screenshot at " + std::to_string(pending[nextShot].atSeconds) + " s was not reached");
        engine::setDeviceClockOverride(std::nullopt);
        return status;
    }

    // One world frame of the replay being watched, on its recorded screen and device clock.
    void watchStep(uint64_t frame, size_t& nextStep, const engine::Screen& shown) {
        world_->screen() = {playback_->screenWidth, playback_->screenHeight, shown.pixelDensity};
        engine::setDeviceClockOverride(playback_->launchTicks + frame * engine::kTicksPerSecond / 60);
        world_->frame(replayFrameSeconds(*playback_, frame, nextStep));
        world_->screen() = shown;
    }

    // The replay with its controls: in a window at the watcher's speed until they leave;
    // headless at 1x to its end, with the screenshots at seconds of the replay.
    static int64_t shownScore() { return currentRunTally().value_or(RunTally{}).score; }

    int runWatch(Clock::time_point launched) {
        watchControls_ = std::make_unique<ReplayWatchControls>();
        ReplayWatchControls& controls = *watchControls_;
        if (!controls.build(*world_)) {
            std::cerr << "error: the watch controls (data/ui/replay_watch.json) could not be built\n";
            return 1;
        }
        const uint64_t frames = playback_->frames;
        int status = 0;
        if (options_.headless) {
            std::vector<ScreenshotRequest> pending = options_.screenshots;
            std::stable_sort(pending.begin(), pending.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
            size_t nextShot = 0;
            const engine::Screen shown = world_->screen();
            for (bool more = true; more;) {
                more = watchFrame_ < frames && !world_->quitRequested();
                if (more) watchStep(watchFrame_++, watchNextStep_, shown);
                controls.show(*world_, watchFrame_, frames, !more, shownScore());
                if (watchFrame_ == 1) noteFirstFrame(launched);
                for (; nextShot < pending.size() && (pending[nextShot].atSeconds * 60 <= static_cast<double>(watchFrame_) + 1e-6 || !more);
                     ++nextShot) {
                    renderFrame();
                    if (!renderer_->saveScreenshot(pending[nextShot].path)) {
                        std::cerr << "error: cannot write the screenshot " << pending[nextShot].path << "\n";
                        status = 1;
                    }
                }
            }
        } else {
            watchInput_ = std::make_unique<WatchInput>(dataFile("gamecontrollerdb.txt"));
#ifdef __EMSCRIPTEN__
            // The browser paces the frames; leaving starts the page again, into the game.
            browser::runFrames([this, launched] {
                if (watchWindowFrame(launched)) return true;
                noteWatched();
                browser::leaveReplay();
                return false;
            });
#else
            FramePacer pacer(60, renderer_->vsync());
            while (true) {
                pacer.beginFrame();
                if (!watchWindowFrame(launched)) break;
                pacer.endFrame();
            }
#endif
        }
        noteWatched();
        return status;
    }

    // One frame of the window: the watcher's input, as many replay frames as the speed, the
    // controls and the picture. False once the watcher leaves.
    bool watchWindowFrame(Clock::time_point launched) {
        ReplayWatchControls& controls = *watchControls_;
        const uint64_t frames = playback_->frames;
        const engine::Screen shown = renderer_->screen();
        world_->screen() = shown;
        watchInput_->pump(controls, *world_, renderer_->pixelDensity());
        if (controls.leaving()) return false;
        for (int i = 0; i < controls.speed() && watchFrame_ < frames && !world_->quitRequested(); ++i)
            watchStep(watchFrame_++, watchNextStep_, shown);
        controls.show(*world_, watchFrame_, frames, watchFrame_ >= frames || world_->quitRequested(), shownScore());
        renderFrame();
        renderer_->present();
        noteFirstFrame(launched);
        return true;
    }

    void noteWatched() {
        engine::setDeviceClockOverride(std::nullopt);
        world_->log().write("Replay: watched " + std::to_string(watchFrame_) + " of " + std::to_string(playback_->frames) +
                            " frames, score " + std::to_string(shownScore()));
    }

    void toggleFullscreen() {
        // Starts from the window's actual state, not the remembered one. The new choice is stored
        // only after the switch worked, and setUp reads it at the next launch.
        bool on = !isFullscreen(window_);
        if (!setFullscreen(window_, on)) {
            world_->log().write(std::string("Fullscreen: cannot switch (") + SDL_GetError() + ")");
            return;
        }
        if (auto* store = world_->system<engine::StoreSystem>()) rememberFullscreen(store->store(), on);
    }

    // Paced by FramePacer: vsync where the display offers it, else sleeps to 60 a second.
    int runWindowed(Clock::time_point launched) {
        engine::World& world = *world_;
        FramePacer pacer(world.targetFrameRate, renderer_->vsync());
        world.log().write(std::string("Frame pacing: ") + (renderer_->vsync() ? "vsync" : "timer"));
        const Clock::time_point stopAt =
            options_.seconds ? Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*options_.seconds))
                             : Clock::time_point::max();
#ifdef __EMSCRIPTEN__
        // The browser calls each frame and paces them to the display's refresh.
        browser::runFrames([this, pacer, launched, stopAt, frame = int64_t{0}]() mutable {
            auto begun = Clock::now();
            windowedFrame(pacer, launched);
            browser::noteFrame(millisecondsSince(begun), world_->time().timeScale);
            ++frame;
            return !world_->quitRequested() && !(options_.frames && frame >= *options_.frames) && Clock::now() < stopAt;
        });
#else
        int64_t frame = 0;
        while (!world.quitRequested()) {
            windowedFrame(pacer, launched);
            ++frame;
            if ((options_.frames && frame >= *options_.frames) || Clock::now() >= stopAt) break;
            pacer.endFrame();
        }
        return 0;
#endif
    }

    void windowedFrame(FramePacer& pacer, Clock::time_point launched) {
        engine::World& world = *world_;
        const float dt = windowFrameSeconds(pacer.beginFrame());
        world.screen() = renderer_->screen();
        if (sdlInput_) sdlInput_->setPixelScale(renderer_->pixelDensity());
        world.frame(dt);
        persistCommittedSaves();
        trackRuns();
        serveWatchRequests();
        if (fullscreenChordPressed(world.input())) toggleFullscreen();
        renderFrame();
        renderer_->present();
        noteFirstFrame(launched);
    }

    const Options& options_;
    const Replay* playback_ = nullptr;
    Replay* recorded_ = nullptr;
    ReplayRecorder* recorder_ = nullptr;
    RunStartCapture* capture_ = nullptr;
    engine::ReplayWatchDesk* desk_ = nullptr;
    std::unique_ptr<ReplayWatchControls> watchControls_;
    std::unique_ptr<WatchInput> watchInput_;
    uint64_t watchFrame_ = 0;
    size_t watchNextStep_ = 0;
    bool runRecording_ = false;
    Replay runHeader_;
    std::string lastRunReplay_;
    std::optional<uint32_t> digest_;
    std::vector<StoredValue> storedBefore_;
    uint64_t launchTicks_ = 0;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Renderer> renderer_;
    SDL_Window* window_ = nullptr;
    engine::SdlInput* sdlInput_ = nullptr;
    engine::DrawList drawList_;
    bool firstFrameNoted_ = false;
    uint64_t persistedCommits_ = 0;
};

}  // namespace

int runGame(const Options& options) {
    if (!options.verifyReplayPath.empty()) return verifyReplay(options.verifyReplayPath, options.replayAnyContent, std::cout, std::cerr);
    if (!options.watchReplayPath.empty()) return watchReplay(options);
#ifdef __EMSCRIPTEN__
    if (!options.headless) {
        // The page's frames run after this call has unwound: the session lives on the heap.
        static const Options kept = options;
        return (new Session(kept, nullptr, nullptr))->run();
    }
#endif
    return runSession(options, nullptr, nullptr);
}

int runSession(const Options& options, const Replay* playback, Replay* recorded) {
#ifdef __EMSCRIPTEN__
    // A window's frames run after this call has unwound: the session lives on the heap.
    if (!options.headless) return (new Session(options, playback, recorded))->run();
#endif
    Session session(options, playback, recorded);
    return session.run();
}

}  // namespace app
