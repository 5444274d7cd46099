// One copy of the game at a time on a save: an advisory lock (flock) on a small file beside the
// store, held for as long as this object lives. The system drops it when the process ends, a
// crash or kill -9 included, so a stale lock file never keeps the next launch from saving.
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
        Unavailable,    // no lock file could be made (a read-only folder, say); see problem()
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on `lockFile` (made, with its folder, when missing) without waiting.
    // Releases any lock held before.
    State acquire(const std::filesystem::path& lockFile);
    void release();

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::None;
    std::string problem_;
};

}  // namespace engine
