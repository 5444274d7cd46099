// Replays' two goals: a five-minute run's replay at most 20 KB, and recording at most 0.05 ms
// of a frame's work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/replay.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/game_app.h"
#include "app/options.h"
#include "platform/world.h"

namespace {

constexpr uint64_t kFiveMinutes = 5 * 60 * 60;

// Five minutes of a run flown by the autopilot (the finger moves every frame: the heaviest
// input a run gets), recorded as the program records it. The gun at level 10 keeps the expert
// pilot alive for the whole five minutes on this seed (with the first gun it falls after about
// 80 s and the rest is the menu between runs, which records next to nothing).
const app::Replay& fiveMinuteRun() {
    static const app::Replay replay = [] {
        const std::string saves = (std::filesystem::temp_directory_path() / "skyguard-bench-replay").string();
        std::filesystem::remove_all(saves);
        app::Options options;  // skyguard --headless --autopilot --scene GamePlay --set Tutorial=3 --set PlayerOneSkill=10 --seed 4
        options.headless = options.autopilot = options.quiet = true;
        options.scene = "GamePlay";
        options.progressSets = {{"Tutorial", 3}, {"PlayerOneSkill", 10}};  // past the first run's lesson, a gun to last
        options.seed = 4;
        options.frames = static_cast<int64_t>(kFiveMinutes);
        options.dataDir = saves;
        app::Replay r;
        app::runSession(options, nullptr, &r);
        std::filesystem::remove_all(saves);
        return r;
    }();
    return replay;
}

// Frames the finger moved in: the frames flown.
size_t fingerMoves(const app::Replay& replay) {
    size_t moves = 0;
    for (const auto& e : replay.events) moves += e.kind == app::ReplayEvent::Kind::Feed && e.feed.kind == engine::InputFeed::Kind::TouchMove;
    return moves;
}

// The body's size before deflating, as the file's header gives it.
double rawBytes(const std::string& file) {
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= static_cast<uint32_t>(static_cast<uint8_t>(file[8 + i])) << (8 * i);
    return size;
}

// Where the bytes go: each part's share is what the file loses without it, before and after
// deflate (the parts deflate together, so the shares add up only roughly).
void countShares(benchmark::State& state, const app::Replay& replay) {
    const std::string whole = app::encodeReplay(replay);
    state.counters["bytes"] = static_cast<double>(whole.size());
    state.counters["raw"] = rawBytes(whole);
    auto share = [&](const char* name, auto drop) {
        app::Replay without = replay;
        drop(without);
        const std::string file = app::encodeReplay(without);
        state.counters[std::string(name)] = static_cast<double>(whole.size() - file.size());
        state.counters[std::string(name) + "Raw"] = rawBytes(whole) - rawBytes(file);
    };
    share("input", [](app::Replay& r) { r.events.clear(); });
    share("stored", [](app::Replay& r) { r.storedBefore.clear(), r.sets.clear(), r.textSets.clear(); });
    share("checkpoints", [](app::Replay& r) { r.checkpoints.clear(); });
    state.counters["events"] = static_cast<double>(replay.events.size());
    state.counters["fingerMoves"] = static_cast<double>(fingerMoves(replay));
}

}  // namespace

static void BM_FiveMinuteRunReplaySize(benchmark::State& state) {
    const app::Replay& replay = fiveMinuteRun();
    size_t bytes = 0;
    for (auto _ : state) bytes = app::encodeReplay(replay).size();
    countShares(state, replay);
    state.counters["kills"] = static_cast<double>(replay.outcome.kills);  // the run flew: not a hero parked in a menu
    // A session whose hero fell early would be mostly menu: it must have flown the five minutes.
    const bool flewFiveMinutes = fingerMoves(replay) + 60 >= kFiveMinutes;
    state.SetLabel(!flewFiveMinutes ? "SHORT FLIGHT" : bytes <= 20 * 1024 ? "within 20 KB" : "OVER 20 KB");
}
BENCHMARK(BM_FiveMinuteRunReplaySize)->Iterations(1)->Unit(benchmark::kMillisecond);

// A recorded run that carries saved values (a boss fight with pets), run from the source folder.
static void BM_GoldenBossReplayShares(benchmark::State& state) {
    std::string error;
    const auto replay = app::readReplayFile("tests/replays/boss_with_pets.replay", &error);
    if (!replay) {
        state.SkipWithError(("run from the source folder: " + error).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(app::encodeReplay(*replay).size());
    countShares(state, *replay);
}
BENCHMARK(BM_GoldenBossReplayShares)->Iterations(1)->Unit(benchmark::kMillisecond);

// One iteration is one frame of that run's input fed to a world's input; `record` adds the
// recorder (tap, checkpoints over 400 objects, and the file's coding spread over the frames).
// The difference between the two is the recording's share of a frame.
static void feedFrames(benchmark::State& state, bool record) {
    const app::Replay& replay = fiveMinuteRun();
    engine::World world;
    for (int i = 0; i < 400; ++i) world.create("Object");
    auto& player = world.addSystem<app::ReplayPlayer>(replay, [](engine::World&, const std::string&) { return true; });
    app::ReplayRecorder* recorder = record ? &world.addSystem<app::ReplayRecorder>(world) : nullptr;
    uint64_t frame = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        player.beginFrame(world);
        if (recorder) {
            recorder->beginFrame(world);
            recorder->endFrame(world);
            if (++frame == kFiveMinutes) bytes = app::encodeReplay(recorder->finish({})).size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}
static void BM_FeedingAFrame(benchmark::State& state) { feedFrames(state, false); }
static void BM_FeedingAndRecordingAFrame(benchmark::State& state) { feedFrames(state, true); }
BENCHMARK(BM_FeedingAFrame)->Iterations(kFiveMinutes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FeedingAndRecordingAFrame)->Iterations(kFiveMinutes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
