#include "app/replay_watch.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/game_app.h"
#include "app/replay.h"
#include "app/replay_start.h"
#include "app/replay_throwaway_folder.h"
#include "app/replay_verify.h"

namespace app {

int watchReplay(const Options& options) {
    std::string error;
    const auto replay = readReplayFile(options.watchReplayPath, &error);
    if (!replay) {
        std::cerr << "error: " << error << "\n";
        return 2;
    }
    if (std::string refusal = replayRefusal(*replay, options.watchReplayPath); !options.replayAnyContent && !refusal.empty()) {
        std::cerr << "error: " << refusal << "\n";
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The page's frames run after this call has unwound: what they read lives on the heap.
    auto& folder = *new ThrowawayFolder;
    auto& kept = *new Replay(*replay);
    auto& play = *new Options(playbackOptions(kept, folder.path()));
#else
    ThrowawayFolder folder;
    const Replay& kept = *replay;
    Options play = playbackOptions(kept, folder.path());
#endif
    if (folder.path().empty()) {
        std::cerr << "error: no temporary folder for the playback\n";
        return 2;
    }
    play.headless = options.headless;
    play.quiet = options.quiet;
    play.watchReplayPath = options.watchReplayPath;
    play.screenshots = options.screenshots;
    play.contentRoot = options.contentRoot;
    // The window keeps the recorded screen's shape, so the run is framed as it was flown.
    play.height = options.height;
    play.width = std::max(270, static_cast<int>(std::lround(static_cast<double>(options.height) * replay->screenWidth /
                                                            std::max(1, replay->screenHeight))));
    return runSession(play, &kept, nullptr);
}

}  // namespace app
