// --replay FILE: watches a replay in a window with its HUD and the watch controls
// (replay_watch_controls.h), in a throwaway data folder: it pays nothing, saves nothing,
// reports no score and shows no advert. Headless, it plays at 1x and renders the requested
// screenshots, their times counted from the replay's start. Exit 0 when left or played
// out, 2 when refused (unreadable, or made by another version or with other data/ files).
#pragma once

#include "app/options.h"

namespace app {

int watchReplay(const Options& options);

}  // namespace app
