// The gun of a pet or another shooter, first version: while `StartGame` is set it fires its
// first bullet template straight along its object's up at `fireInterval`. FireBallWar aims
// one shot of it at a target and removes the shooter 2 s later. Patterns come with the
// combat work.
#pragma once

#include <vector>

#include "platform/game_object.h"

class Gun : public engine::Behaviour<Gun> {
public:
    bool StartGame = false;
    std::vector<engine::ObjectRef> listBullet;  // scene data
    float fireInterval = 0.35f;
    bool autoFire = true;  // false: fires only on FireBallWar
    float timetoFire = 0;

    void update() override;
    void FireBallWar(engine::GameObject* target, bool destroyAfter);

private:
    engine::GameObject* fire(engine::Vec2 direction);
};
