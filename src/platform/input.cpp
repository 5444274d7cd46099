/*
 * Turns feeding calls into per-frame state: held flags that last until the release, and pressed or
 * released edges that beginFrame clears. A feeding call reports to the tap before it changes
 * anything, even when it then has no effect, so a replay of the calls meets the same decisions. An
 * ended touch stays readable until the next beginFrame, which must therefore come before a frame's
 * events.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::beginFrame() {
    tapped(InputFeed::Kind::FrameBegin);
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    pressed_.fill(false);
    released_.fill(false);
    buttonPressed_.fill(false);
    buttonReleased_.fill(false);
}

Vec2 Input::wholePixel(Vec2 pixel) { return {std::round(pixel.x), std::round(pixel.y)}; }

Touch* Input::find(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::touchDown(int fingerId, Vec2 pixel) {
    pixel = wholePixel(pixel);
    tapped(InputFeed::Kind::TouchDown, fingerId, pixel);
    // A finger already known is only moved, so an id never has two entries.
    if (Touch* t = find(fingerId)) {
        t->position = pixel;
        return;
    }
    // Ended touches do not count, so a new finger may land in the frame the last one left.
    bool anyLive = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    if (!multiTouchEnabled && anyLive) return;  // one finger only
    touches_.push_back({fingerId, pixel, {}, TouchPhase::Began});
}

void Input::touchMove(int fingerId, Vec2 pixel) {
    pixel = wholePixel(pixel);
    tapped(InputFeed::Kind::TouchMove, fingerId, pixel);
    Touch* t = find(fingerId);
    // A finger that touchDown turned away has no entry, so its moves are dropped.
    if (!t || t->phase == TouchPhase::Ended) return;
    // Adds up because several moves may come in one frame: x from 10 to 14 to 20 gives 4 + 6 = 10.
    t->deltaPosition += pixel - t->position;
    t->position = pixel;
    // Began outlasts a move in the same frame, or readers would miss the start of the touch.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchUp(int fingerId, Vec2 pixel) {
    pixel = wholePixel(pixel);
    tapped(InputFeed::Kind::TouchUp, fingerId, pixel);
    Touch* t = find(fingerId);
    if (!t) return;
    t->position = pixel;
    t->phase = TouchPhase::Ended;
}

void Input::keyDown(Key k) {
    tapped(InputFeed::Kind::KeyDown, 0, {}, static_cast<uint8_t>(k));
    // A repeated down while held makes no new edge. Down and up within one frame leave both edges
    // set.
    if (!held_[idx(k)]) pressed_[idx(k)] = true;
    held_[idx(k)] = true;
}

void Input::keyUp(Key k) {
    tapped(InputFeed::Kind::KeyUp, 0, {}, static_cast<uint8_t>(k));
    if (held_[idx(k)]) released_[idx(k)] = true;
    held_[idx(k)] = false;
}

void Input::buttonDown(GamepadButton b) {
    tapped(InputFeed::Kind::ButtonDown, 0, {}, static_cast<uint8_t>(b));
    if (!buttonHeld_[idx(b)]) buttonPressed_[idx(b)] = true;
    buttonHeld_[idx(b)] = true;
}

void Input::buttonUp(GamepadButton b) {
    tapped(InputFeed::Kind::ButtonUp, 0, {}, static_cast<uint8_t>(b));
    if (buttonHeld_[idx(b)]) buttonReleased_[idx(b)] = true;
    buttonHeld_[idx(b)] = false;
}

// Going through buttonUp gives held buttons their released edge and lets the tap see it.
void Input::releaseGamepad() {
    for (size_t i = 0; i < buttonHeld_.size(); ++i) buttonUp(static_cast<GamepadButton>(i));
    tapped(InputFeed::Kind::Stick);
    stick_ = {};
}

// Length 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same direction; the early return also keeps
// the division from a zero length.
Vec2 Input::gamepadStick() const {
    float length = stick_.length();
    if (length <= kStickDeadZone) return {};
    float scaled = std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone));
    return stick_ * (scaled / length);
}

Vec2 Input::moveDirection() const {
    auto axis = [&](Key minusKey, Key minusAlt, GamepadButton minusPad, Key plusKey, Key plusAlt, GamepadButton plusPad) {
        // Two keys for one direction count once, and opposite directions cancel to 0.
        bool minus = getKey(minusKey) || getKey(minusAlt) || getButton(minusPad);
        bool plus = getKey(plusKey) || getKey(plusAlt) || getButton(plusPad);
        return static_cast<float>(plus) - static_cast<float>(minus);
    };
    Vec2 digital{axis(Key::Left, Key::A, GamepadButton::DpadLeft, Key::Right, Key::D, GamepadButton::DpadRight),
                 axis(Key::Down, Key::S, GamepadButton::DpadDown, Key::Up, Key::W, GamepadButton::DpadUp)};
    Vec2 sum = digital.normalized() + gamepadStick();
    float length = sum.length();
    return length > 1 ? sum / length : sum;
}

// Unlike releaseGamepad, this leaves no released edges, and touches vanish without an Ended phase.
void Input::clear() {
    tapped(InputFeed::Kind::Clear);
    touches_.clear();
    held_.fill(false);
    pressed_.fill(false);
    released_.fill(false);
    buttonHeld_.fill(false);
    buttonPressed_.fill(false);
    buttonReleased_.fill(false);
    stick_ = {};
}

}  // namespace engine
