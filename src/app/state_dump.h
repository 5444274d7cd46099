// The headless run's end state as JSON: the current scene, time, every object (name, tag,
// active flag, world position), the pool's figures and the log lines the game wrote. The
// caller adds the progress keys (the store is not part of the world).
#pragma once

#include <nlohmann/json.hpp>

#include "platform/world.h"

namespace app {

nlohmann::ordered_json dumpWorld(engine::World& world);

}  // namespace app
