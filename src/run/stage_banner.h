// The "STAGE N" banner: pops up when a run's first stage begins and after the clouds of each
// new one, holds, then fades. It follows LevelControll::stage, so it needs no call from the
// level flow. The tutorial run has no stages and shows none.
#pragma once

#include "platform/game_object.h"

class StageBanner : public engine::Behaviour<StageBanner> {
public:
    float firstDelay = 1.6f;  // the run's first stage: after the hero has flown in
    float popSeconds = 0.25f;
    float holdSeconds = 1.6f;
    float fadeSeconds = 0.5f;

    void update() override;

    // Alpha and scale of the banner `age` seconds after it began (negative = not yet).
    struct Look {
        float alpha = 0;
        float scale = 1;
    };
    Look lookAt(float age) const;

private:
    int shownStage_ = 0;
    float age_ = 1e9f;
};
