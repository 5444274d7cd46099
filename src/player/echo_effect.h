// After-images behind a dashing melee pet: while `isEqual` and `startEcho`, every
// startTimetBtwSpawns seconds a copy of `echo` comes from the pool at the pet, turned by `q`,
// white at alpha 1 when close to the target (`startSigning`) else 0.5, and goes back after
// timeToDestroy seconds.
#pragma once

#include "platform/game_object.h"

class EchoEffect : public engine::Behaviour<EchoEffect> {
public:
    engine::ObjectRef echo;  // scene data: one after-image (a sprite)
    float startTimetBtwSpawns = 0.05f, timeBtwSpawns = 0;
    float timeToDestroy = 0.3f;
    bool isEqual = true;
    bool startEcho = false;
    bool startSigning = false;
    float q = 0;  // degrees given to new after-images

    void update() override;
};
