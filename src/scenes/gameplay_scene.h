// The "GamePlay" scene: one run.
#pragma once

namespace engine {
class World;
}

namespace scenes {

// Builds the run's scene data. Creates the persistent GameData and AudioManager too when the
// game was launched straight into this scene.
void buildGameplayScene(engine::World& world);

}  // namespace scenes
