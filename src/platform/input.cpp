#include "platform/input.h"

#include <algorithm>

namespace engine {

void Input::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    pressed_.fill(false);
    released_.fill(false);
}

Touch* Input::find(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::touchDown(int fingerId, Vec2 pixel) {
    if (Touch* t = find(fingerId)) {
        t->position = pixel;
        return;
    }
    bool anyLive = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    if (!multiTouchEnabled && anyLive) return;  // one finger only
    touches_.push_back({fingerId, pixel, {}, TouchPhase::Began});
}

void Input::touchMove(int fingerId, Vec2 pixel) {
    Touch* t = find(fingerId);
    if (!t || t->phase == TouchPhase::Ended) return;
    t->deltaPosition += pixel - t->position;
    t->position = pixel;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchUp(int fingerId, Vec2 pixel) {
    Touch* t = find(fingerId);
    if (!t) return;
    t->position = pixel;
    t->phase = TouchPhase::Ended;
}

void Input::keyDown(Key k) {
    if (!held_[idx(k)]) pressed_[idx(k)] = true;
    held_[idx(k)] = true;
}

void Input::keyUp(Key k) {
    if (held_[idx(k)]) released_[idx(k)] = true;
    held_[idx(k)] = false;
}

void Input::clear() {
    touches_.clear();
    held_.fill(false);
    pressed_.fill(false);
    released_.fill(false);
}

}  // namespace engine
