// Small motions of the run's scene data that belong to no game subsystem.
#pragma once

#include "platform/game_object.h"

namespace scenes::gameplay {

// A simple boss's flight: comes down to `hoverY`, then sways across the screen.
class BossPatrol : public engine::Behaviour<BossPatrol> {
public:
    float hoverY = 2.6f;
    float descendSpeed = 1.6f;  // units per second
    float swayWidth = 1.5f;     // units each way
    float swayFrequency = 0.18f;  // sways per second
    void update() override;

private:
    float swayTime_ = 0;
};

// A transition cloud: drifts down across the screen at `speed` units per second.
class DriftDown : public engine::Behaviour<DriftDown> {
public:
    float speed = 4.5f;
    void update() override;
};

}  // namespace scenes::gameplay
