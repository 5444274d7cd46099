#include "app/options.h"

#include <climits>
#include <cstdint>

#include "progress/progress_keys.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {

namespace {
// "T:FILE.png" with T in seconds of game time.
bool parseScreenshot(const std::string& text, ScreenshotRequest& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    try {
        size_t used = 0;
        double t = std::stod(text.substr(0, colon), &used);
        if (used != colon || t < 0) return false;
        out.atSeconds = t;
    } catch (...) {
        return false;
    }
    out.path = text.substr(colon + 1);
    return out.path.size() > 4 && out.path.substr(out.path.size() - 4) == ".png";
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Skyguard: a vertical shoot-'em-up with pets to collect"};
    cli.option_defaults()->always_capture_default();
    cli.set_version_flag("--version", std::string("skyguard ") + SKYGUARD_VERSION, "Print the version and exit");
    auto* headlessOpt = cli.add_flag("--headless", out.headless, "No window and no audio device; fixed 1/60 s frames as fast as possible");
    cli.add_option("--seed", out.seed, "Seed of the game's random source")->check(CLI::NonNegativeNumber);
    double seconds = -1;
    int64_t frames = -1;
    auto* secOpt = cli.add_option("--seconds", seconds, "Stop after S seconds (headless: of frames run)")->check(CLI::PositiveNumber);
    auto* frOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    secOpt->excludes(frOpt);
    cli.add_option("--data-dir", out.dataDir, "Directory of the saved progress (default: the user's data directory)");
    cli.add_option("--content-root", out.contentRoot, "Directory holding the game's data/ and assets/ (default: found beside the binary)")
        ->check(CLI::ExistingDirectory);
    auto* scriptOpt = cli.add_option("--script", out.scriptPath, "Timed input script, one command a line")->check(CLI::ExistingFile);
    cli.add_flag("--autopilot", out.autopilot, "Headless: the autopilot plays the run through touch input")
        ->excludes(scriptOpt)
        ->needs(headlessOpt);
    cli.add_option("--dump", out.dumpPath, "Write the state at the end as JSON to FILE");
    std::vector<std::string> shots;
    cli.add_option("--screenshot", shots, "T:FILE.png: render the frame at game time T to a PNG (repeatable)");
    auto* sceneOpt = cli.add_option("--scene", out.scene, "First scene")->check(CLI::IsMember({"Menu", "GamePlay"}));
    auto* levelOpt = cli.add_option("--level", out.level, "Start the run at level N (1 is the first), as hard as after N - 1 levels")
                         ->check(CLI::PositiveNumber);
    auto* bossOpt = cli.add_option("--boss", out.boss, "Start the run straight at the fight with boss NAME (BossCrab or \"IRON CRAB\")");
    cli.add_option("--screen", out.screen, "Start on the menu with UI element NAME shown instead of the start screen")
        ->excludes(levelOpt)
        ->excludes(bossOpt);
    cli.add_option("--size", out.headlessWidth, "Offscreen width in pixels (headless); height follows 9:16")->check(CLI::Range(90, 4320));
    cli.add_option("--export-sounds", out.exportSoundsDir, "Write every catalogue sound to DIR as WAV and exit");
    cli.add_option("--contact-sheet", out.contactSheetPath, "Write a PNG sheet of every sprite and exit");
    cli.add_flag("--quiet", out.quiet, "Do not echo the game's log to stderr");
    std::vector<std::string> sets;
    cli.add_option("--set", sets, "KEY=VALUE: write a saved value before the first frame (repeatable; tests and bug reports)");

    try {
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
    for (auto& s : shots) {
        ScreenshotRequest r;
        if (!parseScreenshot(s, r)) {
            std::cerr << "error: --screenshot expects T:FILE.png, got '" << s << "'\n\n" << cli.help();
            return 2;
        }
        out.screenshots.push_back(r);
    }
    for (const std::string& s : sets) {
        const size_t eq = s.find('=');
        const std::string key = s.substr(0, eq);
        const progress::ProgressKey* known = progress::findKey(key);
        int32_t value = 0;
        bool number = false;
        if (eq != std::string::npos) {
            try {
                size_t used = 0;
                const long long v = std::stoll(s.substr(eq + 1), &used);
                number = used == s.size() - eq - 1 && v >= INT32_MIN && v <= INT32_MAX;
                value = static_cast<int32_t>(v);
            } catch (const std::exception&) {
            }
        }
        if (known && known->type == progress::KeyType::String && eq != std::string::npos) {
            out.progressTextSets.emplace_back(key, s.substr(eq + 1));
            continue;
        }
        if (!known || known->type != progress::KeyType::Integer || !number) {
            std::cerr << "error: --set expects KEY=VALUE with a saved key (a whole number for an integer key), got '" << s << "'\n\n" << cli.help();
            return 2;
        }
        out.progressSets.emplace_back(key, value);
    }
    // A jump names its scene; --scene may repeat it but not contradict it.
    const bool intoRun = out.level > 0 || !out.boss.empty();
    if (intoRun || !out.screen.empty()) {
        const std::string wanted = intoRun ? "GamePlay" : "Menu";
        if (sceneOpt->count() > 0 && out.scene != wanted) {
            std::cerr << "error: " << (intoRun ? "--level and --boss start" : "--screen starts") << " in the " << wanted
                      << " scene, not " << out.scene << "\n\n" << cli.help();
            return 2;
        }
        out.scene = wanted;
    }
    out.headlessHeight = out.headlessWidth * 16 / 9;
    if (seconds > 0) out.seconds = seconds;
    if (frames > 0) out.frames = frames;
    return std::nullopt;
}

}  // namespace app
