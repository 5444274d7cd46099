// The program as a whole, run headless the way CI, bug reports and benchmarks run it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/content_root.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary directory of its own, which holds the scripts, the dumps, the
// screenshots and, under "data", the save. The launches within one test share that save, so a
// later launch goes on from the progress an earlier one left, unless the test deletes it in
// between.
class HeadlessRun : public testing::Test {
protected:
    void SetUp() override {
        temp_ = std::make_unique<testsupport::TempDir>("skyguard-headless");
        dir_ = temp_->path();
    }
    void TearDown() override { temp_.reset(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
    // A missing or cut-off dump makes parse throw, which fails the test with little explanation.
    // That is why callers assert the exit code first, with the game's output as the message where
    // it helps.
    nlohmann::json readJson(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return nlohmann::json::parse(in);
    }
    // There is no space at the end, so whatever a test appends has to begin with one.
    std::string common() const { return "--headless --quiet --data-dir " + path("data"); }
    // A first launch writes the first-launch values; then the progress says the tutorial is done.
    void pastTheTutorial() {
        // The launch has to come before the write: it creates the store with its first-launch
        // values, and only then can the tutorial's progress be set on top of them.
        ASSERT_EQ(testsupport::runGame(common() + " --frames 1").exitCode, 0);
        // The store is local, so it is destroyed on return, before the caller launches the game on
        // the same file.
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(dir_ / "data")));
        store.setInt("Tutorial", 3);
    }
    std::unique_ptr<testsupport::TempDir> temp_;
    fs::path dir_;
};

// Finds the first active object of that name; null means that there is none or that it is
// inactive. The pointer leads into `dump`, so the dump has to outlive it.
const nlohmann::json* objectNamed(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name && o["active"] == true) return &o;
    return nullptr;
}

}  // namespace

TEST_F(HeadlessRun, BadCommandLinesAndScriptsExitWithTwoAndSayWhy) {
    testsupport::GameResult unknown = testsupport::runGame("--headless --no-such-option");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("--seed"), std::string::npos) << "usage is printed";
    // The first line is valid and the second is not, so the 2 in "bad.txt:2" shows that the
    // message counts lines and does not just name the file.
    write("bad.txt", "0.5 down 0.5 0.5\n1.0 fly away\n");
    testsupport::GameResult bad = testsupport::runGame(common() + " --script " + path("bad.txt"));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("bad.txt:2: unknown command 'fly'"), std::string::npos) << bad.output;
}

TEST_F(HeadlessRun, PlayLeadsFromTheTitleIntoARunAndTheRunIsReproducible) {
    // The Play button by name, then a drag in the run.
    // The start screen's button, the main menu's Play once it has faded in, then a drag in the run.
    write("play.txt", "0.5 click ButtonStart\n3.2 click ButtonPlay\n6.0 drag 0.5 0.8 0.3 0.7 0.5\n");
    // Both launches use the same string, so seed, script and length cannot differ between them.
    // Nine seconds at 60 frames a second give the 540 frames checked below.
    std::string args = common() + " --seconds 9 --seed 4 --script " + path("play.txt");
    testsupport::GameResult first = testsupport::runGame(args + " --dump " + path("a.json") + " --screenshot 8.5:" + path("shot.png"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto a = readJson("a.json");
    EXPECT_EQ(a["scene"], "GamePlay");
    EXPECT_EQ(a["frames"], 540);
    EXPECT_NE(objectNamed(a, "playerPoint"), nullptr);
    EXPECT_EQ(a["progress"]["MyMoney"], 700) << "a first launch writes the first-launch values";

    // The screenshot is a real 1080 x 1920 PNG.
    std::ifstream png(path("shot.png"), std::ios::binary);
    // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell "PNG". The first chunk's
    // length and type take the next 8, so the width lies at bytes 16 to 19 and the height at 20 to
    // 23, highest byte first. If the file is missing, the array stays zero and the signature check
    // fails.
    std::array<unsigned char, 24> header{};
    png.read(reinterpret_cast<char*>(header.data()), header.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header.data()) + 1, 3), "PNG");
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 1080);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 1920);

    // The same seed and script on a fresh save give the same run.
    fs::remove_all(dir_ / "data");
    // With the old save still there, this launch would start from the progress of the first one
    // and the objects could differ for that reason alone.
    testsupport::GameResult second = testsupport::runGame(args + " --dump " + path("b.json"));
    ASSERT_EQ(second.exitCode, 0);
    auto b = readJson("b.json");
    EXPECT_EQ(a["objects"], b["objects"]);
}

// Headless frames run far faster than the wall clock; the rewards' cool-downs must count the
// frames, or a journey would depend on how fast the machine is. The food reward waits 5 minutes:
// a claim 194 s after the first finds it closed, one 314 s after pays again.
TEST_F(HeadlessRun, RewardCoolDownsRunOnTheHeadlessFramesNotOnTheWall) {
    pastTheTutorial();
    // The food video (20 s) pays at about 27 s; its cool-down (2 minutes) runs to about 147 s.
    write("claims.txt", "0.5 click ButtonStart\n4.0 click ButtonShopRight\n5.0 click ButtonOpenVideoRewwardTab\n"
                        "6.0 click YesVideoRewardFood\n120 click YesVideoRewardFood\n170 click YesVideoRewardFood\n");
    // The claim at 120 s falls inside the cool-down and the one at 170 s after it. The length of
    // 200 s leaves the last video time to finish and pay, about 21 s after its click.
    testsupport::GameResult r = testsupport::runGame(common() + " --seconds 200 --script " + path("claims.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::KeyValueStore store;
    ASSERT_TRUE(store.open(engine::progressStorePath(dir_ / "data")));
    // The default of -1 sets a key that was never written apart from a food count of 0.
    EXPECT_EQ(store.getInt("MyFood", -1), 400) << "two claims of 200 food, the one in the cool-down refused";
}

TEST_F(HeadlessRun, DamagedProgressFileIsMovedAsideAndTheGameStartsFresh) {
    // An ofstream does not create directories, so "data" has to exist before the damaged file can
    // be written into it.
    fs::create_directories(dir_ / "data");
    write("data/progress.db", "this is not a database, just some bytes that got here somehow");
    testsupport::GameResult r = testsupport::runGame(common() + " --frames 3 --dump " + path("d.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto dump = readJson("d.json");
    // Each matching line adds 1, so the check below fails both when the damage goes unreported and
    // when it is reported twice.
    int mentions = 0;
    for (const auto& line : dump["log"]) mentions += line.get<std::string>().find("damaged") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    int movedAside = 0;
    // The prefix includes ".broken-", so a new progress.db beside the moved file is not counted.
    for (const auto& e : fs::directory_iterator(dir_ / "data"))
        movedAside += e.path().filename().string().rfind("progress.db.broken-", 0) == 0;
    EXPECT_EQ(movedAside, 1);
}

namespace {
// One damaged text for the "storageData" key, with what the game is expected to rescue from it.
struct DamagedDocument {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::string text;
    std::string petsKept;  // the listPets the game goes on with
    // The id of the pet on the left, or -1 for none. Any other value also makes the test store a
    // PetLeftIndex before the launch.
    int idPetLeft;
    int nextId;  // the id the next pet gets: past every id the text held
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamagedDocument. Without it a failure would print the parameter as raw bytes.
void PrintTo(const DamagedDocument& d, std::ostream* out) { *out << d.name; }

// The list is left open on purpose: each case that uses it appends its own ending, and so decides
// where the text breaks off.
const std::string kFourAndSeven =
    R"({"listPets":[{"id":4,"upgradePet":2,"damage":130,"level":3,"foodLevel":12},)"
    R"({"id":7,"upgradePet":13,"damage":320,"level":1,"foodLevel":60})";
}  // namespace

class DamagedPetCollection : public HeadlessRun, public testing::WithParamInterface<DamagedDocument> {};

// A pet collection that cannot be read whole (a bad restore, an edited save) is kept aside
// under a dated key; the game plays on with the pets it could read, and the next egg hatches
// beside them with a fresh id.
TEST_P(DamagedPetCollection, IsKeptAsideAndTheShopSellsOnBesideThePetsThatCouldBeRead) {
    const DamagedDocument& d = GetParam();
    pastTheTutorial();
    {
        // The braces end the store's life before the game is launched on the same file.
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(dir_ / "data")));
        store.setString("storageData", d.text);
        // The 2 is the upgradePet of the pet with id 4, the one the document names for the left
        // side, so index and document agree.
        if (d.idPetLeft != -1) store.setInt("PetLeftIndex", 2);
    }
    // Each click needs its button to be there at that moment; a click that comes too early logs
    // "Script: no button", which the loop below treats as a failure.
    write("buy.txt", "0.5 click ButtonStart\n4.0 click ButtonPetShopLeft\n4.25 click ButtonOpenShopEgg\n"
                     "4.5 click ButtonDetailCommonEgg\n4.75 click BuyCommonEggs\n7.9 click ExitOpenEggs\n");
    testsupport::GameResult r = testsupport::runGame(common() + " --seconds 9 --seed 3 --script " + path("buy.txt") + " --dump " + path("d.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = readJson("d.json");
    int damagedLines = 0, bought = 0;
    for (const auto& line : dump["log"]) {
        damagedLines += line.get<std::string>().find("\"storageData\" was damaged") != std::string::npos;
        bought += line == "OK! CAN BUY";
        EXPECT_EQ(line.get<std::string>().find("Script: no button"), std::string::npos) << line;
    }
    EXPECT_EQ(damagedLines, 1);
    EXPECT_EQ(bought, 1);

    engine::KeyValueStore store;
    ASSERT_TRUE(store.open(engine::progressStorePath(dir_ / "data")));
    std::vector<std::string> keptAside;
    // The dot in the prefix keeps the live "storageData" key out of the list.
    for (const std::string& key : store.keys())
        if (key.rfind("storageData.", 0) == 0) keptAside.push_back(key);
    ASSERT_EQ(keptAside.size(), 1u);
    EXPECT_TRUE(std::regex_match(keptAside[0], std::regex(R"(storageData\.broken-\d{8}-\d{6})"))) << keptAside[0];
    // The copy has to equal the damaged text exactly, so nothing that could not be read is lost.
    EXPECT_EQ(store.getString(keptAside[0]), d.text);

    const auto doc = nlohmann::json::parse(store.getString("storageData"));
    // This is a copy, so erasing from it leaves `doc` whole for the checks further down. The new
    // pet is expected last: it is taken off the end, and what remains has to match the rescued
    // pets in content and order.
    auto pets = doc["listPets"];
    ASSERT_FALSE(pets.empty());
    const auto hatched = pets.back();
    pets.erase(pets.size() - 1);
    EXPECT_EQ(pets, nlohmann::json::parse(d.petsKept));
    EXPECT_EQ(hatched["id"], d.nextId);
    EXPECT_GE(hatched["upgradePet"], 1);
    EXPECT_LE(hatched["upgradePet"], 3);
    // The count stands at the id given out last. With pets 4 and 7 kept, the new pet gets 8 and
    // the count reads 8.
    EXPECT_EQ(doc["count"], d.nextId);
    EXPECT_EQ(doc["id_pet_left"], d.idPetLeft);
    EXPECT_EQ(store.getInt("PetLeftIndex"), d.idPetLeft == -1 ? 0 : 2) << "a side the document cannot vouch for flies no pet";
    EXPECT_EQ(store.getInt("MyMoney"), 700 - 640);
}

// The next id is one past the highest id among the pets kept: 1 with no pets, 8 after 4 and 7. In
// CutInTheThirdPet the pet with id 9 breaks off halfway, so it is dropped and its id does not
// count. Only CutAfterTheSides still holds a whole id_pet_left, so only there does the left pet
// survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPetCollection,
    testing::Values(DamagedDocument{"NotJson", "listPets = 4, 7", "[]", -1, 1},
                    DamagedDocument{"CutInTheThirdPet", kFourAndSeven + R"(,{"id":9,"upgr)",
                                    R"([{"id":4,"upgradePet":2,"damage":130,"level":3,"foodLevel":12},
                                        {"id":7,"upgradePet":13,"damage":320,"level":1,"foodLevel":60}])",
                                    -1, 8},
                    DamagedDocument{"CutAfterTheSides", kFourAndSeven + R"(],"id_pet_left":4,"id_pet_right":-1,"cou)",
                                    R"([{"id":4,"upgradePet":2,"damage":130,"level":3,"foodLevel":12},
                                        {"id":7,"upgradePet":13,"damage":320,"level":1,"foodLevel":60}])",
                                    4, 8}),
    [](const testing::TestParamInfo<DamagedDocument>& info) { return std::string(info.param.name); });

TEST_F(HeadlessRun, LevelAndBossJumpStraightIntoAHarderRunAtThatBoss) {
    pastTheTutorial();
    // Level 3 of the run: its own waves, and the difficulty of two level changes.
    testsupport::GameResult level = testsupport::runGame(common() + " --level 3 --seconds 1 --dump " + path("level.json"));
    ASSERT_EQ(level.exitCode, 0) << level.output;
    auto run = readJson("level.json")["run"];
    EXPECT_EQ(run["indexLevel"], 3);
    std::ifstream levelsFile(engine::contentPath("data/levels.json"));
    const auto levels = nlohmann::json::parse(levelsFile);
    int total = 0;
    // The level number is the array index itself, with no 1 subtracted. A group without
    // "fromStage" counts from stage 1 on.
    for (const auto& wave : levels["levels"][3]["waves"])
        for (const auto& group : wave["groups"])
            if (group.value("fromStage", 1) <= 3) total += group["count"].get<int>();
    EXPECT_EQ(run["progressBar"]["max"], total) << "the bar counts the enemies level 3 has at stage 3";
    std::ifstream tuningFile(engine::contentPath("data/run_tuning.json"));
    const auto tuning = nlohmann::json::parse(tuningFile);
    // Level 3 lies two raises above the tuning file's values, so enemy health has to be 2 * 350 =
    // 700 higher. The expected values are built on the file, so retuning its base values does not
    // break the test, but changing a raise does.
    EXPECT_FLOAT_EQ(run["difficulty"]["healthEnemy"].get<float>(), tuning["healthEnemy"].get<float>() + 2 * 350);
    EXPECT_FLOAT_EQ(run["difficulty"]["healthBoss"].get<float>(), tuning["healthBoss"].get<float>() + 2 * 13000);
    EXPECT_FLOAT_EQ(run["difficulty"]["EnemyBulletSpeed"].get<float>(), tuning["EnemyBulletSpeed"].get<float>() + 2 * 15);

    // The boss by the name on its plate: the warning, then that boss and no wave.
    auto bossesOnScreen = [](const nlohmann::json& dump) {
        std::vector<std::string> names;
        for (const auto& o : dump["objects"])
            if (o["active"] == true && (o["tag"] == "Boss" || o["tag"] == "Enemy")) names.push_back(o["name"]);
        return names;
    };
    // The name holds a space, hence the quotes. It is written in lower case and differs from the
    // object's name, BossSlime, which the dump shows.
    testsupport::GameResult boss = testsupport::runGame(common() + " --level 2 --boss \"goo king\" --seconds 7 --dump " + path("boss.json"));
    ASSERT_EQ(boss.exitCode, 0) << boss.output;
    auto fight = readJson("boss.json");
    EXPECT_EQ(fight["run"]["indexLevel"], 2);
    EXPECT_EQ(fight["run"]["barsFilled"], 1) << "the boss was called without a wave";
    EXPECT_EQ(bossesOnScreen(fight), std::vector<std::string>{"BossSlime"});
}

TEST_F(HeadlessRun, StageStartsTheRunThatFarOnWithEveryBeatenBossesRaise) {
    pastTheTutorial();
    std::ifstream levelsFile(engine::contentPath("data/levels.json"));
    const auto levels = nlohmann::json::parse(levelsFile);
    std::ifstream tuningFile(engine::contentPath("data/run_tuning.json"));
    const auto tuning = nlohmann::json::parse(tuningFile);
    // Sums the enemies of the groups that have begun by `stage`, so one level gives different
    // totals at different stages.
    auto enemiesAt = [&](int level, int stage) {
        int total = 0;
        for (const auto& wave : levels["levels"][static_cast<size_t>(level)]["waves"])
            for (const auto& group : wave["groups"])
                if (group.value("fromStage", 1) <= stage) total += group["count"].get<int>();
        return total;
    };
    struct Case {
        std::string args;
        int level;  // 0: drawn
        int stage;
    };
    // Level and stage are set apart here: stage 1 on level 4 has to show no raise at all, while
    // stage 7 on level 2 has to show six, such as 6 * 350 = 2100 more enemy health.
    const Case cases[] = {{"--stage 7 --level 2", 2, 7}, {"--stage 6", 0, 6}, {"--stage 1 --level 4", 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        testsupport::GameResult r = testsupport::runGame(common() + " " + c.args + " --seconds 1 --dump " + path("stage.json"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        auto run = readJson("stage.json")["run"];
        EXPECT_EQ(run["stage"], c.stage);
        const int level = run["indexLevel"].get<int>();
        if (c.level > 0) {
            EXPECT_EQ(level, c.level);
        }
        // Both bounds are asserted before `level` is used as an index into the levels, because a
        // drawn level comes straight from the dump.
        ASSERT_GE(level, 1);
        ASSERT_LE(level, 5) << "a drawn level is a normal one";
        EXPECT_EQ(run["progressBar"]["max"], enemiesAt(level, c.stage)) << "the bar counts the groups that fly at this stage";
        const float raises = static_cast<float>(c.stage - 1);
        EXPECT_FLOAT_EQ(run["difficulty"]["healthEnemy"].get<float>(), tuning["healthEnemy"].get<float>() + raises * 350);
        EXPECT_FLOAT_EQ(run["difficulty"]["healthBoss"].get<float>(), tuning["healthBoss"].get<float>() + raises * 13000);
        EXPECT_FLOAT_EQ(run["difficulty"]["EnemyBulletSpeed"].get<float>(), tuning["EnemyBulletSpeed"].get<float>() + raises * 15);
    }
}

TEST_F(HeadlessRun, JumpsThatCannotBeMadeSayWhyAndExitWithTwo) {
    // This launch has to come before pastTheTutorial(), as it is refused only while the save still
    // has the tutorial ahead.
    testsupport::GameResult tutorial = testsupport::runGame(common() + " --level 2 --frames 1");
    EXPECT_EQ(tutorial.exitCode, 2);
    EXPECT_NE(tutorial.output.find("the first run is the tutorial"), std::string::npos) << tutorial.output;
    pastTheTutorial();
    testsupport::GameResult far = testsupport::runGame(common() + " --level 99 --frames 1");
    EXPECT_EQ(far.exitCode, 2);
    EXPECT_NE(far.output.find("--level 99: the levels are 1 to 5"), std::string::npos) << far.output;
    testsupport::GameResult nobody = testsupport::runGame(common() + " --boss BossNobody --frames 1");
    EXPECT_EQ(nobody.exitCode, 2);
    // The list has to offer both kinds of name that --boss takes: object names such as BossCrab
    // and plate names such as IRON CRAB.
    for (const char* name : {"BossCrab", "BossSpinner", "BossSlime", "BossNinja", "BossChaser", "IRON CRAB"})
        EXPECT_NE(nobody.output.find(name), std::string::npos) << "the valid names are listed: " << name;
    testsupport::GameResult screen = testsupport::runGame(common() + " --screen ShopNowhere --frames 1");
    EXPECT_EQ(screen.exitCode, 2);
    EXPECT_NE(screen.output.find("no UI element of that name; it has: "), std::string::npos) << screen.output;
    EXPECT_NE(screen.output.find("MainMenu"), std::string::npos);
}

TEST_F(HeadlessRun, ScreenOpensTheMenuOnThatElement) {
    testsupport::GameResult r = testsupport::runGame(common() + " --screen ExitUI --frames 2 --dump " + path("menu.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto dump = readJson("menu.json");
    EXPECT_EQ(dump["scene"], "Menu");
    // The option takes the bare element name, while the object in the dump carries the prefix "UIE
    // - ".
    EXPECT_NE(objectNamed(dump, "UIE - ExitUI"), nullptr);
    // Null also covers a loading screen that exists but is inactive, since objectNamed skips
    // inactive objects.
    EXPECT_EQ(objectNamed(dump, "UIE - LOADING"), nullptr);
}
