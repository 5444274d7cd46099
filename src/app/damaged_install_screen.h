// What a damaged install shows in the game's own window: the game's name, that it does not
// start and why (each problem with its file), that the saved progress is untouched, and what to
// do. Built from code and plain shapes only: the install's own screens and pictures may be
// the files that are damaged.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// Builds the screen into `world` (which holds nothing else yet).
void buildDamagedInstallScreen(engine::World& world, const std::vector<std::string>& problems);

}  // namespace app
