// "Menu": the start screen, the main menu with the hero and the pets on display, and the
// screens it opens (heroes, pets and the egg shop, the shop, the lucky spin, settings), over a
// scrolling sky. The screens are the files data/ui/screens.json lists for "Menu".
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class UiBinder;
class World;
}  // namespace engine

namespace scenes {

void buildMenuScene(engine::World& world);

// The menu's screen files, in drawing order, as data/ui/screens.json lists them.
std::vector<std::string> menuScreenFiles();

// Loads them under `canvas` with the menu's components, adds the BuyEggs of each egg box to
// `binder` (which holds the scene's controllers) and binds; problems go to the log. Returns them.
std::vector<std::string> loadMenuScreens(engine::World& world, engine::GameObject& canvas, engine::UiBinder& binder);

}  // namespace scenes
