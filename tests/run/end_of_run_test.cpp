// The end of a run: the continue countdown and its offers, the results panel and the kill
// reward across runs.
#include <algorithm>

#include "menus/ui_controll.h"
#include "platform/audio_source.h"
#include "platform/particle_system.h"
#include "platform/ui_elements.h"
#include "platform/ui_system.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "player/player_controll.h"
#include "run/game_controll.h"
#include "platform/hud_text.h"
#include "run/kill_reward.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/local_analytics_client.h"
#include "run_fixture.h"
#include "services/services_settings.h"

using namespace engine;

TEST(KillRewardPlan, CountsBoxesAndWhatIsMissingAfterwards) {
    struct Case {
        // `missing` is the stored number of kills still needed for the next box, `kills` the tally
        // of the run.
        int missing, kills;
        // For 300 missing and 1500 kills, the first 300 fill a box: afterRun 0, surplus 1200. The
        // surplus fills a second box with 1000, and the 200 left over bring the fresh count down
        // to finalMissing 800.
        int afterRun, surplus, boxes, finalMissing;
    };
    const Case cases[] = {
        {300, 0, 300, 0, 0, 300},      // nothing killed: unchanged
        {300, 120, 180, 0, 0, 180},    // short of the box
        {300, 300, 0, 0, 1, 1000},     // exactly: one box, a fresh count
        {300, 450, 0, 150, 1, 850},    // the surplus starts the next box
        {300, 1300, 0, 1000, 2, 1000}, // a whole second box, exactly
        {300, 1500, 0, 1200, 2, 800},  // two boxes and a surplus
        {1500, 10, 990, 0, 0, 990},    // a stored count above a box reads as one box
    };
    for (const Case& c : cases) {
        // The middle argument is the size of a box. It also caps the stored count, which is why
        // 1500 missing less 10 kills gives 990.
        const KillRewardPlan p = planKillReward(c.missing, 1000, c.kills);
        EXPECT_EQ(p.afterRun, c.afterRun) << c.missing << " / " << c.kills;
        EXPECT_EQ(p.surplus, c.surplus) << c.missing << " / " << c.kills;
        EXPECT_EQ(p.boxes, c.boxes) << c.missing << " / " << c.kills;
        EXPECT_EQ(p.finalMissing, c.finalMissing) << c.missing << " / " << c.kills;
    }
}

class EndOfRunTest : public RunFixture {
protected:
    GameControll& run() { return *GameControll::instance; }
    UIControll& ui() { return *UIControll::instance; }
    bool shown(const char* element) { return UiElements::isShown(*world, element); }
    // Compares whole lines, so text that is just a part of a longer line doesn't match.
    bool logged(const std::string& line) {
        const auto& lines = world->log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // A run some seconds in, with `kills` on the tally, whose hero then loses its last life;
    // returns once the countdown has begun.
    void dieAfterKills(int kills) {
        launch(1);
        seconds(2);
        // Set after the two seconds of flight and right before the death, so kills made on the way
        // are overwritten and the tally is exact.
        run().countEnemyKill = kills;
        killHero();
    }
    void killHero() {
        for (int i = 0; i < 3; ++i) PlayerControll::instance->DamgeEnemy();
        // 62 frames are 1.03 real seconds, or 0.517 s of game time at half speed: just past the
        // half second that the game over waits for.
        frames(62);  // 0.5 s of game time at half speed
        // A failed ASSERT leaves this helper alone, and the calling test carries on, so later
        // failures there may stem from this one.
        ASSERT_TRUE(run().isGameOver);
    }
    // Real seconds: the countdown and the results run at the death's half speed.
    void waitUntil(const std::function<bool()>& done, float maxSeconds) {
        // Asks before each frame, so nothing runs if the condition already holds. Running out of
        // time isn't reported here: callers have to check the state again afterwards.
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i) frames(1);
    }
    bool resultsOpen() { return run().isCOuntGift; }
    bool doneShown() { return hud::active(run().btDoneMenu); }
    // -1 tells a key that was never written from one that holds 0.
    int stored(const char* key) { return store().getInt(key, -1); }
};

TEST_F(EndOfRunTest, TheCountdownFallsOnceARealSecondThenTheResultsOpenPausedAndSilent) {
    dieAfterKills(0);
    frames(1);
    EXPECT_TRUE(shown("GameOver"));
    EXPECT_TRUE(run().isNotHurt);
    EXPECT_EQ(hud::text(run().txtCountTime), "9");
    // Three real seconds take the display from 9 to 6, although the world runs at half speed.
    // Counted in game time, just 1.5 s would have gone by.
    seconds(3);
    EXPECT_EQ(hud::text(run().txtCountTime), "6");
    EXPECT_FALSE(resultsOpen());
    waitUntil([&] { return resultsOpen(); }, 10);
    ASSERT_TRUE(resultsOpen());
    EXPECT_FALSE(shown("GameOver"));
    EXPECT_TRUE(shown("TotalGame"));
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.5f) << "the results still run in slow motion";
    EXPECT_FALSE(AudioManager::instance->find("ButtonClick")->source->mute) << "effects play again";
    EXPECT_TRUE(AudioManager::instance->find("gameplayMusic1")->source->mute) << "the music stays silent";
    EXPECT_TRUE(hud::active(ui().pnGiftInfor)) << "the gift detail shows with the results";
}

TEST_F(EndOfRunTest, ATapOnThePanelTakesASecondOffAndDecliningEndsTheOfferAtOnce) {
    dieAfterKills(0);
    frames(1);
    // No frame runs between this reading and the check, so the countdown's own fall can't blur the
    // one second that the tap takes off.
    const float before = run().timetoCountDown;
    run().btTouchUiGameOver();
    EXPECT_FLOAT_EQ(run().timetoCountDown, before - 1);
    ui().buttonMenuGame();
    frames(1);
    EXPECT_TRUE(resultsOpen());
}

TEST_F(EndOfRunTest, ARunWithNoKillsLeavesTheCounterAndShowsDoneAfterAboutHalfASecond) {
    // The stored values have to be set before dieAfterKills, which launches the run.
    keys = {{"EnemyKillIndex", 300}};
    dieAfterKills(0);
    // Skips the wait: with the countdown at zero, the next frame opens the results.
    run().timetoCountDown = 0;
    frames(1);
    ASSERT_TRUE(resultsOpen());
    frames(64);  // 0.53 s of game time
    EXPECT_FALSE(doneShown());
    frames(12);  // 0.63 s
    EXPECT_TRUE(doneShown());
    EXPECT_EQ(hud::text(run().txtCountEnemyKill), "300");
    EXPECT_EQ(stored("EnemyKillIndex"), 300);
}

// Kills against a stored count of 300 missing: what the store holds at once, and what the
// panel ends on.
TEST_F(EndOfRunTest, TheKillRewardIsBankedWhenTheResultsOpenAndThePanelEndsOnTheNewCount) {
    struct Case {
        int kills;
        int boxes;
        int finalMissing;
        // The log line expected from the last step of the count: "Du 00000" when the kills fill a
        // box exactly, "Du<1000" when a surplus smaller than a box remains. Null where no box
        // opens.
        const char* lastLog;
    };
    const Case cases[] = {{120, 0, 180, nullptr}, {300, 1, 1000, "Du 00000"}, {450, 1, 850, "Du<1000"}, {1500, 2, 800, "Du<1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        keys = {{"EnemyKillIndex", 300}, {"MyMoney", 0}, {"MyFood", 0}};
        dieAfterKills(c.kills);
        // Read after the death but before the results open, so anything collected during the
        // flight is left out and the difference is the reward alone.
        const int moneyBefore = stored("MyMoney"), foodBefore = stored("MyFood");
        run().timetoCountDown = 0;
        frames(1);
        ASSERT_TRUE(resultsOpen());
        EXPECT_EQ(stored("EnemyKillIndex"), c.finalMissing) << "saved before the animation";
        const int moneyGain = stored("MyMoney") - moneyBefore, foodGain = stored("MyFood") - foodBefore;
        // A box pays 1 to 99 of money and the same range of food, so two boxes give 2 to 198. With
        // no box both bounds are 0, and the balance must not change.
        EXPECT_GE(moneyGain, c.boxes);
        EXPECT_LE(moneyGain, 99 * c.boxes);
        EXPECT_GE(foodGain, c.boxes);
        EXPECT_LE(foodGain, 99 * c.boxes);
        EXPECT_EQ(hud::text(run().txttotalKill), "x" + std::to_string(c.kills));
        // The panel still starts from the old count while the store already holds the new one, so
        // leaving during the animation doesn't cost the reward.
        EXPECT_EQ(hud::text(run().txtCountEnemyKill), "300");
        // Waits for the whole end state: Done is up, the open gift is gone and the count has
        // arrived. If time runs out, the next check shows which number the panel stopped on.
        waitUntil([&] { return doneShown() && !hud::active(run().uiOpenGift) && hud::text(run().txtCountEnemyKill) ==
                                                                                      std::to_string(c.finalMissing); },
                  40);
        EXPECT_EQ(hud::text(run().txtCountEnemyKill), std::to_string(c.finalMissing));
        // Checks both ways: the line must be there when a box was opened and must be missing when
        // none was.
        EXPECT_EQ(logged("ENOPEEEE"), c.boxes > 0);
        if (c.lastLog) {
            EXPECT_TRUE(logged(c.lastLog));
        }
        // With 1500 kills the surplus of 1200 is itself more than a box, so this line is expected
        // besides the "Du<1000" for the remaining 200.
        if (c.boxes == 2) {
            EXPECT_TRUE(logged("Du>1000"));
        }
        // Once its slide is over the bar shows the kills made towards the next box.
        seconds(2);
        const float width = run().imgCount->getComponent<UiRect>()->sizeDelta.x;
        // The width is the number of kills made times killBarUnit: 150 units for 850 missing, none
        // for 1000. The tolerance is two and a half kills.
        EXPECT_NEAR(width, (1000 - c.finalMissing) * run().killBarUnit, 2.5f * run().killBarUnit);
    }
}

TEST_F(EndOfRunTest, TheGiftBoxBurstsWithAFireworkOverThePanel) {
    // Five missing and five kills fill exactly one box with a very short count.
    keys = {{"EnemyKillIndex", 5}};
    dieAfterKills(5);
    run().timetoCountDown = 0;
    // resultsOpen is asked as well, because a box image that is hidden before the panel opens
    // would otherwise end the wait at once.
    waitUntil([&] { return !hud::active(run().imgOpenGift) && resultsOpen(); }, 10);
    ASSERT_FALSE(hud::active(run().imgOpenGift)) << "the closed box gives way to the open one";
    frames(6);
    int sparks = 0;
    world->forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.name == "Firework")
        {
            std::vector<ParticleSystem*> systems;
            o.getComponentsInChildren(systems);
            // Adds up live particles and not objects, so a firework that is present but emits
            // nothing doesn't pass.
            for (auto* p : systems) sparks += static_cast<int>(p->particleCount());
        }
    });
    EXPECT_GT(sparks, 0);
    EXPECT_TRUE(hud::active(run().uiOpenGift));
}

TEST_F(EndOfRunTest, FourDiamondsBuyNothingFiveContinueTheRunOnce) {
    keys = {{"MyDiamond", 4}};
    dieAfterKills(0);
    frames(1);
    ui().buttonContinousDiamond();
    EXPECT_TRUE(run().isGameOver) << "too few diamonds";
    EXPECT_EQ(stored("MyDiamond"), 4);
    // Written straight to the store after the refusal: the same button has to read the balance at
    // the press, and a refused press must not have spent the offer.
    store().setInt("MyDiamond", 5);
    ui().buttonContinousDiamond();
    EXPECT_FALSE(run().isGameOver);
    EXPECT_EQ(stored("MyDiamond"), 0);
    EXPECT_EQ(hud::text(run().txtDiamonGameOver), "0");
    EXPECT_FALSE(ui().btContiDiamon->getComponent<UiButton>()->interactable);
    EXPECT_EQ(ui().btContiDiamon->getComponent<UiImage>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(shown("GameOver"));
    seconds(3);
    EXPECT_EQ(PlayerControll::_remainingLives, 3) << "revived";
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(AudioManager::instance->find("gameplayMusic1")->source->mute);
    // A second death shows the panel again with the offer that is left; paying twice does nothing.
    store().setInt("MyDiamond", 9);
    // Nine diamonds would cover the price of five, so the refusal that follows must come from the
    // spent offer and not from the balance.
    killHero();
    frames(1);
    EXPECT_TRUE(shown("GameOver"));
    ui().buttonContinousDiamond();
    EXPECT_TRUE(run().isGameOver);
    EXPECT_EQ(stored("MyDiamond"), 9);
}

TEST_F(EndOfRunTest, WithBothOffersSpentTheNextDeathGoesStraightToTheResults) {
    keys = {{"MyDiamond", 5}};
    dieAfterKills(0);
    frames(1);
    ui().ButtonContinouseGame();  // no video service here: the offer is spent all the same
    EXPECT_FALSE(ui().btContiWatch->getComponent<UiButton>()->interactable);
    EXPECT_TRUE(run().isGameOver);
    ui().buttonContinousDiamond();
    ASSERT_FALSE(run().isGameOver);
    // Leaves time for the revival to finish before the hero is hit again.
    seconds(4);
    killHero();
    frames(1);
    EXPECT_TRUE(resultsOpen()) << "no countdown";
    EXPECT_FALSE(shown("GameOver"));
}

TEST_F(EndOfRunTest, GivingUpFromThePauseUnfreezesAndEndsTheRunWithoutAnOffer) {
    launch(1);
    seconds(2);
    ui().btPause();
    EXPECT_FLOAT_EQ(world->time().timeScale, 0);
    // The run was frozen at a time scale of 0, and its end needs game time to pass, so quitting
    // has to lift the pause first.
    ui().btQuit();
    EXPECT_FALSE(ui().isPaused());
    EXPECT_EQ(PlayerControll::_remainingLives, 0);
    bool offered = false;
    waitUntil([&] {
        // Gathered on every poll and kept once true, because a panel that showed for a few frames
        // would be gone by the time the results open.
        offered = offered || shown("GameOver");
        return resultsOpen();
    }, 3);
    EXPECT_TRUE(resultsOpen());
    EXPECT_FALSE(offered);
}

TEST_F(EndOfRunTest, TwoPressesOnTheGiftDetailShowItOnceForTwoSecondsFromTheFirst) {
    launch(1);
    seconds(1);
    ui().btShowDetail();
    EXPECT_TRUE(ui().pnGiftInfor->activeSelf());
    seconds(1);
    ui().btShowDetail();
    EXPECT_TRUE(ui().pnGiftInfor->activeSelf());
    // Now 2.05 s after the first press and 1.05 s after the second. Had the second press restarted
    // the two seconds, the panel would still be up.
    seconds(1.05f);
    EXPECT_FALSE(ui().pnGiftInfor->activeSelf());
}

TEST_F(EndOfRunTest, DoneLeadsBackToTheMenu) {
    dieAfterKills(0);
    run().timetoCountDown = 0;
    waitUntil([&] { return resultsOpen() && doneShown(); }, 5);
    ASSERT_TRUE(doneShown());
    run().btDoneMenu->getComponent<UiButton>()->onClick.invoke();
    seconds(2);
    EXPECT_EQ(world->sceneName(), "Menu");
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
}

// The video continue through the shipped house adverts: a card that pays after its length, or
// nothing when closed early.
class VideoContinueTest : public EndOfRunTest {
protected:
    void TearDown() override {
        EndOfRunTest::TearDown();
        // The manager is used through static calls, so its state would outlast this test and reach
        // the next one without the reset.
        AdsManager::reset();
    }
    // Goes through the UI system by element name, as a press would, where other tests call the
    // handler directly. The result tells whether the click was taken.
    bool click(const std::string& name) { return world->system<UiSystem>()->clickButton(*world, name); }
};

TEST_F(VideoContinueTest, WatchingTheWholeVideoRevivesTheHero) {
    dieAfterKills(0);
    frames(1);
    ASSERT_TRUE(hud::active(ui().btContiWatch)) << "a video is ready by now";
    ASSERT_TRUE(click("ButtonContinouseGame"));
    EXPECT_TRUE(UiElements::isShown(*world, "AdVideo"));
    // Read once the video is up. The equal value three seconds later shows that the countdown is
    // held, and not merely slowed.
    const float left = run().timetoCountDown;
    seconds(3);
    EXPECT_FLOAT_EQ(run().timetoCountDown, left) << "the countdown waits while the video plays";
    EXPECT_TRUE(run().isGameOver);
    // Together with the 3 s above this makes the video's length plus one second, enough for the
    // closing card as well.
    seconds(servicesSettings().rewardedVideoSeconds - 2);  // the video's end and its card's
    EXPECT_FALSE(run().isGameOver);
    EXPECT_FALSE(shown("GameOver"));
    seconds(3);
    EXPECT_EQ(PlayerControll::_remainingLives, 3);
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(run().countWatchConti, 1);
}

TEST_F(VideoContinueTest, AVideoClosedEarlySpendsTheOfferButTheDiamondsStillWork) {
    keys = {{"MyDiamond", 5}};
    dieAfterKills(0);
    frames(1);
    ASSERT_TRUE(click("ButtonContinouseGame"));
    // Closing after one second, well short of the full length, is what makes this a video without
    // a reward.
    seconds(1);
    ASSERT_TRUE(click("btCloseAd"));
    frames(1);
    EXPECT_TRUE(run().isGameOver) << "no reward, no continue";
    EXPECT_FALSE(ui().btContiWatch->getComponent<UiButton>()->interactable);
    EXPECT_EQ(ui().btContiWatch->getComponent<UiImage>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    const float left = run().timetoCountDown;
    seconds(1);
    EXPECT_LT(run().timetoCountDown, left) << "the countdown goes on";
    ASSERT_TRUE(click("buttonContinousDiamond"));
    EXPECT_FALSE(run().isGameOver);
}

// A network that fills only when the test says.
class ScriptedAds : public AdNetwork {
public:
    // Empty on purpose: requests lead to nothing, so a video becomes ready or fails just when the
    // test calls the AdsManager callbacks itself.
    void requestInterstitial() override {}
    void showInterstitial() override {}
    void requestVideo() override {}
    void showVideo() override {}
    void showBanner(bool) override {}
};

TEST_F(VideoContinueTest, TheVideoOfferShowsOnlyWhileAVideoIsReady) {
    dieAfterKills(0);
    ScriptedAds ads;
    // Attached with the countdown already running. No video has been reported for this network, so
    // the offer has to disappear within two frames.
    AdsManager::attach(ads, *world);
    frames(2);
    EXPECT_FALSE(hud::active(ui().btContiWatch));
    AdsManager::onVideoLoaded();
    frames(1);
    EXPECT_TRUE(hud::active(ui().btContiWatch)) << "shown as soon as one is ready, while the countdown runs";
    AdsManager::onVideoFailed();
    frames(1);
    EXPECT_FALSE(hud::active(ui().btContiWatch));
    // The network is a local object that the manager was given by reference, so it is detached
    // before it goes out of scope.
    AdsManager::detach(ads);
}

// Two runs in one launch, menu between them: the second starts afresh, the kill count carries
// over, and each run reports its start and end.
TEST_F(EndOfRunTest, ASecondRunAfterTheMenuStartsAfreshAndCarriesTheKillCountOn) {
    // The first run takes 120 off and leaves 380, the second takes 30 off and leaves 350. The last
    // panel check expects 380 because the animation starts from the count before the run.
    keys = {{"EnemyKillIndex", 500}};
    dieAfterKills(120);
    ui().buttonMenuGame();
    waitUntil([&] { return doneShown(); }, 10);
    ASSERT_TRUE(world->system<UiSystem>()->clickButton(*world, "ButtonMenu"));
    waitUntil([&] { return world->sceneName() == "Menu"; }, 5);
    ASSERT_EQ(world->sceneName(), "Menu");
    store().setInt(GameData::TUTORIAL, 3);  // past the menu lesson, which would keep Play locked
    frames(2);
    ASSERT_TRUE(world->system<UiSystem>()->clickButton(*world, "ButtonStart"));
    seconds(3);  // the main menu, then its Play button fading in
    ASSERT_TRUE(world->system<UiSystem>()->clickButton(*world, "ButtonPlay"));
    // The scene's name alone isn't enough: run() dereferences the instance, so the wait asks for
    // that too.
    waitUntil([&] { return world->sceneName() == "GamePlay" && GameControll::instance; }, 5);
    ASSERT_TRUE(GameControll::instance);
    frames(2);
    EXPECT_EQ(run().countEnemyKill, 0);
    EXPECT_FALSE(run().isGameOver);
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(AudioManager::instance->gameCount, 1);
    seconds(2);
    run().countEnemyKill = 30;
    killHero();
    ui().buttonMenuGame();
    frames(1);
    ASSERT_TRUE(resultsOpen());
    EXPECT_EQ(stored("EnemyKillIndex"), 350);
    EXPECT_EQ(hud::text(run().txtCountEnemyKill), "380");

    // The cast gives null for any other kind of client, and the assert stops the test before the
    // event names are read.
    auto* analytics = dynamic_cast<LocalAnalyticsClient*>(AnalyticsManager::instance->client.get());
    ASSERT_TRUE(analytics);
    const std::vector<std::string> names = analytics->eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "onGameOver"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "onGameStart"), 1) << "the first run came straight into the scene";
    EXPECT_EQ(std::count(names.begin(), names.end(), "GamePlay"), 1) << "the scene name once the service was up";
}

TEST_F(EndOfRunTest, TheHyperKeyDoesNothingForAFallenHero) {
    using K = app::ScriptCommand::Kind;
    auto key = [](K kind, double t, Key k) {
        app::ScriptCommand c;
        c.kind = kind;
        c.at = t;
        c.key = k;
        return c;
    };
    // The flight takes 2 s, killHero about 1.03 s and the last wait 1.5 s, which ends near 4.53 s.
    // The press at 4.0 and the release at 4.1 thus both come after the death and before the check.
    launch(1, {key(K::KeyDown, 4.0, Key::Space), key(K::KeyUp, 4.1, Key::Space)});
    seconds(2);
    // Gives the key a charge to spend; without one, a count that doesn't fall would prove nothing.
    PlayerControll::instance->plusHyperSkill();
    killHero();
    seconds(1.5f);
    EXPECT_EQ(PlayerControll::instance->countuseSkill, 1) << "the charge is kept";
}
