// A recorded headless session: everything needed to play it again and check the result.
//
// Playing it back needs the same game version and the same data/ files (the digest), the
// seed, the start (scene and jumps), the device clock at launch, the saved values as they were
// before the first scene loaded plus the --set values written after it, and every input feed,
// focus change and click by name, in order, tagged with the frame it came in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"

namespace app {

// What a run shows at its end, and at checkpoints along the way.
struct RunTally {
    int64_t score = 0, coins = 0, kills = 0, stage = 0;
    bool operator==(const RunTally&) const = default;
};

struct ReplayCheckpoint {
    uint64_t frame = 0;  // frames since launch, counted at the end of that frame
    RunTally tally;
    int64_t objects = 0;  // live objects: catches a run gone different before the score shows it
    bool operator==(const ReplayCheckpoint&) const = default;
};

// One thing that reached the game: an input feed, a focus change, a click by name, or the
// screen taking a new size (a window resized: touches map to the world by the screen's size).
struct ReplayEvent {
    enum class Kind : uint8_t { Feed, Focus, Click, Screen } kind = Kind::Feed;
    engine::InputFeed feed{engine::InputFeed::Kind::FrameBegin};  // Feed (never FrameBegin: frames are counted)
    bool hasFocus = true;                                          // Focus
    std::string button;                                            // Click
    uint64_t frame = 0;                                            // frames since launch, 0 the first
    int width = 0, height = 0;                                     // Screen, in pixels
    bool operator==(const ReplayEvent& o) const;
};

struct StoredValue {
    std::string key;
    bool text = false;
    int32_t number = 0;
    std::string string;
    bool operator==(const StoredValue&) const = default;
};

// Where a run recorded in the middle of a longer session began: the world's clock as the run
// scene loaded and what was held down then. The seed is drawn afresh for the run at that moment.
struct ReplayRunStart {
    double time = 0, fixedTime = 0, realTime = 0, fixedAccumulator = 0;
    float timeScale = 1, frameDelta = 0, unscaledDelta = 0;
    uint64_t frameCount = 0;
    std::vector<engine::InputFeed> held;  // keys, pad buttons, the stick and touches still down
    bool operator==(const ReplayRunStart& o) const;
};

struct Replay {
    std::string version;      // the game's version that recorded it
    uint32_t contentDigest = 0;
    uint64_t seed = 1;
    std::string scene = "Menu";
    int level = 0;
    std::string boss, screen;
    uint64_t launchTicks = 0;  // device clock at the first frame
    int screenWidth = 1080, screenHeight = 1920;
    std::vector<StoredValue> storedBefore;  // before the first scene loads
    std::vector<std::pair<std::string, int32_t>> sets;
    std::vector<std::pair<std::string, std::string>> textSets;
    uint64_t frames = 0;
    std::vector<ReplayEvent> events;
    std::vector<ReplayCheckpoint> checkpoints;
    RunTally outcome;
    // A run of a windowed session (or a headless one asked to keep its runs): it starts on the
    // run scene from this state instead of from launch.
    std::optional<ReplayRunStart> runStart;
    // The frames whose step was not 1/60 s (a window's frame that came late), with their step.
    std::vector<std::pair<uint64_t, float>> frameSeconds;
};

// The step of `frame` (1/60 s unless listed); `next` walks the list along with the frames.
float replayFrameSeconds(const Replay& replay, uint64_t frame, size_t& next);

// Checkpoints fall every this many frames (5 s).
inline constexpr uint64_t kReplayCheckpointFrames = 300;

// The file: an 8-byte mark, the zlib-compressed body, and a CRC-32 of everything before it.
// Written in format 4 (touch steps on their pixel grid through an adaptive range coder, and
// the screen's new sizes); formats 1 to 3 (2: with a run start or uneven frames, 3: touches on
// their grid) still read.
std::string encodeReplay(const Replay& replay);
// Empty error when it reads; otherwise what is wrong (not a replay, damaged, a newer format).
std::optional<Replay> decodeReplay(const std::string& bytes, std::string* error);

// Written whole or not at all: a temporary file beside it, then renamed over.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error);
std::optional<Replay> readReplayFile(const std::string& path, std::string* error);

}  // namespace app
