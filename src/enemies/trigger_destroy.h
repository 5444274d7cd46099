// A zone along a screen border that removes what leaves the screen. Three independent rules,
// in order: anything but heroes, bosses, enemies, pets and fireballs goes back to the pool
// at once (a yo-yo bullet is destroyed; an object that did not come from the pool is
// destroyed); fireballs too when `destroyFireBall`; an object tagged "TopDown" also counts one
// step on the level progress bar and is destroyed.
#pragma once

#include "platform/game_object.h"

class TriggerDestroy : public engine::Behaviour<TriggerDestroy> {
public:
    bool destroyFireBall = false;
    void onTriggerEnter(engine::GameObject& other) override;
};
