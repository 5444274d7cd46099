/*
 * Turns argv into an Options value, or into an exit code when the program should stop. CLI11
 * handles the option names, the simple value checks and the rules on which options go together or
 * exclude each other. After it has parsed, the numbers, file paths and saved values it took as
 * plain text are checked here one by one, and the first bad one ends the parse with code 2. Last
 * come the values that depend on several options: the first scene and the offscreen height.
 */
#include "app/options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "progress/progress_keys.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {

namespace {

// A value as shown in an error: quoted and cut short.
std::string shown(const std::string& text) {
    // A longer text shows its first 37 characters and three dots, 40 in all.
    constexpr size_t kLongest = 40;
    return "'" + (text.size() > kLongest ? text.substr(0, kLongest - 3) + "..." : text) + "'";
}

// The whole text as a finite number (strtod alone takes "nan", "inf" and a prefix).
std::optional<double> readDecimal(const std::string& text) {
    // strtod would skip leading spaces, so they are refused before it runs.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    // strtod sets errno on a range error but never clears it; without this an older ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end check refuses trailing text, as in "5s", and ERANGE refuses a number too large for a
    // double, such as "1e999".
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The whole text as a whole number from `lo` to `hi`; nothing beyond 64 bits slips through.
std::optional<uint64_t> readWhole(const std::string& text, uint64_t lo, uint64_t hi) {
    uint64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars takes no sign or leading space for an unsigned type, so "-1" fails instead of
    // wrapping round to a huge value. It stops at the first non-digit, so "12abc" is caught by ptr
    // != end, and a number past 64 bits by ec.
    if (text.empty() || ec != std::errc() || ptr != end || v < lo || v > hi) return std::nullopt;
    return v;
}

// "T:FILE.png" with T in seconds of game time.
bool parseScreenshot(const std::string& text, ScreenshotRequest& out) {
    // The first colon splits the text, so the path may hold colons of its own: "2:C:/a.png" gives
    // time 2 and path "C:/a.png".
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    const auto t = readDecimal(text.substr(0, colon));
    if (!t || *t < 0 || *t > kLongestRunSeconds) return false;
    out.atSeconds = *t;
    out.path = text.substr(colon + 1);
    // The ending must be lower case, and a bare ".png" is refused. `out` is already filled by now,
    // so a caller must ignore it when this returns false.
    return out.path.size() > 4 && out.path.substr(out.path.size() - 4) == ".png";
}

// A file the program writes at the end of a long run: its folder must be there from the start.
bool folderExists(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    // A bare file name has no parent and goes to the current directory, so it passes. With the
    // error code, a folder that can't be examined counts as not there instead of throwing.
    return folder.empty() || std::filesystem::is_directory(folder, ec);
}

// Returns the exit code for a bad value, so that a check can print and leave parseOptions in one
// statement.
int valueError(const std::string& message) {
    std::cerr << "error: " << message << "\n";
    return 2;
}
}  // namespace

std::string gameVersion() { return SKYGUARD_VERSION; }

// CLI11 writes into `out` while it parses and the later checks add to it, so after a returned code
// `out` may be half filled and is not to be used.
std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Skyguard: a vertical shoot-'em-up with pets to collect"};
    // Set before any option is added, because it applies only to options created after it; it puts
    // their default values into the help text.
    cli.option_defaults()->always_capture_default();
    cli.set_version_flag("--version", std::string("skyguard ") + SKYGUARD_VERSION, "Print the version and exit");
    auto* headlessOpt = cli.add_flag("--headless", out.headless, "No window and no audio device; fixed 1/60 s frames as fast as possible");
    // Numbers are taken as text and checked below, each with a message of its own.
    std::string seed, seconds, frames;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the game's random source (0 to 2^64 - 1)");
    auto* secOpt = cli.add_option("--seconds", seconds, "Stop after S seconds (headless: of frames run), at most 1000000");
    auto* frOpt = cli.add_option("--frames", frames, "Stop after N frames, at most 60000000");
    // Exclusion works both ways, so naming it on one of the two options is enough.
    secOpt->excludes(frOpt);
    auto* dataDirOpt =
        cli.add_option("--data-dir", out.dataDir, "Directory of the saved progress (default: the user's data directory)");
    cli.add_option("--content-root", out.contentRoot, "Directory holding the game's data/ and assets/ (default: found beside the binary)")
        ->check(CLI::ExistingDirectory);
    auto* scriptOpt = cli.add_option("--script", out.scriptPath, "Timed input script, one command a line")->check(CLI::ExistingFile);
    cli.add_flag("--autopilot", out.autopilot, "Headless: the autopilot plays the run through touch input")
        ->excludes(scriptOpt)
        ->needs(headlessOpt);
    auto* autopilotOpt = cli.get_option("--autopilot");
    cli.add_option("--report", out.reportPath, "With --autopilot: write the journey's economy, one row a run, as CSV to FILE")
        ->needs(autopilotOpt);
    cli.add_option("--report-plot", out.reportPlotPath, "With --autopilot: draw the journey's balances, power and level to FILE.png")
        ->needs(autopilotOpt);
    cli.add_option("--bot-skill", out.botSkill, "With --autopilot: how well the pilot flies (novice, casual or expert)")
        ->check(CLI::IsMember({"novice", "casual", "expert"}))
        ->needs(autopilotOpt);
    cli.add_option("--dump", out.dumpPath, "Write the state at the end as JSON to FILE");
    std::vector<std::string> shots;
    cli.add_option("--screenshot", shots, "T:FILE.png: render the frame at game time T to a PNG (repeatable)");
    auto* sceneOpt = cli.add_option("--scene", out.scene, "First scene")->check(CLI::IsMember({"Menu", "GamePlay"}));
    auto* levelOpt = cli.add_option("--level", out.level, "Start the run at level N (1 is the first), as hard as after N - 1 levels")
                         ->check(CLI::PositiveNumber);
    auto* stageOpt = cli.add_option("--stage", out.stage,
                                    "Start the run on stage N, after the raises of N - 1 beaten bosses; the level is drawn as usual "
                                    "(or --level's)")
                         ->check(CLI::Range(1, 1000));
    auto* bossOpt = cli.add_option("--boss", out.boss, "Start the run straight at the fight with boss NAME (BossCrab or \"IRON CRAB\")");
    // A menu screen and a jump into a run need different scenes, so they are kept apart here; the
    // choice of scene at the end relies on it.
    cli.add_option("--screen", out.screen, "Start on the menu with UI element NAME shown instead of the start screen")
        ->excludes(levelOpt)
        ->excludes(stageOpt)
        ->excludes(bossOpt);
    cli.add_option("--size", out.headlessWidth, "Offscreen width in pixels (headless); height follows 9:16")->check(CLI::Range(90, 4320));
    cli.add_option("--export-sounds", out.exportSoundsDir, "Write every catalogue sound to DIR as WAV and exit");
    cli.add_option("--contact-sheet", out.contactSheetPath, "Write a PNG sheet of every sprite and exit");
    cli.add_option("--export-sprites", out.exportSpritesDir,
                   "Write every sprite to DIR as PNG, rasterised as for the --size target, and exit");
    cli.add_flag("--check-data", out.checkData,
                 "Build every scene and screen from the content root, print every problem and exit (1 on any)");
    cli.add_flag("--quiet", out.quiet, "Do not echo the game's log to stderr");
    cli.add_flag("--no-analytics", out.noAnalytics,
                 "Keep and write no analytics events (the local log beside the saves); also \"analytics\": false in data/services.json");
    cli.add_option("--record-replay", out.recordReplayPath, "Headless: write the session as a replay to FILE")->needs(headlessOpt);
    // Looked up by name, so this must come after --record-replay has been added, or CLI11 throws.
    stageOpt->excludes("--record-replay");  // a replay's start holds the level and the boss, not the stage
    auto* verifyOpt = cli.add_option("--verify-replay", out.verifyReplayPath,
                                     "Play replay FILE headless and check its score, coins, kills and stage (exit 0 same, 1 not, 2 refused)")
                          ->check(CLI::ExistingFile);
    auto* recordRunsOpt = cli.add_flag("--record-runs", out.recordRuns,
                                       "Headless: keep each run's replay in replays/ of the data folder, as the windowed game does")
                              ->needs(headlessOpt);
    recordRunsOpt->excludes("--record-replay");
    // Watching a replay can't be combined with checking one or with either kind of recording.
    auto* watchOpt = cli.add_option("--replay", out.watchReplayPath, "Watch replay FILE in a window (headless: play it with --screenshot)")
                         ->check(CLI::ExistingFile)
                         ->excludes(verifyOpt)
                         ->excludes("--record-replay")
                         ->excludes(recordRunsOpt);
    cli.add_flag("--any-content", out.replayAnyContent,
                 "With --verify-replay or --replay: play it even if another version or other data/ files made it (golden replays)");
    std::vector<std::string> sets;
    cli.add_option("--set", sets, "KEY=VALUE: write a saved value before the first frame (repeatable; tests and bug reports)");

    try {
        // Help and version requests arrive as exceptions derived from ParseError. Their handlers
        // must come first, or --help would be printed as an error with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "error: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    // needs() would demand both replay options at once, and those two exclude each other, so "one
    // or the other" is checked by hand.
    if (out.replayAnyContent && verifyOpt->count() == 0 && watchOpt->count() == 0)
        return valueError("--any-content goes with --verify-replay or --replay");
    // count() tells an option left out, which keeps the default from Options, from one given an
    // empty text, which is an error.
    if (seedOpt->count() > 0) {
        const auto v = readWhole(seed, 0, UINT64_MAX);
        if (!v) return valueError("--seed must be a whole number from 0 to 18446744073709551615, got " + shown(seed));
        out.seed = *v;
    }
    if (secOpt->count() > 0) {
        const auto v = readDecimal(seconds);
        // Zero is refused, while fractions such as 0.5 are fine.
        if (!v || *v <= 0 || *v > kLongestRunSeconds)
            return valueError("--seconds must be a number above 0 and at most 1000000, got " + shown(seconds));
        out.seconds = *v;
    }
    if (frOpt->count() > 0) {
        const auto v = readWhole(frames, 1, kMostRunFrames);
        if (!v) return valueError("--frames must be a whole number from 1 to 60000000, got " + shown(frames));
        // The upper limit of 60000000, a million seconds at 60 frames each, fits a signed 64-bit
        // number, so the cast loses nothing.
        out.frames = static_cast<int64_t>(*v);
    }
    // An empty dataDir stands for the user's own data directory, so an explicit empty name, say
    // from an unset shell variable, would otherwise land on the real saves.
    if (dataDirOpt->count() > 0 && out.dataDir.empty()) return valueError("--data-dir needs a directory, got an empty name");
    for (auto& s : shots) {
        ScreenshotRequest r;
        if (!parseScreenshot(s, r)) {
            return valueError("--screenshot expects T:FILE.png with T in seconds from 0 to 1000000, got " + shown(s));
        }
        if (!folderExists(r.path)) return valueError("--screenshot: there is no folder for " + shown(r.path));
        out.screenshots.push_back(r);
    }
    // An empty path means the option was not given, so its folder is not checked.
    for (const std::string* file : {&out.reportPath, &out.reportPlotPath})
        if (!file->empty() && !folderExists(*file)) return valueError("--report: there is no folder for " + shown(*file));
    // Same ending rule as for screenshots: lower case, with at least one character before it.
    if (!out.reportPlotPath.empty() &&
        (out.reportPlotPath.size() <= 4 || out.reportPlotPath.substr(out.reportPlotPath.size() - 4) != ".png"))
        return valueError("--report-plot expects FILE.png, got " + shown(out.reportPlotPath));
    if (!out.recordReplayPath.empty() && !folderExists(out.recordReplayPath))
        return valueError("--record-replay: there is no folder for " + shown(out.recordReplayPath));
    if (!out.dumpPath.empty() && !folderExists(out.dumpPath))
        return valueError("--dump: there is no folder for " + shown(out.dumpPath));
    for (const std::string& s : sets) {
        const size_t eq = s.find('=');
        // Without a '=' eq is npos and the whole text becomes the key; the tests on eq below then
        // refuse it.
        const std::string key = s.substr(0, eq);
        const progress::ProgressKey* known = progress::findKey(key);
        int32_t value = 0;
        bool number = false;
        if (eq != std::string::npos) {
            try {
                size_t used = 0;
                const long long v = std::stoll(s.substr(eq + 1), &used);
                // stoll stops at the first character it can't use, so `used` must cover everything
                // after the '='. For "a=12" that is 2 = 4 - 1 - 1, while "a=12x" reads 2 of 3 and
                // is refused. The range test keeps the value within 32 bits before the cast result
                // is used.
                number = used == s.size() - eq - 1 && v >= INT32_MIN && v <= INT32_MAX;
                value = static_cast<int32_t>(v);
            } catch (const std::exception&) {
            }
        }
        // Text keys are settled before the number test, so any text goes, even an empty one or one
        // with further '=' signs.
        if (known && known->type == progress::KeyType::String && eq != std::string::npos) {
            out.progressTextSets.emplace_back(key, s.substr(eq + 1));
            continue;
        }
        if (!known || known->type != progress::KeyType::Integer || !number) {
            std::cerr << "error: --set expects KEY=VALUE with a saved key (a whole number for an integer key), got '" << s << "'\n\n" << cli.help();
            return 2;
        }
        // Repeated keys are all kept, in the order given, but integers and texts go to separate
        // lists, so the order between the two kinds is lost.
        out.progressSets.emplace_back(key, value);
    }
    // A jump names its scene; --scene may repeat it but not contradict it.
    const bool intoRun = out.level > 0 || out.stage > 0 || !out.boss.empty();
    if (intoRun || !out.screen.empty()) {
        const std::string wanted = intoRun ? "GamePlay" : "Menu";
        // Only a --scene that was typed can contradict: the default is Menu, so "--level 3" alone
        // quietly moves to GamePlay, while "--scene Menu --level 3" stops with code 2.
        if (sceneOpt->count() > 0 && out.scene != wanted) {
            std::cerr << "error: " << (intoRun ? "--level, --stage and --boss start" : "--screen starts") << " in the " << wanted
                      << " scene, not " << out.scene << "\n\n" << cli.help();
            return 2;
        }
        out.scene = wanted;
    }
    // Multiplied before dividing to keep whole-number precision: 1080 gives 1920, and 100 gives
    // 177, rounded down. It is set even without --size, so the height always follows the width.
    out.headlessHeight = out.headlessWidth * 16 / 9;
    return std::nullopt;
}

}  // namespace app
