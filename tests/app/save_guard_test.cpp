// The saved progress under conditions a player meets: a second copy of the game on the same
// save, a read-only folder or file, stored values the game cannot use. Each runs the program.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "support/game_process.h"
#include "support/read_only.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class SaveGuard : public testing::Test {
protected:
    void SetUp() override {
        temp_ = std::make_unique<testsupport::TempDir>("skyguard-saveguard");
        dir_ = temp_->path();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path storePath() const { return engine::progressStorePath(dir_ / "data"); }
    nlohmann::json readJson(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Runs the program to its end; returns its exit status (-1 when it did not exit).
    int run(const std::string& args, std::string* output = nullptr) const {
        testsupport::GameProcess game(SKYGUARD_BINARY, words(args));
        if (!game.started()) return -1;
        const int status = game.wait();
        if (output) *output = game.output();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string data() const { return " --headless --data-dir " + (dir_ / "data").string(); }
    // A save past the first launch and the tutorial, with a balance of its own.
    void savedProgress(int32_t money) {
        ASSERT_EQ(run(data() + " --quiet --frames 1"), 0);
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(storePath()));
        store.setInt("Tutorial", 3);
        store.setInt("MyMoney", money);
    }
    // The start screen's button, then the main menu has faded in.
    std::string toTheMainMenu() {
        std::ofstream(dir_ / "menu.txt") << "0.5 click ButtonStart\n";
        return " --scene Menu --seconds 4 --script " + path("menu.txt");
    }
    std::unique_ptr<testsupport::TempDir> temp_;
    fs::path dir_;
};

bool logHas(const nlohmann::json& dump, const std::string& words) {
    for (const auto& line : dump["log"])
        if (line.get<std::string>().find(words) != std::string::npos) return true;
    return false;
}

const nlohmann::json* activeObject(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name && o["active"] == true) return &o;
    return nullptr;
}

std::map<std::string, nlohmann::json> storedValues(const fs::path& path) {
    engine::KeyValueStore store;
    store.open(path);
    std::map<std::string, nlohmann::json> out;
    for (const std::string& key : store.keys())
        out[key] = store.holdsString(key) ? nlohmann::json(store.getString(key)) : nlohmann::json(store.getInt(key));
    return out;
}

std::map<std::string, nlohmann::json> dumpedValues(const nlohmann::json& dump) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& [key, value] : dump["progress"].items()) out[key] = value;
    return out;
}

}  // namespace

// The first copy holds the save; the second plays from what is saved, says on the menu and in
// the log that it does not save, and nothing it does reaches the file.
TEST_F(SaveGuard, ASecondCopyOnTheSameSavePlaysWithoutSavingAndTheFirstKeepsItsProgress) {
    savedProgress(700);
    testsupport::GameProcess first(SKYGUARD_BINARY, words(data() + " --autopilot --scene GamePlay --seconds 240 --seed 1 --dump " +
                                                          path("first.json")));
    ASSERT_TRUE(first.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool playing = false;
    while (auto line = first.nextLine(deadline))
        if (line->find("Start-up: first frame rendered") != std::string::npos) {
            playing = true;
            break;
        }
    ASSERT_TRUE(playing) << first.output();

    std::string secondOutput;
    ASSERT_EQ(run(data() + toTheMainMenu() + " --set MyMoney=1 --set ValueSoundEF=2 --dump " + path("second.json"), &secondOutput),
              0)
        << secondOutput;
    const int firstStatus = first.wait();
    ASSERT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << first.output();

    const auto second = readJson("second.json");
    EXPECT_TRUE(logHas(second, "plays without saving")) << secondOutput;
    EXPECT_NE(activeObject(second, "txtNotSaving"), nullptr) << "the main menu says so";
    EXPECT_EQ(second["progress"]["Tutorial"], 3) << "it plays from the saved progress";

    const auto firstDump = readJson("first.json");
    EXPECT_FALSE(logHas(firstDump, "without saving"));
    EXPECT_GT(firstDump["progress"]["MyMoney"].get<int>(), 700) << "the first copy earned coins";
    EXPECT_EQ(storedValues(storePath()), dumpedValues(firstDump)) << "the save holds the first copy's progress, all of it";
}

// The lock is on the save itself: whatever becomes of the files beside it (an old version's
// lock file deleted, a folder where it stood), a second copy still finds the save taken.
TEST_F(SaveGuard, NothingDoneToTheFilesBesideTheSaveLetsASecondCopySave) {
    savedProgress(700);
    const fs::path beside = storePath().string() + ".lock";
    fs::create_directories(beside);  // a folder where a lock file could stand
    testsupport::GameProcess first(SKYGUARD_BINARY, words(data() + " --autopilot --scene GamePlay --seconds 240 --seed 2 --dump " +
                                                          path("first.json")));
    ASSERT_TRUE(first.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool playing = false;
    while (auto line = first.nextLine(deadline))
        if ((playing = line->find("Start-up: first frame rendered") != std::string::npos)) break;
    ASSERT_TRUE(playing) << first.output();
    EXPECT_EQ(first.output().find("would not be noticed"), std::string::npos) << first.output();

    for (const char* step : {"the folder stays", "the folder is deleted"}) {
        SCOPED_TRACE(step);
        std::string output;
        ASSERT_EQ(run(data() + " --frames 30 --set MyMoney=1 --set MyFood=1115 --dump " + path("second.json"), &output), 0)
            << output;
        EXPECT_TRUE(logHas(readJson("second.json"), "plays without saving")) << output;
        fs::remove_all(beside);
    }
    const int firstStatus = first.wait();
    ASSERT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << first.output();
    const auto firstDump = readJson("first.json");
    EXPECT_EQ(storedValues(storePath()), dumpedValues(firstDump)) << "the save holds the first copy's progress, all of it";
    EXPECT_NE(storedValues(storePath())["MyFood"], 1115);
}

// A copy killed outright (a crash, a phone's task killer) does not keep its lock: the next
// launch saves.
TEST_F(SaveGuard, ACopyKilledOutrightDoesNotKeepTheNextLaunchFromSaving) {
    savedProgress(700);
    {
        testsupport::GameProcess killed(SKYGUARD_BINARY, words(data() + " --autopilot --scene GamePlay --seconds 100000"));
        ASSERT_TRUE(killed.started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        bool playing = false;
        while (auto line = killed.nextLine(deadline))
            if ((playing = line->find("Start-up: first frame rendered") != std::string::npos)) break;
        ASSERT_TRUE(playing) << killed.output();
        killed.killNow();
        killed.wait();
    }
    std::string output;
    ASSERT_EQ(run(data() + " --frames 3 --set MyFood=5 --dump " + path("d.json"), &output), 0) << output;
    EXPECT_FALSE(logHas(readJson("d.json"), "without saving")) << output;
    EXPECT_EQ(storedValues(storePath())["MyFood"], 5) << "saved";
}

TEST_F(SaveGuard, AReadOnlyDataFolderIsReadAndTheGameSaysItWillNotSave) {
    savedProgress(1234);
    testsupport::ReadOnly readOnly(dir_ / "data");
    if (!readOnly.available()) GTEST_SKIP() << "this file system cannot make a folder read-only";
    std::string output;
    ASSERT_EQ(run(data() + toTheMainMenu() + " --set MyFood=5 --dump " + path("d.json"), &output), 0) << output;
    const auto dump = readJson("d.json");
    EXPECT_EQ(dump["progress"]["MyMoney"], 1234) << "the saved progress was read";
    EXPECT_EQ(dump["progress"]["Tutorial"], 3);
    EXPECT_TRUE(logHas(dump, "will not be saved")) << output;
    EXPECT_NE(activeObject(dump, "txtNotSaving"), nullptr) << "the main menu says so";
}

TEST_F(SaveGuard, AReadOnlySaveFileIsReadAndTheMessageSaysWhatFailedAndWhatToDo) {
    savedProgress(1234);
    testsupport::ReadOnly readOnly(storePath());
    if (!readOnly.available()) GTEST_SKIP() << "this file system cannot make a file read-only";
    std::string output;
    ASSERT_EQ(run(data() + " --frames 5 --set MyFood=5 --dump " + path("d.json"), &output), 0) << output;
    const auto dump = readJson("d.json");
    EXPECT_EQ(dump["progress"]["MyMoney"], 1234);
    EXPECT_FALSE(logHas(dump, "not an error")) << output;
    EXPECT_TRUE(logHas(dump, "is read-only")) << output;
    EXPECT_TRUE(logHas(dump, "make it writable")) << output;
}

// A file whose header asks for a newer way of writing than this SQLite knows opens read-only
// though its permissions allow writing: the message must not ask for a chmod.
TEST_F(SaveGuard, ASaveInANewerFormatIsReadAndTheMessageAsksForAnUpdate) {
    savedProgress(1234);
    {
        std::fstream file(storePath(), std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(file.good());
        file.seekp(18);  // the header's write-format byte: 1 rollback journal, 2 write-ahead log
        file.put(static_cast<char>(3));
    }
    std::string output;
    ASSERT_EQ(run(data() + " --frames 5 --set MyFood=5 --dump " + path("d.json"), &output), 0) << output;
    const auto dump = readJson("d.json");
    EXPECT_EQ(dump["progress"]["MyMoney"], 1234) << "the saved progress was read";
    EXPECT_TRUE(logHas(dump, "newer format")) << output;
    EXPECT_TRUE(logHas(dump, "update the game")) << output;
    EXPECT_FALSE(logHas(dump, "make it writable")) << output;
}

namespace {
struct BadStoredValue {
    const char* name;
    const char* key;
    int32_t value;
};
void PrintTo(const BadStoredValue& v, std::ostream* out) { *out << v.name; }
class BadStoredValueRun : public SaveGuard, public testing::WithParamInterface<BadStoredValue> {};
}  // namespace

// A run on a stored value out of its range flies as with the first-launch value: a hero on the
// screen that shoots down enemies, and no shots piling up in the pool.
TEST_P(BadStoredValueRun, FliesAsWithTheFirstLaunchValue) {
    savedProgress(700);
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(storePath()));
        store.setInt(GetParam().key, GetParam().value);
    }
    std::string output;
    ASSERT_EQ(run(data() + " --quiet --autopilot --scene GamePlay --seconds 60 --seed 1 --dump " + path("d.json"), &output), 0)
        << output;
    const auto dump = readJson("d.json");
    EXPECT_TRUE(logHas(dump, std::string("The saved value ") + GetParam().key)) << "said in the log";
    const nlohmann::json* hero = nullptr;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "Player" && o["active"] == true) hero = &o;
    ASSERT_NE(hero, nullptr) << "a hero flies";
    EXPECT_LT(std::abs((*hero)["position"][0].get<double>()), 20.0) << "on the screen";
    EXPECT_LT(std::abs((*hero)["position"][1].get<double>()), 20.0) << "on the screen";
    EXPECT_GT(dump["run"]["countEnemyKill"].get<int>(), 0) << "and shoots enemies down";
    EXPECT_LT(dump["pool"]["live"].get<int>(), 200) << "no shots pile up";
}

INSTANTIATE_TEST_SUITE_P(SaveGuard, BadStoredValueRun,
                         testing::Values(BadStoredValue{"HeroIndexAbove", "IndexSelected", 99},
                                         BadStoredValue{"HeroIndexBelow", "IndexSelected", -7},
                                         BadStoredValue{"NegativeSensitivity", "ValueSensity", -3}),
                         [](const testing::TestParamInfo<BadStoredValue>& info) { return std::string(info.param.name); });
