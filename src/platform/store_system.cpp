/*
 * Both constructors leave store_ pointing at a store, owned or borrowed, so the frame's commit
 * needs no distinction.
 */
#include "platform/store_system.h"

namespace engine {

StoreSystem::StoreSystem(const std::filesystem::path& path, Log* log)
    : owned_(std::make_unique<KeyValueStore>(log)), store_(owned_.get()) {
    store_->open(path);
}

StoreSystem::StoreSystem(KeyValueStore& store) : store_(&store) {}

void StoreSystem::endFrame(World&) { store_->commit(); }

}  // namespace engine
