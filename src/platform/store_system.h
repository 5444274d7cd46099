// Drives a KeyValueStore from the frame loop: one commit at the end of every frame (frame
// step 6 in world.h), so everything a frame wrote lands in one transaction.
//
// The store it owns is this copy of the game's only if it can take the save's instance lock (on
// the store file itself, see instance_lock.h): a
// second copy on the same data folder reads the saved progress and plays without saving, and
// says so in the log (and the main menu says so on screen). Its coins are lost when it quits,
// but nothing it does can overwrite what the first copy saves.
//
// A store opened on a full disk is offered the file again every few seconds of real time, at
// the end of a frame (see KeyValueStore::reopenForWriting); a try while the disk is still full
// costs one free-space query. A copy that could not take the lock at launch (no file could be
// made) takes it first: if another copy holds it by then, this one never saves.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/instance_lock.h"
#include "platform/key_value_store.h"
#include "platform/world.h"

namespace engine {

class StoreSystem : public System {
public:
    // Owns a store opened on `path`, logging to `log` (the world's log, normally).
    StoreSystem(const std::filesystem::path& path, Log* log);
    // Drives a store that lives elsewhere and outlives this system.
    explicit StoreSystem(KeyValueStore& store);
    // A store still waiting for room gets a last try, so space freed just before quitting counts.
    ~StoreSystem() override;

    KeyValueStore& store() { return *store_; }
    void endFrame(World&) override;

    // Whether this session's progress reaches the file, and if not, why (a few words for the
    // screen: "another copy of the game is running").
    bool saving() const;
    std::string notSavingReason() const;

    static constexpr double kReopenInterval = 3;  // seconds of real time between tries

private:
    // Offers a store that opened on a full disk the file again, the lock first.
    void reopen();
    void say(const std::string& line) const;

    Log* log_ = nullptr;
    double nextReopen_ = kReopenInterval;
    InstanceLock lock_;  // first, so it is released after the store has closed its file
    std::unique_ptr<KeyValueStore> owned_;
    KeyValueStore* store_;
};

}  // namespace engine
