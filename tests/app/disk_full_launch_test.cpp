// The game launched on a full disk: the log and the main menu say the disk is full and to free
// space (not "disk I/O error" and "make the folder writable"), and the saved progress is read;
// once space is freed the same session saves and the notice goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/journey.h"
#include "app/world_setup.h"
#include "platform/data_dir.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "support/game_process.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Splits at white space and knows no quotes, so paths passed through run() must not contain
// spaces.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Depth first, starting with the root itself, and the first match wins; null when the name does
// not occur. The result may be an inactive object, so callers check activeSelf() themselves.
engine::GameObject* findUnder(engine::GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (engine::GameObject* child : root.children())
        if (engine::GameObject* found = findUnder(*child, name)) return found;
    return nullptr;
}

// Puts the save on a small disk of its own that a test can fill and free again. The tests fill it
// themselves, since SetUp() needs room to create the save first.
class DiskFullLaunch : public testing::Test {
protected:
    void SetUp() override {
        // Where the small disk cannot be mounted, the test is skipped with the reason and its body
        // does not run.
        if (!disk.mounted()) GTEST_SKIP() << disk.problem();
        dataDir = disk.root() / "data";
        // One frame of the real program creates the data directory and the store while there is
        // still room. The values are then added to that store, which goes out of scope before a
        // test fills the disk.
        ASSERT_EQ(run("--headless --quiet --frames 1 --data-dir " + dataDir.string()), 0);
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(engine::progressStorePath(dataDir)));
        store.setInt("Tutorial", 3);
        store.setInt("MyMoney", 635);
    }
    // Returns the exit code, or -1 when the program did not start or was ended by a signal.
    // `output` may be null; it is not filled when the program did not start.
    int run(const std::string& args, std::string* output = nullptr) const {
        testsupport::GameProcess game(SKYGUARD_BINARY, words(args));
        if (!game.started()) return -1;
        const int status = game.wait();
        if (output) *output = game.output();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // 4 MiB: small enough to fill quickly.
    testsupport::SmallDisk disk{4 * 1024 * 1024};
    testsupport::TempDir outside{"skyguard-disk-full"};  // the dump and script, off the full disk
    fs::path dataDir;
};

// Matches a part of any log line. The dump must have a "log" list of strings: on a const object,
// operator[] with a key that does not exist is undefined behaviour.
bool logHas(const nlohmann::json& dump, const std::string& part) {
    for (const auto& line : dump["log"])
        if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(DiskFullLaunch, TheLogSaysTheDiskIsFullAndToFreeSpaceAndTheSaveIsRead) {
    ASSERT_GT(disk.fill(), 0u);
    std::ofstream(outside / "menu.txt") << "0.5 click ButtonStart\n";
    std::string output;
    ASSERT_EQ(run("--headless --scene Menu --seconds 4 --data-dir " + dataDir.string() + " --script " + (outside / "menu.txt") +
                      " --dump " + (outside / "d.json"),
                  &output),
              0)
        << output;
    // With exceptions turned off, a missing or broken dump becomes a discarded value, and the
    // assert can show the program's output instead of a parse exception.
    const auto dump = nlohmann::json::parse(std::ifstream(outside / "d.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << output;
    EXPECT_TRUE(logHas(dump, "is full")) << output;
    EXPECT_TRUE(logHas(dump, "free some space on the disk")) << output;
    EXPECT_FALSE(logHas(dump, "writable")) << output;
    EXPECT_EQ(dump["progress"]["MyMoney"], 635) << "the saved progress was read";
    bool noticeShown = false;
    // Existing is not enough: the notice must also be active in the dump.
    for (const auto& o : dump["objects"])
        if (o["name"] == "txtNotSaving" && o["active"] == true) noticeShown = true;
    EXPECT_TRUE(noticeShown) << "the main menu says so";
}

// What the notice on the main menu reads, through the program's own world set-up.
TEST_F(DiskFullLaunch, TheMainMenusNoticeSaysTheDiskIsFullAndToFreeSpace) {
    ASSERT_GT(disk.fill(), 0u);
    app::WorldSetup setup;
    setup.dataDir = dataDir.string();
    auto world = app::makeWorld(setup);
    world->log().setEcho(false);
    world->loadSceneNow("Menu");
    engine::GameObject* canvas = world->find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* notice = findUnder(*canvas, "txtNotSaving");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf()) << "shown";
    auto* text = notice->getComponent<engine::UiText>();
    ASSERT_NE(text, nullptr);
    // The exact wording is compared, so changing the notice's text means changing it here.
    EXPECT_EQ(text->text, "Progress is not saved: the disk is full; saving starts again once some space is free");
}

// The player bot plays a run on the full disk; back in the menu, space is freed. Within the
// few seconds between tries the session saves, the menu's notice goes, and after quitting the
// file holds what memory held.
TEST_F(DiskFullLaunch, SavingStartsInTheSameSessionOnceSpaceIsFreedAndTheNoticeGoes) {
    ASSERT_GT(disk.fill(), 0u);
    app::WorldSetup setup;
    setup.dataDir = dataDir.string();
    setup.autopilot = true;
    setup.seed = 5;
    auto world = app::makeWorld(setup);
    world->log().setEcho(false);
    world->loadSceneNow("Menu");
    // This reference and `store` below belong to the world and must not be used after
    // world.reset().
    auto& system = *world->system<engine::StoreSystem>();
    engine::KeyValueStore& store = system.store();
    ASSERT_FALSE(system.saving());
    auto* journey = world->system<app::Journey>();
    ASSERT_NE(journey, nullptr);
    // At most 60 * 600 frames, which is 10 minutes of game time. Both conditions are needed,
    // because a run may count as finished before the menu is back. The asserts below tell a
    // timeout from success.
    for (int i = 0; i < 60 * 600 && !(journey->runsFinished() >= 1 && world->sceneName() == "Menu"); ++i)
        world->frame(1.0f / 60);
    ASSERT_EQ(journey->runsFinished(), 1);
    ASSERT_EQ(world->sceneName(), "Menu");
    ASSERT_FALSE(system.saving()) << "the disk is still full";
    // The value in memory has moved on from the 635 in the file, so there is something unsaved for
    // the rest of the test to follow.
    EXPECT_NE(store.getInt("MyMoney"), 635) << "the run earned coins";
    engine::GameObject* notice = findUnder(*world->find("Canvas"), "txtNotSaving");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->activeSelf()) << "the menu says the progress is not saved";

    disk.makeRoom();
    int frames = 0;
    // saving() is asked before each step, so `frames` ends as the number of frames the recovery
    // took, at most 300 (5 s).
    for (; frames < 60 * 5 && !system.saving(); ++frames) world->frame(1.0f / 60);
    ASSERT_TRUE(system.saving()) << "no save 5 s after space was freed";
    // The bound is one reopen interval in frames, plus one frame for rounding.
    EXPECT_LE(frames, 60 * engine::StoreSystem::kReopenInterval + 1) << "within one back-off";
    // One frame more, so the menu can react to the store's new state before the notice is checked.
    world->frame(1.0f / 60);
    // `notice` was found in the menu scene, so the menu must still be the current scene when the
    // pointer is used again.
    ASSERT_EQ(world->sceneName(), "Menu");
    EXPECT_FALSE(notice->activeSelf()) << "the notice went with the reason";
    size_t roomLines = 0;
    for (const std::string& line : world->log().lines())
        if (line.find("There is room on the disk again") != std::string::npos) ++roomLines;
    // Exactly once: the message marks the change and is not repeated while saving goes on.
    EXPECT_EQ(roomLines, 1u);
    for (int i = 0; i < 60 * 2; ++i) world->frame(1.0f / 60);  // the bot plays on in the menu
    // Copied out of the store while it still exists; the next reset destroys it.
    const int32_t money = store.getInt("MyMoney");
    const std::string pets = store.getString("storageData");
    world.reset();  // quitting

    engine::KeyValueStore file;
    // Opened only after the world is gone, so what is read is what quitting left on the disk, not
    // the session's memory.
    ASSERT_TRUE(file.open(engine::progressStorePath(dataDir), engine::KeyValueStore::Access::ReadOnly));
    EXPECT_EQ(file.getInt("MyMoney"), money) << "the file holds what memory held";
    // Compared inside EXPECT_TRUE, so a mismatch prints the message and not the two long strings.
    EXPECT_TRUE(file.getString("storageData") == pets) << "the pets as memory held them";
    EXPECT_EQ(file.getInt("Tutorial"), 3) << "what the session read and kept";
}
