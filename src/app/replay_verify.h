// --verify-replay: plays a replay headless in a throwaway data folder and checks that it ends
// as recorded. Exit codes: 0 the same score, coins, kills, stage and checkpoints; 1 not (the
// first checkpoint that differs is named); 2 refused: unreadable, damaged, or made by another
// version or with other content.
#pragma once

#include <ostream>
#include <string>

#include "app/replay.h"

namespace app {

// `anyContent` plays it whatever version and content made it: the golden replays, whose point
// is to notice a change of the run's rules, not of a file the run never reads.
int verifyReplay(const std::string& path, bool anyContent, std::ostream& out, std::ostream& err);

// Why this build will not play `replay` (read from `path`): another version or other data/
// files made it. Empty when it plays.
std::string replayRefusal(const Replay& replay, const std::string& path);

// The first checkpoint where `replayed` left `recorded`, or the outcome; empty when none did.
std::string firstDifference(const Replay& recorded, const Replay& replayed);

}  // namespace app
