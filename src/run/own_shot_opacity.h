// Thins the hero's and pets' shots to the opacity the player chose in the settings, so enemy
// fire reads on top of a wide volley. It works on draw layers, not on shots: pooled copies
// and shots fired later follow at once. Read at run start; the settings panel of the pause
// menu changes it live.
#pragma once

#include <array>
#include <vector>

#include "platform/game_object.h"

class OwnShotOpacity : public engine::Behaviour<OwnShotOpacity> {
public:
    static inline OwnShotOpacity* instance = nullptr;
    // The steps the settings offer, in percent, from the thinnest.
    static constexpr std::array<int, 3> kSteps = {45, 70, 100};
    // The step nearest to a stored percent, and back.
    static int stepOf(int percent);
    static int percentOf(int step);

    std::vector<int> layers;  // the draw layers of the hero's and pets' shots (scene data)

    void awake() override;
    void start() override;
    void onDestroy() override;
    void apply(int percent);
    int percent() const { return percent_; }

private:
    int percent_ = 100;
};
