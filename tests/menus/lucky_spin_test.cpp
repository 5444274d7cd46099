// The lucky spin: what a spin pays and costs, when the video spin may come back, how long a
// spin runs and how it slows, and the wheel's odds. The odds and the motion are driven on a
// wheel of its own (the component, twelve slots, the spinner and its buttons); what the
// player sees and saves, through the menu's real screens and buttons.
#include "menus/lucky_spin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "menus/menu_fixture.h"
#include "menus/ui_controll.h"
#include "platform/audio_source.h"
#include "platform/device_clock.h"
#include "platform/hud_text.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/progress_keys.h"
#include "services/ad_network.h"
#include "services/ads_manager.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kPopUp = "LuckySpinPopUpEffect";

// The component on a wheel of its own, without the menu: twelve slots on a circle as on the
// screen, the spinner, the three buttons, the lights and the pop-up's element.
class Wheel {
public:
    explicit Wheel(uint64_t seed, int32_t diamonds = 1'000'000) {
        world.log().setEcho(false);
        world.random().reseed(seed);
        world.addSystem<StoreSystem>(store);
        world.addSystem<TweenSystem>();
        world.create("GameData").addComponent<GameData>();
        store.setInt(GameData::MY_DIAMOND, diamonds);
        world.create(std::string(UiElements::kPrefix) + kPopUp).setActive(false);
        world.create(std::string(UiElements::kPrefix) + "WarningUI").setActive(false);

        GameObject& wheel = world.create("Wheel");
        spin = &world.create("LuckySpin").addComponent<LuckySpin>();
        for (int s = 0; s < LuckySpin::kSlots; ++s) {
            GameObject& slot = world.create("Slot" + std::to_string(s), &wheel);
            const float a = static_cast<float>(s) * 3.14159265f / 6;
            slot.localPosition = {228 * std::sin(a), -228 * std::cos(a), 0};
            spin->slots.emplace_back(&slot);
            GameObject& picture = world.create("Reward" + std::to_string(s));
            picture.setActive(false);
            spin->listRewards.emplace_back(&picture);
        }
        GameObject& spinner = world.create("spinner", &wheel);
        spinner.localPosition = spin->slots[0]->localPosition;
        spin->spinner = &spinner;
        spin->btnBuySpin = button("btnBuySpin");
        spin->btnSpinVideo = button("btnSpinVideo");
        spin->btnCloseLuckySpin = button("btnCloseLuckySpin");
        spin->lightEff = &world.create("lightEff");
        spin->lightRareEff = &world.create("lightRareEff");
        spin->lightEff->setActive(false);
        spin->lightRareEff->setActive(false);
        spin->rewardPopUpPos = &world.create("rewardPopUpPos");
        frame();  // start steps
    }
    ~Wheel() {
        GameData::Instance = nullptr;
        LuckySpin::instance = nullptr;
    }

    void frame() { world.frame(kFrame); }
    bool popUpShown() { return UiElements::isShown(world, kPopUp); }
    GameObject& spinner() { return *spin->spinner.get(); }

    // Puts the spinner at rest on slot `s`, heading for it.
    void restOn(int s) {
        spinner().setPosition(spin->slots[static_cast<size_t>(s)]->position());
        spin->i = s;
    }

    struct Result {
        int start;    // the slot the spinner rested on
        int seconds;  // the spin's length
        int windUp;   // frames it held still first
        int landed;   // the slot paid
    };
    // One spin for diamonds, of length `forced` seconds and `windUp` frames of wind-up when
    // given (else the ones drawn), played until the pop-up shows and the spinner has come to
    // rest, then the pop-up is closed.
    Result spinOnce(int forced = 0, int windUp = -1) {
        Result r{spin->i, 0, 0, -1};
        spin->ButtonIsSpinning();
        if (forced) spin->startTimeToMove = spin->timeToMove = static_cast<float>(forced);
        if (windUp >= 0) spin->windUpFrames = windUp;
        r.seconds = static_cast<int>(spin->startTimeToMove);
        r.windUp = spin->windUpFrames;
        for (int f = 0; f < 60 * 10 && !popUpShown(); ++f) frame();
        r.landed = popUpShown() ? spin->rewardNumb : -1;
        // The last step glides on after the stop; the next spin starts from rest on the slot won.
        const Vec3 won = spin->targetPoint->position();
        for (int f = 0; f < 60 * 3 && distance(spinner().position(), won) > 1e-3f; ++f) frame();
        spin->CloseRewardPopUp();
        return r;
    }

    KeyValueStore store;
    World world;
    LuckySpin* spin = nullptr;

private:
    ObjectRef button(const char* name) {
        GameObject& o = world.create(name);
        o.addComponent<UiButton>();
        return ObjectRef(&o);
    }
};

// The landing slot of a spin of each length (5..8 s) and wind-up (0, 2, .., 22 frames) from
// rest on each slot: the spin is deterministic once both are drawn, so this table is what the
// algorithm implies.
using LandingTable = std::array<std::array<std::array<int, LuckySpin::kSlots>, 4>, LuckySpin::kSlots>;
LandingTable landingTable() {
    LandingTable table{};
    for (int s = 0; s < LuckySpin::kSlots; ++s)
        for (int d = LuckySpin::kShortestSpin; d <= LuckySpin::kLongestSpin; ++d)
            for (int k = 0; k < LuckySpin::kSlots; ++k) {
                Wheel w(1);
                w.restOn(s);
                table[static_cast<size_t>(s)][static_cast<size_t>(d - LuckySpin::kShortestSpin)][static_cast<size_t>(k)] =
                    w.spinOnce(d, 2 * k).landed;
            }
    return table;
}

// Upper critical values of the chi-square distribution at p = 0.001, by degrees of freedom.
constexpr double kChiSquare001[] = {0, 10.83, 13.82, 16.27, 18.47, 20.52, 22.46, 24.32, 26.12, 27.88, 29.59, 31.26};

TEST(LuckySpinWheel, ASpinRunsFiveToEightSecondsAndSlowsOverItsLastFour) {
    std::map<int, int> lengths;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Wheel w(seed);
        w.spin->ButtonIsSpinning();
        const int seconds = static_cast<int>(w.spin->startTimeToMove);
        const int windUp = w.spin->windUpFrames;
        ASSERT_EQ(w.spin->startTimeToMove, static_cast<float>(seconds)) << "a whole number of seconds";
        ASSERT_GE(seconds, 5);
        ASSERT_LE(seconds, 8);
        ++lengths[seconds];
        // Slots reached in each second of the spin.
        std::vector<int> steps(static_cast<size_t>(seconds), 0);
        int frame = 0, last = w.spin->i, stopFrame = -1;
        while (!w.popUpShown() && frame < 60 * 10) {
            const bool turning = w.spin->isMoved && w.spin->timeToMove > 0;
            w.frame();
            if (turning && w.spin->i != last) ++steps[std::min(static_cast<size_t>(frame / 60), steps.size() - 1)];
            if (turning && w.spin->timeToMove <= 0) stopFrame = frame;
            last = w.spin->i;
            ++frame;
        }
        SCOPED_TRACE(std::to_string(seconds) + " s spin, seed " + std::to_string(seed));
        EXPECT_NEAR(stopFrame + 1, seconds * 60, 1) << "frames of turning";
        // The stop's 0.1 s, then the frame that pays.
        EXPECT_NEAR(frame - (stopFrame + 1), LuckySpin::kStopDelay * 60 + 1, 1) << "the pop-up about 0.1 s after the time is up";
        // Full speed (a slot every two frames, after the wind-up) until four seconds are left,
        // then ever slower.
        const int windUpSlots = windUp / 2;
        EXPECT_NEAR(steps[0], 30 - windUpSlots, 1) << "the first second, with " << windUp << " frames of wind-up";
        for (int s = 1; s < seconds - 4; ++s) EXPECT_NEAR(steps[static_cast<size_t>(s)], 30, 1) << "second " << s;
        const size_t slow = static_cast<size_t>(seconds - 4);
        EXPECT_LT(steps[slow], 20) << "slower from the first second of the last four";
        for (size_t s = slow + 1; s < steps.size(); ++s) EXPECT_LE(steps[s], steps[s - 1]) << "second " << s;
        EXPECT_LT(steps[slow + 1], steps[slow]);
        EXPECT_LE(steps.back(), 2) << "the last second barely moves";
    }
    EXPECT_EQ(lengths.size(), 4u) << "every length occurs";
}

TEST(LuckySpinWheel, TheSpinnerStopsOnTheSlotItPays) {
    for (uint64_t seed : {3u, 4u, 5u}) {
        Wheel w(seed);
        w.spin->ButtonIsSpinning();
        while (!w.popUpShown()) w.frame();
        const int won = w.spin->rewardNumb;
        EXPECT_TRUE(w.spin->targetPoint == w.spin->slots[static_cast<size_t>(won)]);
        for (int f = 0; f < 120; ++f) w.frame();
        EXPECT_LT(distance(w.spinner().position(), w.spin->slots[static_cast<size_t>(won)]->position()), 1e-3f) << "seed " << seed;
    }
}

// Over 10,000 seeded spins in a row, the share of each slot against what the algorithm implies.
//
// Deriving the odds: with a fixed frame time the motion is deterministic, so a spin from rest
// on slot s with length d and wind-up 2k frames always lands on the same slot L(s, d, k);
// landingTable measures it for all 576 triples by running the component with both set. The
// only chance is in the two draws: d from 5..8 and k from 0..11, each value equally likely.
// So, given where spin n starts, it lands on slot j with p_n(j) = #{(d, k) : L(s_n, d, k) = j} / 48.
// (The table shows each wind-up step stopping the spinner one slot earlier, so p_n(j) = 1/12
// for every start; the test does not assume it.) The expected count of slot j is E_j, the sum
// of p_n(j) over the spins, and Pearson's X^2 = sum (N_j - E_j)^2 / E_j over the slots with
// E_j > 0 is checked against the chi-square critical value at p = 0.001 with (those slots - 1)
// degrees of freedom: 31.26 for all 12. Conditioned on each start the spins are independent
// draws, and the counts vary no more than one multinomial's with the average probabilities,
// so the test holds its significance or better. The draws get their own tests: the lengths
// 1/4 each (3 degrees of freedom, critical 16.27), the wind-ups 1/12 each (11, 31.26).
TEST(LuckySpinWheel, TheSharesOfTheSlotsOver10000SpinsMatchTheOddsTheAlgorithmImplies) {
    const LandingTable table = landingTable();
    for (const auto& byLength : table)
        for (const auto& byWindUp : byLength)
            for (int landing : byWindUp) ASSERT_GE(landing, 0) << "a spin that never paid";

    constexpr int kSpins = 10'000;
    Wheel w(2026);
    std::array<double, LuckySpin::kSlots> expected{}, observed{}, windUps{};
    std::array<double, 4> lengths{};
    for (int n = 0; n < kSpins; ++n) {
        const Wheel::Result r = w.spinOnce();
        ASSERT_GE(r.landed, 0) << "spin " << n << " never paid";
        ASSERT_EQ(r.windUp % 2, 0);
        const auto& from = table[static_cast<size_t>(r.start)];
        ASSERT_EQ(r.landed, from[static_cast<size_t>(r.seconds - LuckySpin::kShortestSpin)][static_cast<size_t>(r.windUp / 2)])
            << "spin " << n << " left the table";
        for (const auto& byWindUp : from)
            for (int landing : byWindUp) expected[static_cast<size_t>(landing)] += 1.0 / 48;
        observed[static_cast<size_t>(r.landed)] += 1;
        lengths[static_cast<size_t>(r.seconds - LuckySpin::kShortestSpin)] += 1;
        windUps[static_cast<size_t>(r.windUp / 2)] += 1;
    }

    auto evenX2 = [](const auto& counts) {
        const double e = static_cast<double>(kSpins) / static_cast<double>(counts.size());
        double x2 = 0;
        for (double c : counts) x2 += (c - e) * (c - e) / e;
        return x2;
    };
    EXPECT_LT(evenX2(lengths), kChiSquare001[3]) << "the lengths 5, 6, 7 and 8 s are not drawn evenly";
    EXPECT_LT(evenX2(windUps), kChiSquare001[11]) << "the wind-ups are not drawn evenly";

    double slotX2 = 0;
    int cells = 0;
    for (int s = 0; s < LuckySpin::kSlots; ++s) {
        const double e = expected[static_cast<size_t>(s)], o = observed[static_cast<size_t>(s)];
        std::printf("slot %2d: expected share %.4f, won %5.0f times\n", s, e / kSpins, o);
        if (e == 0) {
            EXPECT_EQ(o, 0) << "slot " << s << " cannot be reached, yet it was won";
            continue;
        }
        ++cells;
        slotX2 += (o - e) * (o - e) / e;
    }
    std::printf("slots X^2 = %.2f over %d slots (critical %.2f); lengths X^2 = %.2f; wind-ups X^2 = %.2f\n", slotX2, cells,
                kChiSquare001[cells - 1], evenX2(lengths), evenX2(windUps));
    ASSERT_GE(cells, 2);
    EXPECT_LT(slotX2, kChiSquare001[cells - 1]);
    EXPECT_EQ(cells, LuckySpin::kSlots) << "every prize can be won";
}

// --- through the menu -----------------------------------------------------------------

class LuckySpinMenu : public MenuFixture {
protected:
    void TearDown() override {
        MenuFixture::TearDown();
        AdsManager::reset();
        setDeviceClockOverride(std::nullopt);
    }
    LuckySpin& spin() { return *LuckySpin::instance; }
    int32_t stored(const char* key) { return store().getInt(key); }
    bool interactable(const char* name) {
        GameObject* o = object(name);
        auto* b = o ? o->getComponent<UiButton>() : nullptr;
        return b && b->interactable;
    }
    void openWheel() {
        toMainMenu();
        ASSERT_TRUE(click("ButtonOpenLuckySpin"));
        seconds(0.5f);
        ASSERT_TRUE(active("ButtonIsSpinning"));
    }
    // Frames until the prize pop-up shows (at most 10 s).
    int untilPrize() {
        int n = 0;
        while (!shown(kPopUp) && n < 600) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(LuckySpinMenu, ASpinForDiamondsPaysTheSlotItStopsOnWithThePriceInTheSameSave) {
    keys = {{"MyDiamond", 100}, {"MyMoney", 1000}, {"MyFood", 500}, {"Tutorial", 3}};
    for (uint64_t seed : {1u, 2u, 3u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        launch(false, seed);
        openWheel();
        ASSERT_TRUE(click("ButtonIsSpinning"));
        frames(1);
        EXPECT_FALSE(interactable("ButtonCloseLuckySpin")) << "the panel stays while the wheel turns";
        EXPECT_FALSE(interactable("ButtonIsSpinning"));
        EXPECT_EQ(stored("MyDiamond"), 100) << "the price is saved with the prize, not before";
        seconds(2);
        EXPECT_FALSE(click("ButtonCloseLuckySpin"));
        EXPECT_TRUE(active("ButtonIsSpinning"));

        ASSERT_GT(untilPrize(), 0);
        ASSERT_TRUE(shown(kPopUp));
        const int won = spin().rewardNumb;
        const LuckySpin::Prize& prize = LuckySpin::prizeTable()[static_cast<size_t>(won)];
        EXPECT_TRUE(spin().targetPoint == object("Slot" + std::to_string(won))) << "the slot the spinner heads for";
        EXPECT_EQ(hud::text(spin().rewardSpinCost), std::to_string(prize.amount));
        EXPECT_EQ(stored("MyDiamond"), 90 + (prize.currency == LuckySpin::Currency::Diamond ? prize.amount : 0));
        EXPECT_EQ(stored("MyMoney"), 1000 + (prize.currency == LuckySpin::Currency::Money ? prize.amount : 0));
        EXPECT_EQ(stored("MyFood"), 500 + (prize.currency == LuckySpin::Currency::Food ? prize.amount : 0));
        EXPECT_EQ(store().dirtyCount(), 0u) << "price and prize went out in the frame's one commit";
        EXPECT_NE(std::find(world->log().lines().begin(), world->log().lines().end(), prize.logText), world->log().lines().end());
        EXPECT_EQ(active("lightRareEff"), prize.rare);
        EXPECT_EQ(active("lightEff"), !prize.rare);
        GameObject* pos = object("rewardPopUpPos");
        ASSERT_EQ(pos->childCount(), 1u);
        EXPECT_EQ(pos->children()[0]->name, "Reward" + std::to_string(won));

        EXPECT_FALSE(click("ButtonCloseLuckySpin")) << "closed only after the pop-up";
        ASSERT_TRUE(click("CloseRewardPopUp"));
        frames(1);
        EXPECT_FALSE(shown(kPopUp));
        EXPECT_FALSE(active("lightEff") || active("lightRareEff"));
        EXPECT_TRUE(click("ButtonCloseLuckySpin"));
    }
}

TEST_F(LuckySpinMenu, TooFewDiamondsWarnsAndChangesNothing) {
    struct Case {
        int32_t diamonds;
        bool spins;
    };
    for (const Case c : {Case{0, false}, Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(std::to_string(c.diamonds) + " diamonds");
        keys = {{"MyDiamond", c.diamonds}, {"MyMoney", 70}, {"MyFood", 30}, {"Tutorial", 3}};
        launch();
        openWheel();
        ASSERT_TRUE(click("ButtonIsSpinning"));
        frames(1);
        EXPECT_EQ(shown("WarningUI"), !c.spins);
        EXPECT_EQ(spin().isMoved, c.spins);
        if (!c.spins) {
            seconds(9);
            EXPECT_FALSE(shown(kPopUp));
            EXPECT_EQ(stored("MyDiamond"), c.diamonds);
            EXPECT_EQ(stored("MyMoney"), 70);
            EXPECT_EQ(stored("MyFood"), 30);
            continue;
        }
        untilPrize();
        const LuckySpin::Prize& prize = LuckySpin::prizeTable()[static_cast<size_t>(spin().rewardNumb)];
        EXPECT_EQ(stored("MyDiamond"), prize.currency == LuckySpin::Currency::Diamond ? prize.amount : 0) << "10 leaves 0, then the prize";
    }
}

TEST_F(LuckySpinMenu, EachLengthPlaysItsOwnSound) {
    keys = {{"MyDiamond", 1000}, {"Tutorial", 3}};
    launch();
    openWheel();
    auto source = [](int s) -> AudioSource* {
        Sound* sound = AudioManager::instance->find("lucky_spin" + std::to_string(s) + "s");
        return sound ? sound->source.get() : nullptr;
    };
    for (int s = 5; s <= 8; ++s) ASSERT_NE(source(s), nullptr);
    std::map<int, int> heard;
    for (int n = 0; n < 30 && heard.size() < 4; ++n) {
        // The last spin's sound has run out.
        for (int f = 0; f < 600 && (source(5)->isPlaying() || source(6)->isPlaying() || source(7)->isPlaying() || source(8)->isPlaying()); ++f)
            frames(1);
        ASSERT_TRUE(click("ButtonIsSpinning"));
        const int seconds = static_cast<int>(spin().startTimeToMove);
        frames(1);
        for (int s = 5; s <= 8; ++s) EXPECT_EQ(source(s)->isPlaying(), s == seconds) << "a " << seconds << " s spin, lucky_spin" << s << "s";
        ++heard[seconds];
        untilPrize();
        ASSERT_TRUE(click("CloseRewardPopUp"));
    }
    EXPECT_EQ(heard.size(), 4u);
}

// A network whose videos the test plays out.
class ScriptedAds : public AdNetwork {
public:
    void requestInterstitial() override {}
    void showInterstitial() override {}
    void requestVideo() override {}
    void showVideo() override {}
    void showBanner(bool) override {}
};

TEST_F(LuckySpinMenu, TheVideoSpinWaitsItsCoolDownAcrossARestart) {
    const uint64_t t0 = *ticksFromCivil(2026, 12, 25, 18, 0, 0);
    const uint64_t minute = 60 * kTicksPerSecond;
    setDeviceClockOverride(t0);
    keys = {{"MyDiamond", 0}, {"Tutorial", 3}};
    launch();
    const float hour = 3'600'000;  // ms
    spin().timeToWaitSpinReward = hour;
    openWheel();
    ASSERT_TRUE(interactable("YesVideoRewardLuckySpin")) << "never watched: ready";

    ScriptedAds ads;
    AdsManager::attach(ads, *world);
    // A video closed before its reward: nothing.
    AdsManager::onVideoLoaded();
    ASSERT_TRUE(click("YesVideoRewardLuckySpin"));
    AdsManager::onVideoClosed();
    frames(2);
    EXPECT_FALSE(spin().isMoved);
    EXPECT_NE(std::find(world->log().lines().begin(), world->log().lines().end(), "CAN'T GET LUCKYSPIN"), world->log().lines().end());
    EXPECT_EQ(store().getString("LastSpinReward", "0"), "0");
    // A whole video: a spin, and the cool-down from the moment it was earned.
    AdsManager::onVideoLoaded();
    ASSERT_TRUE(click("YesVideoRewardLuckySpin"));
    AdsManager::onVideoRewardEarned();
    AdsManager::onVideoClosed();
    frames(1);
    EXPECT_TRUE(spin().isMoved);
    EXPECT_EQ(hud::text(spin().spinTimerText), "1h 00m 00s");
    EXPECT_EQ(store().getString("LastSpinReward", "0"), "0") << "stored with the prize";
    setDeviceClockOverride(t0 + 2 * kTicksPerSecond);
    untilPrize();
    ASSERT_TRUE(shown(kPopUp));
    EXPECT_EQ(store().getString("LastSpinReward", "0"), ticksToText(t0));
    EXPECT_EQ(stored("IS_WAITING_SPIN_VIDEO"), 1);
    EXPECT_EQ(stored("MyDiamond"), LuckySpin::prizeTable()[static_cast<size_t>(spin().rewardNumb)].currency == LuckySpin::Currency::Diamond
                                       ? LuckySpin::prizeTable()[static_cast<size_t>(spin().rewardNumb)].amount
                                       : 0)
        << "a video spin costs no diamonds";
    frames(1);
    EXPECT_FALSE(interactable("YesVideoRewardLuckySpin"));
    EXPECT_EQ(hud::text(spin().spinTimerText), "0h 59m 58s");
    AdsManager::detach(ads);

    struct Later {
        const char* what;
        uint64_t now;
        bool ready;
        const char* timer;
    };
    const Later later[] = {
        {"ten minutes on, after a restart", t0 + 10 * minute, false, "0h 50m 00s"},
        {"exactly an hour on", t0 + 60 * minute, false, "0h 00m 00s"},
        {"an hour and a second on", t0 + 60 * minute + kTicksPerSecond, true, ""},
    };
    for (const Later& l : later) {
        SCOPED_TRACE(l.what);
        setDeviceClockOverride(l.now);
        keys.clear();
        launch();  // the same data folder: a second launch
        spin().timeToWaitSpinReward = hour;
        frames(2);
        EXPECT_EQ(interactable("YesVideoRewardLuckySpin"), l.ready);
        EXPECT_EQ(hud::text(spin().spinTimerText), l.timer);
        EXPECT_EQ(stored("IS_WAITING_SPIN_VIDEO"), l.ready ? 0 : 1);
    }
}

TEST_F(LuckySpinMenu, AClockSetBackAfterAVideoSpinLeavesItWaitingForOneCoolDownAtMost) {
    const uint64_t now = *ticksFromCivil(2026, 12, 25, 18, 0, 0);
    const uint64_t dayAhead = now + 86'400 * kTicksPerSecond;
    const uint64_t minute = 60 * kTicksPerSecond;
    const float hour = 3'600'000;  // ms
    // The video spin is taken under a clock a day ahead...
    setDeviceClockOverride(dayAhead);
    keys = {{"Tutorial", 3}};
    launch();
    spin().timeToWaitSpinReward = hour;
    openWheel();
    spin().ButtonIsSpinningVideo();  // what the video's callback calls
    untilPrize();
    ASSERT_TRUE(shown(kPopUp));
    ASSERT_EQ(store().getString("LastSpinReward", "0"), ticksToText(dayAhead));

    // ...and the clock is put right: a day back must not count as a day gone, nor lock a day.
    setDeviceClockOverride(now);
    frames(1);
    EXPECT_FALSE(interactable("YesVideoRewardLuckySpin"));
    EXPECT_EQ(hud::text(spin().spinTimerText), "1h 00m 00s");
    // A restart later, the wait goes on from where the clock now stands.
    setDeviceClockOverride(now + 59 * minute);
    keys.clear();
    launch();
    spin().timeToWaitSpinReward = hour;
    frames(2);
    EXPECT_FALSE(interactable("YesVideoRewardLuckySpin"));
    EXPECT_EQ(hud::text(spin().spinTimerText), "0h 01m 00s");
    setDeviceClockOverride(now + 60 * minute + kTicksPerSecond);
    frames(1);
    EXPECT_TRUE(interactable("YesVideoRewardLuckySpin")) << "not a day and an hour";
    EXPECT_EQ(stored("IS_WAITING_SPIN_VIDEO"), 0);
}

TEST_F(LuckySpinMenu, ACoolDownShorterThanTheSpinRunsOutDuringItAndTheVideoComesBackWithThePrize) {
    uint64_t now = *ticksFromCivil(2026, 12, 25, 18, 0, 0);
    setDeviceClockOverride(now);
    keys = {{"Tutorial", 3}};
    launch();
    openWheel();
    spin().timeToWaitSpinReward = 2000;  // the component's default; the scene data waits longer
    spin().ButtonIsSpinningVideo();  // what the video's callback calls
    std::vector<std::string> texts;
    int enabledAt = -1, prizeAt = -1;
    for (int f = 0; f < 600 && enabledAt < 0; ++f) {
        now += kTicksPerSecond / 60;
        setDeviceClockOverride(now);
        frames(1);
        const std::string t = hud::text(spin().spinTimerText);
        if (texts.empty() || texts.back() != t) texts.push_back(t);
        if (prizeAt < 0 && shown(kPopUp)) prizeAt = f;
        if (interactable("YesVideoRewardLuckySpin")) enabledAt = f;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"0h 00m 02s", "0h 00m 01s", "0h 00m 00s", ""}));
    ASSERT_GE(prizeAt, 0);
    EXPECT_EQ(enabledAt, prizeAt) << "the video comes back in the frame the prize shows, under the pop-up";
    EXPECT_TRUE(shown(kPopUp));
}

}  // namespace

// The wheel may stop on any slot: near the top of a balance some prize would be cut short,
// paid for in full (10 diamonds, or a video and its cool-down). Such a spin is refused before
// anything is taken; one unit further from the top it spins and pays every prize whole.
TEST_F(LuckySpinMenu, ASpinWhosePrizeMightNotFitIsRefusedBeforeThePriceIsTaken) {
    constexpr int32_t kTop = INT32_MAX;
    struct Case {
        const char* button;
        int32_t money, food, diamonds;
        const char* refusal;  // the warning's title, or nullptr: it spins
    };
    const Case cases[] = {
        {"ButtonIsSpinning", kTop - 49, 0, 100, "MONEY IS FULL!"},
        {"ButtonIsSpinning", kTop - 50, 0, 100, nullptr},
        {"ButtonIsSpinning", 0, kTop - 49, 100, "FOOD IS FULL!"},
        {"ButtonIsSpinning", 0, kTop - 50, 100, nullptr},
        {"ButtonIsSpinning", 0, 0, kTop - 39, "DIAMONDS ARE FULL!"},  // the price goes with the prize
        {"ButtonIsSpinning", 0, 0, kTop - 40, nullptr},
        {"YesVideoRewardLuckySpin", 0, 0, kTop - 49, "DIAMONDS ARE FULL!"},
        {"YesVideoRewardLuckySpin", 0, 0, kTop - 50, nullptr},
        {"YesVideoRewardLuckySpin", 0, kTop - 49, 0, "FOOD IS FULL!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.money) + " money, " + std::to_string(c.food) +
                     " food, " + std::to_string(c.diamonds) + " diamonds");
        keys = {{"MyMoney", c.money}, {"MyFood", c.food}, {"MyDiamond", c.diamonds}, {"Tutorial", 3}, {"IS_WAITING_SPIN_VIDEO", 0}};
        texts = {{"LastSpinReward", "0"}};  // the last case's video spin is not waited out
        launch();
        openWheel();
        ScriptedAds ads;
        AdsManager::attach(ads, *world);
        const bool video = std::string(c.button) == "YesVideoRewardLuckySpin";
        if (video) AdsManager::onVideoLoaded();
        ASSERT_TRUE(click(c.button));
        if (video) {
            AdsManager::onVideoRewardEarned();
            AdsManager::onVideoClosed();
        }
        frames(1);
        EXPECT_EQ(spin().isMoved, c.refusal == nullptr);
        EXPECT_EQ(shown("WarningUI"), c.refusal != nullptr);
        if (c.refusal) {
            EXPECT_EQ(hud::text(object("WarningTitle")), c.refusal);
            seconds(9);
            EXPECT_FALSE(shown(kPopUp));
            EXPECT_EQ(stored("MyMoney"), c.money);
            EXPECT_EQ(stored("MyFood"), c.food);
            EXPECT_EQ(stored("MyDiamond"), c.diamonds) << "nothing taken";
            EXPECT_EQ(store().getString("LastSpinReward", "0"), "0") << "no video's cool-down started";
            AdsManager::reset();
            continue;
        }
        untilPrize();
        ASSERT_TRUE(shown(kPopUp));
        const LuckySpin::Prize& prize = LuckySpin::prizeTable()[static_cast<size_t>(spin().rewardNumb)];
        const auto paid = [&](LuckySpin::Currency currency) { return prize.currency == currency ? prize.amount : 0; };
        EXPECT_EQ(stored("MyMoney"), c.money + paid(LuckySpin::Currency::Money));
        EXPECT_EQ(stored("MyFood"), c.food + paid(LuckySpin::Currency::Food));
        EXPECT_EQ(stored("MyDiamond"), c.diamonds - (video ? 0 : LuckySpin::kSpinPrice) + paid(LuckySpin::Currency::Diamond));
        AdsManager::reset();
    }
}
