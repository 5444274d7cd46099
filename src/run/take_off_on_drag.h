// The first run's start overlay ends with the player's first drag: the finger that moves the
// hero is the one that starts the run, so taking off costs no tap of its own (a tap on the
// overlay, the start button's click, still works). Keys and the gamepad stick take off too.
// Sits on the start button object and only works while that object is shown.
#pragma once

#include "platform/game_object.h"

class TakeOffOnDrag : public engine::Behaviour<TakeOffOnDrag> {
public:
    // How far the first finger travels before it counts as a drag, as a share of the screen
    // height (a resting finger shakes a little).
    float dragShare = 0.015f;

    void onEnable() override { travelled_ = 0; }
    void update() override;

private:
    float travelled_ = 0;  // pixels the first finger has moved since it came down
};
