/*
 * Runs a spin as a small state machine driven by update. A button handler checks the balances,
 * then startSpinning draws the length and sets isMoved. While timeToMove runs down, Spin chases
 * one slot after another; then waitForEnableFinalMove clears isMoved and update pays through
 * SpinReward, which opens the pop-up. pendingPrice_ and pendingVideo_ carry what the spin owes
 * from its start to its prize. CloseRewardPopUp unlocks the buy and close buttons, while update
 * frees the video button by the cool-down.
 */
#include "menus/lucky_spin.h"

#include <cmath>

#include "menus/light_rotate.h"
#include "menus/logo_anm.h"
#include "menus/refusal_warning.h"
#include "menus/reward_clock.h"
#include "menus/shortage_warning.h"
#include "platform/animator.h"
#include "platform/device_clock.h"
#include "platform/hud_text.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/key_access.h"
#include "services/tarvo_sdk.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

constexpr const char* kPopUp = "LuckySpinPopUpEffect";

void setInteractable(const ObjectRef& o, bool on) {
    if (auto* b = o ? o->getComponent<UiButton>() : nullptr) b->interactable = on;
}

// A missing object or button counts as not interactable.
bool interactable(const ObjectRef& o) {
    auto* b = o ? o->getComponent<UiButton>() : nullptr;
    return b && b->interactable;
}

// Detached first, so the anchor holds only what is added after, in this very frame.
void removeChildren(const ObjectRef& anchor) {
    GameObject* parent = anchor.get();
    if (!parent) return;
    while (parent->childCount() > 0) {
        GameObject* child = parent->children().back();
        child->setParent(nullptr);
        parent->world().destroy(child);
    }
}

}  // namespace

// Rows are matched to `slots` by index, so both must keep the same order: stopping on slots[3]
// pays 50 gold.
const std::array<LuckySpin::Prize, LuckySpin::kSlots>& LuckySpin::prizeTable() {
    static const std::array<Prize, kSlots> table = {{
        {Currency::Diamond, 5, "PLUS DIAMOND 5", false},
        {Currency::Money, 10, "PLUS GOLD 10", false},
        {Currency::Food, 20, "PLUS FOOD 20", false},
        {Currency::Money, 50, "PLUS GOLD 50", true},
        {Currency::Food, 5, "PLUS FOOD 5", false},
        {Currency::Diamond, 10, "PLUS DIAMOND 10", false},
        {Currency::Diamond, 50, "PLUS DIAMOND 50", true},
        {Currency::Money, 5, "PLUS GOLD 5", false},
        {Currency::Diamond, 20, "PLUS DIAMOND 20", false},
        {Currency::Food, 50, "PLUS FOOD 50", true},
        {Currency::Money, 20, "PLUS GOLD 20", false},
        {Currency::Food, 10, "PLUS FOOD 10", false},
    }};
    return table;
}

void LuckySpin::awake() { instance = this; }

void LuckySpin::onDestroy() {
    // A newer instance may already have taken the pointer, so it is cleared only by its owner.
    if (instance == this) instance = nullptr;
}

void LuckySpin::start() {
    timeToMove = startTimeToMove;
    if (i >= 0 && i < static_cast<int>(slots.size())) targetPoint = slots[static_cast<size_t>(i)];
    if (GameData* data = GameData::Instance)
        lastSpinReward = engine::ticksFromText(progress::readString(data->store(), progress::keys::LastSpinReward)).value_or(0);
    if (!IsSpinRewardReady()) setInteractable(btnSpinVideo, false);
}

// Order matters here: the countdown comes first, then the payout once isMoved has dropped, then
// the video button and its timer.
void LuckySpin::update() {
    const float dt = world().time().frameDelta;
    if (isMoved) {
        if (timeToMove > 0) {
            setInteractable(btnBuySpin, false);
            setInteractable(btnSpinVideo, false);
            setInteractable(btnCloseLuckySpin, false);
            timeToMove -= dt;
            if (windUpFrames > 0)
                --windUpFrames;
            else
                Spin();
            // The three additions stack: 5 per second from 4 s left, 12 from 3 s and 26 from 2 s.
            // Speed thus climbs from 0.5 to about 5.5, 17.5 and finally 69.5. It scales the
            // tween's duration in Spin, so a larger value means a slower spinner.
            if (timeToMove <= kSlowDownFrom) speed += 5 * dt;
            if (timeToMove <= 3) speed += 7 * dt;
            if (timeToMove <= 2) speed += 14 * dt;
        } else {
            isTakeGift = true;
            // This branch runs each frame until isMoved drops, so stopping_ keeps it to one stop
            // coroutine per spin.
            if (!stopping_) {
                stopping_ = true;
                startCoroutine(waitForEnableFinalMove());
            }
        }
    }
    // isTakeGift stays set between the end of the movement and the payout, which keeps both spin
    // handlers from starting another spin in that gap.
    if (isTakeGift && !isMoved) {
        SpinReward();
        isTakeGift = false;
    }
    // IsSpinRewardReady is tested last because a true result also clears the timer text and the
    // stored waiting flag.
    if (!interactable(btnSpinVideo) && !isMoved && timeToMove <= 0 && IsSpinRewardReady()) {
        setInteractable(btnSpinVideo, true);
        return;
    }
    if (isWaitingSpinVideo()) SetTheTimerSpin();
}

Task LuckySpin::waitForEnableFinalMove() {
    co_await WaitSeconds{kStopDelay};
    isMoved = false;
    stopping_ = false;
    setIdleAnimation(true);
}

void LuckySpin::ButtonIsSpinning() {
    setIdleAnimation(false);
    // A second press in the frame of the first, before the buttons lock, is not a second spin.
    if (isMoved || isTakeGift) return;
    GameData* data = GameData::Instance;
    if (!data || data->GetMyDiamond() < kSpinPrice) {
        showShortageWarning(world(), Shortfall::Diamond, kSpinPrice, data ? data->GetMyDiamond() : 0);
        return;
    }
    // The price is passed on because it will be gone before the prize is added. Nothing is
    // deducted yet; pendingPrice_ only notes the debt for SpinReward.
    if (!everyPrizeFits(kSpinPrice)) return;
    pendingPrice_ = kSpinPrice;
    startSpinning();
}

// The wheel may stop on any slot, so every prize must fit under the top of its balance (with
// the price taken in the same frame): a prize cut short would be paid for in full.
bool LuckySpin::everyPrizeFits(int32_t price) {
    GameData* data = GameData::Instance;
    if (!data) return true;
    const auto largest = [](Currency currency) {
        int32_t most = 0;
        for (const Prize& prize : prizeTable())
            if (prize.currency == currency && prize.amount > most) most = prize.amount;
        return most;
    };
    struct Balance {
        bool fits;
        const char* title;
        const char* goods;
    };
    // The largest prize of each currency is 50. A bought spin therefore needs room for 50 money,
    // 50 food and 50 - 10 = 40 diamonds; a video spin passes price 0 and needs room for 50
    // diamonds.
    const Balance balances[] = {
        {data->HasRoomForMoney(largest(Currency::Money)), "MONEY IS FULL!", "money"},
        {data->HasRoomForFood(largest(Currency::Food)), "FOOD IS FULL!", "food"},
        {data->HasRoomForDiamond(static_cast<int64_t>(largest(Currency::Diamond)) - price), "DIAMONDS ARE FULL!", "diamonds"},
    };
    for (const Balance& b : balances) {
        if (b.fits) continue;
        menus::showRefusal(world(), "WarningUI", b.title,
                           std::string("The wheel could pay more ") + b.goods + " than can be counted: spend some first.");
        return false;
    }
    return true;
}

void LuckySpin::YesVideoRewardLuckySpin() {
    if (!TarvoSDK::instance) return;
    if (!everyPrizeFits(0)) return;  // no video watched for a prize cut short
    // The video ends later, when this object may be gone, so the callback tests `self` before
    // using it.
    Ref<LuckySpin> self = this;
    World* w = &world();
    TarvoSDK::instance->ShowVideoReward([self, w](bool earned) {
        if (earned && self) {
            self->ButtonIsSpinningVideo();
            return;
        }
        w->log().write("CAN'T GET LUCKYSPIN");
    });
}

void LuckySpin::ButtonIsSpinningVideo() {
    setIdleAnimation(false);
    // Checked again because the balances or the spin state may have changed while the video was
    // playing.
    if (isMoved || isTakeGift || !everyPrizeFits(0)) return;
    pendingVideo_ = true;
    startSpinning();
    lastSpinReward = deviceTicksNow();
    setInteractable(btnSpinVideo, false);
}

// Speed is reset because the last spin's slow-down left it high. The sound comes last since its
// name is built from the length drawn here: 7 seconds plays "lucky_spin7s".
void LuckySpin::startSpinning() {
    speed = 0.5f;
    isMoved = true;
    startTimeToMove = static_cast<float>(world().random().range(kShortestSpin, kLongestSpin + 1));
    timeToMove = startTimeToMove;
    windUpFrames = 2 * world().random().range(0, kSlots);
    SetLuckySpinSound();
}

void LuckySpin::SetLuckySpinSound() {
    const int seconds = static_cast<int>(startTimeToMove);
    if (seconds >= kShortestSpin && seconds <= kLongestSpin) sfx::play("lucky_spin" + std::to_string(seconds) + "s");
}

// Called each frame after the wind-up, it re-aims the spinner at the current slot and moves on to
// the next index once the spinner is close enough.
void LuckySpin::Spin() {
    if (slots.empty()) return;
    if (i < 0 || i >= static_cast<int>(slots.size())) i = 0;
    targetPoint = slots[static_cast<size_t>(i)];
    GameObject* mover = spinner.get();
    GameObject* target = targetPoint.get();
    if (!mover || !target) return;
    const Vec3 to = target->position();
    distance = (to - mover->position()).length();
    if (auto* tweens = world().system<TweenSystem>()) {
        // One tween at a time: the newest one decides where the spinner goes.
        tweens->killAll(*mover);
        // The duration is counted in frames: speed 0.5 lasts half a frame, speed 60 about sixty
        // frames.
        tweens->moveTo(*mover, to, speed * world().time().frameDelta);
    }
    // Only the index advances, wrapping from the last slot to 0; targetPoint keeps the slot just
    // reached until the next call. The prize follows targetPoint, not `i`.
    if (distance <= kArrivedDistance) i = (i + 1) % static_cast<int>(slots.size());
}

void LuckySpin::SpinReward() {
    int slot = -1;
    // The winner is found by comparing objects, and unset slots are skipped so that an empty
    // target cannot match them.
    for (size_t s = 0; s < slots.size() && s < kSlots; ++s)
        if (slots[s] && slots[s] == targetPoint) slot = static_cast<int>(s);
    if (slot < 0) return;
    const Prize& prize = prizeTable()[static_cast<size_t>(slot)];
    rewardNumb = slot;
    rewardCost = prize.amount;
    world().log().write(prize.logText);
    // The price, the prize and a video's cool-down are written in this one frame, so they
    // are committed together.
    if (GameData* data = GameData::Instance) {
        // The price goes first: with room for just 40 more diamonds, a prize of 50 fits only after
        // the 10 are taken.
        if (pendingPrice_ > 0) data->MinusDiamond(pendingPrice_);
        switch (prize.currency) {
            case Currency::Money: data->PlusMoney(prize.amount); break;
            case Currency::Food: data->PlusFood(prize.amount); break;
            case Currency::Diamond: data->PlusDiamond(prize.amount); break;
        }
        // The stored flag takes over from pendingVideo_, which is cleared below, so the timer
        // keeps running after the payout.
        if (pendingVideo_) {
            progress::writeInt(data->store(), progress::keys::IsWaitingSpinVideo, 1);
            progress::writeString(data->store(), progress::keys::LastSpinReward, ticksToText(lastSpinReward));
        }
    }
    pendingPrice_ = 0;
    pendingVideo_ = false;
    InitRewardPopUpEff();
    hud::setActive(prize.rare ? lightRareEff : lightEff, true);
}

// Shows the amount even when the slot has no picture template. The last prize's picture is removed
// before the new one is added.
void LuckySpin::InitRewardPopUpEff() {
    UiElements::show(world(), kPopUp);
    sfx::play("evolve_done");
    hud::setText(rewardSpinCost, std::to_string(rewardCost));
    removeChildren(rewardPopUpPos);
    if (rewardNumb < 0 || rewardNumb >= static_cast<int>(listRewards.size())) return;
    GameObject* templ = listRewards[static_cast<size_t>(rewardNumb)].get();
    GameObject* anchor = rewardPopUpPos.get();
    if (!templ || !anchor) return;
    GameObject& picture = world().instantiate(*templ, anchor);
    // The template may carry its own scale and offset, so the copy is reset to sit squarely on the
    // anchor.
    picture.localScale = {1, 1, 1};
    picture.localPosition = {0, 0, 0};
}

void LuckySpin::CloseRewardPopUp() {
    sfx::play("click");
    UiElements::hide(world(), kPopUp);
    hud::setActive(lightEff, false);
    hud::setActive(lightRareEff, false);
    // The video button is left out because update enables it once the cool-down has passed.
    setInteractable(btnBuySpin, true);
    setInteractable(btnCloseLuckySpin, true);
}

float LuckySpin::spinSecondsLeft() const {
    return menus::rewardSecondsLeft(deviceTicksNow(), lastSpinReward, timeToWaitSpinReward);
}

void LuckySpin::restampIfClockWentBack() {
    const uint64_t now = deviceTicksNow();
    // Zero means no video spin is recorded. Otherwise, a stamp of 10:00 read when the clock says
    // 9:00 becomes 9:00.
    if (lastSpinReward == 0 || now >= lastSpinReward) return;
    lastSpinReward = now;
    // A spin still turning stores its moment with its prize.
    if (GameData* data = GameData::Instance; data && !pendingVideo_)
        progress::writeString(data->store(), progress::keys::LastSpinReward, ticksToText(lastSpinReward));
}

// More than a query: when the wait is over it also blanks the timer and stores the waiting flag as
// 0.
bool LuckySpin::IsSpinRewardReady() {
    restampIfClockWentBack();
    if (!menus::rewardReady(spinSecondsLeft())) return false;
    hud::setText(spinTimerText, "");
    if (GameData* data = GameData::Instance) progress::writeInt(data->store(), progress::keys::IsWaitingSpinVideo, 0);
    return true;
}

void LuckySpin::SetTheTimerSpin() {
    restampIfClockWentBack();
    const float left = spinSecondsLeft();
    hud::setText(spinTimerText, menus::rewardReady(left) ? std::string() : menus::longTimerText(left));
}

bool LuckySpin::isWaitingSpinVideo() const {
    // During a video spin the flag is not stored yet, so the pending mark alone keeps the timer
    // showing.
    if (pendingVideo_) return true;
    GameData* data = GameData::Instance;
    return data && progress::readInt(data->store(), progress::keys::IsWaitingSpinVideo) == 1;
}

// Each component is switched on its own, and those the object lacks are skipped.
void LuckySpin::setIdleAnimation(bool on) {
    GameObject* o = spinnerAnm.get();
    if (!o) return;
    if (auto* turn = o->getComponent<LightRotate>()) turn->enabled = on;
    if (auto* pulse = o->getComponent<LogoAnm>()) pulse->enabled = on;
    if (auto* anim = o->getComponent<Animator>()) anim->enabled = on;
}
