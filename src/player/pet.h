// On a pet: the side it flies on, and what it does to what it touches: rams enemies and
// bosses for kRamDamage when `isDesColl`, banks coins like the hero. `isYoyoPet`: yo-yo
// bullets bounce off it. Shooting is its Gun's; the dash of melee pets their FollowPath's.
#pragma once

#include "platform/game_object.h"

class Pet : public engine::Behaviour<Pet> {
public:
    static constexpr float kRamDamage = 1500;

    bool isPetLeft = false;
    bool isDesColl = false;
    bool isYoyoPet = false;

    void onTriggerEnter(engine::GameObject& other) override;
};
