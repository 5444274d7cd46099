/*
 * Feeds made-up command lines to parseOptions and checks both the code it returns and the Options
 * it fills. An empty result means the run may go on; a number is an exit code, 0 after --help and
 * 2 for a refused line. Tests that need only these go through parse(), which swallows the printed
 * text, while the test of error wording captures stderr itself. Each call gets a fresh Options, so
 * a value left by one command line cannot satisfy the check of the next.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "platform/content_root.h"

using namespace app;

namespace {
std::optional<int> parse(std::vector<std::string> args, Options& o) {
    // The program's name takes argv[0], so the first real option sits at index 1. It must go in
    // before the pointers are taken: inserting moves the strings, and short ones keep their
    // characters inside the object.
    args.insert(args.begin(), "skyguard");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto r = parseOptions(static_cast<int>(argv.size()), argv.data(), o);
    // The text is dropped, but the call is still needed: GoogleTest allows one open capture per
    // stream, so the next parse() could not start its own.
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return r;
}
}  // namespace

TEST(Options, HeadlessRunIsConfiguredFromTheCommandLine) {
    Options o;
    // A repeated --screenshot adds an entry rather than replacing the first, and the entries keep
    // the order typed.
    auto r = parse({"--headless", "--seed", "7", "--seconds", "2.5", "--screenshot", "1.5:a.png",
                    "--screenshot", "2:b.png", "--scene", "GamePlay"}, o);
    EXPECT_FALSE(r.has_value());
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.screenshots[0].atSeconds, 1.5);
    EXPECT_EQ(o.screenshots[1].path, "b.png");
    EXPECT_EQ(o.scene, "GamePlay");
    EXPECT_FALSE(o.autopilot);
}

TEST(Options, AutopilotFliesHeadlessRunsOnlyAndNeverWithAScript) {
    Options o;
    EXPECT_FALSE(parse({"--headless", "--autopilot", "--seconds", "600"}, o).has_value());
    EXPECT_TRUE(o.autopilot);
    EXPECT_TRUE(o.scriptPath.empty());
    // Both orders of --autopilot and --script are tried, so the refusal cannot hang on which is
    // read first. The script path points into the source tree because a missing file is refused on
    // its own account. The last row lacks only --headless.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--autopilot", "--script", engine::sourceTreeRoot() + "/docs/run_sweep_script.txt"},
        {"--headless", "--script", engine::sourceTreeRoot() + "/docs/run_sweep_script.txt", "--autopilot"},
        {"--autopilot"},
    };
    for (const auto& args : bad) {
        Options rejected;
        EXPECT_EQ(parse(args, rejected), std::optional<int>(2)) << args.back();
    }
}

TEST(Options, UnknownOptionsAndBadValuesExitWithTwo) {
    // Some rows hold one bad value; --seconds with --frames is a clash of two values that are each
    // fine alone.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed", "-3"},
        {"--seconds", "abc"},
        {"--seconds", "1", "--frames", "5"},
        {"--screenshot", "later:x.png"},
        {"--screenshot", "1:x.jpg"},
        {"--scene", "Nowhere"},
        {"--script", "/no/such/file"},
    };
    for (const auto& args : bad) {
        Options o;
        EXPECT_EQ(parse(args, o), std::optional<int>(2)) << args[0];
    }
    Options o;
    // Help ends the run without being an error, so the result is 0 and not empty.
    EXPECT_EQ(parse({"--help"}, o), std::optional<int>(0));
}

TEST(Options, JumpsStartInTheirSceneAndRefuseAnother) {
    struct Case {
        std::vector<std::string> args;
        std::string scene;
        int level;
        std::string boss, screen;
        // Zero stands for no stage given, so rows without --stage can leave it out; level 0 and
        // empty strings do the same for the other fields.
        int stage = 0;
    };
    // A level, boss or stage picks GamePlay by itself and a screen picks Menu. Naming that same
    // scene as well is accepted.
    const std::vector<Case> good = {
        {{"--level", "3"}, "GamePlay", 3, "", ""},
        {{"--boss", "IRON CRAB", "--level", "2", "--scene", "GamePlay"}, "GamePlay", 2, "IRON CRAB", ""},
        {{"--screen", "ExitUI"}, "Menu", 0, "", "ExitUI"},
        {{"--screen", "MainMenu", "--scene", "Menu"}, "Menu", 0, "", "MainMenu"},
        {{"--stage", "7"}, "GamePlay", 0, "", "", 7},
        {{"--stage", "6", "--level", "2", "--boss", "BossCrab"}, "GamePlay", 2, "BossCrab", "", 6},
    };
    for (const auto& c : good) {
        Options o;
        EXPECT_FALSE(parse(c.args, o).has_value()) << c.args[0];
        EXPECT_EQ(o.scene, c.scene) << c.args[0];
        EXPECT_EQ(o.level, c.level);
        EXPECT_EQ(o.boss, c.boss);
        EXPECT_EQ(o.screen, c.screen);
        EXPECT_EQ(o.stage, c.stage);
    }
    // Besides bad numbers, these rows pair a jump with the other scene, or a menu screen with a
    // jump into play.
    const std::vector<std::vector<std::string>> bad = {
        {"--level", "0"},
        {"--level", "-2"},
        {"--level", "two"},
        {"--level", "2", "--scene", "Menu"},
        {"--boss", "BossCrab", "--scene", "Menu"},
        {"--screen", "ExitUI", "--scene", "GamePlay"},
        {"--screen", "ExitUI", "--level", "2"},
        {"--screen", "ExitUI", "--boss", "BossCrab"},
        {"--stage", "0"},
        {"--stage", "1001"},
        {"--stage", "six"},
        {"--stage", "6", "--scene", "Menu"},
        {"--screen", "ExitUI", "--stage", "6"},
        {"--headless", "--record-replay", "x.replay", "--stage", "6"},
    };
    for (const auto& args : bad) {
        Options o;
        // Each row needs at least two words, since the message reads args[1].
        EXPECT_EQ(parse(args, o), std::optional<int>(2)) << args[0] << " " << args[1] << " " << args.back();
    }
}

TEST(Options, TheContentRootMustBeAFolder) {
    Options o;
    EXPECT_FALSE(parse({"--content-root", engine::sourceTreeRoot()}, o).has_value());
    EXPECT_EQ(o.contentRoot, engine::sourceTreeRoot());
    Options missing;
    EXPECT_EQ(parse({"--content-root", "/no/such/skyguard"}, missing), 2);
}

TEST(Options, SetWritesOnlyKnownSavedKeysWithValuesOfTheirType) {
    Options o;
    EXPECT_FALSE(parse({"--set", "MyMoney=60000", "--set", "storageData={\"listPets\":[]}"}, o).has_value());
    // Whole numbers and text land in separate lists, each as key and value pairs.
    EXPECT_EQ(o.progressSets, (std::vector<std::pair<std::string, int32_t>>{{"MyMoney", 60000}}));
    EXPECT_EQ(o.progressTextSets, (std::vector<std::pair<std::string, std::string>>{{"storageData", "{\"listPets\":[]}"}}));
    // 99999999999 is all digits but exceeds the int32_t limit of 2147483647; the bare MyMoney has
    // no value at all.
    for (const char* bad : {"NoSuchKey=1", "MyMoney=lots", "MyMoney=99999999999", "MyMoney", "MyMoney=1.5"}) {
        Options b;
        EXPECT_EQ(parse({"--set", bad}, b), std::optional<int>(2)) << bad;
    }
}

TEST(Options, AnOutOfRangeValueGetsOneShortExactLineAndExitsWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string seconds = "error: --seconds must be a number above 0 and at most 1000000, got ";
    const std::string frames = "error: --frames must be a whole number from 1 to 60000000, got ";
    const std::string seed = "error: --seed must be a whole number from 0 to 18446744073709551615, got ";
    const std::string shot = "error: --screenshot expects T:FILE.png with T in seconds from 0 to 1000000, got ";
    // 1e300 fits a double but breaks the limit, while 1e400 is too large even for a double.
    // 18446744073709551616 is one more than a uint64_t holds. The 300 nines are echoed as 37 and
    // three dots, 40 characters in all.
    const std::vector<Case> cases = {
        {{"--seconds", "nan"}, seconds + "'nan'\n"},
        {{"--seconds", "1e300"}, seconds + "'1e300'\n"},
        {{"--seconds", "1e400"}, seconds + "'1e400'\n"},
        {{"--seconds", "-2"}, seconds + "'-2'\n"},
        {{"--seconds", "inf"}, seconds + "'inf'\n"},
        {{"--seconds", "3s"}, seconds + "'3s'\n"},
        {{"--frames", "18446744073709551616"}, frames + "'18446744073709551616'\n"},
        {{"--frames", "0"}, frames + "'0'\n"},
        {{"--frames", "2.5"}, frames + "'2.5'\n"},
        {{"--seed", "18446744073709551616"}, seed + "'18446744073709551616'\n"},
        {{"--seed", "-1"}, seed + "'-1'\n"},
        {{"--seed", std::string(300, '9')}, seed + "'" + std::string(37, '9') + "...'\n"},
        {{"--data-dir", ""}, "error: --data-dir needs a directory, got an empty name\n"},
        {{"--screenshot", "/no/such/folder/a.png"}, shot},
        {{"--screenshot", "1:/no/such/folder/a.png"}, "error: --screenshot: there is no folder for '/no/such/folder/a.png'\n"},
        {{"--dump", "/no/such/folder/d.json"}, "error: --dump: there is no folder for '/no/such/folder/d.json'\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "skyguard");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        Options o;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const auto r = parseOptions(static_cast<int>(argv.size()), argv.data(), o);
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r, std::optional<int>(2)) << c.args[0] << " " << c.args[1];
        // Only the expected length is compared, so later output is ignored. Rows ending in a
        // newline fix the whole first line; the one with bare shot leaves the echoed value open.
        EXPECT_EQ(err.substr(0, c.error.size()), c.error) << c.args[0] << " " << c.args[1];
        // With no newline at all, find gives npos, which is huge and fails too. For the 300 nines
        // the newline comes at index 115, so dropping the shortening would break this limit.
        EXPECT_LT(err.find('\n'), 150u) << "one short line: " << err.substr(0, 200);
    }
}

TEST(Options, TheLargestValuesInRangeAreTaken) {
    Options o;
    EXPECT_FALSE(parse({"--seed", "18446744073709551615", "--seconds", "1000000", "--screenshot", "0:a.png"}, o).has_value());
    // A seed read through a double would fail here, as 53 bits of precision cannot hold this value
    // exactly.
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_DOUBLE_EQ(*o.seconds, 1e6);
    Options f;
    // Frames need a command line of their own because --seconds and --frames are refused together.
    EXPECT_FALSE(parse({"--frames", "60000000"}, f).has_value());
    EXPECT_EQ(*f.frames, 60'000'000);
}
