// The watcher's own mouse, touches, keys and pad in a replay's window, as commands for the
// watch controls (the world's input is the recording's; see replay_watch_controls.h).
//   keys: Left / Right move the focus, Enter or Space press it, Escape leaves, 1 2 4 pick a speed
//   pad:  d-pad left / right, A presses, B or Back leaves, the shoulders step the speed
//   mouse and touch: a tap on a control presses it
// Closing the window leaves too.
#pragma once

#include <string>
#include <vector>

#include "app/replay_watch_controls.h"
#include "platform/world.h"

namespace app {

class WatchInput {
public:
    // Reads the pads' names from `mappingFile` (SDL's game controller list).
    explicit WatchInput(const std::string& mappingFile);
    ~WatchInput();
    WatchInput(const WatchInput&) = delete;
    WatchInput& operator=(const WatchInput&) = delete;

    // Every event waiting, handed to `controls`; `world` maps taps onto its canvas and
    // `pixelDensity` turns window points into the drawable's pixels.
    void pump(ReplayWatchControls& controls, engine::World& world, float pixelDensity);

private:
    std::vector<void*> pads_;
};

}  // namespace app
