// The video tab's money reward: 300 coins per cool-down.
#pragma once

#include "menus/timed_reward.h"
#include "progress/progress_keys.h"

class MoneyReward : public NamedTimedReward<MoneyReward> {
public:
    MoneyReward() : NamedTimedReward(progress::keys::LastMoneyReward.name, menus::TimerForm::Short) {}

    // Reached through the shop's rewarded video once it was watched to the end.
    void ButtonVideoRewardMoney() { claim(); }
    bool IsMoneyRewardReady() { return isReady(); }
    void SetTheTimerMoney() { showTimeLeft(); }

private:
    void pay() override;
};
