// Drops at most one gift where its enemy died. listGift holds the seven gift templates;
// entry 1 must be the gun-level gift ("GiftSkill"): the random drop gives it at most once a
// level (the run's GiftSkillCount), entry 6 is the common one, entry 5 never drops at random.
//
// Random drop: 3 in 4 nothing; of the rest 1 in 5 entry 6, else a uniform index 0..count-3
// where index 1 needs GiftSkillCount <= 0 and a coin flip. With notRand, `option` picks:
// 0 a uniformly random entry, 1 entry 1, 2 entry 0, n = 3..7 entry n-1, anything else none.
// A dropped gift is a copy destroyed after 3 s if nobody collects it.
#pragma once

#include <vector>

#include "platform/game_object.h"

class SpawnGift : public engine::Behaviour<SpawnGift> {
public:
    static constexpr float kLifetime = 3;  // seconds

    std::vector<engine::ObjectRef> listGift;  // scene data: gift templates, entries 0..6
    bool notRand = false;
    int option = 0;

    // The dropped copy, or null.
    engine::GameObject* Spawn();
    engine::Vec3 GeneratedPosition();
    // The entry a drop would use (-1: none); draws from the world's random source.
    int drawEntry();
};
