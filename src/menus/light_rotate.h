// Turns its object steadily counter-clockwise in the screen plane: the rays behind the logo
// and behind a freshly hatched pet.
#pragma once

#include "platform/game_object.h"

class LightRotate : public engine::Behaviour<LightRotate> {
public:
    static constexpr float kDegreesPerSecond = 30;

    void update() override;
};
