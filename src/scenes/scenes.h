// Builds the game's two scenes and their templates (the scene data).
#pragma once

namespace engine {
class World;
}

namespace scenes {

// Registers "Menu" and "GamePlay" with the world.
void registerScenes(engine::World& world);

}  // namespace scenes
