// A flourish for screen objects: each time the object is shown, after `delay` seconds its
// scale goes from `from` to `to` over `duration` (with a little overshoot when `overshoot`),
// and the object hides at the end when `hideAtEnd`. Scaled game time, so a pause holds it.
#pragma once

#include "platform/game_object.h"

namespace scenes {

class ShowMotion : public engine::Behaviour<ShowMotion> {
public:
    float delay = 0;
    float from = 0, to = 1;
    float duration = 0.3f;
    bool overshoot = true;
    bool hideAtEnd = false;

    void onEnable() override;
    void update() override;

private:
    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace scenes
