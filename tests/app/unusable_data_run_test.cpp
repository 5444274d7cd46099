// The program on a copy of the game's data with one file broken: it refuses to start a run it
// cannot play, says why even under --quiet, and exits with 1. The start-up check of the shipped
// content finds it before any scene is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content_root.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// data/ copied, assets/ linked: one file of the copy can be changed.
class ContentCopy {
public:
    ContentCopy() {
        fs::copy(fs::path(engine::sourceTreeRoot()) / "data", dir_.path() / "data", fs::copy_options::recursive);
        fs::create_directory_symlink(fs::path(engine::sourceTreeRoot()) / "assets", dir_.path() / "assets");
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_.path() / name) << text; }
    std::string args() const {
        return "--headless --quiet --content-root " + dir_.path().string() + " --data-dir " + (dir_.path() / "save").string();
    }

private:
    testsupport::TempDir dir_{"skyguard-content"};
};

std::string levelsWith(int usable) {
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(fs::path(engine::sourceTreeRoot()) / "data/levels.json"));
    nlohmann::json& levels = doc["levels"];
    levels.erase(levels.begin() + usable, levels.end());
    return doc.dump();
}

}  // namespace

TEST(UnusableData, ARunIsRefusedOnLevelsThatCannotMakeOne) {
    const std::string tooFew = "data/levels.json: needs at least 3 usable levels (the tutorial, a normal level, the last record), has ";
    struct Case {
        const char* what;
        std::string levels;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a single level", levelsWith(1), tooFew + "1"},
        {"no level", R"({"levels": []})", tooFew + "0"},
        {"levels with no groups", R"({"levels": [{"timeToNextWave": 1, "waves": [{"groups": []}]},
                                                  {"timeToNextWave": 1, "waves": [{"groups": []}]},
                                                  {"timeToNextWave": 1, "waves": [{"groups": []}]}]})",
         tooFew + "0"},
        {"not JSON", "{\"levels\": [\n  {\"timeToNextWave\": 1,,\n", "data/levels.json: line 2, column 24: not valid JSON"},
    };
    for (const Case& c : cases) {
        for (const char* stage : {"0", "3"}) {  // the tutorial run and a normal one
            ContentCopy content;
            content.write("data/levels.json", c.levels);
            const testsupport::GameResult r = testsupport::runGame(content.args() + " --scene GamePlay --seconds 3 --set Tutorial=" + stage);
            EXPECT_EQ(r.exitCode, 1) << c.what << ", tutorial stage " << stage << "\n" << r.output;
            EXPECT_NE(r.output.find(c.error), std::string::npos) << c.what << "\n" << r.output;
        }
    }
    ContentCopy content;
    content.write("data/levels.json", levelsWith(3));
    const testsupport::GameResult fine = testsupport::runGame(content.args() + " --scene GamePlay --seconds 3 --set Tutorial=3");
    EXPECT_EQ(fine.exitCode, 0) << "three levels make a run\n" << fine.output;
}
