// Drives a KeyValueStore from the frame loop: one commit at the end of every frame (frame
// step 6 in world.h), so everything a frame wrote lands in one transaction.
#pragma once

#include <filesystem>
#include <memory>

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

private:
    std::unique_ptr<KeyValueStore> owned_;
    KeyValueStore* store_;
};

}  // namespace engine
