// The replays kept beside the saves, in <data folder>/replays/: the last kReplaysKept sessions
// as run-NNNNNN.replay (numbered up, the oldest removed) and best.replay, the highest score
// recorded there, kept whatever its age. Each is written whole or not at all.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/replay.h"

namespace app {

inline constexpr size_t kReplaysKept = 20;

// Returns the path written, empty with `error` set when it could not be.
std::string keepReplay(const std::filesystem::path& dataFolder, const Replay& replay, std::string* error);

}  // namespace app
