// The lucky spin: a highlight, the spinner, runs round a wheel of twelve prize slots for 5 to
// 8 seconds, slowing over the last four; the slot it is heading for when the time is up wins,
// and the prize (money, food or diamonds) is paid at once and shown in a pop-up. A spin costs
// 10 diamonds, or a rewarded video that starts a cool-down. Fields left unset are skipped.
//
// Saving: what a spin costs and what it pays land in one store transaction, written in the frame
// the prize is paid. The diamonds are tested when the spin starts and taken with the prize; a
// video spin's cool-down moment is kept in memory from the start (so the timer runs at once)
// and stored with the prize. So a game killed mid-spin comes back as if the spin never
// happened: no diamonds gone, no prize, no cool-down. It can never take the price without the
// prize, nor pay twice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/ui_binding.h"

class LuckySpin : public engine::Behaviour<LuckySpin> {
public:
    static inline LuckySpin* instance = nullptr;

    enum class Currency { Money, Food, Diamond };
    struct Prize {
        Currency currency;
        int32_t amount;
        const char* logText;
        bool rare;  // lights lightRareEff instead of lightEff
    };
    static constexpr int kSlots = 12;
    static const std::array<Prize, kSlots>& prizeTable();

    static constexpr int32_t kSpinPrice = 10;  // diamonds
    static constexpr int kShortestSpin = 5, kLongestSpin = 8;  // whole seconds
    static constexpr float kSlowDownFrom = 4;   // seconds left when the spinner starts to slow
    static constexpr float kStopDelay = 0.1f;   // from the time running out to the prize
    // The spinner has reached a slot once this close: 0.1 world units, in ui px of the canvas
    // (1920 px are the camera's 10 units).
    static constexpr float kArrivedDistance = 0.1f * 192;

    engine::ObjectRef rewardSpinCost;  // UiText: the amount won, in the pop-up
    engine::ObjectRef lightEff, lightRareEff;
    engine::ObjectRef btnExitRewardPopUp;
    engine::ObjectRef rewardPopUpPos;  // parent of the prize picture in the pop-up
    engine::ObjectRef spinnerAnm;      // the wheel's idle animation: its components run while idle
    engine::ObjectRef btnCloseLuckySpin, btnBuySpin, btnSpinVideo;  // UiButton objects
    uint64_t lastSpinReward = 0;       // device ticks of the last video spin
    float timeToWaitSpinReward = 2000;  // ms
    engine::ObjectRef spinTimerText;   // UiText
    std::vector<engine::ObjectRef> slots;        // in running order
    std::vector<engine::ObjectRef> listRewards;  // prize picture templates, by slot
    engine::ObjectRef spinner;
    engine::ObjectRef targetPoint;
    float distance = 0;
    bool isMoved = false;
    float startTimeToMove = 0;
    float timeToMove = 0;
    float speed = 0.5f;
    bool isTakeGift = false;
    int i = 0;
    int rewardNumb = 0;
    int32_t rewardCost = 0;
    // Frames the spinner holds still at the start of a spin: 0, 2, .., 22, drawn with the length.
    // The run itself is the same for every spin of a length (a slot every two frames, then the
    // slow-down of the last four seconds), so without it a spin could only ever stop on one of
    // two opposite slots; holding k slots' worth of frames stops it k slots earlier, which makes
    // every slot equally likely whatever the wheel's last stop.
    int windUpFrames = 0;

    static const engine::UiBindingTable& uiBindings();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ButtonIsSpinning();
    void YesVideoRewardLuckySpin();
    void ButtonIsSpinningVideo();
    void Spin();
    void SpinReward();
    void CheckSpinDone() { SpinReward(); }
    void InitRewardPopUpEff();
    void CloseRewardPopUp();
    void SetLuckySpinSound();
    bool IsSpinRewardReady();
    void SetTheTimerSpin();
    engine::Task waitForEnableFinalMove();

    // A spin has been started and its price or cool-down is not yet stored with a prize.
    bool spinUnsettled() const { return pendingPrice_ > 0 || pendingVideo_; }

private:
    void startSpinning();
    // False, with a refusal shown, when some prize would not fit its balance.
    bool everyPrizeFits(int32_t price);
    void setIdleAnimation(bool on);
    bool isWaitingSpinVideo() const;
    float spinSecondsLeft() const;
    // A device clock set back to before the last video spin: the spin's moment moves to now,
    // so the wait is never longer than one cool-down (a clock that was ahead and then put
    // right would otherwise lock the video spin for as long as it had been ahead).
    void restampIfClockWentBack();
    int32_t pendingPrice_ = 0;  // diamonds owed by the running spin, taken with its prize
    bool pendingVideo_ = false;  // the running spin is a video's: its moment is stored with the prize
    bool stopping_ = false;      // the stop's sequence is under way
};
