// The store on a disk that fills up: a small tmpfs, filled and freed while the frames commit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "support/small_disk.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

size_t linesContaining(const Log& log, const std::string& part) {
    return static_cast<size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

std::string allLines(const Log& log) {
    std::string out;
    for (const std::string& l : log.lines()) out += l + "\n";
    return out;
}

size_t sizeOf(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<size_t>(size);
}

class StoreOnASmallDisk : public testing::Test {
protected:
    // Smaller than the log SQLite lets grow by default (1000 pages, 4 MiB) before it folds it
    // back into the file: on such a disk the log itself is what fills it.
    static constexpr size_t kDiskBytes = 2 * 1024 * 1024;

    void SetUp() override {
        if (!disk.mounted()) GTEST_SKIP() << disk.problem();
        dbPath = disk.root() / "saves" / "progress.db";
        log.setEcho(false);
    }
    fs::path walPath() const { return fs::path(dbPath.string() + "-wal"); }

    // One frame of play: a coin banked and the pet document rewritten, as a busy menu does.
    void playFrame(World& world, KeyValueStore& store) {
        store.setInt("MyMoney", store.getInt("MyMoney") + 1);
        store.setString("storageData", std::string(1500, static_cast<char>('a' + store.getInt("MyMoney") % 26)));
        world.frame(kFrame);
        largestLog = std::max(largestLog, sizeOf(walPath()));
    }

    testsupport::SmallDisk disk{kDiskBytes};
    fs::path dbPath;
    Log log;
    size_t largestLog = 0;
};

}  // namespace

// The figure a tester saw: with the disk filled during play and space freed again, the log
// took the freed space back and "22 changes could not be saved before closing" (memory 1133
// coins, the file 635). Now every change made in memory is in the file when the game closes.
TEST_F(StoreOnASmallDisk, ChangesMadeWhileTheDiskWasFullReachTheFileOnceSpaceIsFreed) {
    int32_t money = 0;
    std::string pets;
    {
        World world;  // its end closes the store, as quitting does
        auto& store = world.addSystem<StoreSystem>(dbPath, &log).store();
        ASSERT_TRUE(store.saving()) << allLines(log);
        for (int i = 0; i < 60; ++i) playFrame(world, store);

        ASSERT_GT(disk.fill(), 0u);
        for (int i = 0; i < 60; ++i) playFrame(world, store);
        EXPECT_GT(store.dirtyCount(), 0u) << "nothing could be written";
        EXPECT_EQ(linesContaining(log, "Progress could not be saved"), 1u) << allLines(log);
        EXPECT_EQ(linesContaining(log, "the disk is full; free some space"), 1u) << allLines(log);

        disk.makeRoom();
        for (int i = 0; i < 1500; ++i) playFrame(world, store);  // about 6 MiB of changes
        EXPECT_EQ(store.dirtyCount(), 0u) << allLines(log);
        EXPECT_EQ(linesContaining(log, "Progress is being saved again"), 1u) << allLines(log);
        EXPECT_EQ(linesContaining(log, "could not be saved"), 1u) << "no second failure: " << allLines(log);
        EXPECT_LT(largestLog, kDiskBytes / 3) << "the write-ahead log stays small";
        money = store.getInt("MyMoney");
        pets = store.getString("storageData");
        EXPECT_EQ(money, 1620);
    }
    EXPECT_EQ(linesContaining(log, "before closing"), 0u) << allLines(log);

    KeyValueStore file;
    ASSERT_TRUE(file.open(dbPath));
    EXPECT_EQ(file.getInt("MyMoney"), money) << "the file holds what memory held";
    EXPECT_TRUE(file.getString("storageData") == pets) << "the pet document as memory held it";
}

// The disk fills while the log holds frames not yet folded into the file: the failed write
// cuts the log to nothing, and the room it gives back takes the same changes at once.
TEST_F(StoreOnASmallDisk, AFullDiskGivesBackTheLogsRoomAndTheSameCommitSucceeds) {
    {
        KeyValueStore earlier;  // closing folds the log into the file: its pages exist
        ASSERT_TRUE(earlier.open(dbPath));
        earlier.setString("storageData", std::string(1500, '-'));
    }
    KeyValueStore store(&log);
    ASSERT_TRUE(store.open(dbPath));
    for (int i = 0; i < 40; ++i) {
        store.setInt("MyMoney", i);
        store.setString("storageData", std::string(1500, static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(store.commit());
    }
    ASSERT_GT(sizeOf(walPath()), 40u * 4096) << "the log holds the commits";
    ASSERT_GT(disk.fill(), 0u);
    store.setInt("MyMoney", 1133);
    EXPECT_TRUE(store.commit()) << allLines(log);
    EXPECT_EQ(store.dirtyCount(), 0u);
    EXPECT_EQ(linesContaining(log, "could not be saved"), 0u) << allLines(log);
    store.close();

    disk.makeRoom();
    KeyValueStore file;
    ASSERT_TRUE(file.open(dbPath));
    EXPECT_EQ(file.getInt("MyMoney"), 1133);
}

// Closing retries pending changes for a moment: space freed just after the player quits still
// takes them. When the disk stays full the close gives up, says how many and why.
TEST_F(StoreOnASmallDisk, PendingChangesAreRetriedBeforeClosing) {
    struct Case {
        const char* name;
        bool roomComesBack;
    };
    for (const Case& c : {Case{"space freed during the close", true}, Case{"the disk stays full", false}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        disk.makeRoom();
        std::error_code ec;
        fs::remove_all(disk.root() / "saves", ec);
        KeyValueStore store(&log);
        ASSERT_TRUE(store.open(dbPath));
        store.setInt("MyMoney", 1);
        ASSERT_TRUE(store.commit());
        disk.fill();
        store.setInt("MyMoney", 1133);
        store.setString("storageData", std::string(40000, 'p'));  // more than a log cut short gives back
        ASSERT_FALSE(store.commit()) << "the disk is full";
        std::thread freer;
        if (c.roomComesBack)
            freer = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                disk.makeRoom();
            });
        store.close();
        if (freer.joinable()) freer.join();
        disk.makeRoom();
        KeyValueStore file;
        ASSERT_TRUE(file.open(dbPath));
        if (c.roomComesBack) {
            EXPECT_EQ(file.getInt("MyMoney"), 1133);
            EXPECT_EQ(linesContaining(log, "before closing"), 0u) << allLines(log);
        } else {
            EXPECT_EQ(file.getInt("MyMoney"), 1);
            EXPECT_EQ(linesContaining(log, "2 changes could not be saved before closing"), 1u) << allLines(log);
            EXPECT_EQ(linesContaining(log, "the disk is full; free some space"), 2u) << allLines(log);
        }
    }
}

// At launch on a full disk: the message says the disk is full and to free space, not "disk I/O
// error" and "make the folder writable"; an existing save is still read.
TEST_F(StoreOnASmallDisk, AFullDiskAtLaunchIsNamedWithWhatToDo) {
    struct Case {
        const char* name;
        bool saveExists;
    };
    for (const Case& c : {Case{"a save to read", true}, Case{"no save yet", false}}) {
        SCOPED_TRACE(c.name);
        disk.makeRoom();
        std::error_code ec;
        fs::remove_all(disk.root() / "saves", ec);
        if (c.saveExists) {
            KeyValueStore earlier;
            ASSERT_TRUE(earlier.open(dbPath));
            earlier.setInt("MyMoney", 635);
        }
        disk.fill();
        log.clear();
        KeyValueStore store(&log);
        store.open(dbPath);
        EXPECT_FALSE(store.saving());
        EXPECT_EQ(store.notSavingReason(), "the disk is full; saving starts again once some space is free");
        EXPECT_EQ(linesContaining(log, "is full"), 1u) << allLines(log);
        EXPECT_EQ(linesContaining(log, "free some space on the disk"), 1u) << allLines(log);
        EXPECT_EQ(linesContaining(log, "writable"), 0u) << allLines(log);
        if (c.saveExists) {
            EXPECT_EQ(store.getInt("MyMoney"), 635) << "the save was read";
            EXPECT_EQ(linesContaining(log, "The saved progress was read"), 1u) << allLines(log);
        } else {
            EXPECT_EQ(linesContaining(log, "was read"), 0u) << "there was nothing to read: " << allLines(log);
        }
    }
}

// A disk so full that not even the save's folder can be made: that too is named as a full disk.
TEST(StoreOnAFullDisk, AFolderTheFullDiskRefusesIsNamedWithWhatToDo) {
    testsupport::SmallDisk disk(1024 * 1024, 1);  // room for its root and nothing else
    if (!disk.mounted()) GTEST_SKIP() << disk.problem();
    Log log;
    log.setEcho(false);
    KeyValueStore store(&log);
    EXPECT_FALSE(store.open(disk.root() / "saves" / "progress.db"));
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.notSavingReason(), "the disk is full; saving starts again once some space is free");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("the disk is full, so the folder"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("Free some space on the disk"), std::string::npos) << log.lines()[0];
    store.setInt("MyMoney", 5);
    EXPECT_EQ(store.getInt("MyMoney"), 5) << "the session plays on in memory";
}

// A session that started on a full disk starts saving once space is freed, without a restart:
// the file then holds what memory held. The session's values go to the file only while it holds
// what the session read at launch; a file written meanwhile by something else is newer and is
// left as it was.
TEST_F(StoreOnASmallDisk, AStoreOpenedOnAFullDiskSavesOnceThereIsRoomUnlessTheFileIsNewer) {
    struct Case {
        const char* name;
        bool saveExists;
        bool writtenMeanwhile;  // another program writes the file after space is freed
    };
    for (const Case& c : {Case{"a save read at launch", true, false}, Case{"no save yet", false, false},
                          Case{"the file changed after it was read", true, true}}) {
        SCOPED_TRACE(c.name);
        disk.makeRoom();
        std::error_code ec;
        fs::remove_all(disk.root() / "saves", ec);
        if (c.saveExists) {
            KeyValueStore earlier;
            ASSERT_TRUE(earlier.open(dbPath));
            earlier.setInt("MyMoney", 635);
            earlier.setInt("Tutorial", 3);
            earlier.setString("storageData", "pets of the save");
        }
        ASSERT_GT(disk.fill(), 0u);
        log.clear();
        {
            KeyValueStore store(&log);
            store.open(dbPath);
            ASSERT_TRUE(store.waitingForRoom());
            EXPECT_EQ(store.getInt("MyMoney"), c.saveExists ? 635 : 0);
            store.setInt("MyMoney", 700);
            store.setString("storageData", "pets of the session");
            EXPECT_FALSE(store.commit());
            const size_t linesWhileFull = log.lines().size();
            EXPECT_FALSE(store.reopenForWriting()) << "the disk is still full";
            EXPECT_EQ(log.lines().size(), linesWhileFull) << "a try on a full disk says nothing: " << allLines(log);

            disk.makeRoom();
            if (c.writtenMeanwhile) {
                KeyValueStore other;
                ASSERT_TRUE(other.open(dbPath));
                other.setInt("MyMoney", 9000);
            }
            const bool saving = store.reopenForWriting();
            EXPECT_FALSE(store.waitingForRoom()) << "decided either way";
            if (c.writtenMeanwhile) {
                EXPECT_FALSE(saving);
                EXPECT_EQ(store.notSavingReason(), "the save on the disk is newer; restart the game to load it");
                EXPECT_EQ(linesContaining(log, "older values"), 1u) << allLines(log);
                store.setInt("MyMoney", 701);
            } else {
                EXPECT_TRUE(saving) << allLines(log);
                EXPECT_EQ(store.dirtyCount(), 0u);
                EXPECT_EQ(store.notSavingReason(), "");
                EXPECT_EQ(linesContaining(log, "There is room on the disk again"), 1u) << allLines(log);
            }
        }
        KeyValueStore file;
        ASSERT_TRUE(file.open(dbPath));
        if (c.writtenMeanwhile) {
            EXPECT_EQ(file.getInt("MyMoney"), 9000) << "the newer file is left as it was";
            EXPECT_EQ(file.getString("storageData"), "pets of the save");
        } else {
            EXPECT_EQ(file.getInt("MyMoney"), 700);
            EXPECT_EQ(file.getString("storageData"), "pets of the session");
            EXPECT_EQ(file.getInt("Tutorial"), c.saveExists ? 3 : 0) << "keys the session did not change are kept";
        }
    }
}

// Through the frame loop: a store waiting for room is offered the file again every few seconds of
// real time, not every frame, and the first try after space is freed saves.
TEST_F(StoreOnASmallDisk, TheFrameLoopTriesAgainEveryFewSecondsAndSavesAfterSpaceIsFreed) {
    {
        KeyValueStore earlier;
        ASSERT_TRUE(earlier.open(dbPath));
        earlier.setInt("MyMoney", 635);
    }
    ASSERT_GT(disk.fill(), 0u);
    int32_t money = 0;
    {
        World world;
        auto& system = world.addSystem<StoreSystem>(dbPath, &log);
        KeyValueStore& store = system.store();
        ASSERT_FALSE(system.saving());
        auto playFor = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
                store.setInt("MyMoney", store.getInt("MyMoney") + 1);
                world.frame(kFrame);
            }
        };
        playFor(4);  // a try at 3 s, on the full disk
        EXPECT_FALSE(system.saving());
        disk.makeRoom();
        playFor(1.9);  // up to 5.9 s: the next try is due at 6 s
        EXPECT_FALSE(system.saving()) << "tried again before the back-off ran out";
        playFor(0.2);
        EXPECT_TRUE(system.saving()) << allLines(log);
        EXPECT_EQ(system.notSavingReason(), "");
        money = store.getInt("MyMoney");
        EXPECT_EQ(money, 635 + 366);
    }
    KeyValueStore file;
    ASSERT_TRUE(file.open(dbPath));
    EXPECT_EQ(file.getInt("MyMoney"), money);
}

// A second copy and a session waiting for room. The copy that launched on the full disk holds the
// save's lock (the file was there to lock), so a second copy plays without saving and the first
// saves once space is freed. A copy that could not even make the save's folder holds no lock: a
// copy started after space came back takes it, and the first then never saves.
TEST_F(StoreOnASmallDisk, OneCopySavesWhenAnotherStartsWhileTheFirstWaitsForRoom) {
    {
        KeyValueStore earlier;
        ASSERT_TRUE(earlier.open(dbPath));
        earlier.setInt("MyMoney", 635);
    }
    ASSERT_GT(disk.fill(), 0u);
    Log secondLog;
    secondLog.setEcho(false);
    {
        World first;
        auto& waiting = first.addSystem<StoreSystem>(dbPath, &log);
        World second;
        auto& other = second.addSystem<StoreSystem>(dbPath, &secondLog);
        EXPECT_EQ(other.notSavingReason(), "another copy of the game is running");
        disk.makeRoom();
        waiting.store().setInt("MyMoney", 700);
        other.store().setInt("MyMoney", 1115);
        for (int i = 0; i < 4 * 60; ++i) {
            first.frame(kFrame);
            second.frame(kFrame);
        }
        EXPECT_TRUE(waiting.saving()) << allLines(log);
        EXPECT_FALSE(other.saving());
        EXPECT_FALSE(other.store().waitingForRoom());
    }
    KeyValueStore file;
    ASSERT_TRUE(file.open(dbPath));
    EXPECT_EQ(file.getInt("MyMoney"), 700);
}

TEST(StoreOnAFullDisk, ACopyThatCouldNotMakeTheFolderLeavesTheSaveToACopyStartedLater) {
    testsupport::SmallDisk disk(1024 * 1024, 8);
    if (!disk.mounted()) GTEST_SKIP() << disk.problem();
    for (int i = 0; i < 8; ++i) disk.fill();  // the bytes, then an empty file per free entry of the file table
    const fs::path dbPath = disk.root() / "saves" / "progress.db";
    Log log, laterLog;
    log.setEcho(false);
    laterLog.setEcho(false);
    {
        World first;
        auto& waiting = first.addSystem<StoreSystem>(dbPath, &log);
        ASSERT_TRUE(waiting.store().waitingForRoom()) << allLines(log);
        waiting.store().setInt("MyMoney", 700);
        disk.makeRoom();
        World later;
        auto& saving = later.addSystem<StoreSystem>(dbPath, &laterLog);
        ASSERT_TRUE(saving.saving()) << allLines(laterLog);
        saving.store().setInt("MyMoney", 1115);
        for (int i = 0; i < 4 * 60; ++i) {
            first.frame(kFrame);
            later.frame(kFrame);
        }
        EXPECT_FALSE(waiting.saving());
        EXPECT_EQ(waiting.notSavingReason(), "another copy of the game is running");
        EXPECT_EQ(linesContaining(log, "Another copy of the game has started"), 1u) << allLines(log);
    }
    KeyValueStore file;
    ASSERT_TRUE(file.open(dbPath));
    EXPECT_EQ(file.getInt("MyMoney"), 1115) << "the copy that saved keeps its values";
}

// Saves a crash left in the write-ahead file, with its index file gone: on a full disk SQLite
// cannot rebuild the index, so the launch reads the main file alone, which is older. Once space
// is freed the file, read whole, holds more than the session saw: the session's older values are
// not written over it.
TEST_F(StoreOnASmallDisk, ALaunchThatReadOnlyPartOfTheSaveNeverWritesOverTheRest) {
    {
        KeyValueStore earlier;
        ASSERT_TRUE(earlier.open(dbPath));
        earlier.setInt("MyMoney", 635);
    }
    {
        sqlite3* crashed = nullptr;  // a copy that saved and died before folding its log in
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &crashed), SQLITE_OK);
        sqlite3_db_config(crashed, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(crashed, "UPDATE progress SET int_value = 777 WHERE key = 'MyMoney'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(crashed);
    }
    ASSERT_GT(sizeOf(walPath()), 0u) << "the log holds the last save";
    std::error_code ec;
    fs::remove(dbPath.string() + "-shm", ec);
    ASSERT_GT(disk.fill(), 0u);
    {
        KeyValueStore store(&log);
        store.open(dbPath);
        ASSERT_TRUE(store.waitingForRoom()) << allLines(log);
        ASSERT_EQ(store.getInt("MyMoney"), 635) << "the main file alone";
        store.setInt("MyMoney", 640);
        disk.makeRoom();
        EXPECT_FALSE(store.reopenForWriting());
        EXPECT_EQ(store.notSavingReason(), "the save on the disk is newer; restart the game to load it");
    }
    KeyValueStore file;
    ASSERT_TRUE(file.open(dbPath));
    EXPECT_EQ(file.getInt("MyMoney"), 777) << "the last save survives";
}
