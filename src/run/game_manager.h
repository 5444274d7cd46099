// Registers itself as the single instance `gm` on creation; nothing reads it.
#pragma once

#include "platform/game_object.h"

class GameManager : public engine::Behaviour<GameManager> {
public:
    static inline GameManager* gm = nullptr;
    void awake() override { gm = this; }
    void onDestroy() override {
        if (gm == this) gm = nullptr;
    }
};
