// The golden replays of tests/replays/: recorded runs (a first run, a boss fight with pets, an
// autopilot journey) that must still end as they did, checkpoint for checkpoint. A change to
// the run's rules that changes them fails here; re-recording them is a deliberate step
// (tools/record_golden_replays.sh). They play on today's data/ whatever content made them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/content_root.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

TEST(GoldenReplay, EveryOneStillEndsAsRecorded) {
    const fs::path folder = fs::path(engine::sourceTreeRoot()) / "tests" / "replays";
    int played = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".replay") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const testsupport::GameResult r = testsupport::runGame("--verify-replay " + entry.path().string() + " --any-content");
        const std::string& output = r.output;
        EXPECT_EQ(r.exitCode, 0) << output;
        EXPECT_NE(output.find("matches the recording"), std::string::npos) << output;
        ++played;
    }
    EXPECT_GE(played, 3) << "the golden replays are missing from " << folder;
}

}  // namespace
