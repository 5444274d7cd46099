/*
 * Opens the save under an instance lock, commits it at the end of a frame and tries again when it
 * was opened without room. The lock's state steers the rest: while another copy holds it, no
 * reopening is tried and saving() is false. The constructor settles lock and store, endFrame
 * retries and then commits, and the destructor makes one last try.
 */
#include "platform/store_system.h"

#include <cstdio>

#include "platform/data_dir.h"
#include "platform/log.h"

namespace engine {

StoreSystem::StoreSystem(const std::filesystem::path& path, Log* log)
    : log_(log), owned_(std::make_unique<KeyValueStore>(log)), store_(owned_.get()) {
    auto playWithoutSaving = [&] {
        say("Another copy of the game is using the saved progress in " + path.parent_path().string() +
            ": this copy plays without saving. Close the other copy and restart this one to save progress");
        store_->open(path, KeyValueStore::Access::ReadOnly);
    };
    // The lock is taken before the store is opened, so a copy that does not get it opens the file
    // read-only from the start.
    InstanceLock::State lock = lock_.acquire(path);
    if (lock == InstanceLock::State::HeldByAnother) {
        playWithoutSaving();
        return;
    }
    store_->open(path);
    // A damaged file moved aside took the lock with it: the new file is the save now.
    if (store_->recoveredFrom() && lock == InstanceLock::State::Held) {
        lock = lock_.acquire(path);
        if (lock == InstanceLock::State::HeldByAnother) {
            playWithoutSaving();
            return;
        }
    }
    // Said only where it matters: a file that cannot be opened to lock is not saved to either.
    if (lock == InstanceLock::State::Unavailable && store_->saving())
        say("Progress: " + lock_.problem() + "; a second copy of the game on this save would not be noticed");
}

// Neither a lock nor a log is set up here: reopen() skips the lock for a store that is not owned,
// and messages go to stderr.
StoreSystem::StoreSystem(KeyValueStore& store) : store_(&store) {}

StoreSystem::~StoreSystem() {
    if (!store_->waitingForRoom() || lock_.state() == InstanceLock::State::HeldByAnother) return;
    reopen();
    // Tested after the last try, so the loss is reported only if that try did not help and changes
    // are left.
    if (!store_->saving() && store_->dirtyCount() > 0)
        say("Progress: " + std::to_string(store_->dirtyCount()) + " changes of this session were not saved (" +
            notSavingReason() + ")");
}

void StoreSystem::say(const std::string& line) const {
    if (log_)
        log_->write(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void StoreSystem::endFrame(World& world) {
    const double now = world.time().realTime;
    if (store_->waitingForRoom() && now >= nextReopen_ && lock_.state() != InstanceLock::State::HeldByAnother) {
        // Counted from this try, not from the planned time: a try at 3.2 s puts the next at 6.2 s
        // or later.
        nextReopen_ = now + kReopenInterval;
        reopen();
    }
    // Comes after the retry, so a file that has just been reopened gets this frame's changes at
    // once.
    store_->commit();
}

void StoreSystem::reopen() {
    // Saving without the lock would let a copy started meanwhile write the same file.
    if (owned_ && lock_.state() == InstanceLock::State::Unavailable &&
        lock_.acquire(store_->path()) == InstanceLock::State::HeldByAnother) {
        say("Another copy of the game has started on the saved progress in " + store_->path().parent_path().string() +
            ": this copy plays on without saving");
        return;
    }
    store_->reopenForWriting();
}

bool StoreSystem::saving() const { return lock_.state() != InstanceLock::State::HeldByAnother && store_->saving(); }

std::string StoreSystem::notSavingReason() const {
    // The lock is asked first, so the other copy is named as the reason and not the store's own
    // state.
    if (lock_.state() == InstanceLock::State::HeldByAnother) return "another copy of the game is running";
    return store_->notSavingReason();
}

}  // namespace engine
