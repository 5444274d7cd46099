// "Menu": the start screen, the main menu with the hero and the pets on display, and the
// screens it opens (heroes, pets and the egg shop, the shop, the lucky spin, settings), over a
// scrolling sky. The screens are data/ui/menu_*.json, pet_shop.json and open_egg.json.
#pragma once

namespace engine {
class World;
}

namespace scenes {

void buildMenuScene(engine::World& world);

}  // namespace scenes
