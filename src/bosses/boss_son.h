// A child of the slime boss: flies out to a screen point, shrinking to half size, then
// creeps home; at home it hands its health left to BossThree::instance and is gone. A child
// shot to zero health dies through its own Enemy and brings nothing back.
// World units, seconds of game time.
#pragma once

#include "platform/game_object.h"
#include "platform/tween.h"

class BossSon : public engine::Behaviour<BossSon> {
public:
    static constexpr float kFlyOutSpeed = 8;    // units a second
    static constexpr float kReturnSpeed = 1.5f;  // units a second
    static constexpr float kHomeRadius = 0.5f;  // counts as home this close
    static constexpr float kFlyOutScale = 0.5f;

    bool isMove = false;        // flying out
    bool isMoveReturn = false;  // flying home
    engine::Vec2 vectormove;    // target of the flight out
    engine::Vec2 vectorReturn;  // home
    float moveSpeed = 1.5f;     // raised by the run's EnemySpeed on start; no flight reads it

    void start() override;
    void update() override;

private:
    engine::TweenHandle shrink_;
};
