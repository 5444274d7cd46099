// The program around the world: command line options in, a window or a headless run,
// the frame loop, screenshots and the end-of-run dump.
#pragma once

#include "app/options.h"

namespace app {

struct Replay;

// Runs the game as the options say and returns the process exit code.
int runGame(const Options& options);
// The same, headless, with the input of `playback` instead of a script or the autopilot (its
// saved values seeded before the first scene), and the session recorded into `recorded`.
int runSession(const Options& options, const Replay* playback, Replay* recorded);

}  // namespace app
