// The video tab's egg reward: a random egg hatched (a pet of the first grades) per cool-down.
#pragma once

#include "menus/timed_reward.h"
#include "progress/progress_keys.h"

class EggsReward : public NamedTimedReward<EggsReward> {
public:
    EggsReward() : NamedTimedReward(progress::keys::LastEggReward.name, menus::TimerForm::Long) {}
    int getPet = 0;  // the pet choice handed to the random egg (scene data)

    // Reached through the shop's rewarded video once it was watched to the end.
    void ButtonVideoRewardEggs() { claim(); }
    bool IsEggRewardReady() { return isReady(); }
    void SetTheTimerEgg() { showTimeLeft(); }

private:
    void pay() override;
};
