// Ten minutes of play under the autopilot, run as the program runs: the first launch flies the
// first run to its end, then, with the loadout of a player a few upgrades in (gun level 8, two
// final-form pets at level 3), the second plays 600 s of waves. The end dump, the saved progress
// and the log must tell the same story.
//
// The suite is named Soak so CI can pick it out or leave it (--gtest_filter=Soak.* / -Soak.*).
// It takes about ten seconds on two cores in a release build (a few times that under the
// sanitizers).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// What ten minutes with seed 1 must reach: they give 206 kills and six levels with that
// loadout (a fresh hero with no pets manages about 60 kills and two levels).
constexpr int kKillsExpected = 150;
constexpr int kLevelsExpected = 4;

nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

int linesEqualTo(const nlohmann::json& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log) n += line.get<std::string>() == text;
    return n;
}

}  // namespace

TEST(Soak, TenMinutesUnderTheAutopilotBankTheRunsMoneyAndClearLevels) {
    testsupport::TempDir temp("skyguard-soak");
    const fs::path dir = temp.path();
    const std::string common = "--headless --quiet --autopilot --bot-skill expert --scene GamePlay --data-dir " + (dir / "data").string();

    // The first run: the pilot presses start and flies it until the game takes it back to the menu.
    testsupport::GameResult first = testsupport::runGame(common + " --seconds 150 --seed 1 --dump " + (dir / "first.json").string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto before = readJson(dir / "first.json");
    ASSERT_EQ(before["scene"], "Menu") << "the first run ended";
    // The first run's lesson is done (the player bot may have gone on into the menu's lesson).
    ASSERT_GE(before["progress"]["Tutorial"].get<int>(), 1);
    const int moneyBefore = before["progress"]["MyMoney"].get<int>();
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(dir / "data")));
        for (auto [key, value] : {std::pair{"PlayerOneSkill", 8}, {"PetLeftIndex", 35}, {"PetRightIndex", 41},
                                  {"PetLeftLevel", 3}, {"PetRightLevel", 3}})
            store.setInt(key, value);
        ASSERT_TRUE(store.commit());
    }

    const auto started = std::chrono::steady_clock::now();
    testsupport::GameResult soak = testsupport::runGame(common + " --seconds 600 --seed 1 --dump " + (dir / "soak.json").string());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    testing::Test::RecordProperty("soak_wall_seconds", std::to_string(seconds));
    ASSERT_EQ(soak.exitCode, 0) << soak.output;
    EXPECT_EQ(soak.output.find("runtime error"), std::string::npos) << soak.output;
    const auto dump = readJson(dir / "soak.json");
    EXPECT_EQ(dump["scene"], "GamePlay");
    EXPECT_EQ(dump["frames"], 600 * 60);
    ASSERT_TRUE(dump.contains("run")) << "the run's figures are in the dump";
    const auto& run = dump["run"];
    const auto& progress = dump["progress"];
    testing::Test::RecordProperty("kills", run["countEnemyKill"].get<int>());
    testing::Test::RecordProperty("money", run["money"].get<int>());
    testing::Test::RecordProperty("levels", run["levelsCompleted"].get<int>());

    // Every coin collected was banked, and nothing else was.
    EXPECT_GT(run["money"].get<int>(), 0);
    EXPECT_EQ(progress["MyMoney"].get<int>(), moneyBefore + run["money"].get<int>());
    // The best score is the run's (the first run keeps no score).
    EXPECT_EQ(progress["MyScore"], run["Score"]);

    // Kills: each pays at least a point.
    EXPECT_GE(run["countEnemyKill"].get<int>(), kKillsExpected);
    EXPECT_GE(run["Score"].get<int>(), run["countEnemyKill"].get<int>());

    // Levels: every beaten boss filled a bar first and changed the background once (the log
    // also has the first background's line).
    const int levels = run["levelsCompleted"].get<int>();
    EXPECT_GE(levels, kLevelsExpected);
    EXPECT_GE(run["barsFilled"].get<int>(), levels);
    EXPECT_LE(run["barsFilled"].get<int>(), levels + 1);
    EXPECT_EQ(linesEqualTo(dump["log"], "Change"), levels + 1);
    const auto& bar = run["progressBar"];
    EXPECT_GT(bar["max"].get<double>(), 0);
    EXPECT_LE(bar["count"].get<double>(), bar["max"].get<double>());

    // The pilot can still lose its last life late in the ten minutes, so the end may be a game
    // over; the hearts must agree with it either way.
    if (run["gameOver"].get<bool>()) EXPECT_EQ(run["lives"].get<int>(), 0);
    else EXPECT_GE(run["lives"].get<int>(), 1);
}
