/*
 * Ties each of the game's two scene names to the function that fills a world with that scene.
 */
#include "scenes/scenes.h"

#include "platform/world.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scene.h"

namespace scenes {

void registerScenes(engine::World& world) {
    world.registerScene("Menu", [](engine::World& w) { buildMenuScene(w); });
    world.registerScene("GamePlay", [](engine::World& w) { buildGameplayScene(w); });
}

}  // namespace scenes
