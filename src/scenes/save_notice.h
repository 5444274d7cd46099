// The main menu's line telling the player that this session's progress is not being saved
// (another copy of the game holds the save, or the save cannot be written).
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Shows the "txtNotSaving" text under `screens` when the world's store does not save, and keeps
// it true while the menu is up: it goes when saving starts (room freed on a full disk) and its
// words follow the reason if that changes.
void showSaveNotice(engine::World& world, engine::GameObject& screens);

}  // namespace scenes
