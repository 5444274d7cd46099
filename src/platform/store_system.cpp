#include "platform/store_system.h"

#include <cstdio>

#include "platform/data_dir.h"
#include "platform/log.h"

namespace engine {

StoreSystem::StoreSystem(const std::filesystem::path& path, Log* log)
    : owned_(std::make_unique<KeyValueStore>(log)), store_(owned_.get()) {
    auto say = [log](const std::string& line) {
        if (log)
            log->write(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    };
    auto playWithoutSaving = [&] {
        say("Another copy of the game is using the saved progress in " + path.parent_path().string() +
            ": this copy plays without saving. Close the other copy and restart this one to save progress");
        store_->open(path, KeyValueStore::Access::ReadOnly);
    };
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

StoreSystem::StoreSystem(KeyValueStore& store) : store_(&store) {}

void StoreSystem::endFrame(World&) { store_->commit(); }

bool StoreSystem::saving() const { return lock_.state() != InstanceLock::State::HeldByAnother && store_->saving(); }

std::string StoreSystem::notSavingReason() const {
    if (lock_.state() == InstanceLock::State::HeldByAnother) return "another copy of the game is running";
    return store_->notSavingReason();
}

}  // namespace engine
