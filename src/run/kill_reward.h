// The kill milestone across runs: every `perReward` kills open a gift box on the results
// panel. `missing` is the stored count of kills still missing to the next box.
#pragma once

struct KillRewardPlan {
    int before = 0;      // kills missing when the run ended (clamped to perReward)
    int afterRun = 0;    // kills missing after this run's kills, 0 when a box was reached
    int surplus = 0;     // kills beyond the first box reached (0 when missed or hit exactly)
    int boxes = 0;       // gift boxes this run opens
    int finalMissing = 0;  // what the store holds once every box is open
};

inline KillRewardPlan planKillReward(int missing, int perReward, int kills) {
    if (perReward < 1) perReward = 1;
    KillRewardPlan p;
    p.before = missing > perReward ? perReward : missing;
    int left = p.before - (kills > 0 ? kills : 0);
    if (left > 0) {
        p.afterRun = p.finalMissing = left;
        return p;
    }
    p.surplus = -left;
    p.boxes = 1 + p.surplus / perReward;
    const int rest = p.surplus % perReward;
    p.finalMissing = rest == 0 ? perReward : perReward - rest;
    return p;
}
