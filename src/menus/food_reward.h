// The video tab's food reward: 200 food per cool-down.
#pragma once

#include "menus/timed_reward.h"
#include "progress/progress_keys.h"

class FoodReward : public NamedTimedReward<FoodReward> {
public:
    FoodReward() : NamedTimedReward(progress::keys::LastFoodReward.name, menus::TimerForm::Short) {}

    // Reached through the shop's rewarded video once it was watched to the end.
    void ButtonVideoRewardFood() { claim(); }
    bool IsFoodRewardReady() { return isReady(); }
    void SetTheTimerFood() { showTimeLeft(); }

private:
    void pay() override;
};
