// The analytics switch of the whole program: by default the local log is written beside the
// saves and the start-up line says where and how to stop it; --no-analytics or "analytics":
// false in data/services.json writes nothing, and the log says it is off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content_root.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the real game headless for one second on a temporary content tree and save directory, then
// compares the files it left and its output with what the flag and the setting call for.
// contentWithAnalytics has to build the tree before runGame is called, because the game is pointed
// at it with --content-root. Each case gets its own directory, so a log left by one case can't be
// mistaken for the output of the next.
std::string runGame(const std::string& args) {
    const testsupport::GameResult r = testsupport::runGame("--headless --seconds 1 " + args);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
    return r.output;
}

// The game's content with data/services.json's "analytics" member set; the rest linked.
void contentWithAnalytics(const fs::path& root, bool on) {
    const fs::path source = engine::sourceTreeRoot();
    fs::create_directories(root / "data");
    // services.json is left out of the links, as writing through a link would change the file in
    // the source tree.
    for (const auto& entry : fs::directory_iterator(source / "data"))
        if (entry.path().filename() != "services.json") fs::create_symlink(entry.path(), root / "data" / entry.path().filename());
    fs::create_directory_symlink(source / "assets", root / "assets");
    nlohmann::ordered_json services = nlohmann::ordered_json::parse(std::ifstream(source / "data/services.json"));
    services["analytics"] = on;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game starts.
    std::ofstream(root / "data/services.json") << services.dump(2);
}

}  // namespace

TEST(AnalyticsSwitch, OnlyTheDefaultWritesTheLocalLogAndTheLogSaysWhichWayItIs) {
    struct Case {
        const char* what;
        const char* flag;
        bool setting;
        bool written;
    };
    // Either switch alone is enough to turn the log off: the flag wins over a true setting, and a
    // false setting needs no flag.
    const Case cases[] = {
        {"the shipped settings", "", true, true},
        {"--no-analytics", "--no-analytics", true, false},
        {"\"analytics\": false", "", false, false},
        {"both off", "--no-analytics", false, false},
    };
    const std::string howToStop = "--no-analytics, or \"analytics\": false in data/services.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir("skyguard-analytics-switch");
        contentWithAnalytics(dir.path() / "content", c.setting);
        const fs::path save = dir.path() / "save";
        const std::string output =
            runGame(std::string(c.flag) + " --content-root " + (dir.path() / "content").string() + " --data-dir " + save.string());
        const fs::path log = save / "analytics.jsonl";
        EXPECT_EQ(fs::exists(log), c.written);
        EXPECT_TRUE(fs::exists(save / "progress.db")) << "the saves are written either way";
        if (c.written) {
            EXPECT_NE(output.find("Enabling data collection. Events go to " + log.string() + ", on this computer only; to turn this off: " +
                                  howToStop + "."),
                      std::string::npos)
                << output;
            // The game has already exited, so the log is complete; its first line must be the
            // first event of a launch.
            std::ifstream in(log);
            std::string first;
            std::getline(in, first);
            EXPECT_EQ(nlohmann::json::parse(first)["event"], "MenuFirstTime");
        } else {
            EXPECT_NE(output.find("Data collection is off (" + howToStop + "): no analytics event is kept or written."), std::string::npos)
                << output;
            EXPECT_EQ(output.find("Enabling data collection"), std::string::npos);
            EXPECT_EQ(output.find("Send event"), std::string::npos) << "nothing is sent to the client either";
        }
    }
}
