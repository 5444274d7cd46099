// Touch and key state of one frame.
//
// Backends (SDL events in a window, the headless script) feed it; game code reads it.
// Screen positions are pixels with the origin at the bottom-left and y up, so that they
// convert to world points by Camera::screenToWorld. The mouse acts as one finger.
#pragma once

#include <array>
#include <cstdint>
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

class Input {
public:
    // --- reading (game code) ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    bool multiTouchEnabled = false;
    bool getKey(Key k) const { return held_[idx(k)]; }
    bool getKeyDown(Key k) const { return pressed_[idx(k)]; }
    bool getKeyUp(Key k) const { return released_[idx(k)]; }

    // --- feeding (backends) ---
    // Call once at the start of each frame before feeding that frame's events: ended touches
    // leave, began/moved ones become stationary, key edges clear.
    void beginFrame();
    void touchDown(int fingerId, Vec2 pixel);
    void touchMove(int fingerId, Vec2 pixel);
    void touchUp(int fingerId, Vec2 pixel);
    void keyDown(Key k);
    void keyUp(Key k);
    void clear();

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    Touch* find(int fingerId);
    std::vector<Touch> touches_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, pressed_{}, released_{};
};

}  // namespace engine
