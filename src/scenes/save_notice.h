// The main menu's line telling the player that this session's progress is not being saved
// (another copy of the game holds the save, or the save cannot be written).
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Shows the "txtNotSaving" text under `screens` when the world's store does not save.
void showSaveNotice(engine::World& world, engine::GameObject& screens);

}  // namespace scenes
