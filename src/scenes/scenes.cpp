#include "scenes/scenes.h"

#include "platform/world.h"
#include "scenes/demo_scene.h"
#include "scenes/gameplay_scene.h"

namespace scenes {

void registerScenes(engine::World& world) {
    // Until the menu lands, "Menu" is the engine demo.
    world.registerScene("Menu", [](engine::World& w) { buildDemoScene(w); });
    world.registerScene("GamePlay", [](engine::World& w) { buildGameplayScene(w); });
}

}  // namespace scenes
