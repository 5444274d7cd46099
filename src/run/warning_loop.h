// Two decorative strips, children of this object, scrolling without end: downward (strips
// 9.95 units apart, a strip that leaves at the bottom jumps to strip 1's start) or, with
// `isMoveDown` set, upward (a strip whose local y reaches 635 jumps back; UI pixels).
#pragma once

#include "platform/game_object.h"

class WarningLoop : public engine::Behaviour<WarningLoop> {
public:
    static constexpr float kStripLength = 9.95f;
    static constexpr float kUpwardReset = 635;

    engine::ObjectRef background[2];
    float Speed = 4;
    bool isMoveDown = false;
    engine::Vec3 bgPOS, bgPOS1;
    float Distance = 0;

    void start() override;
    void update() override;
};
