// The game's persisted key/value store: 32-bit signed integers and strings, in SQLite.
//
// Reads come from a map loaded at open, so they never touch the disk. A write is visible at
// once and marked dirty; commit() writes every dirty key in one transaction. The frame loop
// commits once per frame (StoreSystem), so banking a coin costs a map write and a crash loses
// at most the writes of the frame in progress. The file is in WAL mode with synchronous=NORMAL:
// a process crash keeps every committed frame; a power cut may lose the last few commits but
// never leaves the file damaged.
//
// One value per key: the last write sets both the value and its type. Reading a key with the
// getter of the other type returns that getter's fallback, as if the key were absent, while
// hasKey() still reports it.
//
// A commit that fails (disk full, file locked, read-only medium) keeps the dirty keys, logs one
// line saying what failed and what the player can do, and the next commit tries again. On a
// full disk the write-ahead log is folded into the file and cut to nothing before the retry,
// and again once saving works, so the log never keeps the room that space freed gives back;
// it is kept small besides (see prepareTable). close() retries pending changes for a moment. A damaged
// file found at open is moved aside under a dated name and a fresh store starts (see open()).
// A file that can be read but not written (a read-only file, folder or mount) is read, and the
// session's writes stay in memory. If no file can be used at all, the store still works in
// memory for the session. Either way the log says so once, and saving() is false.
//
// A store opened on a full disk waits for room (waitingForRoom()): reopenForWriting() opens the
// file for writing again and, if the file still holds exactly what this session read at open
// (nothing, when nothing could be read), writes the session's changes as a commit would and
// saves from then on. A file that changed meanwhile is newer than the session's values: it is
// left alone and the session plays on without saving.
//
// Not thread-safe: use it from the frame loop's thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class KeyValueStore {
public:
    // Lines go to `log`, or to stderr when there is none.
    explicit KeyValueStore(Log* log = nullptr);
    enum class Access {
        ReadWrite,  // falls back to reading when the file cannot be written
        ReadOnly,   // reads and never writes, not even to recover a damaged file
    };
    ~KeyValueStore();  // commits and closes
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates, with its directories) the store file and loads every key. A file that
    // is not a database, fails SQLite's quick_check or has the wrong table is moved aside as
    // "<name>.broken-YYYYMMDD-HHMMSS" (device local time; its -wal/-shm follow with the same
    // name plus their suffix), one line is logged, and a fresh store starts. Returns false
    // when no file backs the store (it then keeps values in memory only); that is logged too.
    // Commits and closes a store already open first. A file that can only be read is read
    // (returns true; saving() is false and the log says why and what the player can do).
    bool open(const std::filesystem::path& path, Access access = Access::ReadWrite);
    // Commits, then closes the file. The values stay readable; later writes stay in memory.
    void close();

    // open() found the disk full; reopenForWriting() may still start saving this session.
    bool waitingForRoom() const { return waitingForRoom_; }
    // When waiting for room and the disk has some: opens the file for writing and, if it holds
    // what this session read, writes every change of the session (see the note at the top).
    // Quiet while the disk is still full; says once when saving starts or cannot start. Returns
    // saving(). Costs a free-space query while the disk stays full, an open and a read of the
    // file once it has room.
    bool reopenForWriting();

    bool isOpen() const { return db_ != nullptr; }
    // Whether this session's writes reach the file; notSavingReason() says why not, in a few
    // words a player understands ("the save file is read-only").
    bool saving() const { return db_ != nullptr && !readOnly_; }
    const std::string& notSavingReason() const { return notSavingReason_; }
    const std::filesystem::path& path() const { return path_; }
    // The last open() started an empty store (no file, an empty file, or after a recovery).
    bool openedFresh() const { return openedFresh_; }
    // Where the last open() moved a damaged file to, if it did.
    const std::optional<std::filesystem::path>& recoveredFrom() const { return recoveredFrom_; }

    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    void setInt(std::string_view key, int32_t value);
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    // True when the key holds a string (false when it holds an integer or is absent).
    bool holdsString(std::string_view key) const;
    std::vector<std::string> keys() const;  // sorted

    // Writes every dirty key in one transaction. Returns true when nothing is left unsaved.
    bool commit();
    size_t dirtyCount() const { return dirty_.size(); }

    // Transactions committed on the current file, as SQLite's commit hook counts them
    // (including the one that creates the table).
    uint64_t transactionsCommitted() const { return transactionsCommitted_; }
    // Rows inserted or updated through the current connection (sqlite3_total_changes).
    int64_t rowsWritten() const;

    // Logs `line` the first time `topic` comes up since open(), so a reader that meets the same
    // bad value every frame says so once.
    void reportOnce(std::string_view topic, const std::string& line) const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct Entry {
        std::variant<int32_t, std::string> value;
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    enum class OpenResult { Opened, Damaged, Failed };

    enum class FileAccess { ReadWrite, ReadOnly, Immutable };
    OpenResult openFile(FileAccess access, std::string& problem, Map& into, int busyWaitMs = 500);
    bool openForReading(std::string& problem);
    OpenResult checkFile(std::string& problem);
    bool prepareTable(std::string& problem);
    bool loadEntries(std::string& problem, Map& into);
    static bool sameValues(const Map& a, const Map& b);
    std::optional<std::filesystem::path> moveAside(std::string& problem);
    void closeFile();
    Entry& entryFor(std::string_view key);
    void markDirty(Map::value_type& entry);
    bool writeDirty();
    // writeDirty(), and on failure the error kept and the transaction rolled back.
    bool tryWriteDirty(std::string& message);
    // Folds the write-ahead log into the file and cuts it to nothing (a TRUNCATE checkpoint).
    bool truncateLog();
    void report(const std::string& line) const;

    Log* log_ = nullptr;
    std::filesystem::path path_;
    bool openedFresh_ = false;
    std::optional<std::filesystem::path> recoveredFrom_;
    Map values_;
    std::vector<Map::value_type*> dirty_;  // map nodes keep their address across rehashing
    bool commitFailing_ = false;           // so a failure streak is logged once
    bool readOnly_ = false;                // the file is read, never written
    bool waitingForRoom_ = false;          // opened on a full disk; see reopenForWriting()
    Map launchValues_;                     // while waiting: what the file held when it was read
    int lastError_ = 0;                    // SQLite's extended code behind the last problem
    int lastErrno_ = 0;                    // and the system's errno, when a system call failed
    std::string notSavingReason_;
    mutable std::set<std::string, std::less<>> reportedTopics_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commitStmt_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    uint64_t transactionsCommitted_ = 0;
};

}  // namespace engine
