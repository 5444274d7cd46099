// The video tab's diamond reward: 3 diamonds per cool-down.
#pragma once

#include "menus/timed_reward.h"
#include "progress/progress_keys.h"

class DiamondReward : public NamedTimedReward<DiamondReward> {
public:
    DiamondReward() : NamedTimedReward(progress::keys::LastDiamondReward.name, menus::TimerForm::Short) {}

    // Reached through the shop's rewarded video once it was watched to the end.
    void ButtonRewardVideoDiamond() { claim(); }
    bool IsDiamondRewardReady() { return isReady(); }
    void SetTheTimerDiamond() { showTimeLeft(); }

private:
    void pay() override;
};
