// The controls over a replay being watched: speed 1x, 2x or 4x, LEAVE, where the replay is
// (time and bar), a plate standing in for any advert the run showed, and the end.
//
// They are drawn by the replay's own world (data/ui/replay_watch.json, on a canvas above every
// other) but answer only the watcher: the world's input is the recorded one, so a tap or a key
// of the recording must never reach them, nor may they take one from the run. The watch
// session hands them the watcher's taps, keys and pad presses as commands; the focus ring
// walks the four controls as on every screen (left and right, round at the edges).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/replay.h"
#include "platform/object_ref.h"
#include "platform/world.h"

namespace app {

enum class WatchCommand { FocusLeft, FocusRight, Press, Leave, Speed1, Speed2, Speed4, SlowerSpeed, FasterSpeed };

class ReplayWatchControls {
public:
    // Builds the controls on a lasting canvas of their own; false (with the problems logged)
    // when the screen file is missing.
    bool build(engine::World& world);

    void command(WatchCommand c);
    // A tap of the watcher at an Input pixel (bottom-left origin): a control under it is
    // focused and pressed. True when one was.
    bool tap(engine::World& world, engine::Vec2 inputPixel);

    int speed() const { return speed_; }
    bool leaving() const { return leaving_; }

    // Shows where the replay is, frame `frame` of `frames`, and the end plate once `ended`.
    void show(engine::World& world, uint64_t frame, uint64_t frames, bool ended, int64_t score);

    // "1:05": whole minutes and seconds of 60 frames a second.
    static std::string clock(uint64_t frames);

private:
    static constexpr std::array<const char*, 4> kControls = {"WatchSpeed1", "WatchSpeed2", "WatchSpeed4", "WatchLeave"};
    void pressFocused();
    engine::ObjectRef root_, fill_, time_, adCover_, end_, endScore_;
    std::array<engine::ObjectRef, kControls.size()> controls_, rings_;
    size_t focus_ = 0;
    int speed_ = 1;
    bool leaving_ = false;
};

}  // namespace app
