// The first run's start overlay ends with the player's first drag: the finger that moves the
// hero is the one that starts the run, so taking off costs no tap of its own (a tap on the
// overlay, the start button's click, still works). Keys and the gamepad stick take off too.
// Sits on the start button object and only works while that object is shown.
#pragma once

#include "platform/game_object.h"
#include "platform/math.h"

class TakeOffOnDrag : public engine::Behaviour<TakeOffOnDrag> {
public:
    // How far the first finger must get from where it came down before it counts as a drag, as
    // a share of the screen height (a resting finger shakes a little, back and forth).
    float dragShare = 0.015f;

    void onEnable() override { touching_ = false; }
    void update() override;

private:
    bool touching_ = false;
    engine::Vec2 downAt_;  // pixels, where the first finger came down
};
