// The engine demo: one scene that shows the layer end to end (objects on paths, triggers,
// timed sequences, texts, buttons, sounds, particles, lines, a scrolling background).
#pragma once

namespace engine {
class World;
}

namespace scenes {

void buildDemoScene(engine::World& world);

}  // namespace scenes
