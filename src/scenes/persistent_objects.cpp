/*
 * Makes the process-wide objects for whichever scene comes first: GameData and AudioManager are
 * skipped when their instance is already set, while makeServiceObjects is called every time.
 */
#include "scenes/persistent_objects.h"

#include "platform/audio_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "services/service_objects.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace scenes {

void makePersistentObjects(World& world) {
    if (!GameData::Instance) world.create("GameData").addComponent<GameData>();
    if (!AudioManager::instance) {
        GameObject& o = world.create("AudioManager");
        o.setActive(false);  // fill the catalogue before it wakes
        auto& audio = o.addComponent<AudioManager>();
        // Without an audio system the manager is still made, with its sounds left unfilled.
        if (auto* system = world.system<AudioSystem>()) audio.sound = AudioManager::fromCatalogue(system->catalogue());
        o.setActive(true);
    }
    makeServiceObjects(world);
}

}  // namespace scenes
