/*
 * Gathers a session's events, tallies and uneven frame lengths as its frames pass. The input tap
 * opens a window at each FrameBegin and beginFrame closes it; add keeps only what arrives in
 * between, so this system has to come after the input backends. Events are numbered by frames
 * begun, checkpoints and frame lengths by frames ended. finish copies what is held, so recording
 * can go on after it.
 */
#include "app/replay_recorder.h"

#include "run/game_controll.h"
#include "run/level_controll.h"

namespace app {

std::optional<RunTally> currentRunTally() {
    const GameControll* run = GameControll::instance;
    const LevelControll* levels = LevelControll::instance;
    if (!run || !levels) return std::nullopt;
    return RunTally{run->Score, run->money, run->countEnemyKill, levels->stage};
}

ReplayRecorder::ReplayRecorder(engine::World& world) {
    // The tap captures this, so the recorder must stay in place for as long as the input may call
    // it.
    world.input().setFeedTap([this](const engine::InputFeed& feed) {
        if (feed.kind == engine::InputFeed::Kind::FrameBegin) {
            ++framesBegun_;
            backendsFeeding_ = true;
            return;
        }
        add({.kind = ReplayEvent::Kind::Feed, .feed = feed});
    });
}

void ReplayRecorder::beginFrame(engine::World& world) {
    // This comes before the window is closed, because a resize is stored through add, which would
    // otherwise drop it.
    noteScreen(world.screen());
    backendsFeeding_ = false;
}

// Touches are pixels: how they map to the world, and so the run, changes with the screen.
void ReplayRecorder::noteScreen(const engine::Screen& screen) {
    if (!backendsFeeding_ || framesBegun_ == 0) return;
    if (!screenSeen_) {
        screenSeen_ = true;
        firstWidth_ = width_ = screen.width;
        firstHeight_ = height_ = screen.height;
        return;
    }
    if (screen.width == width_ && screen.height == height_) return;
    width_ = screen.width;
    height_ = screen.height;
    add({.kind = ReplayEvent::Kind::Screen, .width = width_, .height = height_});
}

void ReplayRecorder::add(ReplayEvent event) {
    if (!backendsFeeding_ || framesBegun_ == 0) return;
    // FrameBegin has already counted this frame, so the first frame's events get 0, where the
    // player's count starts too.
    event.frame = framesBegun_ - 1;
    events_.push_back(std::move(event));
}

void ReplayRecorder::noteClick(const std::string& button) { add({.kind = ReplayEvent::Kind::Click, .button = button}); }

void ReplayRecorder::applicationFocusChanged(engine::World&, bool hasFocus) {
    add({.kind = ReplayEvent::Kind::Focus, .hasFocus = hasFocus});
}

void ReplayRecorder::endFrame(engine::World& world) {
    // A window's frame may be longer or shorter than 1/60 s; playback must step it the same.
    if (const float seconds = world.time().unscaledDelta; seconds != 1.0f / 60.0f) frameSeconds_.emplace_back(framesEnded_, seconds);
    // Counted after the length is stored, so frame lengths are numbered from 0, while the
    // checkpoint below carries the number of frames completed.
    ++framesEnded_;
    // With no run in play the last tally stands, so a session that ends back in the menu keeps its
    // run's outcome.
    if (auto tally = currentRunTally()) lastTally_ = *tally;
    if (framesEnded_ % kReplayCheckpointFrames != 0) return;
    int64_t objects = 0;
    world.forEachObject([&](engine::GameObject&) { ++objects; });
    checkpoints_.push_back({framesEnded_, lastTally_, objects});
}

Replay ReplayRecorder::finish(Replay header) const {
    header.frames = framesEnded_;
    header.events = events_;
    header.checkpoints = checkpoints_;
    header.outcome = lastTally_;
    header.frameSeconds = frameSeconds_;
    if (screenSeen_) {
        header.screenWidth = firstWidth_;
        header.screenHeight = firstHeight_;
    }
    return header;
}

void ReplayRecorder::restart() {
    events_.clear();
    checkpoints_.clear();
    frameSeconds_.clear();
    lastTally_ = {};
    framesBegun_ = framesEnded_ = 0;
    // Feeds still to come in the current frame are dropped until the next FrameBegin, which
    // becomes frame 0.
    backendsFeeding_ = false;
    screenSeen_ = false;
}

}  // namespace app
