/*
 * Finds the store that belongs to the given world and passes progress reads and writes to it. The
 * lookup runs afresh on each call, so nothing is kept between calls.
 */
#include "services/progress_access.h"

#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/key_access.h"

namespace services {

engine::KeyValueStore* progressStore(engine::World& world) {
    // A GameData living in another world is passed over, which keeps one world from touching
    // another's progress.
    if (GameData::Instance && &GameData::Instance->world() == &world) return &GameData::Instance->store();
    if (auto* system = world.system<engine::StoreSystem>()) return &system->store();
    return nullptr;
}

int32_t readInt(engine::World& world, const progress::ProgressKey& key) {
    auto* store = progressStore(world);
    return store ? progress::readInt(*store, key) : key.initial;
}

void writeInt(engine::World& world, const progress::ProgressKey& key, int32_t value) {
    if (auto* store = progressStore(world)) progress::writeInt(*store, key, value);
}

}  // namespace services
