// The pilot's player models and what the report says of them, on the world the program builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/journey.h"
#include "app/world_setup.h"
#include "platform/store_system.h"
#include "run/game_controll.h"
#include "support/temp_dir.h"

namespace {

std::unique_ptr<engine::World> worldFor(const std::string& skill, uint64_t seed, const std::string& dataDir) {
    app::WorldSetup setup;
    setup.seed = seed;
    setup.dataDir = dataDir;
    setup.autopilot = true;
    setup.botSkill = skill;
    return app::makeWorld(setup);
}

// Seconds a run lasts, past the first run's lesson, up to `limit`.
double runLength(const std::string& skill, uint64_t seed, double limit) {
    testsupport::TempDir dir("skyguard-skill");
    auto world = worldFor(skill, seed, dir.path().string());
    world->loadSceneNow("GamePlay");
    world->system<engine::StoreSystem>()->store().setInt("Tutorial", 3);
    world->loadSceneNow("GamePlay");
    for (int i = 0; i < limit * 60; ++i) {
        world->frame(1.0f / 60);
        if (GameControll::instance && GameControll::instance->isGameOver) return i / 60.0;
    }
    return limit;
}

TEST(PilotSkill, ANovicesRunsEndSoonerThanAnExpertsOnTheSameSeeds) {
    constexpr double kLimit = 240;
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const double novice = runLength("novice", seed, kLimit);
        const double expert = runLength("expert", seed, kLimit);
        EXPECT_LT(novice, kLimit) << "a novice's run lasts under four minutes";
        EXPECT_LT(novice, expert);
    }
}

// A fresh install flown by a novice for twenty minutes: every row names the model, each run's
// own length fits between its row and the one before, and the videos' coins are part of the
// coins earned (the first visit's "+300 coins" among them).
TEST(PilotSkill, TheReportNamesTheModelTimesEachRunAndCountsTheVideosCoins) {
    testsupport::TempDir dir("skyguard-skill-report");
    auto world = worldFor("novice", 4, dir.path().string());
    world->loadSceneNow("Menu");
    for (int i = 0; i < 20 * 60 * 60; ++i) world->frame(1.0f / 60);
    const auto rows = world->system<app::Journey>()->rows();
    ASSERT_GE(rows.size(), 4u);
    int64_t fromVideos = 0;
    int runs = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i].botSkill, "novice");
        EXPECT_GE(rows[i].coinsFromVideos, 0);
        EXPECT_LE(rows[i].coinsFromVideos, rows[i].earned[app::kCoins]);
        fromVideos += rows[i].coinsFromVideos;
        if (i == 0 || rows[i].levelReached == 0) continue;
        ++runs;
        EXPECT_GT(rows[i].runSeconds, 10);
        EXPECT_LT(rows[i].runSeconds, rows[i].playedSeconds - rows[i - 1].playedSeconds);
    }
    EXPECT_GE(runs, 3);
    EXPECT_GE(fromVideos, 300);
    EXPECT_LT(fromVideos, world->system<app::Journey>()->totalEarned()[app::kCoins]);
}

}  // namespace
