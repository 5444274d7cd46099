/*
 * Runs KeyValueStore against real SQLite files in a temporary folder and checks both what memory
 * returns and what reached the disk. Setters change memory at once and mark keys dirty; commit(),
 * close() or the destructor writes them out, and StoreSystem commits at the end of a frame. Most
 * persistence checks therefore end one store's scope first, then open the same path with a new
 * object, whose values can come only from the file. The later tests put damaged files in place
 * before opening, with the device clock pinned so that the name of the moved file is predictable,
 * and then check which folders the environment selects.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/data_dir.h"
#include "platform/device_clock.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The empty braces make the end-of-stream iterator, so the whole file is read. A file that cannot
// be opened also gives "", which means a caller that must tell a missing file from an empty one
// has to ask fs::exists first.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. It does not create the folder and reports no failure, so
// callers make the parent folder beforehand.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file through a connection of its own, as another program would.
void runSql(const fs::path& path, const char* sql) {
    // sqlite3_open creates a file that is not there yet, which the damage makers below use to
    // build databases from nothing. A failed ASSERT leaves only this helper; the calling test runs
    // on unless it checks HasFatalFailure().
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts lines, not occurrences: a line that holds the text twice counts once.
size_t linesContaining(const Log& log, const std::string& part) {
    return static_cast<size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Each test gets its own folder, and "saves" inside it is deliberately not created, so open() has
// to make it. Stores local to a test body are destroyed, and so saved and closed, before TearDown
// removes the folder.
class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skyguard-store-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so the pattern must be a writable
        // string; afterwards it holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dbPath = dir / "saves" / "progress.db";
        log.setEcho(false);
    }
    void TearDown() override {
        // The override outlives the test that set it. Clearing it here also covers tests that stop
        // at a failed ASSERT, because TearDown still runs then.
        setDeviceClockOverride(std::nullopt);
        std::error_code ignored;
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
    fs::path dbPath;
    Log log;
};

}  // namespace

// --- values -------------------------------------------------------------------------------

TEST_F(StoreTest, AbsentKeysReadAsTheReadersFallback) {
    KeyValueStore store(&log);
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_TRUE(store.isOpen());
    EXPECT_TRUE(store.openedFresh());
    EXPECT_FALSE(store.recoveredFrom());
    EXPECT_TRUE(fs::exists(dbPath));  // its folder was created
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getInt("coins", 25), 25);
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_EQ(store.getString("name", "pilot"), "pilot");
    // The reads above passed a fallback of 25; a fallback is handed back, not stored, so the key
    // is still absent.
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_TRUE(store.keys().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, WritesAreVisibleAtOnceAndWaitForTheCommit) {
    KeyValueStore store(&log);
    ASSERT_TRUE(store.open(dbPath));
    store.setInt("coins", 40);
    store.setString("name", "ace");
    store.setInt("coins", 41);
    EXPECT_EQ(store.getInt("coins"), 41);
    EXPECT_EQ(store.getString("name"), "ace");
    EXPECT_TRUE(store.hasKey("coins"));
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"coins", "name"}));
    // Three sets but two dirty keys: the count is of keys waiting, and the second write to "coins"
    // replaces the first.
    EXPECT_EQ(store.dirtyCount(), 2u);
    EXPECT_EQ(store.rowsWritten(), 0);  // nothing reached the file yet
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(store.dirtyCount(), 0u);
    store.setInt("coins", 41);  // unchanged: nothing to save
    EXPECT_EQ(store.dirtyCount(), 0u);
}

TEST_F(StoreTest, OneValuePerKeyAndTheLastWriteSetsItsType) {
    {
        KeyValueStore store(&log);
        ASSERT_TRUE(store.open(dbPath));
        // "slot" changes type while still waiting to be written, so only the text needs to reach
        // the file. "flag" changes after its text row was committed, so saving the int must also
        // clear the old text; otherwise the reopened store could find both.
        store.setInt("slot", 5);
        store.setString("slot", "five");
        EXPECT_EQ(store.getString("slot"), "five");
        EXPECT_EQ(store.getInt("slot", -1), -1);  // the int reader sees no int there
        store.setString("flag", "x");
        store.commit();
        store.setInt("flag", 1);  // switches type after a commit
    }
    KeyValueStore reopened(&log);
    ASSERT_TRUE(reopened.open(dbPath));
    EXPECT_EQ(reopened.getString("slot"), "five");
    EXPECT_EQ(reopened.getInt("slot", -1), -1);
    EXPECT_EQ(reopened.getInt("flag"), 1);
    EXPECT_EQ(reopened.getString("flag", "none"), "none");
    EXPECT_EQ(reopened.keys().size(), 2u);
}

TEST_F(StoreTest, KeysAndValuesAreStoredVerbatim) {
    struct Case {
        std::string key;
        std::variant<int32_t, std::string> value;
    };
    // The cases aim at places where text could be altered on its way through SQL: quotes,
    // statement fragments, LIKE wildcards, multi-byte characters and embedded NULs. The NUL
    // strings are built with explicit lengths (3 + 1 + 6 = 10 for the key), since a plain literal
    // would end at the first NUL.
    const std::vector<Case> cases = {
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"minus one", -1},
        {"zero", 0},
        {"it's \"quoted\"", std::string("O'Brien said \"hi\"")},
        {"x'); DROP TABLE progress; --", std::string("'; DELETE FROM progress WHERE '1'='1")},
        {"%_*?", std::string("100% _done_")},
        {"пилот 飛行 ✈", std::string("émoji 🚀 and ß")},
        {"", std::string("the empty key")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"empty text", std::string()},
        {"long", std::string(100'000, 'z')},
        {"json", std::string(R"({"listPets":[],"count":0})")},
    };
    {
        KeyValueStore store(&log);
        ASSERT_TRUE(store.open(dbPath));
        for (const auto& c : cases) {
            if (const auto* n = std::get_if<int32_t>(&c.value))
                store.setInt(c.key, *n);
            else
                store.setString(c.key, std::get<std::string>(c.value));
        }
        ASSERT_TRUE(store.commit());
    }
    KeyValueStore reopened(&log);
    ASSERT_TRUE(reopened.open(dbPath));
    EXPECT_FALSE(reopened.openedFresh());
    // An equal count shows that no two keys were merged and that the SQL-like keys and values did
    // not remove rows.
    EXPECT_EQ(reopened.keys().size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(reopened.hasKey(c.key));
        // The fallbacks 12345 and "missing" match no stored value. With the defaults 0 and "", the
        // "zero" and "empty text" cases would pass even if their values had been lost.
        if (const auto* n = std::get_if<int32_t>(&c.value))
            EXPECT_EQ(reopened.getInt(c.key, 12345), *n);
        else
            EXPECT_EQ(reopened.getString(c.key, "missing"), std::get<std::string>(c.value));
    }
    EXPECT_TRUE(log.lines().empty());
}

// --- persistence --------------------------------------------------------------------------

TEST_F(StoreTest, CommittedAndClosedValuesSurviveAReopen) {
    {
        KeyValueStore store(&log);
        ASSERT_TRUE(store.open(dbPath));
        store.setInt("coins", 10);
        ASSERT_TRUE(store.commit());
        store.setInt("coins", 11);  // saved by close()
        store.close();
        EXPECT_EQ(store.getInt("coins"), 11);  // still readable after close
        ASSERT_TRUE(store.open(dbPath));
        EXPECT_EQ(store.getInt("coins"), 11);
        store.setString("name", "ace");  // saved by the destructor
    }
    // A new object starts with nothing in memory, so these values prove that both the close and
    // the destructor wrote to the file.
    KeyValueStore reopened(&log);
    ASSERT_TRUE(reopened.open(dbPath));
    EXPECT_EQ(reopened.getInt("coins"), 11);
    EXPECT_EQ(reopened.getString("name"), "ace");
}

namespace {

// Banks a coin every frame and, at the frame chosen as the crash, copies the store's files
// after this frame's writes, as they would be on disk if the process died right there.
struct CoinBanker : Behaviour<CoinBanker> {
    // Not owned. The test sets it before the first frame, because update() uses it without a null
    // check.
    KeyValueStore* store = nullptr;
    // Frames count from 1, so the default 0 never matches and no copy is made.
    int crashFrame = 0;
    fs::path crashCopy;
    int frame = 0;
    void update() override {
        ++frame;
        store->setInt("coins", store->getInt("coins") + 1);
        // Leaves one key per frame, so the copy shows exactly which frames were saved and not just
        // the coin total.
        store->setInt("reached frame " + std::to_string(frame), 1);
        if (frame != crashFrame) return;
        fs::create_directories(crashCopy);
        // Recent commits may still be only in the write-ahead log, so copying the main file alone
        // could lose them. The "-shm" index is left out because SQLite can rebuild it from the
        // log.
        for (const char* suffix : {"", "-wal"}) {
            fs::path from = store->path();
            from += suffix;
            if (fs::exists(from)) fs::copy_file(from, crashCopy / from.filename());
        }
    }
};

}  // namespace

// In frame 4 update() raises coins to 4 in memory and copies the files before the frame's commit,
// so the copy should hold 3. The world then runs on to frame 6 and closes normally, which gives
// the 6 in the original file.
TEST_F(StoreTest, ACrashLosesOnlyTheFrameInProgress) {
    {
        World world;
        world.log().setEcho(false);
        auto& store = world.addSystem<StoreSystem>(dbPath, &world.log()).store();
        auto& banker = world.create("bank").addComponent<CoinBanker>();
        banker.store = &store;
        banker.crashFrame = 4;
        banker.crashCopy = dir / "crash";
        for (int i = 0; i < 6; ++i) world.frame(kFrame);
        EXPECT_EQ(store.getInt("coins"), 6);
    }
    KeyValueStore afterCrash(&log);
    ASSERT_TRUE(afterCrash.open(dir / "crash" / "progress.db"));
    EXPECT_FALSE(afterCrash.openedFresh());
    EXPECT_EQ(afterCrash.getInt("coins"), 3);  // frames 1-3 were committed at their ends
    EXPECT_TRUE(afterCrash.hasKey("reached frame 3"));
    EXPECT_FALSE(afterCrash.hasKey("reached frame 4"));

    KeyValueStore afterCleanExit(&log);
    ASSERT_TRUE(afterCleanExit.open(dbPath));
    EXPECT_EQ(afterCleanExit.getInt("coins"), 6);
}

TEST_F(StoreTest, AFrameOfWritesIsOneTransaction) {
    World world;
    world.log().setEcho(false);
    KeyValueStore store(&log);
    ASSERT_TRUE(store.open(dbPath));
    world.addSystem<StoreSystem>(store);
    // Runs one frame before the counters are read, so work left from start-up is not counted; the
    // checks below use differences for the same reason.
    world.frame(kFrame);
    const uint64_t transactionsBefore = store.transactionsCommitted();
    const int64_t rowsBefore = store.rowsWritten();

    // 401 sets come down to 52 rows: "coins" is set 200 times, i % 50 gives 50 enemy keys set four
    // times each, and "last" is set once.
    for (int i = 0; i < 200; ++i) {
        store.setInt("coins", i);  // one hot key written many times
        store.setInt("enemy " + std::to_string(i % 50), i);
    }
    store.setString("last", "boss");
    world.frame(kFrame);
    EXPECT_EQ(store.transactionsCommitted() - transactionsBefore, 1u);
    EXPECT_EQ(store.rowsWritten() - rowsBefore, 52);  // each dirty key once: coins, 50 enemies, last
    EXPECT_EQ(store.dirtyCount(), 0u);

    world.frame(kFrame);  // a frame without writes does not touch the file
    EXPECT_EQ(store.transactionsCommitted() - transactionsBefore, 1u);
}

// --- failures -----------------------------------------------------------------------------

TEST_F(StoreTest, AFailingCommitKeepsValuesAndRetriesEveryFrame) {
    World world;
    world.log().setEcho(false);
    auto& store = world.addSystem<StoreSystem>(dbPath, &world.log()).store();
    store.setInt("coins", 1);
    world.frame(kFrame);

    // Another program holds the write lock, as a backup tool or a second copy of the game could.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away, without changing a row, so the store's
    // commits fail until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 2; i <= 4; ++i) {
        store.setInt("coins", i);
        world.frame(kFrame);
    }
    EXPECT_EQ(store.getInt("coins"), 4);
    // Frames 2 to 4 all failed, yet one key is waiting: they wrote the same key, and only its
    // latest value, 4, needs saving.
    EXPECT_EQ(store.dirtyCount(), 1u);
    EXPECT_EQ(linesContaining(world.log(), "Progress could not be saved"), 1u);  // once, not per frame
    EXPECT_FALSE(store.commit());

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing is set before this frame. The save must come from the key left dirty by the failed
    // commits.
    world.frame(kFrame);
    EXPECT_EQ(store.dirtyCount(), 0u);
    EXPECT_EQ(linesContaining(world.log(), "Progress is being saved again"), 1u);

    KeyValueStore reader(&log);
    ASSERT_TRUE(reader.open(dbPath));
    EXPECT_EQ(reader.getInt("coins"), 4);
}

TEST_F(StoreTest, AnUnusableLocationLeavesAWorkingInMemoryStore) {
    // A plain file takes the folder's name, so "saves" cannot be created and the store has no file
    // to open.
    writeFile(dir / "saves", "a file where the folder should be");
    World world;
    world.log().setEcho(false);
    auto& store = world.addSystem<StoreSystem>(dbPath, &world.log()).store();
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(world.log().lines().size(), 1u);
    EXPECT_EQ(linesContaining(world.log(), "Progress will not be saved this session"), 1u);
    store.setInt("coins", 7);
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    EXPECT_EQ(store.getInt("coins"), 7);
    EXPECT_FALSE(store.commit());
    // Still the single line from opening: three frames and a direct commit() without a file must
    // not add more.
    EXPECT_EQ(world.log().lines().size(), 1u);
    EXPECT_EQ(readFile(dir / "saves"), "a file where the folder should be");
}

TEST_F(StoreTest, AFolderInPlaceOfTheFileIsNotTreatedAsDamage) {
    // Makes progress.db itself a directory. A directory can be renamed just as a file can, so
    // treating every failed open as damage would move it away along with its contents.
    fs::create_directories(dbPath / "keep-me");
    KeyValueStore store(&log);
    EXPECT_FALSE(store.open(dbPath));
    EXPECT_FALSE(store.recoveredFrom());
    EXPECT_TRUE(fs::exists(dbPath / "keep-me"));
    EXPECT_EQ(linesContaining(log, "could not be opened"), 1u);
    EXPECT_EQ(linesContaining(log, "damaged"), 0u);
}

TEST_F(StoreTest, EntriesWrittenByOthersAreSkippedNotFatal) {
    {
        KeyValueStore store(&log);
        ASSERT_TRUE(store.open(dbPath));
        store.setInt("coins", 3);
    }
    // 1099511627776 is 2 to the power 40: a valid integer to SQLite but beyond int32_t. One such
    // row must be skipped and counted without the whole file being judged damaged.
    runSql(dbPath, "INSERT INTO progress (key, int_value) VALUES ('huge', 1099511627776)");
    KeyValueStore store(&log);
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_FALSE(store.recoveredFrom());
    EXPECT_EQ(store.getInt("coins"), 3);
    EXPECT_FALSE(store.hasKey("huge"));
    EXPECT_EQ(linesContaining(log, "1 unreadable entries"), 1u);
}

// --- damaged files --------------------------------------------------------------------------

namespace {

// One way to spoil a store. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; make() expects the parent folder to exist.
struct Damage {
    const char* name;
    void (*make)(const fs::path& db);
};

void randomBytes(const fs::path& db) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::string bytes(8192, '\0');
    for (auto& b : bytes) b = static_cast<char>(gen());
    writeFile(db, bytes);
}

// An intact SQLite file that simply has no progress table: being readable is not enough to be
// accepted as a store.
void otherProgramsDatabase(const fs::path& db) { runSql(db, "CREATE TABLE scores (player TEXT, points INT)"); }

// The table name is right but the columns are not, so a check on the name alone would accept this
// file.
void progressTableOfTheWrongShape(const fs::path& db) { runSql(db, "CREATE TABLE progress (k TEXT, v BLOB)"); }

void fullStore(const fs::path& db) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(db));
    // About 400,000 bytes of text, enough to spread over many pages, so that a cut removes real
    // data. The destructor saves it; no commit() is needed here.
    for (int i = 0; i < 2000; ++i) store.setString("key " + std::to_string(i), std::string(200, 'a' + i % 26));
}

void truncatedToAThird(const fs::path& db) {
    fullStore(db);
    ASSERT_FALSE(fs::exists(fs::path(db) += "-wal"));  // closing folded the log into the file
    // The cut leaves the header whole while pages it counts on are gone, so the damage lies beyond
    // the file's first bytes.
    fs::resize_file(db, fs::file_size(db) / 3);
}

void truncatedInsideTheHeader(const fs::path& db) {
    fullStore(db);
    // SQLite's header takes 100 bytes, so 60 keep the opening signature but lose the rest.
    fs::resize_file(db, 60);
}

void damagedWithItsLogFiles(const fs::path& db) {
    randomBytes(db);
    // SQLite finds these two files by name. Left behind, they would sit beside the new progress.db
    // as if they were its own, so they have to move with the damaged file.
    writeFile(fs::path(db) += "-wal", "old log");
    writeFile(fs::path(db) += "-shm", "old index");
}

const Damage kDamages[] = {
    {"RandomBytes", randomBytes},
    {"OtherProgramsDatabase", otherProgramsDatabase},
    {"ProgressTableOfTheWrongShape", progressTableOfTheWrongShape},
    {"TruncatedToAThird", truncatedToAThird},
    {"TruncatedInsideTheHeader", truncatedInsideTheHeader},
    {"DamagedWithItsLogFiles", damagedWithItsLogFiles},
};

// Takes the folder, log and clock reset from StoreTest and adds the Damage parameter, so each case
// starts in a fresh folder.
class StoreDamage : public StoreTest, public testing::WithParamInterface<Damage> {};

}  // namespace

TEST_P(StoreDamage, IsMovedAsideOnceAndAFreshStoreStarts) {
    fs::create_directories(dbPath.parent_path());
    GetParam().make(dbPath);
    // An ASSERT that fails inside make() returns only from that function; this stops the test
    // before it judges a file that was never properly built.
    ASSERT_FALSE(HasFatalFailure());
    // Read before open(), which moves the file away.
    const std::string damagedBytes = readFile(dbPath);
    const fs::path wal = fs::path(dbPath) += "-wal";
    const std::string damagedWal = fs::exists(wal) ? readFile(wal) : "";
    // With the clock pinned to 2026-12-23 08:15:00 the suffix must be "broken-20261223-081500".
    setDeviceClockOverride(*ticksFromCivil(2026, 12, 23, 8, 15, 0));

    const fs::path movedTo = dir / "saves" / "progress.db.broken-20261223-081500";
    {
        KeyValueStore store(&log);
        ASSERT_TRUE(store.open(dbPath));
        EXPECT_TRUE(store.openedFresh());
        ASSERT_TRUE(store.recoveredFrom());
        EXPECT_EQ(*store.recoveredFrom(), movedTo);
        // Compares the whole log, so an additional message fails the test as well as a wrong one.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"The saved progress file was damaged; it was moved to " +
                                                        movedTo.string() + " and a new one was started"});
        EXPECT_EQ(readFile(movedTo), damagedBytes);
        // Only DamagedWithItsLogFiles leaves a log beside the file. The log must arrive byte for
        // byte; for the index, only its presence is checked.
        if (!damagedWal.empty()) {
            EXPECT_EQ(readFile(fs::path(movedTo) += "-wal"), damagedWal);
            EXPECT_TRUE(fs::exists(fs::path(movedTo) += "-shm"));
        }
        EXPECT_TRUE(store.keys().empty());
        store.setInt("coins", 5);
    }
    KeyValueStore reopened(&log);
    ASSERT_TRUE(reopened.open(dbPath));
    EXPECT_FALSE(reopened.recoveredFrom());
    EXPECT_FALSE(reopened.openedFresh());
    EXPECT_EQ(reopened.getInt("coins"), 5);
    // Both stores share this log, so one line in total means the second open had nothing to
    // report.
    EXPECT_EQ(log.lines().size(), 1u);
}

// The lambda names each case after its Damage entry, for example ".../RandomBytes" instead of
// ".../0".
INSTANTIATE_TEST_SUITE_P(Store, StoreDamage, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ASecondRecoveryInTheSameSecondGetsItsOwnName) {
    fs::create_directories(dbPath.parent_path());
    // The clock stands still, so both recoveries ask for the same name; the second must add "-2",
    // since a rename onto the first would replace the earlier rescued file.
    setDeviceClockOverride(*ticksFromCivil(2026, 12, 23, 8, 15, 0));
    std::vector<fs::path> moved;
    for (int i = 0; i < 2; ++i) {
        writeFile(dbPath, "damaged " + std::to_string(i));
        KeyValueStore store(&log);
        ASSERT_TRUE(store.open(dbPath));
        ASSERT_TRUE(store.recoveredFrom());
        moved.push_back(*store.recoveredFrom());
        // Closing first finishes the store's writes, so the fresh file can be deleted and the next
        // round starts from damage alone.
        store.close();
        fs::remove(dbPath);
    }
    EXPECT_EQ(moved[1], dir / "saves" / "progress.db.broken-20261223-081500-2");
    EXPECT_EQ(readFile(moved[0]), "damaged 0");
    EXPECT_EQ(readFile(moved[1]), "damaged 1");
}

TEST_F(StoreTest, AnEmptyFileIsANewStoreNotDamage) {
    fs::create_directories(dbPath.parent_path());
    // SQLite takes a zero-length file as a new, empty database, so there is nothing to rescue and
    // nothing to log.
    writeFile(dbPath, "");
    KeyValueStore store(&log);
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_TRUE(store.openedFresh());
    EXPECT_FALSE(store.recoveredFrom());
    EXPECT_TRUE(log.lines().empty());
}

// --- data directory -------------------------------------------------------------------------

TEST(StoreDataDir, PicksTheFirstLocationThatApplies) {
    // nullopt stands for a variable that is not set and "" for one set to nothing; the cases
    // expect both to be passed over.
    struct Case {
        std::optional<fs::path> overrideDir;
        std::optional<std::string_view> xdg;
        std::optional<std::string_view> home;
        fs::path expected;
    };
    // The order is override, XDG folder, home, then the working directory. An override is used as
    // given, without "skyguard" added, and a relative XDG path is ignored in favour of home.
    const Case cases[] = {
        {fs::path("/tmp/mine"), "/xdg", "/home/u", "/tmp/mine"},
        {std::nullopt, "/xdg", "/home/u", "/xdg/skyguard"},
        {std::nullopt, "", "/home/u", "/home/u/.local/share/skyguard"},
        {std::nullopt, "relative/xdg", "/home/u", "/home/u/.local/share/skyguard"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/skyguard"},
        {std::nullopt, std::nullopt, "", "./skyguard-data"},
        {std::nullopt, std::nullopt, std::nullopt, "./skyguard-data"},
        {fs::path(), std::nullopt, std::nullopt, "./skyguard-data"},  // an empty override is none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        EXPECT_EQ(resolveDataDirectory(c.overrideDir, c.xdg, c.home), c.expected);
    }
    EXPECT_EQ(progressStorePath("/xdg/skyguard"), fs::path("/xdg/skyguard/progress.db"));
}

TEST(StoreDataDir, ReadsTheEnvironment) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv may invalidate the pointer getenv returned. nullopt
    // remembers that the variable was unset, so it is removed again at the end and not left as an
    // empty string.
    const std::optional<std::string> restore = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    // EXPECT and not ASSERT, so a mismatch still reaches the lines that restore the environment
    // for later tests.
    EXPECT_EQ(dataDirectory(), fs::path("/srv/data/skyguard"));
    EXPECT_EQ(dataDirectory(fs::path("/override")), fs::path("/override"));
    if (restore)
        setenv("XDG_DATA_HOME", restore->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(StoreDataDir, TheCacheFolderIsTheFirstThatApplies) {
    struct Case {
        std::optional<std::string_view> xdg;
        std::optional<std::string_view> home;
        fs::path expected;
    };
    // Unlike the data folder, this has no working-directory fallback: without a usable XDG path or
    // home the result is an empty path.
    const Case cases[] = {
        {"/xdg-cache", "/home/u", "/xdg-cache/skyguard"},
        {"", "/home/u", "/home/u/.cache/skyguard"},
        {"relative/cache", "/home/u", "/home/u/.cache/skyguard"},
        {std::nullopt, "/home/u", "/home/u/.cache/skyguard"},
        {std::nullopt, "", ""},  // none: what it would hold is made again each time
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        EXPECT_EQ(resolveCacheDirectory(c.xdg, c.home), c.expected);
    }
}
