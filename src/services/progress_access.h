// The progress store as the services reach it: GameData's store when GameData exists, else
// the world's StoreSystem, else none (then keys read as their defaults and writes are lost).
#pragma once

#include <cstdint>

#include "progress/progress_keys.h"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

namespace services {

engine::KeyValueStore* progressStore(engine::World& world);
// The key's table default when there is no store.
int32_t readInt(engine::World& world, const progress::ProgressKey& key);
void writeInt(engine::World& world, const progress::ProgressKey& key, int32_t value);

}  // namespace services
