// A reward of the shop's video tab that pays once per cool-down: its button is interactable
// exactly while it can be claimed, and its timer text counts the time left meanwhile. The
// moment of the last claim is saved (device ticks as decimal text under the reward's progress
// key), so a cool-down runs on across restarts; a fresh install starts ready.
//
// The four rewards (FoodReward, DiamondReward, MoneyReward, EggsReward) share everything here
// and differ only in their key, their timer's form and what they pay. The clock arithmetic is
// reward_clock.h's.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/game_object.h"

namespace menus {

enum class TimerForm { Short, Long };  // "MMm SSs" or "Hh MMm SSs"

}  // namespace menus

class TimedReward : public engine::Component {
public:
    engine::ObjectRef button;     // a UiButton: interactable exactly while the reward is ready
    uint64_t lastClaim = 0;       // ticks of the last claim; 0 = never claimed
    float timeToWaitMs = 0;       // the cool-down, in milliseconds (scene data)
    engine::ObjectRef timerText;  // a UiText: the time left, empty while ready

    void start() override;
    void update() override;

    const char* progressKey() const { return progressKey_; }

protected:
    TimedReward(const char* progressKey, menus::TimerForm form) : progressKey_(progressKey), form_(form) {}

    // True once the cool-down has run out; it then also clears the timer text.
    bool isReady();
    void showTimeLeft();
    // Pays the reward and starts the cool-down. The grant and the saved moment are written in
    // the same frame, so they reach the disk in the one commit that ends it.
    void claim();
    // What the reward pays, with its sound.
    virtual void pay() = 0;

private:
    bool buttonInteractable() const;
    void setButtonInteractable(bool on);
    // A device clock set back to before the last claim: the claim moves to now, so the wait
    // is never longer than one cool-down (a clock that was wrongly ahead and then corrected
    // would otherwise lock the reward for as long as it had been ahead).
    void restampIfClockWentBack(uint64_t now);
    void saveClaim();

    const char* progressKey_;
    menus::TimerForm form_;
};

// The single-instance and copy plumbing of a named reward.
template <class Derived>
class NamedTimedReward : public TimedReward {
public:
    static inline Derived* instance = nullptr;

    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
    void awake() override { instance = static_cast<Derived*>(this); }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

protected:
    using TimedReward::TimedReward;
};
