// Records a session as it runs: every input feed (through the input's tap), focus change and
// click by name with its frame, as the input backends make them at the start of a frame (added
// after them, it closes that window in its own beginFrame: what the game itself feeds later
// happens again by itself on playback), the screen's new size when a window is resized (the
// first frame's size is the header's), a checkpoint of the run's tally every kReplayCheckpointFrames,
// and the tally of the last run seen. The session fills in the header (seed, start, saved values).
#pragma once

#include <string>

#include "app/replay.h"
#include "platform/world.h"

namespace app {

class ReplayRecorder : public engine::System {
public:
    // Taps the world's input from here on; the world must outlive every feed it sees.
    explicit ReplayRecorder(engine::World& world);
    void beginFrame(engine::World& world) override;
    void noteClick(const std::string& button);
    void applicationFocusChanged(engine::World&, bool hasFocus) override;
    void endFrame(engine::World& world) override;

    // The events, checkpoints, frame count, uneven frames and outcome so far, over `header`.
    Replay finish(Replay header) const;
    // Forgets everything so far: the next frame is the first of a new recording (a run's).
    void restart();

private:
    void add(ReplayEvent event);
    void noteScreen(const engine::Screen& screen);
    std::vector<ReplayEvent> events_;
    std::vector<ReplayCheckpoint> checkpoints_;
    std::vector<std::pair<uint64_t, float>> frameSeconds_;
    RunTally lastTally_;
    uint64_t framesBegun_ = 0, framesEnded_ = 0;
    bool backendsFeeding_ = false;
    bool screenSeen_ = false;
    int firstWidth_ = 0, firstHeight_ = 0, width_ = 0, height_ = 0;
};

// The tally of the run in play; nullopt outside the run scene.
std::optional<RunTally> currentRunTally();

}  // namespace app
