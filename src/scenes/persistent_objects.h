// The objects that live for the whole process, made by whichever scene the game starts in:
// GameData, AudioManager with the sound catalogue, and the services. Later copies that a
// reloaded scene brings remove themselves.
#pragma once

namespace engine {
class World;
}

namespace scenes {

void makePersistentObjects(engine::World& world);

}  // namespace scenes
