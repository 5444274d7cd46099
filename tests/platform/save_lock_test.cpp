// One copy of the game saves at a time: the instance lock, and the store a second copy reads
// without writing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/data_dir.h"
#include "platform/instance_lock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Matches a plain, case-sensitive substring and counts a line once however often the text occurs
// in it, so a test can ask for exactly one report or none.
size_t linesContaining(const Log& log, const std::string& part) {
    return static_cast<size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Members are initialised in the order they are declared, so temp has to stay above dbPath, which
// is built from its path. The saves folder is not made here: a test that writes into it by hand
// creates it first.
class SaveLockTest : public testing::Test {
protected:
    void SetUp() override { log.setEcho(false); }
    testsupport::TempDir temp{"skyguard-save-lock"};
    fs::path dbPath = temp.path() / "saves" / "progress.db";
    Log log;
};

}  // namespace

TEST_F(SaveLockTest, TheLockIsHeldByOneHolderAtATimeAndFreedWithIt) {
    const fs::path file = dbPath;
    // Held through a pointer so the holder can be destroyed in mid-test while second lives on.
    // Both locks sit in one process, so a kind of lock that belongs to the whole process would let
    // second in.
    auto first = std::make_unique<InstanceLock>();
    EXPECT_EQ(first->acquire(file), InstanceLock::State::Held) << first->problem();
    InstanceLock second;
    EXPECT_EQ(second.acquire(file), InstanceLock::State::HeldByAnother);
    first.reset();
    EXPECT_EQ(second.acquire(file), InstanceLock::State::Held) << "a lock dies with its holder";
}

TEST_F(SaveLockTest, AStoreFileThatCannotBeOpenedToLockIsSaidNotFatal) {
    fs::create_directories(temp.path() / "saves");
    {
        // A regular file stands where the path below needs a folder, so opening the store's file
        // fails whatever rights the test runs with.
        std::ofstream(temp.path() / "saves" / "not-a-folder") << "x";
    }
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(temp.path() / "saves" / "not-a-folder" / "progress.db"), InstanceLock::State::Unavailable);
    EXPECT_NE(lock.problem().find("could not be opened"), std::string::npos) << lock.problem();
}

TEST_F(SaveLockTest, ASecondCopyReadsTheSaveAndNothingItWritesReachesTheFile) {
    World first;
    first.log().setEcho(false);
    // The order decides the roles: the first StoreSystem built on the path becomes the one that
    // saves. Its frame writes coins = 10 before second opens the file, which gives the guest
    // something to read.
    auto& holder = first.addSystem<StoreSystem>(dbPath, &first.log());
    holder.store().setInt("coins", 10);
    first.frame(kFrame);

    World second;
    second.log().setEcho(false);
    auto& guest = second.addSystem<StoreSystem>(dbPath, &second.log());
    EXPECT_TRUE(holder.saving());
    EXPECT_FALSE(guest.saving());
    EXPECT_EQ(guest.notSavingReason(), "another copy of the game is running");
    EXPECT_EQ(linesContaining(second.log(), "this copy plays without saving"), 1u);
    EXPECT_EQ(guest.store().getInt("coins"), 10) << "it plays from the saved progress";

    guest.store().setInt("coins", 99);
    guest.store().setInt("only the guest", 1);
    // The guest gets a frame on each side of the holder's save. A leaked 99 written before it
    // would be hidden by the 11, but the key only the guest sets would still be found in the file.
    second.frame(kFrame);
    holder.store().setInt("coins", 11);
    first.frame(kFrame);
    second.frame(kFrame);
    EXPECT_EQ(guest.store().getInt("coins"), 99) << "its own game goes on in memory";

    KeyValueStore reader(&log);
    ASSERT_TRUE(reader.open(dbPath, KeyValueStore::Access::ReadOnly));
    EXPECT_EQ(reader.getInt("coins"), 11);
    EXPECT_FALSE(reader.hasKey("only the guest"));
    EXPECT_EQ(linesContaining(second.log(), "could not be saved"), 0u) << "not saving is not a failure to report each frame";
}

// A damaged save is moved aside and a new one started: the lock follows to the new file, so a
// second copy still finds the save taken.
TEST_F(SaveLockTest, TheLockHoldsTheNewSaveAfterADamagedOneIsMovedAside) {
    fs::create_directories(dbPath.parent_path());
    // The text does not begin with SQLite's file header, so SQLite refuses the file as no
    // database.
    std::ofstream(dbPath) << "this is not a database, it is a damaged save of some length" << std::string(4096, 'x');
    World first;
    first.log().setEcho(false);
    auto& holder = first.addSystem<StoreSystem>(dbPath, &first.log());
    ASSERT_TRUE(holder.store().recoveredFrom()) << "the damaged file was moved aside";
    EXPECT_TRUE(holder.saving());

    World second;
    second.log().setEcho(false);
    auto& guest = second.addSystem<StoreSystem>(dbPath, &second.log());
    EXPECT_FALSE(guest.saving());
    EXPECT_EQ(guest.notSavingReason(), "another copy of the game is running");
}

TEST_F(SaveLockTest, AReadOnlyStoreSeesTheWritersCommitsAndNeverWrites) {
    KeyValueStore writer(&log);
    ASSERT_TRUE(writer.open(dbPath));
    writer.setInt("coins", 5);
    ASSERT_TRUE(writer.commit());

    KeyValueStore reader(&log);
    ASSERT_TRUE(reader.open(dbPath, KeyValueStore::Access::ReadOnly));
    EXPECT_TRUE(reader.isOpen());
    EXPECT_FALSE(reader.saving());
    EXPECT_EQ(reader.getInt("coins"), 5);
    reader.setInt("coins", 1);
    EXPECT_FALSE(reader.commit());
    // Closed before the check below, so a write put off until closing would be caught as well.
    reader.close();
    EXPECT_EQ(linesContaining(log, "could not be saved"), 0u);

    KeyValueStore check(&log);
    ASSERT_TRUE(check.open(dbPath));
    EXPECT_EQ(check.getInt("coins"), 5);
}

TEST_F(SaveLockTest, AFileHeldByAnotherProgramIsNamedWithWhatToDo) {
    World world;
    world.log().setEcho(false);
    auto& store = world.addSystem<StoreSystem>(dbPath, &world.log()).store();
    store.setInt("coins", 1);
    world.frame(kFrame);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, before any change is made, so the store's
    // next save finds the file busy until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("coins", 2);
    world.frame(kFrame);
    ASSERT_EQ(linesContaining(world.log(), "Progress could not be saved"), 1u);
    // This is SQLite's own text for a result of OK. It would turn up if the message were fetched
    // after a later call had replaced the failed one.
    EXPECT_EQ(linesContaining(world.log(), "not an error"), 0u);
    EXPECT_EQ(linesContaining(world.log(), "another program is writing to the file; close it"), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
