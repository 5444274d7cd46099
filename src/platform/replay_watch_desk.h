// Where the game's screens ask to watch a replay (the results panel's run just ended, the
// leaderboard's best run) without knowing who plays it: the program adds this system, serves
// each request between frames, and says whether a best run is there to watch.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/world.h"

namespace engine {

class ReplayWatchDesk : public System {
public:
    enum class Which { LastRun, Best };

    void request(Which which) { pending_ = which; }
    // The request of the frame just ended, once.
    std::optional<Which> take() { return std::exchange(pending_, std::nullopt); }

    // The score of the best run kept as a replay; none when there is none. Set by the program.
    std::function<std::optional<int64_t>()> bestReplayScore;

private:
    std::optional<Which> pending_;
};

}  // namespace engine
