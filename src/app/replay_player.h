// Plays a replay's events into the world: the input backend of a replayed session. Each frame
// it starts the input's frame and feeds that frame's recorded calls, focus changes and clicks
// in their recorded order, so the game reads the same input at the same frames. It holds the
// screen at the recorded size, which a resized window changed along the way.
#pragma once

#include <functional>
#include <string>

#include "app/replay.h"
#include "platform/world.h"

namespace app {

class ReplayPlayer : public engine::System {
public:
    using ClickHandler = std::function<bool(engine::World&, const std::string&)>;
    ReplayPlayer(const Replay& replay, ClickHandler click)
        : replay_(replay), click_(std::move(click)), width_(replay.screenWidth), height_(replay.screenHeight) {}
    void beginFrame(engine::World& world) override;
    // While set, frames pass with no input and do not count (the menu's frame before a run).
    bool idle = false;

private:
    const Replay& replay_;
    ClickHandler click_;
    size_t next_ = 0;
    uint64_t frame_ = 0;
    int width_, height_;
};

}  // namespace app
