// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The longest run the command line asks for (about 11.5 days), in seconds and in 1/60 s frames.
inline constexpr double kLongestRunSeconds = 1'000'000;
inline constexpr uint64_t kMostRunFrames = 60'000'000;

struct ScreenshotRequest {
    double atSeconds = 0;  // game time
    std::string path;
};

struct Options {
    bool headless = false;
    uint64_t seed = 1;
    std::optional<double> seconds;  // run length (headless: unscaled time since launch)
    std::optional<int64_t> frames;
    std::string dataDir;             // empty: the user's data directory
    std::string contentRoot;         // holds data/ and assets/; empty: found (see platform/content_root.h)
    std::string scriptPath;
    bool autopilot = false;          // headless: the autopilot flies the run (not with a script)
    std::string dumpPath;
    std::vector<ScreenshotRequest> screenshots;
    std::string scene = "Menu";      // first scene
    // Jumps (app/start_jump.h): a run at level N or at a boss (scene GamePlay), or the menu
    // on one of its screens (scene Menu).
    int level = 0;                   // 0: the run draws its first level as usual
    int stage = 0;                   // 0: stage 1, or --level's; N: the level change's raise N - 1 times
    std::string boss;
    std::string screen;
    int width = 540, height = 960;   // window size in points
    int headlessWidth = 1080, headlessHeight = 1920;  // offscreen pixels
    std::string exportSoundsDir;     // write every catalogue sound as WAV and exit
    std::string contactSheetPath;    // write a sheet of every sprite and exit
    std::string exportSpritesDir;    // write every sprite as PNG at the --size target's sizes and exit
    bool checkData = false;          // build every scene from the content root, print its problems, exit
    bool quiet = false;
    bool noAnalytics = false;        // no analytics event kept or written, whatever data/services.json says
    // With --autopilot: the journey's economy, one row a run, as CSV and as a plot.
    std::string reportPath;
    std::string reportPlotPath;
    std::string botSkill = "casual";  // with --autopilot: the pilot's player model (app/autopilot_skill.h)
    // --set KEY=VALUE: saved values written over the first launch's before the first frame
    // (tests, screenshots and bug reports that need, say, money to spend or a pet collection).
    // Integer keys take a whole number, text keys the text as it stands.
    std::vector<std::pair<std::string, int32_t>> progressSets;
    std::vector<std::pair<std::string, std::string>> progressTextSets;
    std::string recordReplayPath;  // headless: the session as a replay (app/replay.h)
    std::string verifyReplayPath;  // play that replay headless and check its outcome
    bool replayAnyContent = false;  // ... even when made by another version or with other data/
    // Each run into replays/ of the data folder: what every windowed session does; headless
    // sessions only when asked (--record-runs).
    bool recordRuns = false;
    std::string watchReplayPath;  // --replay: watch that replay in a window (headless: render it)
};

// "0.1.0": the version a replay is stamped with.
std::string gameVersion();

// Parses argv. On --help prints the usage and returns exit code 0; on unknown options or
// bad values prints one line saying what is wrong (the usage too for a malformed command
// line) and returns 2. Otherwise returns nullopt and fills `out`.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
