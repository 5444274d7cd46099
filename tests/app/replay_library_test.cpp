// The replays kept beside the saves: the last twenty and the best, whatever its age.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/replay_library.h"
#include "support/temp_dir.h"

namespace {

// Builds the smallest replay these tests need. Only the score varies here; a caller that must tell
// two equal scores apart sets the seed itself.
app::Replay scored(int64_t score) {
    app::Replay r;
    r.version = "test";
    r.frames = 60;
    r.outcome.score = score;
    return r;
}

// Collects into a set because directory iteration has no fixed order, so the listings compare
// equal whatever order the file system gives.
std::set<std::string> names(const std::filesystem::path& folder) {
    std::set<std::string> out;
    for (const auto& f : std::filesystem::directory_iterator(folder)) out.insert(f.path().filename().string());
    return out;
}

TEST(ReplayLibrary, KeepsTheLastTwentyAndTheBestOfAll) {
    testsupport::TempDir saves("skyguard-replays");
    // The best comes early and has long left the last twenty; a later tie does not replace it.
    for (int i = 1; i <= static_cast<int>(app::kReplaysKept) + 5; ++i) {
        app::Replay r = scored(i == 3 ? 1000 : i);
        // The seed carries the run's number, so the final check can tell run 3 from run 24, which
        // both score 1000.
        r.seed = static_cast<uint64_t>(i);
        if (i == 24) r.outcome.score = 1000;
        std::string error;
        ASSERT_FALSE(app::keepReplay(saves.path(), r, &error).empty()) << error;
    }
    const auto folder = saves.path() / "replays";
    std::set<std::string> expected = {"best.replay"};
    // Twenty-five runs are kept in turn, so 1 to 5 are gone and 6 to 25 remain. These bounds hold
    // only while kReplaysKept is 20.
    for (int i = 6; i <= 25; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "run-%06d.replay", i);
        expected.insert(name);
    }
    // Comparing the whole set also catches a run that should have been dropped or a stray extra
    // file.
    EXPECT_EQ(names(folder), expected);
    const auto best = app::readReplayFile((folder / "best.replay").string(), nullptr);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->outcome.score, 1000);
    EXPECT_EQ(best->seed, 3u);
}

TEST(ReplayLibrary, ADamagedBestGivesWayAndOtherFilesAreLeftAlone) {
    testsupport::TempDir saves("skyguard-replays");
    const auto folder = saves.path() / "replays";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "best.replay") << "not a replay";
    std::ofstream(folder / "notes.txt") << "mine";
    // Number 41 must not count as a kept run: the next one is still expected as run-000001.
    std::ofstream(folder / "run-000041.replay.part") << "a write that never finished";
    ASSERT_FALSE(app::keepReplay(saves.path(), scored(5), nullptr).empty());
    EXPECT_EQ(names(folder), (std::set<std::string>{"best.replay", "notes.txt", "run-000001.replay", "run-000041.replay.part"}));
    const auto best = app::readReplayFile((folder / "best.replay").string(), nullptr);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->outcome.score, 5);
}

}  // namespace
