// "Menu" until the menu screens are built: the title over a scrolling sky, the hero hovering,
// and a Play button that takes the player into a run through the loading screen.
#pragma once

namespace engine {
class World;
}

namespace scenes {

void buildTitleScene(engine::World& world);

}  // namespace scenes
