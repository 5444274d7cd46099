// Touch, key and gamepad state of one frame.
//
// Backends (SDL events in a window, the headless script, the gamepad) feed it; game code reads it.
// Screen positions are pixels with the origin at the bottom-left and y up, so that they
// convert to world points by Camera::screenToWorld. The mouse acts as one finger.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, bottom-left origin
    Vec2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t {
    Escape, A, D, S, W, Left, Right, Up, Down, Space, Enter, F11, Alt, H, P, Count
};

// Buttons by position on the pad, whatever their labels (South is A on an Xbox pad, Cross on
// a PlayStation one).
enum class GamepadButton : uint8_t {
    South, East, West, North, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftShoulder, RightShoulder, Count
};

// One call of the feeding side, as a recorder sees it (replays feed the same calls back).
struct InputFeed {
    enum class Kind : uint8_t { FrameBegin, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, ButtonDown, ButtonUp, Stick, Clear } kind;
    int fingerId = 0;
    Vec2 value;        // touch pixel or raw stick
    uint8_t code = 0;  // Key or GamepadButton
};

class Input {
public:
    // --- reading (game code) ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    bool multiTouchEnabled = false;
    bool getKey(Key k) const { return held_[idx(k)]; }
    bool getKeyDown(Key k) const { return pressed_[idx(k)]; }
    bool getKeyUp(Key k) const { return released_[idx(k)]; }
    bool getButton(GamepadButton b) const { return buttonHeld_[idx(b)]; }
    bool getButtonDown(GamepadButton b) const { return buttonPressed_[idx(b)]; }
    bool getButtonUp(GamepadButton b) const { return buttonReleased_[idx(b)]; }

    // The left stick after a radial dead zone: length 0 inside kStickDeadZone, then rescaled
    // so that the edge of the dead zone is 0 and full tilt is 1. y points up.
    static constexpr float kStickDeadZone = 0.2f;
    Vec2 gamepadStick() const;
    Vec2 rawGamepadStick() const { return stick_; }
    // Arrow keys / WASD, the d-pad and the stick merged: each axis of the keys and d-pad is
    // -1, 0 or 1 (a diagonal is normalised), the stick adds to it, and the sum is cut to
    // length 1. y points up, like the world.
    Vec2 moveDirection() const;

    // --- feeding (backends) ---
    // Call once at the start of each frame before feeding that frame's events: ended touches
    // leave, began/moved ones become stationary, key edges clear.
    void beginFrame();
    // Touches land on whole pixels, as a phone's and a mouse's do: a script's or a bot's
    // finger then plays on the same grid, and a replay keeps exactly what was played, compactly.
    static Vec2 wholePixel(Vec2 pixel);
    void touchDown(int fingerId, Vec2 pixel);
    void touchMove(int fingerId, Vec2 pixel);
    void touchUp(int fingerId, Vec2 pixel);
    void keyDown(Key k);
    void keyUp(Key k);
    void buttonDown(GamepadButton b);
    void buttonUp(GamepadButton b);
    // Raw stick position, each axis -1..1, y up (SDL's y runs down: the gamepad flips it).
    void setGamepadStick(Vec2 raw) {
        tapped(InputFeed::Kind::Stick, 0, raw);
        stick_ = raw;
    }
    // Lets go of every button and centres the stick (a pad unplugged, focus lost).
    void releaseGamepad();
    void clear();
    // Sees every feeding call in order; empty: none (the usual case).
    void setFeedTap(std::function<void(const InputFeed&)> tap) { tap_ = std::move(tap); }

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    static size_t idx(GamepadButton b) { return static_cast<size_t>(b); }
    Touch* find(int fingerId);
    std::vector<Touch> touches_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, pressed_{}, released_{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttonHeld_{}, buttonPressed_{}, buttonReleased_{};
    Vec2 stick_;
    std::function<void(const InputFeed&)> tap_;
    void tapped(InputFeed::Kind kind, int finger = 0, Vec2 value = {}, uint8_t code = 0) const {
        if (tap_) tap_({kind, finger, value, code});
    }
};

}  // namespace engine
