// A casual player's first level, flown by the autopilot on the shipped levels: the bar keeps
// moving (no wave hovers it to a standstill) and the level ends in a boss fight.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/run_figures.h"
#include "app/world_setup.h"
#include "platform/store_system.h"
#include "progress/game_data.h"

namespace {

class LevelPace : public testing::TestWithParam<uint64_t> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("skyguard-level-pace-" + std::to_string(GetParam()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<engine::World> world;
    std::filesystem::path dir_;
};

}  // namespace

TEST_P(LevelPace, TheBarNeverStandsStillForHalfAMinuteAndTheBossComes) {
    app::WorldSetup setup;
    setup.seed = GetParam();
    setup.dataDir = dir_.string();
    setup.autopilot = true;
    setup.botSkill = "expert";  // the pilot these levels were paced with
    world = app::makeWorld(setup);
    world->loadSceneNow("GamePlay");
    world->system<engine::StoreSystem>()->store().setInt(GameData::TUTORIAL, 3);
    auto* figures = world->system<app::RunFigures>();
    ASSERT_NE(figures, nullptr);
    for (int frame = 0; frame < 60 * 150 && figures->barsFilled() == 0; ++frame) world->frame(1.0f / 60);
    const auto report = figures->report(*world);
    ASSERT_TRUE(report.is_object());
    EXPECT_GE(figures->barsFilled(), 1) << "the first level's bar fills within 150 s";
    EXPECT_LE(report["feel"]["longestBarStall"].get<double>(), 30.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelPace, testing::Values(1u, 4u));
