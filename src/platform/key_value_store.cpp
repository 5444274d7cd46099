#include "platform/key_value_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/device_clock.h"
#include "platform/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The CHECK demands that exactly one value column is set: for an integer row it compares 0 <> 1,
// which holds, while two NULLs or two values compare equal and are refused. WITHOUT ROWID stores
// the row in the primary key's own tree, so there is no second index to update.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";
// Must list the columns of kCreateTable in the same order. checkFile() treats any difference as
// damage, so changing one without the other would move good files aside.
constexpr std::array<std::string_view, 3> kColumns = {"key", "int_value", "text_value"};
// excluded is the row that the INSERT tried to add. Both value columns are overwritten, so a key
// that changes from integer to text gets its old int_value set back to NULL, as the CHECK
// requires.
constexpr const char* kUpsert =
    "INSERT INTO progress (key, int_value, text_value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, text_value = excluded.text_value";

// A statement finalized when it goes out of scope, for the one-shot queries of open().
class Statement {
public:
    // If preparing fails, stmt_ stays null and the code is kept for prepareResult(), which callers
    // test before they step.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Extended result codes carry the primary code in the low byte. SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, which is SQLITE_CORRUPT, so the variants count as damage too.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // A NULL column gives a null pointer, which std::string must not be built from.
    if (!text) return {};
    // The byte count is asked for after the text, once any conversion to UTF-8 is done, and it
    // keeps text that contains NUL characters whole.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Runs a reused statement that returns no rows and leaves it ready for next time.
bool runOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    // The reset is needed after success and failure alike: a statement that has been stepped but
    // not reset refuses new bindings. The result comes from the step, so the reset's own code can
    // be dropped.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

std::string datedSuffix() {
    const CivilTime t = civilFromTicks(deviceTicksNow());
    char text[32];
    // With a four-digit year this is 23 characters plus the terminator, which fits in the 32
    // bytes.
    std::snprintf(text, sizeof text, ".broken-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    // += appends to the file name itself, where / would start a new path component: "save.db" with
    // "-wal" becomes "save.db-wal", the name SQLite gives its log.
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// "file:" URI of a path with immutable=1: SQLite then takes no locks and makes no -shm file.
std::string immutableUri(const fs::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// The few words the main menu shows: what failed and what the player can do.
constexpr const char* kDiskFullReason = "the disk is full; saving starts again once some space is free";
constexpr const char* kNewerOnDiskReason = "the save on the disk is newer; restart the game to load it";

// A session that started on a full disk opens the file for writing again only once the disk
// has this much room: less would be taken again by the first commit and its log.
constexpr uintmax_t kRoomToReopen = 256 * 1024;

// The log stays small: a checkpoint folds it into the file once it holds this many pages
// (SQLite's default is 1000, 4 MiB, which on a small disk is the space that runs out), and
// it is cut back to this size after each one instead of staying at its largest.
constexpr int kCheckpointPages = 128;
constexpr sqlite3_int64 kLogSizeLimit = 64 * 1024;

// At close, pending changes are retried this many times, this far apart: long enough for a
// log cut short or a file deleted elsewhere to make room, short enough not to hold up a quit.
constexpr int kCloseTries = 10;
constexpr std::chrono::milliseconds kCloseRetryPause{100};

// SQLite says "database or disk is full" only where it knows; a write to the shared-memory
// file or the log that the system refuses with ENOSPC reaches us as a plain "disk I/O error",
// with the system's errno beside it.
bool isDiskFull(int code, int systemErrno) {
    return (code & 0xff) == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT;
}

// What a failed save means for the player, and what they can do about it.
std::string saveFailureAdvice(int code, int systemErrno) {
    if (isDiskFull(code, systemErrno)) return "the disk is full; free some space on it";
    switch (code & 0xff) {
        case SQLITE_READONLY:
            return "the file or its folder is read-only; make it writable";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is writing to the file; close it (another copy of the game?)";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the game may not write the file; check its permissions";
        default:
            return "the disk could not be written; check the disk and its free space";
    }
}

}  // namespace

KeyValueStore::KeyValueStore(Log* log) : log_(log) {}

KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::open(const fs::path& path, Access access) {
    close();
    path_ = path;
    openedFresh_ = false;
    recoveredFrom_.reset();
    values_.clear();
    dirty_.clear();
    commitFailing_ = false;
    readOnly_ = false;
    waitingForRoom_ = false;
    launchValues_.clear();
    notSavingReason_.clear();
    reportedTopics_.clear();

    std::string problem;
    if (access == Access::ReadOnly) {
        if (openForReading(problem)) return true;
        notSavingReason_ = "the save could not be read";
        report("The saved progress in " + path.string() + " could not be read (" + problem +
               "); this session starts from a fresh game and does not save");
        return false;
    }

    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    if (error && !fs::exists(path)) {
        if (isDiskFull(0, error.value())) {
            notSavingReason_ = kDiskFullReason;
            waitingForRoom_ = true;  // nothing was read: any save found later is newer than this session
            report("Progress is not saved for now: the disk is full, so the folder " + path.parent_path().string() +
                   " could not be created. Free some space on the disk; saving starts again by itself");
            return false;
        }
        notSavingReason_ = "the save folder could not be made";
        report("Progress will not be saved this session: the folder " + path.parent_path().string() +
               " could not be created (" + error.message() + "); check that the disk is writable and has free space");
        return false;
    }

    OpenResult result = openFile(FileAccess::ReadWrite, problem, values_);
    if (result == OpenResult::Damaged) {
        std::string moveProblem;
        recoveredFrom_ = moveAside(moveProblem);
        if (!recoveredFrom_) {
            notSavingReason_ = "the save file is damaged";
            report("The saved progress file " + path.string() + " was damaged (" + problem +
                   ") and could not be moved aside (" + moveProblem + "); progress will not be saved this session");
            return false;
        }
        report("The saved progress file was damaged; it was moved to " + recoveredFrom_->string() +
               " and a new one was started");
        result = openFile(FileAccess::ReadWrite, problem, values_);
        if (result == OpenResult::Damaged) result = OpenResult::Failed;  // a new file cannot be damaged
    }
    if (result == OpenResult::Opened && sqlite3_db_readonly(db_, "main") == 1) {
        readOnly_ = true;
        // SQLite also opens a file read-only when its header asks for a newer way of writing
        // than this build knows: then permissions are not the cause, and no chmod helps.
        if (::access(path.c_str(), W_OK) == 0) {
            notSavingReason_ = "the save file is from a newer version";
            report("Progress will not be saved this session: " + path.string() +
                   " was written in a newer format than this version of the game can write. The saved progress "
                   "was read; to save again, update the game");
        } else {
            notSavingReason_ = "the save file is read-only";
            report("Progress will not be saved this session: " + path.string() +
                   " is read-only. The saved progress was read; to save again, make it writable and restart the game");
        }
        return true;
    }
    if (result == OpenResult::Failed) {
        // A folder or a mount that cannot be written may still be read.
        const int openError = lastError_ & 0xff;
        const bool locked = openError == SQLITE_BUSY || openError == SQLITE_LOCKED;
        const bool full = isDiskFull(lastError_, lastErrno_);
        std::string readProblem;
        if (full) {
            const bool opened = fs::exists(path, error) && openForReading(readProblem);
            const bool read = opened && !openedFresh_;
            notSavingReason_ = kDiskFullReason;
            waitingForRoom_ = true;
            // What the file held when this session read it (nothing, if it could not be read):
            // the session's values may go back to the file only while it still holds that.
            if (opened) launchValues_ = values_;
            report("Progress is not saved for now: the disk that holds " + path.string() + " is full (" + problem + "). " +
                   (read ? "The saved progress was read. " : "") +
                   "To save again, free some space on the disk: saving starts again by itself within a few seconds");
            return opened;
        }
        if (fs::exists(path, error) && openForReading(readProblem)) {
            notSavingReason_ = locked ? "another program has the save open" : "the save folder is read-only";
            report("Progress will not be saved this session: " + path.string() + " could not be opened for writing (" +
                   problem + "). The saved progress was read; to save again, " +
                   (locked ? "close the program that has it open" : "make the folder " + path.parent_path().string() + " writable") +
                   " and restart the game");
            return true;
        }
        notSavingReason_ = "the save could not be opened";
        report("Progress will not be saved this session: " + path.string() + " could not be opened (" + problem +
               "); check that the folder is writable and the disk has free space, then restart the game");
        return false;
    }
    return true;
}

// Read-only: first as SQLite normally reads (it sees the latest commits of a copy that is
// writing), then as a file nothing changes, for a folder where SQLite cannot make the
// shared-memory file it reads through.
bool KeyValueStore::openForReading(std::string& problem) {
    OpenResult result = openFile(FileAccess::ReadOnly, problem, values_);
    // Not while another program holds the file: reading it as unchanging could then see half a write.
    const int primary = lastError_ & 0xff;
    if (result == OpenResult::Failed && primary != SQLITE_BUSY && primary != SQLITE_LOCKED && fs::exists(path_))
        result = openFile(FileAccess::Immutable, problem, values_);
    if (result == OpenResult::Damaged) {
        problem = "the file is damaged (" + problem + ") and was left as it is";
        result = OpenResult::Failed;
    }
    if (result != OpenResult::Opened) return false;
    readOnly_ = true;
    if (notSavingReason_.empty()) notSavingReason_ = "the save is open for reading only";
    return true;
}

KeyValueStore::OpenResult KeyValueStore::openFile(FileAccess access, std::string& problem, Map& into, int busyWaitMs) {
    lastError_ = 0;
    lastErrno_ = 0;
    openedFresh_ = false;
    std::string name = path_.string();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (access == FileAccess::ReadOnly) flags = SQLITE_OPEN_READONLY;
    if (access == FileAccess::Immutable) {
        name = immutableUri(path_);
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    }
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        lastError_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
        lastErrno_ = db_ ? sqlite3_system_errno(db_) : 0;
        closeFile();
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another program in the middle of a write may hold the file for a moment.
    sqlite3_busy_timeout(db_, busyWaitMs);
    // Until the file passes the checks, closing must not fold its log into it (SQLite would
    // write to a damaged file and delete the -wal that the moved-aside copy needs).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            ++static_cast<KeyValueStore*>(self)->transactionsCommitted_;
            return 0;
        },
        this);
    OpenResult result = checkFile(problem);
    // A file the system will not let us write is read as a read-only one is.
    const bool reading = access != FileAccess::ReadWrite || sqlite3_db_readonly(db_, "main") == 1;
    if (result == OpenResult::Opened && !reading) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (!(prepareTable(problem) && loadEntries(problem, into))) result = OpenResult::Failed;
    } else if (result == OpenResult::Opened && !openedFresh_ && !loadEntries(problem, into)) {
        result = OpenResult::Failed;
    }
    if (result != OpenResult::Opened) {
        if (lastError_ == 0) lastError_ = sqlite3_extended_errcode(db_);
        lastErrno_ = sqlite3_system_errno(db_);
        closeFile();
    } else {
        sqlite3_busy_timeout(db_, 0);  // a commit per frame never waits
    }
    return result;
}

// Damage is what SQLite itself calls damage (not a database, corrupt pages) or a table that is
// not ours; anything else (locked, unreadable) is a failure that leaves the file alone.
KeyValueStore::OpenResult KeyValueStore::checkFile(std::string& problem) {
    {
        Statement check(db_, "PRAGMA quick_check");
        int rc = check.prepareResult();
        if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            problem = sqlite3_errmsg(db_);
            lastError_ = rc;
            return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        const std::string verdict = columnText(check.get(), 0);
        if (verdict != "ok") {
            problem = "quick_check: " + verdict;
            return OpenResult::Damaged;
        }
    }
    std::vector<std::string> columns;
    {
        Statement info(db_, "PRAGMA table_info(progress)");
        if (info.prepareResult() != SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
            return OpenResult::Failed;
        }
        while (sqlite3_step(info.get()) == SQLITE_ROW) columns.push_back(columnText(info.get(), 1));
    }
    if (!columns.empty()) {
        if (std::equal(columns.begin(), columns.end(), kColumns.begin(), kColumns.end())) return OpenResult::Opened;
        problem = "the progress table has the wrong columns";
        return OpenResult::Damaged;
    }
    // No table of ours: a new or empty file is fine, a database of something else is not.
    Statement tables(db_, "SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'");
    if (tables.prepareResult() != SQLITE_OK || sqlite3_step(tables.get()) != SQLITE_ROW) {
        problem = sqlite3_errmsg(db_);
        return OpenResult::Failed;
    }
    if (sqlite3_column_int64(tables.get(), 0) != 0) {
        problem = "it holds other tables and no progress table";
        return OpenResult::Damaged;
    }
    openedFresh_ = true;
    return OpenResult::Opened;
}

bool KeyValueStore::prepareTable(std::string& problem) {
    // WAL lets a commit append to the log instead of rewriting pages; NORMAL skips the fsync per
    // commit, which a commit per frame could not afford.
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(db_, kCheckpointPages);
    sqlite3_exec(db_, ("PRAGMA journal_size_limit = " + std::to_string(kLogSizeLimit)).c_str(), nullptr, nullptr, nullptr);
    if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    const bool prepared = sqlite3_prepare_v3(db_, "BEGIN", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr) == SQLITE_OK &&
                          sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
                          sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commitStmt_, nullptr) == SQLITE_OK &&
                          sqlite3_prepare_v3(db_, "ROLLBACK", -1, SQLITE_PREPARE_PERSISTENT, &rollback_, nullptr) == SQLITE_OK;
    if (!prepared) problem = sqlite3_errmsg(db_);
    return prepared;
}

bool KeyValueStore::loadEntries(std::string& problem, Map& into) {
    Statement select(db_, "SELECT key, int_value, text_value FROM progress");
    if (select.prepareResult() != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        std::string key = columnText(row, 0);
        if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(row, 1);
            if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
                into[std::move(key)].value = static_cast<int32_t>(number);
                continue;
            }
        } else if (sqlite3_column_type(row, 2) == SQLITE_TEXT) {
            into[std::move(key)].value = columnText(row, 2);
            continue;
        }
        ++skipped;  // written by something else: left in the file, unread
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        into.clear();
        return false;
    }
    if (skipped > 0)
        report("The saved progress file has " + std::to_string(skipped) + " unreadable entries; they were ignored");
    return true;
}

bool KeyValueStore::reopenForWriting() {
    if (!waitingForRoom_) return saving();
    std::error_code error;
    // While the disk stays full a try costs one look at its free space.
    fs::path folder = fs::absolute(path_, error).parent_path();
    while (!folder.empty() && !fs::exists(folder, error) && folder != folder.parent_path()) folder = folder.parent_path();
    const fs::space_info space = fs::space(folder, error);
    if (error || space.available < kRoomToReopen) return false;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), error);
    if (error) return false;

    // The read-only connection, if any, stays until the new one is known to be usable.
    sqlite3* reading = db_;
    db_ = nullptr;
    const bool fresh = openedFresh_;
    Map onDisk;
    std::string problem;
    // Between two frames: a file another program holds is tried again at the next try, not waited for.
    const OpenResult result = openFile(FileAccess::ReadWrite, problem, onDisk, 0);
    openedFresh_ = fresh;
    const bool writable = result == OpenResult::Opened && sqlite3_db_readonly(db_, "main") == 0;
    const auto backToReading = [&] {
        if (db_) closeFile();
        db_ = reading;
    };
    if (!writable) {
        backToReading();
        if (result == OpenResult::Damaged) {
            waitingForRoom_ = false;
            launchValues_.clear();
            notSavingReason_ = "the save file is damaged; restart the game";
            report("Progress is not saved this session: " + path_.string() + " was damaged when the game tried to save to it again (" +
                   problem + "); restart the game, which puts the damaged file aside");
        }
        return false;  // still full, or not writable yet: tried again later, quietly
    }
    // Anything the file holds beyond what this session read was written since by something
    // else (or was there but could not be read): this session's values are the older ones.
    if (!sameValues(onDisk, launchValues_)) {
        backToReading();
        waitingForRoom_ = false;
        launchValues_.clear();
        notSavingReason_ = kNewerOnDiskReason;
        report("Progress is not saved this session: " + path_.string() +
               " holds progress this session did not read, and writing would put older values over it; "
               "restart the game to load it");
        return false;
    }
    if (reading) sqlite3_close_v2(reading);
    readOnly_ = false;
    waitingForRoom_ = false;
    launchValues_.clear();
    notSavingReason_.clear();
    commitFailing_ = false;
    const size_t changes = dirty_.size();
    report("There is room on the disk again: progress is saved to " + path_.string() + " from now on (" +
           std::to_string(changes) + (changes == 1 ? " change" : " changes") + " of this session written now)");
    commit();
    return saving();
}

bool KeyValueStore::sameValues(const Map& a, const Map& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, entry] : a) {
        const auto found = b.find(key);
        if (found == b.end() || found->second.value != entry.value) return false;
    }
    return true;
}

std::optional<fs::path> KeyValueStore::moveAside(std::string& problem) {
    const std::string suffix = datedSuffix();
    std::error_code error;
    // The log's name is checked too, since a rename can replace an existing file. The suffix only
    // resolves seconds, so a second file in the same second gets "-2", the next "-3".
    const auto taken = [&](const fs::path& p) { return fs::exists(p, error) || fs::exists(withSuffix(p, "-wal"), error); };
    fs::path target = withSuffix(path_, suffix);
    for (int n = 2; taken(target); ++n) target = withSuffix(path_, suffix + "-" + std::to_string(n));
    fs::rename(path_, target, error);
    if (error) {
        problem = error.message();
        return std::nullopt;
    }
    // The log files move too: left behind, SQLite would replay them into the new file.
    for (const char* sibling : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(path_, sibling);
        if (!fs::exists(from, error)) continue;
        fs::rename(from, withSuffix(target, sibling), error);
        if (error) {
            problem = "moving " + from.string() + ": " + error.message();
            // The main file has already moved, but open() stops here instead of starting a new
            // file next to a leftover log.
            return std::nullopt;
        }
    }
    return target;
}

void KeyValueStore::close() {
    if (!db_) return;
    for (int tries = 1; !commit() && !readOnly_ && tries < kCloseTries; ++tries)
        std::this_thread::sleep_for(kCloseRetryPause);
    if (!dirty_.empty() && !readOnly_)
        report("Progress: " + std::to_string(dirty_.size()) + " changes could not be saved before closing " +
               path_.string() + " (" + saveFailureAdvice(lastError_, lastErrno_) + ")");
    closeFile();
}

void KeyValueStore::closeFile() {
    // Finalizing null does nothing, so this also works after a partly failed prepareTable(). It
    // comes before the close because sqlite3_close_v2() delays the real close while statements are
    // outstanding.
    for (sqlite3_stmt** stmt : {&begin_, &upsert_, &commitStmt_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    transactionsCommitted_ = 0;
}

int32_t KeyValueStore::getInt(std::string_view key, int32_t fallback) const {
    // KeyHash and std::equal_to<> accept a string_view, so a lookup builds no temporary
    // std::string.
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* number = std::get_if<int32_t>(&found->second.value);
    return number ? *number : fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end())
        if (const auto* text = std::get_if<std::string>(&found->second.value)) return *text;
    return std::string(fallback);
}

bool KeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool KeyValueStore::holdsString(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second.value);
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) out.push_back(key);
    // The map's iteration order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void KeyValueStore::setInt(std::string_view key, int32_t value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), Entry{value}).first;
    } else {
        auto& current = found->second.value;
        // Setting the same number again costs no database write. If the key holds a string, number
        // is null and the assignment below changes the type.
        if (const auto* number = std::get_if<int32_t>(&current); number && *number == value) return;
        current = value;
    }
    markDirty(*found);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), Entry{std::string(value)}).first;
    } else if (auto* text = std::get_if<std::string>(&found->second.value)) {
        if (*text == value) return;
        text->assign(value);
    } else {
        found->second.value = std::string(value);
    }
    markDirty(*found);
}

void KeyValueStore::markDirty(Map::value_type& entry) {
    // The flag keeps a key in dirty_ at most once: three sets between two commits write one row,
    // with the last value.
    if (entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

bool KeyValueStore::commit() {
    if (dirty_.empty()) return true;
    if (!db_ || readOnly_) return false;  // not saving this session; open() already said so
    std::string message;
    bool written = tryWriteDirty(message);
    // A full disk may be full of our own log: folded into the file and cut to nothing, it
    // gives back the room the same changes need.
    if (!written && isDiskFull(lastError_, lastErrno_) && truncateLog()) written = tryWriteDirty(message);
    if (!written) {
        if (!commitFailing_)
            report("Progress could not be saved to " + path_.string() + " (" + message + "): " +
                   saveFailureAdvice(lastError_, lastErrno_) + ". Progress is kept and saving is retried every frame");
        commitFailing_ = true;
        return false;
    }
    for (auto* entry : dirty_) entry->second.dirty = false;
    dirty_.clear();
    if (commitFailing_) {
        // Whatever the failed tries left in the log goes, before the next changes need room.
        truncateLog();
        report("Progress is being saved again to " + path_.string());
    }
    commitFailing_ = false;
    return true;
}

bool KeyValueStore::tryWriteDirty(std::string& message) {
    if (writeDirty()) return true;
    // Read before the rollback, which would replace them with its own "not an error".
    lastError_ = sqlite3_extended_errcode(db_);
    lastErrno_ = sqlite3_system_errno(db_);
    message = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) runOnce(rollback_);
    return false;
}

bool KeyValueStore::truncateLog() {
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

bool KeyValueStore::writeDirty() {
    if (!runOnce(begin_)) return false;
    for (const auto* entry : dirty_) {
        const std::string& key = entry->first;
        // SQLITE_STATIC makes SQLite use the bytes in place without copying. They must stay
        // unchanged until the bindings are cleared below, and nothing touches the map in between.
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const auto* number = std::get_if<int32_t>(&entry->second.value)) {
            sqlite3_bind_int(upsert_, 2, *number);
            sqlite3_bind_null(upsert_, 3);
        } else {
            const auto& text = std::get<std::string>(entry->second.value);
            sqlite3_bind_null(upsert_, 2);
            sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        const bool written = runOnce(upsert_);
        sqlite3_clear_bindings(upsert_);  // the bound text belongs to the map
        // Returns with the transaction still open; commit() does the rollback.
        if (!written) return false;
    }
    return runOnce(commitStmt_);
}

int64_t KeyValueStore::rowsWritten() const { return db_ ? sqlite3_total_changes64(db_) : 0; }

void KeyValueStore::reportOnce(std::string_view topic, const std::string& line) const {
    if (!reportedTopics_.emplace(topic).second) return;
    report(line);
}

void KeyValueStore::report(const std::string& line) const {
    if (log_)
        log_->write(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace engine
