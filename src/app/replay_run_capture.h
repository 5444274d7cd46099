// Each run of a longer session as a replay of its own. As a scene is about to load, this
// system notes the world's clock, what is held down and the saved values, and draws a fresh
// seed for what comes next; when the scene that loads is the run, that note is where the
// run's replay starts. Playback puts a fresh world into the same state before loading the run.
#pragma once

#include <optional>
#include <utility>

#include "app/replay.h"
#include "platform/world.h"

namespace app {

struct CapturedRunStart {
    uint64_t seed = 1;
    ReplayRunStart start;
    std::vector<StoredValue> stored;
};

class RunStartCapture : public engine::System {
public:
    void sceneUnloading(engine::World& world) override;
    // The note of the scene load in the frame just ended, once.
    std::optional<CapturedRunStart> take() { return std::exchange(captured_, std::nullopt); }

private:
    std::optional<CapturedRunStart> captured_;
};

// The playback side, between the menu's load and the run's: the saved values, the clock, the
// seed and the held input of `replay`'s run start.
void applyRunStart(engine::World& world, const Replay& replay);

}  // namespace app
