// The program around the world: command line options in, a window or a headless run,
// the frame loop, screenshots and the end-of-run dump.
#pragma once

#include "app/options.h"

namespace app {

// Runs the game as the options say and returns the process exit code.
int runGame(const Options& options);

}  // namespace app
