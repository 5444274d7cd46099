// On a pet: the side it flies on, and what it does to what it touches (rams enemies when
// `isDesColl`, banks coins like the hero). First version: shooting is its Gun's.
#pragma once

#include "platform/game_object.h"

class Pet : public engine::Behaviour<Pet> {
public:
    bool isDesColl = false;
    bool isPetLeft = false;
    bool isYoyoPet = false;

    void onTriggerEnter(engine::GameObject& other) override;
};
