/*
 * Feeds a recording back into the world's input, one recorded frame for each beginFrame. A cursor
 * moves forward through the events and takes those stamped at or before the current frame, so they
 * must be stored in ascending frame order. Screen events only change the remembered size, which
 * reaches the world after the loop.
 */
#include "app/replay_player.h"

namespace app {

void ReplayPlayer::beginFrame(engine::World& world) {
    engine::Input& input = world.input();
    input.beginFrame();
    // The cursor and frame count stand still while idle, so recorded frame 0 is the first frame
    // after idle is cleared.
    if (idle) return;
    using Feed = engine::InputFeed::Kind;
    while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame_) {
        const ReplayEvent& e = replay_.events[next_++];
        if (e.kind == ReplayEvent::Kind::Focus) {
            world.setApplicationFocus(e.hasFocus);
            continue;
        }
        if (e.kind == ReplayEvent::Kind::Screen) {
            width_ = e.width;
            height_ = e.height;
            continue;
        }
        if (e.kind == ReplayEvent::Kind::Click) {
            if (!click_ || !click_(world, e.button)) world.log().write("Replay: no button named " + e.button + " to click");
            continue;
        }
        const engine::InputFeed& f = e.feed;
        switch (f.kind) {
            case Feed::TouchDown: input.touchDown(f.fingerId, f.value); break;
            case Feed::TouchMove: input.touchMove(f.fingerId, f.value); break;
            case Feed::TouchUp: input.touchUp(f.fingerId, f.value); break;
            case Feed::KeyDown: input.keyDown(static_cast<engine::Key>(f.code)); break;
            case Feed::KeyUp: input.keyUp(static_cast<engine::Key>(f.code)); break;
            case Feed::ButtonDown: input.buttonDown(static_cast<engine::GamepadButton>(f.code)); break;
            case Feed::ButtonUp: input.buttonUp(static_cast<engine::GamepadButton>(f.code)); break;
            case Feed::Stick: input.setGamepadStick(f.value); break;
            case Feed::Clear: input.clear(); break;
            case Feed::FrameBegin: break;
        }
    }
    // Written on every counted frame, resize or not; of two resizes in one frame only the last
    // reaches the world.
    world.screen().width = width_;
    world.screen().height = height_;
    ++frame_;
}

}  // namespace app
