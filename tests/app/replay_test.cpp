// Replays as a whole: a headless session recorded with every kind of input, verified by a
// second process, and refused when the file or the content under it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay.h"
#include "platform/content_root.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// From the start screen into a run, then every kind of input while it flies: touches, keys,
// the pad, the window's focus lost (which pauses the run) and the key that resumes it.
constexpr const char* kEveryInputScript = R"(0.5 click ButtonStart
4.5 click ButtonPlay
6.0 down 0.50 0.80
6.5 drag 0.5 0.8 0.3 0.7 1.0
8.0 move 0.6 0.75
8.5 up
9.0 keydown Left
9.6 keyup Left
10.0 key Space
10.5 paddown DpadRight
11.0 padup DpadRight
11.5 focus lost
12.0 focus gained
12.5 key Escape
13.5 drag 0.5 0.8 0.7 0.6 20.0
)";

// One recording shared by the cases: recording it takes a second of a busy machine.
class ReplayRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        temp_ = new testsupport::TempDir("skyguard-replay");
        std::ofstream(temp_->path() / "every_input.txt") << kEveryInputScript;
        recording_ = testsupport::runGame("--headless --quiet --seed 11 --set Tutorial=3 --seconds 40 --data-dir " + (*temp_ / "saves") +
                             " --script " + (*temp_ / "every_input.txt") + " --record-replay " + replayPath() +
                             " --dump " + (*temp_ / "end.json"));
    }
    static void TearDownTestSuite() {
        delete temp_;
        temp_ = nullptr;
    }
    static std::string replayPath() { return *temp_ / "every_input.replay"; }
    static std::string path(const std::string& name) { return *temp_ / name; }
    static inline testsupport::TempDir* temp_ = nullptr;
    static inline testsupport::GameResult recording_;
};

TEST_F(ReplayRun, RecordsEveryInputKindAndVerifiesToTheSameTally) {
    ASSERT_EQ(recording_.exitCode, 0) << recording_.output;
    std::string error;
    auto replay = app::readReplayFile(replayPath(), &error);
    ASSERT_TRUE(replay) << error;
    std::set<std::string> kinds;
    for (const auto& e : replay->events) {
        if (e.kind == app::ReplayEvent::Kind::Click) kinds.insert("click");
        if (e.kind == app::ReplayEvent::Kind::Focus) kinds.insert(e.hasFocus ? "focus gained" : "focus lost");
        if (e.kind == app::ReplayEvent::Kind::Feed) kinds.insert(std::to_string(static_cast<int>(e.feed.kind)));
    }
    using K = engine::InputFeed::Kind;
    for (K k : {K::TouchDown, K::TouchMove, K::TouchUp, K::KeyDown, K::KeyUp, K::ButtonDown, K::ButtonUp})
        EXPECT_TRUE(kinds.count(std::to_string(static_cast<int>(k)))) << "feed kind " << static_cast<int>(k);
    for (const char* k : {"click", "focus lost", "focus gained"}) EXPECT_TRUE(kinds.count(k)) << k;
    EXPECT_EQ(replay->frames, 2400u);
    EXPECT_EQ(replay->checkpoints.size(), 8u);

    // The run got somewhere, and the replay holds what the session's own dump says.
    const auto end = nlohmann::json::parse(testsupport::readBytes(path("end.json")));
    ASSERT_EQ(end["scene"], "GamePlay");
    EXPECT_GT(replay->outcome.kills, 0);
    EXPECT_EQ(replay->outcome.score, end["run"]["Score"]);
    EXPECT_EQ(replay->outcome.coins, end["run"]["money"]);
    EXPECT_EQ(replay->outcome.kills, end["run"]["countEnemyKill"]);
    EXPECT_EQ(replay->outcome.stage, end["run"]["stage"]);

    const testsupport::GameResult verified = testsupport::runGame("--verify-replay " + replayPath());
    EXPECT_EQ(verified.exitCode, 0) << verified.output;
    const std::string tally = "score " + std::to_string(replay->outcome.score) + "\ncoins " + std::to_string(replay->outcome.coins) +
                              "\nkills " + std::to_string(replay->outcome.kills) + "\nstage " + std::to_string(replay->outcome.stage) + "\n";
    EXPECT_NE(verified.output.find(tally), std::string::npos) << verified.output;
    EXPECT_NE(verified.output.find("matches the recording"), std::string::npos) << verified.output;
}

// The recording session keeps its replay beside its saves; playing it back writes nothing there.
TEST_F(ReplayRun, KeepsTheReplayBesideTheSavesAndPlaybackLeavesThemAlone) {
    ASSERT_EQ(recording_.exitCode, 0) << recording_.output;
    const fs::path saves = path("saves");
    EXPECT_EQ(testsupport::readBytes(saves / "replays" / "run-000001.replay"), testsupport::readBytes(replayPath()));
    EXPECT_EQ(testsupport::readBytes(saves / "replays" / "best.replay"), testsupport::readBytes(replayPath()));
    auto contents = [&] {
        std::map<std::string, std::string> files;
        for (const auto& f : fs::recursive_directory_iterator(saves))
            if (f.is_regular_file()) files[fs::relative(f.path(), saves).string()] = testsupport::readBytes(f.path());
        return files;
    };
    const auto before = contents();
    ASSERT_EQ(testsupport::runGame("--verify-replay " + replayPath()).exitCode, 0);
    EXPECT_EQ(contents(), before);
}

// A changed byte anywhere is caught by the checksum (or, in the mark, as no replay at all).
TEST_F(ReplayRun, RefusesAFileWithOneByteChanged) {
    ASSERT_EQ(recording_.exitCode, 0) << recording_.output;
    const std::string bytes = testsupport::readBytes(replayPath());
    ASSERT_GT(bytes.size(), 40u);
    const struct {
        size_t at;
        const char* says;
    } cases[] = {{0, "not a replay file"},
                 {12, "checksum does not match"},
                 {bytes.size() / 2, "checksum does not match"},
                 {bytes.size() - 1, "checksum does not match"}};
    for (const auto& c : cases) {
        std::string changed = bytes;
        changed[c.at] = static_cast<char>(changed[c.at] ^ 0x20);
        const std::string file = path("changed.replay");
        std::ofstream(file, std::ios::binary) << changed;
        const testsupport::GameResult r = testsupport::runGame("--verify-replay " + file);
        EXPECT_EQ(r.exitCode, 2) << "byte " << c.at << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << "byte " << c.at << ": " << r.output;
    }
}

// Other content under the same replay: one data file changed in a copy of the content root.
TEST_F(ReplayRun, RefusesToPlayOnOtherContentAndSaysWhichMadeIt) {
    ASSERT_EQ(recording_.exitCode, 0) << recording_.output;
    const fs::path root = path("content");
    fs::create_directories(root);
    fs::copy(fs::path(engine::sourceTreeRoot()) / "data", root / "data", fs::copy_options::recursive);
    fs::create_directory_symlink(fs::path(engine::sourceTreeRoot()) / "assets", root / "assets");
    const std::string same = testsupport::runGame("--verify-replay " + replayPath() + " --content-root " + root.string()).output;
    EXPECT_NE(same.find("matches the recording"), std::string::npos) << "an unchanged copy plays: " << same;

    std::ofstream(root / "data" / "sounds.json", std::ios::app) << "\n";
    const testsupport::GameResult r = testsupport::runGame("--verify-replay " + replayPath() + " --content-root " + root.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("refused"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("recorded by skyguard"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("this is skyguard"), std::string::npos) << r.output;
}

// A recording whose checkpoints say otherwise than the run: named at the first that differs.
TEST_F(ReplayRun, NamesTheFirstCheckpointWhereTheRunDiffered) {
    ASSERT_EQ(recording_.exitCode, 0) << recording_.output;
    auto replay = app::readReplayFile(replayPath(), nullptr);
    ASSERT_TRUE(replay && replay->checkpoints.size() > 4);
    replay->checkpoints[3].tally.score += 1;
    replay->checkpoints[5].tally.kills += 1;
    const std::string file = path("other_checkpoints.replay");
    ASSERT_TRUE(app::writeReplayFile(file, *replay, nullptr));
    const testsupport::GameResult r = testsupport::runGame("--verify-replay " + file);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("differs from the recording at frame " + std::to_string(replay->checkpoints[3].frame)), std::string::npos)
        << r.output;

    // The input is what decides the run: without the touches the hero does not fly the same.
    replay = app::readReplayFile(replayPath(), nullptr);
    std::erase_if(replay->events, [](const app::ReplayEvent& e) {
        return e.kind == app::ReplayEvent::Kind::Feed && e.feed.kind == engine::InputFeed::Kind::TouchMove;
    });
    ASSERT_TRUE(app::writeReplayFile(file, *replay, nullptr));
    const testsupport::GameResult moved = testsupport::runGame("--verify-replay " + file);
    EXPECT_EQ(moved.exitCode, 1) << moved.output;
}

}  // namespace

namespace {

// The switches' own mistakes are named before anything runs.
TEST(ReplayCommandLine, RefusesWhatCannotWork) {
    testsupport::TempDir temp("skyguard-replay-cli");
    std::ofstream(temp.path() / "not.replay") << "plain text";
    const struct {
        std::string args, says;
    } cases[] = {
        {"--record-replay " + (temp / "a.replay") + " --frames 5", "--headless"},
        {"--headless --frames 5 --record-replay " + (temp / "missing/a.replay"), "no folder"},
        {"--verify-replay " + (temp / "absent.replay"), "absent.replay"},
        {"--any-content --headless --frames 5", "--verify-replay"},
        {"--verify-replay " + (temp / "not.replay"), "not a replay file"},
    };
    for (const auto& c : cases) {
        const testsupport::GameResult r = testsupport::runGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
}

}  // namespace

// A window resized mid-run: touches are pixels, so the same fractions of the screen land
// elsewhere in the world and the run goes otherwise. The recording keeps the new size at its
// frame and the playback takes it there, so the run verifies as flown.
TEST(ReplayResize, AWindowResizedMidRunIsRecordedAndPlaysBackTheSame) {
    testsupport::TempDir temp("skyguard-replay-resize");
    const std::string flight = R"(0.5 click ButtonStart
4.5 click ButtonPlay
6.0 down 0.50 0.80
6.5 drag 0.5 0.8 0.3 0.7 1.0
8.5 drag 0.3 0.8 0.8 0.5 6.0
15.0 drag 0.8 0.5 0.2 0.6 6.0
)";
    std::ofstream(temp.path() / "resized.txt") << flight << "8.0 size 1080 1440\n";
    std::ofstream(temp.path() / "kept.txt") << flight;
    auto record = [&](const std::string& name) {
        return testsupport::runGame("--headless --quiet --seed 11 --set Tutorial=3 --seconds 22 --data-dir " + (temp.path() / (name + "-saves")).string() +
                       " --script " + (temp.path() / (name + ".txt")).string() + " --record-replay " +
                       (temp.path() / (name + ".replay")).string() + " --dump " + (temp.path() / (name + ".json")).string());
    };
    ASSERT_EQ(record("resized").exitCode, 0);
    ASSERT_EQ(record("kept").exitCode, 0);

    std::string error;
    const auto replay = app::readReplayFile((temp.path() / "resized.replay").string(), &error);
    ASSERT_TRUE(replay) << error;
    const auto resize = std::find_if(replay->events.begin(), replay->events.end(),
                                     [](const app::ReplayEvent& e) { return e.kind == app::ReplayEvent::Kind::Screen; });
    ASSERT_NE(resize, replay->events.end());
    EXPECT_EQ(resize->width, 1080);
    EXPECT_EQ(resize->height, 1440);
    EXPECT_NEAR(static_cast<double>(resize->frame), 8.0 * 60, 2);
    EXPECT_EQ(replay->screenHeight, 1920);  // the size it began with

    const testsupport::GameResult verified = testsupport::runGame("--verify-replay " + (temp.path() / "resized.replay").string());
    EXPECT_EQ(verified.exitCode, 0) << verified.output;
    EXPECT_NE(verified.output.find("matches the recording"), std::string::npos) << verified.output;

    // The size mattered: played without it, the run goes otherwise, and the hero ends elsewhere
    // than with the window left alone.
    app::Replay withoutResize = *replay;
    std::erase_if(withoutResize.events, [](const app::ReplayEvent& e) { return e.kind == app::ReplayEvent::Kind::Screen; });
    ASSERT_TRUE(app::writeReplayFile((temp.path() / "unsized.replay").string(), withoutResize, &error)) << error;
    const testsupport::GameResult unsized = testsupport::runGame("--verify-replay " + (temp.path() / "unsized.replay").string());
    EXPECT_EQ(unsized.exitCode, 1) << unsized.output;
    EXPECT_NE(unsized.output.find("differs from the recording"), std::string::npos) << unsized.output;
    auto heroAt = [&](const std::string& name) {
        const auto dump = nlohmann::json::parse(testsupport::readBytes(temp.path() / (name + ".json")), nullptr, false);
        if (dump.is_discarded()) return std::string();
        for (const auto& o : dump["objects"])
            if (o["tag"] == "Player" && o["active"] == true) return o["position"].dump();
        return std::string();
    };
    EXPECT_FALSE(heroAt("kept").empty());
    EXPECT_NE(heroAt("resized"), heroAt("kept"));
}
