#include "services/progress_access.h"

#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/game_data.h"

namespace services {

engine::KeyValueStore* progressStore(engine::World& world) {
    if (GameData::Instance && &GameData::Instance->world() == &world) return &GameData::Instance->store();
    if (auto* system = world.system<engine::StoreSystem>()) return &system->store();
    return nullptr;
}

int32_t readInt(engine::World& world, const std::string& key, int32_t fallback) {
    auto* store = progressStore(world);
    return store ? store->getInt(key, fallback) : fallback;
}

void writeInt(engine::World& world, const std::string& key, int32_t value) {
    if (auto* store = progressStore(world)) store->setInt(key, value);
}

}  // namespace services
