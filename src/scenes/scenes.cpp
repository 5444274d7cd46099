#include "scenes/scenes.h"

#include "platform/world.h"
#include "scenes/gameplay_scene.h"
#include "scenes/title_scene.h"

namespace scenes {

void registerScenes(engine::World& world) {
    // Until the menu screens land, "Menu" is the title with its Play button.
    world.registerScene("Menu", [](engine::World& w) { buildTitleScene(w); });
    world.registerScene("GamePlay", [](engine::World& w) { buildGameplayScene(w); });
}

}  // namespace scenes
