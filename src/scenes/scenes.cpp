#include "scenes/scenes.h"

#include "platform/world.h"

namespace scenes {

void registerScenes(engine::World& world) {
    world.registerScene("Menu", [](engine::World&) {});
    world.registerScene("GamePlay", [](engine::World&) {});
}

}  // namespace scenes
