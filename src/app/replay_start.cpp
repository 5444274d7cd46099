/*
 * Carries the settings that shape a session from its options into a replay header, and from there
 * into new options for playback. The two functions mirror each other: a setting that affects the
 * run must pass through both, or the playback starts differently.
 */
#include "app/replay_start.h"

#include "app/replay_content.h"

namespace app {

Replay replayStart(const Options& recorded, uint64_t launchTicks, int screenWidth, int screenHeight,
                   std::vector<StoredValue> storedBefore) {
    // Events, frame count, checkpoints and outcome are not set here; ReplayRecorder::finish lays
    // them over this header.
    Replay r;
    r.version = gameVersion();
    r.contentDigest = currentContentDigest();
    r.seed = recorded.seed;
    r.scene = recorded.scene;
    r.level = recorded.level;
    r.boss = recorded.boss;
    r.screen = recorded.screen;
    r.launchTicks = launchTicks;
    r.screenWidth = screenWidth;
    r.screenHeight = screenHeight;
    r.storedBefore = std::move(storedBefore);
    r.sets = recorded.progressSets;
    r.textSets = recorded.progressTextSets;
    return r;
}

Options playbackOptions(const Replay& replay, const std::string& dataDir) {
    Options play;
    // Suited to verifying; watchReplay overwrites both with the user's choice.
    play.headless = true;
    play.quiet = true;
    play.seed = replay.seed;
    play.frames = static_cast<int64_t>(replay.frames);
    play.dataDir = dataDir;
    play.scene = replay.scene;
    play.level = replay.level;
    play.boss = replay.boss;
    play.screen = replay.screen;
    // The starting size only; later resizes arrive as Screen events through the player.
    play.headlessWidth = replay.screenWidth;
    play.headlessHeight = replay.screenHeight;
    play.progressSets = replay.sets;
    play.progressTextSets = replay.textSets;
    return play;
}

}  // namespace app
