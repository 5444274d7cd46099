// A fresh install played by the autopilot and the player bot: every run that ends at the
// results reaches the local leaderboard, though the player never opens the board. The first
// flight (the lesson) ends without results and keeps no score, so the first two reported runs
// are the two after it. Its minutes of game time put it with the soak tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/world_setup.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "services/game_platform.h"
#include "services/local_game_services.h"
#include "support/temp_dir.h"

TEST(Soak, AFreshInstallsFirstTwoRunsReachTheLocalBoardWithoutOpeningIt) {
    testsupport::TempDir temp("skyguard-board");
    app::WorldSetup setup;
    setup.seed = 1;
    setup.dataDir = temp.path().string();
    setup.autopilot = true;
    std::unique_ptr<engine::World> world = app::makeWorld(setup);
    world->loadSceneNow("Menu");
    engine::KeyValueStore& store = world->system<engine::StoreSystem>()->store();
    const std::string board = LeaderboardIds::leaderboard_best_score;

    // The best score as each run's results report it.
    std::vector<int64_t> reported;
    size_t seen = 0;
    constexpr int kMaxFrames = 8000 * 60;  // two runs take some 3000 s of game time
    for (int f = 0; f < kMaxFrames && reported.size() < 2; ++f) {
        world->frame(1.0f / 60);
        const auto& lines = world->log().lines();
        for (; seen < lines.size(); ++seen)
            if (lines[seen] == "TarvoSDK: ReportScore") reported.push_back(store.getInt("MyScore", 0));
    }
    ASSERT_EQ(reported.size(), 2u) << "two runs ended at the results";
    world->frame(1.0f / 60);

    const auto& log = world->log();
    EXPECT_FALSE(log.contains("SignIn failed"));
    EXPECT_FALSE(log.contains("TarvoSDK: ShowLeaderboard")) << "the board was never opened";
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "ReportScore done"), 2);

    EXPECT_EQ(store.getInt(LocalGameServices::bestKey(board), -1), store.getInt("MyScore", 0));
    std::vector<int64_t> rows;
    for (const LeaderboardEntry& e : LocalGameServices(*world).entries(board)) rows.push_back(e.score);
    std::vector<int64_t> expected = reported;
    std::sort(expected.rbegin(), expected.rend());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(rows, expected) << "each run's best is a row";
    EXPECT_GT(rows.front(), 0);
}
