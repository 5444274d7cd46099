// On the spawned hero: connects it to PlayerControll and the hero anchor when it starts, and
// collects what touches it. This first version banks coins ("Coin": value 1, or the coin's
// CoinValue); the gift pickups come with the pickups work.
#pragma once

#include "platform/game_object.h"

class Player : public engine::Behaviour<Player> {
public:
    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;
};

// The worth of a coin in money.
class CoinValue : public engine::Behaviour<CoinValue> {
public:
    int myMoney = 1;
};
