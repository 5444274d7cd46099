// Pulses its object between the scale it starts with and `maxScale`, `duration` ÷ `speed`
// seconds each way (2.5 s with the defaults), or leaves it still when not repeatable.
#pragma once

#include "platform/game_object.h"

class LogoAnm : public engine::Behaviour<LogoAnm> {
public:
    engine::Vec3 minScale{1, 1, 1};
    engine::Vec3 maxScale{1, 1, 1};
    bool repeatable = false;
    float speed = 2;
    float duration = 5;

    void start() override;

private:
    engine::Task pulse();
    engine::Task RepeatLerp(engine::Vec3 a, engine::Vec3 b, float time);
};
