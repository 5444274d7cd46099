// The command line's jumps into the game for tests, screenshots and bug reports: a run that
// begins at a later level or straight at a boss (--level, --boss), or the menu opened on one
// of its screens (--screen).
#pragma once

#include <string>

#include "app/options.h"

namespace engine {
class World;
}

namespace app {

// Applies the jumps of `options` to a world whose first scene has just been loaded, before
// its first frame. Returns the error to print when a jump cannot be made (an unknown level,
// boss or screen; a run that would be the first run's tutorial), else an empty string.
std::string applyStartJump(engine::World& world, const Options& options);

}  // namespace app
