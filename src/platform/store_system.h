// Drives a KeyValueStore from the frame loop: one commit at the end of every frame (frame
// step 6 in world.h), so everything a frame wrote lands in one transaction.
//
// The store it owns is this copy of the game's only if it can take the save's instance lock (on
// the store file itself, see instance_lock.h): a
// second copy on the same data folder reads the saved progress and plays without saving, and
// says so in the log (and the main menu says so on screen). Its coins are lost when it quits,
// but nothing it does can overwrite what the first copy saves.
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

    KeyValueStore& store() { return *store_; }
    void endFrame(World&) override;

    // Whether this session's progress reaches the file, and if not, why (a few words for the
    // screen: "another copy of the game is running").
    bool saving() const;
    std::string notSavingReason() const;

private:
    InstanceLock lock_;  // first, so it is released after the store has closed its file
    std::unique_ptr<KeyValueStore> owned_;
    KeyValueStore* store_;
};

}  // namespace engine
