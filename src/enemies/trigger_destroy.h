// A zone along a screen border that removes what leaves the screen: anything but heroes,
// bosses, enemies, pets and fireballs goes back to the pool (a yo-yo bullet is destroyed);
// fireballs too when `destroyFireBall`; objects tagged "TopDown" count one step on the level
// progress bar and are destroyed.
#pragma once

#include "platform/game_object.h"

class TriggerDestroy : public engine::Behaviour<TriggerDestroy> {
public:
    bool destroyFireBall = false;
    void onTriggerEnter(engine::GameObject& other) override;
};
