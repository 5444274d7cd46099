// On the spawned hero: connects it to PlayerControll and the hero anchor when it starts, and
// collects what touches it: coins bank their worth (Score.myMoney), each gift tag has its
// effect and sound; the pickup is destroyed in every case.
#pragma once

#include "platform/game_object.h"

class Player : public engine::Behaviour<Player> {
public:
    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;
};

// Banks a touched coin (its Score worth, 1 without one) and destroys it: the hero's and the
// pets' shared coin rule. False when `coin` is not a live coin.
bool bankCoin(engine::GameObject& coin);
