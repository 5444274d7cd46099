// The golden replays of tests/replays/: recorded runs (a first run, a boss fight with pets, an
// autopilot journey) that must still end as they did, checkpoint for checkpoint. A change to
// the run's rules that changes them fails here; re-recording them is a deliberate step
// (tools/record_golden_replays.sh). They play on today's data/ whatever content made them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "platform/content_root.h"

namespace fs = std::filesystem;

namespace {

TEST(GoldenReplay, EveryOneStillEndsAsRecorded) {
    const fs::path folder = fs::path(engine::sourceTreeRoot()) / "tests" / "replays";
    int played = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".replay") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string cmd = std::string(SKYGUARD_BINARY) + " --verify-replay " + entry.path().string() + " --any-content 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string output;
        std::array<char, 4096> buf{};
        for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) output.append(buf.data(), n);
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_NE(output.find("matches the recording"), std::string::npos) << output;
        ++played;
    }
    EXPECT_GE(played, 3) << "the golden replays are missing from " << folder;
}

}  // namespace
