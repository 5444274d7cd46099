// The motion and worth of a pickup (coins, and gifts the magnet should pull).
//
// On start a coin (not notCoin) draws its worth from the first two entries of countList
// (1 or 2 with equal chance) and grows by 0.1 (worth 1) or 0.2 (worth 2) in x and y; a coin
// worth 2 shows bigSprite when one is set. The magnet is read once, at start: without it the
// pickup falls with gravity; with it it flies straight at the hero at kMagnetSpeed, and keeps
// doing so after the magnet time is over. Units per second.
#pragma once

#include <string>
#include <vector>

#include "platform/game_object.h"

class Score : public engine::Behaviour<Score> {
public:
    static constexpr float kMagnetSpeed = 10;

    int myMoney = 1;
    std::vector<int> countList = {1, 2, 3};
    bool notCoin = false;             // scene data
    std::string bigSprite;            // scene data: picture of a coin worth 2
    bool isMagnet = false;
    engine::ObjectRef target;
    double nextTimeToSearch = 0;

    void start() override;
    void update() override;
    void FindPlayer();
};
