// Two launches of the program straight into the run, headless, on one data directory: the
// first plays the first run's tutorial to its end, the second flies in and starts waves.
#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data_dir.h"
#include "platform/key_value_store.h"

namespace fs = std::filesystem;

namespace {

int run(const std::string& args) {
    std::string cmd = std::string(SKYGUARD_BINARY) + " " + args + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

int activeTagged(const nlohmann::json& dump, const std::string& tag) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["tag"] == tag && o["active"] == true;
    return n;
}

bool logged(const nlohmann::json& dump, const std::string& line) {
    for (const auto& l : dump["log"])
        if (l == line) return true;
    return false;
}

}  // namespace

TEST(RunLaunches, TheFirstLaunchPlaysTheTutorialAndTheSecondFliesInToTheWaves) {
    testsupport::TempDir temp("skyguard-run-launches");
    const fs::path dir = temp.path();
    {
        // A player who takes off and never moves; the hyper lesson waits for its tap.
        std::ofstream taps(dir / "tap.txt");
        taps << "1.0 click btTutorialUp\n";
        for (int t = 20; t <= 110; t += 2) taps << t << " click ButtonHyberSkill\n";
    }
    const std::string common = "--headless --quiet --scene GamePlay --data-dir " + (dir / "data").string();

    // The tutorial run waits for the start button, then plays level 0 and flies off to the menu.
    ASSERT_EQ(run(common + " --seconds 0.9 --dump " + (dir / "wait.json").string()), 0);
    auto wait = nlohmann::json::parse(std::ifstream(dir / "wait.json"));
    EXPECT_EQ(activeTagged(wait, "Bullet"), 0) << "nothing shoots before the start button";
    for (const auto& o : wait["objects"])
        if (o["name"] == "playerPoint") {
            EXPECT_GT(o["position"][1].get<float>(), -3.0f);
        }
    ASSERT_EQ(run(common + " --seconds 120 --script " + (dir / "tap.txt").string() + " --dump " + (dir / "first.json").string()), 0);
    auto first = nlohmann::json::parse(std::ifstream(dir / "first.json"));
    EXPECT_TRUE(logged(first, "StartShoot_STARTGAMENOW"));
    EXPECT_EQ(first["scene"], "Menu") << "the tutorial ends in the menu";
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(dir / "data")));
        EXPECT_EQ(store.getInt("Tutorial", -1), 1);
    }

    // The second launch flies in by itself and the waves begin.
    ASSERT_EQ(run(common + " --seconds 4 --dump " + (dir / "second.json").string()), 0);
    auto second = nlohmann::json::parse(std::ifstream(dir / "second.json"));
    EXPECT_EQ(second["scene"], "GamePlay");
    EXPECT_TRUE(logged(second, "StartShoot_1"));
    EXPECT_GT(activeTagged(second, "Enemy"), 0);
    EXPECT_GT(activeTagged(second, "Bullet"), 0);
    fs::remove_all(dir);
}
