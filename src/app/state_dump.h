// The headless run's end state as JSON: the current scene, time, the caller's sections, every
// object (name, tag, active flag, world position), the pool's figures and the log lines the
// game wrote. The caller adds the progress keys (the store is not part of the world).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/world.h"

namespace app {

// A top-level section of the dump by name; one that reports null is left out.
using DumpSection = std::pair<std::string, std::function<nlohmann::ordered_json(engine::World&)>>;

nlohmann::ordered_json dumpWorld(engine::World& world, const std::vector<DumpSection>& sections = {});

}  // namespace app
