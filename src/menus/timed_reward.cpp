/*
 * Measures a cool-down from the saved ticks of the last claim to the device clock. Starting
 * restores that moment and locks the button if time is left; updates then work only while the
 * button is off, either unlocking it or redrawing the time. A claim pays, stamps, saves and locks
 * again.
 */
#include "menus/timed_reward.h"

#include "menus/reward_clock.h"
#include "platform/device_clock.h"
#include "platform/hud_text.h"
#include "platform/key_value_store.h"
#include "platform/ui_widgets.h"
#include "progress/game_data.h"

using namespace engine;

void TimedReward::start() {
    lastClaim = 0;
    if (GameData* data = GameData::Instance) {
        const std::string stored = data->store().getString(progressKey_, "0");
        // Text that is not a tick count leaves 0, the same as never claimed.
        if (auto ticks = ticksFromText(stored)) lastClaim = *ticks;
    }
    if (!isReady()) setButtonInteractable(false);
}

void TimedReward::update() {
    if (buttonInteractable()) return;
    if (isReady()) setButtonInteractable(true);
    else showTimeLeft();
}

bool TimedReward::isReady() {
    const uint64_t now = deviceTicksNow();
    // Must come before the subtraction below, which expects a last claim no later than now.
    restampIfClockWentBack(now);
    if (!menus::rewardReady(menus::rewardSecondsLeft(now, lastClaim, timeToWaitMs))) return false;
    hud::setText(timerText, "");
    return true;
}

void TimedReward::showTimeLeft() {
    const float left = menus::rewardSecondsLeft(deviceTicksNow(), lastClaim, timeToWaitMs);
    hud::setText(timerText, form_ == menus::TimerForm::Long ? menus::longTimerText(left) : menus::shortTimerText(left));
}

void TimedReward::claim() {
    pay();
    lastClaim = deviceTicksNow();
    saveClaim();
    setButtonInteractable(false);
}

void TimedReward::restampIfClockWentBack(uint64_t now) {
    // 0 stands for never claimed and must stay 0, or a fresh install would start with a wait.
    if (lastClaim == 0 || now >= lastClaim) return;
    lastClaim = now;
    saveClaim();
}

void TimedReward::saveClaim() {
    if (GameData* data = GameData::Instance) data->store().setString(progressKey_, ticksToText(lastClaim));
}

bool TimedReward::buttonInteractable() const {
    const auto* b = button ? button->getComponent<UiButton>() : nullptr;
    return b && b->interactable;
}

void TimedReward::setButtonInteractable(bool on) {
    if (auto* b = button ? button->getComponent<UiButton>() : nullptr) b->interactable = on;
}
