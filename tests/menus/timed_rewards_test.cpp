// The four timed video rewards of the shop's video tab, on a device clock the test sets:
// a claim through a watched video pays and starts the cool-down, the cool-down survives a
// restart, runs out to the millisecond, and a clock set back never makes a reward ready early.
#include <cstdint>
#include <string>

#include "collection/pet_shop_controll.h"
#include "menus/diamond_reward.h"
#include "menus/eggs_reward.h"
#include "menus/food_reward.h"
#include "menus/menu_fixture.h"
#include "menus/money_reward.h"
#include "platform/device_clock.h"
#include "platform/ui_widgets.h"
#include "progress/game_data.h"
#include "progress/storage_controller.h"
#include "services/service_overlay.h"
#include "services/services_settings.h"

using namespace engine;

namespace {

const uint64_t kNoon = *ticksFromCivil(2026, 6, 1, 12, 0, 0);
constexpr uint64_t kTicksPerMs = kTicksPerSecond / 1000;

class TimedRewards : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        setDeviceClockOverride(kNoon);
    }
    void TearDown() override {
        MenuFixture::TearDown();
        setDeviceClockOverride(std::nullopt);
    }
    // The menu as after a run, the shop and its video tab, with a video loaded.
    void openVideoTab() {
        launch(/*fromRun=*/true);
        seconds(2);
        ASSERT_TRUE(click("ButtonShopRight"));
        ASSERT_TRUE(click("ButtonOpenVideoRewwardTab"));
        seconds(0.5f);
    }
    // Presses a reward's button and watches the video to its end.
    void watch(const std::string& button) {
        ASSERT_TRUE(click(button));
        ASSERT_TRUE(shown(ServiceOverlay::VIDEO));
        seconds(servicesSettings().rewardedVideoSeconds + 1.5f);
        ASSERT_FALSE(shown(ServiceOverlay::VIDEO));
    }
    void setClock(uint64_t ticks) { setDeviceClockOverride(ticks); }
    bool interactable(const std::string& name) {
        GameObject* o = object(name);
        auto* b = o ? o->getComponent<UiButton>() : nullptr;
        return b && b->interactable;
    }
    std::string textOf(const std::string& name) {
        GameObject* o = object(name);
        auto* t = o ? o->getComponent<UiText>() : nullptr;
        return t ? t->text : "<none>";
    }
    size_t pets() { return StorageController::instance ? StorageController::instance->storageData.listPets.size() : 0; }
};

struct Reward {
    const char* button;
    const char* timer;
    const char* key;
    const char* fullWait;      // the timer right after a claim
    const char* afterAMinute;  // and a minute later
    uint64_t waitMs;           // the cool-down of the scene data
};
const Reward kRewards[] = {
    {"YesVideoRewardFood", "FoodTimerText", "LastFoodReward", "02m 00s", "01m 00s", 120'000},
    {"YesVideoRewardDiamond", "DiamondTimerText", "LastDiamondReward", "10m 00s", "09m 00s", 600'000},
    {"YesVideoRewardMoney", "moneyTimerText", "LastMoneyReward", "15m 00s", "14m 00s", 900'000},
    {"YesVideoRewardEgg", "EggTimerText", "LastEggReward", "0h 15m 00s", "0h 14m 00s", 900'000},
};

TEST_F(TimedRewards, EachClaimPaysItsRewardAndStartsItsCoolDown) {
    keys = {{GameData::MY_MONEY, 100}, {GameData::MY_FOOD, 100}, {GameData::MY_DIAMOND, 100}};
    openVideoTab();
    const size_t petsBefore = pets();
    for (const Reward& r : kRewards) {
        SCOPED_TRACE(r.button);
        ASSERT_TRUE(interactable(r.button)) << "never claimed: ready";
        EXPECT_EQ(textOf(r.timer), "");
        if (std::string(r.button) == "YesVideoRewardEgg") {
            watch(r.button);
            EXPECT_EQ(pets(), petsBefore + 1) << "a pet hatched";
            EXPECT_TRUE(shown("OpenEgg"));
            EXPECT_FALSE(shown("Shop")) << "the hatching is not drawn under the shop";
            EXPECT_TRUE(PetShopControll::instance->isPetBornActivateAnimation);
            // The hatching leaves for the pet shop; come back to see the timer.
            seconds(3.5f);
            ASSERT_TRUE(click("ExitOpenEggs"));
            ASSERT_TRUE(click("ButtonExitPetShopLeft"));
            ASSERT_TRUE(click("ButtonShopRight"));
        } else {
            watch(r.button);
        }
        frames(1);
        EXPECT_FALSE(interactable(r.button));
        EXPECT_EQ(textOf(r.timer), r.fullWait);
        EXPECT_EQ(store().getString(r.key), std::to_string(kNoon));
    }
    EXPECT_EQ(store().getInt(GameData::MY_FOOD), 300);
    EXPECT_EQ(store().getInt(GameData::MY_DIAMOND), 103);
    EXPECT_EQ(store().getInt(GameData::MY_MONEY), 400);
}

TEST_F(TimedRewards, AVideoClosedEarlyPaysNothingAndLogsWhy) {
    keys = {{GameData::MY_FOOD, 100}};
    openVideoTab();
    ASSERT_TRUE(click("YesVideoRewardFood"));
    seconds(2);
    ASSERT_TRUE(click("btCloseAd"));
    frames(1);
    EXPECT_TRUE(world->log().contains("CAN'T GET FOOD"));
    EXPECT_EQ(store().getInt(GameData::MY_FOOD), 100);
    EXPECT_TRUE(interactable("YesVideoRewardFood"));
    EXPECT_FALSE(store().hasKey("LastFoodReward"));
}

TEST_F(TimedRewards, ACoolDownRunsOnAcrossARestartAndEndsOnceTheTimeLeftIsBelowZero) {
    openVideoTab();
    watch("YesVideoRewardMoney");
    setClock(kNoon + 60 * kTicksPerSecond);
    openVideoTab();  // a second launch on the same saved progress
    EXPECT_FALSE(interactable("YesVideoRewardMoney"));
    EXPECT_EQ(textOf("moneyTimerText"), "14m 00s");
    EXPECT_TRUE(interactable("YesVideoRewardFood")) << "only the claimed reward waits";

    // Every reward, from a claim saved at noon.
    for (const Reward& r : kRewards) {
        SCOPED_TRACE(r.button);
        texts = {{r.key, std::to_string(kNoon)}};
        setClock(kNoon + 60 * kTicksPerSecond);
        openVideoTab();
        EXPECT_FALSE(interactable(r.button));
        EXPECT_EQ(textOf(r.timer), r.afterAMinute);
        setClock(kNoon + r.waitMs * kTicksPerMs);
        frames(1);
        EXPECT_FALSE(interactable(r.button)) << "a time left of exactly 0 still waits";
        setClock(kNoon + (r.waitMs + 1) * kTicksPerMs);
        frames(1);
        EXPECT_TRUE(interactable(r.button));
        EXPECT_EQ(textOf(r.timer), "");
    }
}

TEST_F(TimedRewards, TheTimersCountInTheirOwnForm) {
    // Claimed 30.5 s ago with a one-minute cool-down: 29.5 s left, shown rounded.
    texts = {{"LastFoodReward", std::to_string(kNoon - 30'500 * kTicksPerMs)},
             {"LastEggReward", std::to_string(kNoon - 30'500 * kTicksPerMs)}};
    openVideoTab();
    FoodReward::instance->timeToWaitMs = 60'000;
    EggsReward::instance->timeToWaitMs = 60'000;
    frames(1);
    EXPECT_EQ(textOf("FoodTimerText"), "00m 30s");
    EXPECT_EQ(textOf("EggTimerText"), "0h 00m 30s");
    setClock(kNoon + 65 * kTicksPerSecond);
    frames(1);
    EXPECT_EQ(textOf("FoodTimerText"), "");
    EXPECT_TRUE(interactable("YesVideoRewardFood"));
}

TEST_F(TimedRewards, AClockSetBackDuringACoolDownLeavesTheRewardWaitingForOneCoolDownAtMost) {
    openVideoTab();
    watch("YesVideoRewardFood");
    const uint64_t dayBefore = kNoon - 86'400 * kTicksPerSecond;
    setClock(dayBefore);
    frames(1);
    EXPECT_FALSE(interactable("YesVideoRewardFood")) << "a day back must not count as a day gone";
    EXPECT_EQ(textOf("FoodTimerText"), "02m 00s");
    // Still set back, a restart later: the wait goes on from where the clock now stands.
    setClock(dayBefore + 1 * 60 * kTicksPerSecond);
    openVideoTab();
    EXPECT_FALSE(interactable("YesVideoRewardFood"));
    EXPECT_EQ(textOf("FoodTimerText"), "01m 00s");
    setClock(dayBefore + 2 * 60 * kTicksPerSecond + kTicksPerSecond);
    frames(1);
    EXPECT_TRUE(interactable("YesVideoRewardFood")) << "not a day and two minutes";
}

}  // namespace
