// How a replay starts, both ways: the header a recorded session is stamped with from its
// command line, and the command line that plays a replay again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replay.h"

namespace app {

// The version and content digest of this build, the seed, the start (scene, jumps, --set
// values), the device clock at launch, the offscreen size and the saved values before the first scene.
Replay replayStart(const Options& recorded, uint64_t launchTicks, int screenWidth, int screenHeight,
                   std::vector<StoredValue> storedBefore);

// Headless and quiet, the same seed, start and length, the saves in `dataDir`.
Options playbackOptions(const Replay& replay, const std::string& dataDir);

}  // namespace app
