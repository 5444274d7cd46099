// Each run of a longer session as a replay of its own (what every windowed session keeps),
// and watching one: the runs played back from their own start end as recorded, and watching
// leaves the player's saves as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/replay.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(folder))
        if (f.is_regular_file()) files[fs::relative(f.path(), folder).string()] = testsupport::readBytes(f.path());
    return files;
}

// Ten minutes of the player bot: the first run (the lesson), the menu between, and runs
// that begin long after launch, after other runs, purchases and the menu's own randomness.
class SessionRuns : public testing::Test {
protected:
    static void SetUpTestSuite() {
        temp_ = new testsupport::TempDir("skyguard-runs");
        session_ = testsupport::runGame("--headless --quiet --autopilot --seed 9 --seconds 600 --record-runs --data-dir " + saves().string());
    }
    static void TearDownTestSuite() {
        delete temp_;
        temp_ = nullptr;
    }
    static fs::path saves() { return temp_->path() / "saves"; }
    static std::vector<fs::path> runs() {
        std::vector<fs::path> found;
        for (const auto& f : fs::directory_iterator(saves() / "replays"))
            if (f.path().filename().string().rfind("run-", 0) == 0) found.push_back(f.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    static inline testsupport::TempDir* temp_ = nullptr;
    static inline testsupport::GameResult session_;
};

TEST_F(SessionRuns, EveryRunPlaysBackFromItsOwnStartToTheRecordedEnd) {
    ASSERT_EQ(session_.exitCode, 0) << session_.output;
    const auto files = runs();
    ASSERT_GE(files.size(), 3u) << "the lesson and at least two runs after it";
    for (size_t i = 0; i < files.size(); ++i) {
        std::string error;
        const auto replay = app::readReplayFile(files[i].string(), &error);
        ASSERT_TRUE(replay) << error;
        ASSERT_TRUE(replay->runStart) << files[i];
        EXPECT_EQ(replay->scene, "GamePlay");
        if (i > 0) {
            EXPECT_GT(replay->runStart->time, 60.0) << files[i] << " begins well into the session";
        }
        EXPECT_GT(replay->frames, 600u) << files[i];
        const testsupport::GameResult verified = testsupport::runGame("--verify-replay " + files[i].string());
        EXPECT_EQ(verified.exitCode, 0) << files[i] << ": " << verified.output;
        EXPECT_NE(verified.output.find("score " + std::to_string(replay->outcome.score) + "\n"), std::string::npos) << verified.output;
    }
}

// The run's input decides it: a run's replay without its touches does not end as recorded.
TEST_F(SessionRuns, ARunWithoutItsTouchesEndsOtherwise) {
    ASSERT_EQ(session_.exitCode, 0) << session_.output;
    const auto files = runs();
    ASSERT_GE(files.size(), 2u);
    auto replay = app::readReplayFile(files[1].string(), nullptr);
    ASSERT_TRUE(replay);
    std::erase_if(replay->events, [](const app::ReplayEvent& e) { return e.kind == app::ReplayEvent::Kind::Feed; });
    const std::string file = (temp_->path() / "no_touches.replay").string();
    ASSERT_TRUE(app::writeReplayFile(file, *replay, nullptr));
    const testsupport::GameResult r = testsupport::runGame("--verify-replay " + file);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("differs from the recording"), std::string::npos) << r.output;
}

TEST_F(SessionRuns, TheBestRunIsKeptAsBestReplay) {
    ASSERT_EQ(session_.exitCode, 0) << session_.output;
    int64_t best = -1;
    std::string bestBytes;
    for (const auto& f : runs()) {
        const auto replay = app::readReplayFile(f.string(), nullptr);
        ASSERT_TRUE(replay);
        if (replay->outcome.score > best) best = replay->outcome.score, bestBytes = testsupport::readBytes(f);
    }
    EXPECT_EQ(testsupport::readBytes(saves() / "replays" / "best.replay"), bestBytes);
}

// Watching plays the run to its end and leaves every file of the player's data folder as it
// was: nothing paid, saved, reported or logged there.
TEST_F(SessionRuns, WatchingLeavesThePlayersSavesByteForByte) {
    ASSERT_EQ(session_.exitCode, 0) << session_.output;
    const auto files = runs();
    ASSERT_GE(files.size(), 2u);
    const auto replay = app::readReplayFile(files[1].string(), nullptr);
    ASSERT_TRUE(replay);
    const auto before = contents(saves());
    const std::string shot = (temp_->path() / "watch.png").string();
    const testsupport::GameResult r = testsupport::runGame("--headless --replay " + files[1].string() + " --data-dir " + saves().string() + " --screenshot 3:" + shot);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string frames = std::to_string(replay->frames);
    EXPECT_NE(r.output.find("Replay: watched " + frames + " of " + frames + " frames, score " + std::to_string(replay->outcome.score)),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(contents(saves()), before);
}

// WATCH on the results plays the run just ended; WATCH #1 on the leaderboard the best run kept.
// Headless there is no window to open: the session names the replay it would play.
TEST(WatchButtons, TheResultsAndTheLeaderboardAskForTheirRuns) {
    testsupport::TempDir temp("skyguard-watch-buttons");
    std::ofstream(temp.path() / "script.txt") << "0.5 click ButtonStart\n4.5 click ButtonPlay\n"
                                                 "60 click ButtonWatchRun\n62 click ButtonMenu\n"
                                                 "70 click LeaderBoard\n72 click btWatchBest\n74 click btCloseLeaderboard\n";
    const std::string saves = temp / "saves";
    const testsupport::GameResult r = testsupport::runGame("--headless --seed 3 --set Tutorial=3 --seconds 80 --record-runs --script " + (temp / "script.txt") +
                             " --data-dir " + saves);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string run = (fs::path(saves) / "replays" / "run-000001.replay").string();
    const std::string best = (fs::path(saves) / "replays" / "best.replay").string();
    ASSERT_NE(r.output.find("Replay: run kept as " + run), std::string::npos) << "the run ends within the minute: " << r.output;
    const size_t watchRun = r.output.find("Replay: watch " + run);
    const size_t watchBest = r.output.find("Replay: watch " + best);
    EXPECT_NE(watchRun, std::string::npos) << r.output;
    EXPECT_NE(watchBest, std::string::npos) << r.output;
    EXPECT_LT(watchRun, watchBest);
    const testsupport::GameResult verified = testsupport::runGame("--verify-replay " + best);
    EXPECT_EQ(verified.exitCode, 0) << verified.output;
}

// Before any run is kept, the leaderboard offers nothing to watch and the results' WATCH
// (in a session that keeps no runs) finds none.
TEST(WatchButtons, NothingToWatchWithoutAKeptRun) {
    testsupport::TempDir temp("skyguard-watch-none");
    // Without a kept run the session draws other numbers: the run ends some time in these
    // three minutes, so WATCH and DONE are tried every ten seconds.
    std::ofstream script(temp.path() / "script.txt");
    script << "0.5 click ButtonStart\n4.5 click ButtonPlay\n";
    for (int t = 20; t <= 200; t += 10) script << t << " click ButtonWatchRun\n" << t << ".5 click ButtonMenu\n";
    script << "230 click LeaderBoard\n232 click btWatchBest\n";
    script.close();
    const testsupport::GameResult r = testsupport::runGame("--headless --seed 3 --set Tutorial=3 --seconds 240 --script " + (temp / "script.txt") + " --data-dir " +
                             (temp / "saves"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Replay: there is no replay to watch"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Leaderboard shown: best_score, 1 entries"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no button named btWatchBest"), std::string::npos) << "WATCH #1 is hidden: " << r.output;
    EXPECT_EQ(r.output.find("Replay: watch "), std::string::npos) << r.output;
}

// Only when asked does a headless session keep its runs (the tests' sessions stay fast).
TEST(SessionRunsOff, AHeadlessSessionKeepsNoRunUnlessAsked) {
    testsupport::TempDir temp("skyguard-runs-off");
    const testsupport::GameResult r = testsupport::runGame("--headless --quiet --autopilot --seed 9 --seconds 90 --data-dir " + (temp / "saves"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(fs::exists(temp.path() / "saves" / "replays"));
}

TEST(WatchCommandLine, RefusesWhatCannotBeWatched) {
    testsupport::TempDir temp("skyguard-watch-cli");
    std::ofstream(temp.path() / "not.replay") << "plain text";
    app::Replay other;
    other.version = "0.0.1";
    other.frames = 10;
    ASSERT_TRUE(app::writeReplayFile(temp / "other.replay", other, nullptr));
    const struct {
        std::string args, says;
    } cases[] = {
        {"--headless --replay " + (temp / "not.replay"), "not a replay file"},
        {"--headless --replay " + (temp / "other.replay"), "recorded by skyguard 0.0.1"},
        {"--headless --replay " + (temp / "absent.replay"), "absent.replay"},
        {"--headless --frames 5 --record-runs --record-replay " + (temp / "a.replay"), "excludes"},
        {"--record-runs --frames 5", "--headless"},
    };
    for (const auto& c : cases) {
        const testsupport::GameResult r = testsupport::runGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
}

}  // namespace
