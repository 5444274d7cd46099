// The progress store as the services reach it: GameData's store when GameData exists, else
// the world's StoreSystem, else none (then keys read as their defaults and writes are lost).
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

namespace services {

engine::KeyValueStore* progressStore(engine::World& world);
int32_t readInt(engine::World& world, const std::string& key, int32_t fallback);
void writeInt(engine::World& world, const std::string& key, int32_t value);

}  // namespace services
