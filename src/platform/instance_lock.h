// One copy of the game at a time on a save: an advisory lock (flock) on the store file itself,
// held for as long as this object lives. A lock on a side file could be lost to anything that
// deletes or replaces that file while a copy runs; the store file is the one thing every copy
// must open. The system drops the lock when the process ends, a crash or kill -9 included.
//
// flock and SQLite's own (fcntl) locks do not meet on Linux, but closing any descriptor of a
// file drops every fcntl lock the process holds on it: release the lock only after the store
// has closed the file (StoreSystem declares it so).
//
// A second copy finds the lock taken and plays without saving (see StoreSystem): waiting would
// leave a player staring at nothing, and quitting would lose a game the player may only want to
// look at.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
public:
    enum class State {
        None,           // acquire() not called yet
        Held,           // this process holds the save
        HeldByAnother,  // another process does: do not save
        Unavailable,    // the file could not be opened (a read-only folder, say); see problem()
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on `file` (made empty, with its folder, when missing: SQLite takes an empty
    // file for a new store) without waiting. Releases any lock held before.
    State acquire(const std::filesystem::path& file);
    void release();

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;  // kept open until release() even when the lock was refused, for the note above
    State state_ = State::None;
    std::string problem_;
};

}  // namespace engine
