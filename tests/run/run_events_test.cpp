// What the run and the hero announce reaches the run's screens at the point of the frame where
// it happens: each probe below listens after the screens' own handlers and reads what they have
// done, and what the announcer has not done yet.
#include <string>
#include <vector>

#include "menus/ui_controll.h"
#include "platform/ui_elements.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "player/player_events.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/run_events.h"
#include "sound/sound_events.h"
#include "support/event_probe.h"
#include "run_fixture.h"

using namespace engine;
using testsupport::EventProbe;
using testsupport::yesNo;

namespace {
// Runs the game scene headless through the fixture and checks in what order the run's events and
// the screens' changes happen. Most tests launch a world, register listeners on its EventProbe,
// then step frames or call the run's objects directly. A listener returns text describing the
// screens at the instant its event is raised, and the probe keeps it in heard after the listener's
// name, so one comparison covers content, order and count. Listeners have to be registered between
// launch() and the step that raises the event, because launch() replaces the world. Null object
// references count as not shown.
bool shown(const ObjectRef& o) { return o && o->activeSelf(); }
}  // namespace

class RunEventsTest : public RunFixture {
protected:
    UIControll& ui() { return *UIControll::instance; }
    // Matches a whole line exactly, over what this world has logged so far; a line that only
    // contains the text does not count.
    bool logged(const std::string& line) {
        for (const std::string& l : world->log().lines())
            if (l == line) return true;
        return false;
    }
};

TEST_F(RunEventsTest, TheStartLoadsTheSettingsThenSetsThemOnTheHeroThenShowsTheTouchLesson) {
    // Set before launch(), which copies them into the store. The stored sensitivity of 2 must come
    // out as speed=10 in the expected line.
    keys = {{GameData::VALUE_SENSITY, 2}, {GameData::VALUE_HYPERPOS, 1}};
    launch(0);
    EventProbe& p = EventProbe::in(*world);
    p.listen<RunStarting>("start", [&](const RunStarting&) {
        // The log line "togle1" serves as the sign that the settings were loaded before the event
        // was raised.
        return "settings=" + yesNo(logged("togle1")) + " speed=" + std::to_string(static_cast<int>(AirControll::instance->speedMove)) +
               " touch=" + yesNo(shown(ui().txtTouch));
    });
    p.listen<TouchLessonShown>("touch", [&](const TouchLessonShown& e) {
        // Compares addresses, so the blinking must run on the GameControll object itself and not
        // merely on something that looks like it.
        return "shown=" + yesNo(shown(ui().txtTouch)) + " on run=" + yesNo(&e.blink.owner == GameControll::instance) +
               " blinking=" + yesNo(e.blink.owner.isCoroutineRunning(e.blink.id));
    });
    // One frame must raise both events. Comparing the whole list also fails on a repeated or
    // swapped event.
    frames(1);
    EXPECT_EQ(p.heard, (std::vector<std::string>{"start settings=yes speed=10 touch=no", "touch shown=yes on run=yes blinking=yes"}));
}

TEST_F(RunEventsTest, LiftingOffHidesTheTouchLessonBeforeTheRunStopsItsBlinking) {
    launch(0);
    EventProbe& p = EventProbe::in(*world);
    // Filled in by the first listener and read by the second through the reference capture; 0
    // means no lesson has been announced yet.
    CoroutineId blink = 0;
    p.listen<TouchLessonShown>("touch", [&](const TouchLessonShown& e) {
        blink = e.blink.id;
        // This listener is only here to catch the coroutine's id, which is why the check below
        // looks at the last heard line alone.
        return std::string();
    });
    p.listen<TouchLessonEnded>("ended", [&](const TouchLessonEnded&) {
        return "shown=" + yesNo(shown(ui().txtTouch)) + " blinking=" + yesNo(GameControll::instance->isCoroutineRunning(blink));
    });
    frames(2);
    ASSERT_NE(blink, 0u);
    // The event is raised inside this call: the listener still finds the coroutine running, and
    // once the call returns it has stopped.
    GameControll::instance->btTutorialUp();
    EXPECT_EQ(p.heard.back(), "ended shown=no blinking=yes");
    EXPECT_FALSE(GameControll::instance->isCoroutineRunning(blink));
}

TEST_F(RunEventsTest, ALessonWaveShowsTheBlinkingWaitTextOnTheLevelAndANormalWaveHidesIt) {
    launch(1);
    frames(1);
    LevelControll& level = *LevelControll::instance;
    EventProbe& p = EventProbe::in(*world);
    CoroutineId blink = 0;
    p.listen<WaitLessonShown>("wait", [&](const WaitLessonShown& e) {
        blink = e.blink.id;
        return "shown=" + yesNo(shown(ui().txtWaiting)) + " on level=" + yesNo(&e.blink.owner == &level) +
               " blinking=" + yesNo(level.isCoroutineRunning(blink));
    });
    p.listen<WaitLessonHidden>("hidden", [&](const WaitLessonHidden&) { return "shown=" + yesNo(shown(ui().txtWaiting)); });
    Wave lesson;
    lesson.istutorial = true;
    // No frame is stepped before the checks, so the announcement must come from the part of
    // SpawnWave that startCoroutine runs at once.
    level.startCoroutine(level.SpawnWave(lesson));
    EXPECT_TRUE(level.isCoroutineRunning(blink));
    level.startCoroutine(level.SpawnWave(Wave{}));
    EXPECT_EQ(p.heard, (std::vector<std::string>{"wait shown=yes on level=yes blinking=yes", "hidden shown=no"}));
    EXPECT_FALSE(level.isCoroutineRunning(blink)) << "a normal wave stops the blinking after the text hides";
}

TEST_F(RunEventsTest, TheWaitBlinkingBelongsToTheLevelAndEndsWhenTheLevelPauses) {
    launch(1);
    frames(1);
    LevelControll& level = *LevelControll::instance;
    CoroutineId blink = 0;
    EventProbe::in(*world).listen<WaitLessonShown>("wait", [&](const WaitLessonShown& e) {
        blink = e.blink.id;
        return std::string();
    });
    Wave lesson;
    lesson.istutorial = true;
    level.startCoroutine(level.SpawnWave(lesson));
    ASSERT_TRUE(level.isCoroutineRunning(blink));
    // Shows that the blinking outlives a few frames by itself, so its end below can be put down to
    // the pause.
    frames(3);
    ASSERT_TRUE(level.isCoroutineRunning(blink));
    level.PauseGame();  // stops every sequence of the level, the screens' blinking among them
    EXPECT_FALSE(level.isCoroutineRunning(blink));
}

TEST_F(RunEventsTest, ALevelChangeSwapsTheBossAndClockStatus) {
    launch(1);
    frames(1);
    // shown() gives false for a null reference, so without this check a missing object would pass
    // for a hidden one.
    ASSERT_TRUE(ui().bossStatus && ui().timeStatus);
    const bool bossBefore = shown(ui().bossStatus);
    EventProbe& p = EventProbe::in(*world);
    p.listen<BossStatusChanged>("status", [&](const BossStatusChanged&) {
        return "boss=" + yesNo(shown(ui().bossStatus)) + " clock=" + yesNo(shown(ui().timeStatus));
    });
    LevelControll::instance->Change();
    // The expected line is built from the state before the change: a hidden boss status gives
    // "boss=yes clock=no", a visible one the reverse. The clock must take over the boss status's
    // old state.
    EXPECT_EQ(p.heard, (std::vector<std::string>{"status boss=" + yesNo(!bossBefore) + " clock=" + yesNo(bossBefore)}));
}

TEST_F(RunEventsTest, EachCountdownFrameShowsTheContinueOfferAndTheResultsOpenTheirDetailAfterTheTotals) {
    launch(1);
    seconds(2);
    GameControll& gc = *GameControll::instance;
    EventProbe& p = EventProbe::in(*world);
    p.listen<ContinueCountdownTicked>("tick", [&](const ContinueCountdownTicked&) {
        return "offer=" + yesNo(UiElements::isShown(*world, "GameOver"));
    });
    p.listen<ResultsShown>("results", [&](const ResultsShown&) {
        return "totals=" + yesNo(UiElements::isShown(*world, "TotalGame")) + " detail=" + yesNo(shown(ui().pnGiftInfor));
    });
    ASSERT_TRUE(ui().pnGiftInfor);
    for (int i = 0; i < 3; ++i) PlayerControll::instance->DamgeEnemy();
    // Waits at most 900 frames, 15 seconds of game time, and leaves as soon as the results flag is
    // set; the assertion after it tells success from running out of time.
    for (int i = 0; i < 60 * 15 && !gc.isCOuntGift; ++i) frames(1);
    ASSERT_TRUE(gc.isCOuntGift) << "the results opened";
    // Extra frames give a late tick or a second results event the chance to appear, which would
    // break the checks below.
    frames(10);
    // Three entries mean at least two ticks besides the results line.
    ASSERT_GE(p.heard.size(), 3u);
    // One tick a frame while the countdown runs, the results once at its end, then nothing.
    EXPECT_EQ(p.heard.back(), "results totals=yes detail=yes");
    const std::vector<std::string> ticks(p.heard.begin(), p.heard.end() - 1);
    // Compares with an equally long list of the same line, so the number of ticks is left open but
    // their content is not.
    EXPECT_EQ(ticks, std::vector<std::string>(ticks.size(), "tick offer=yes"));
}

TEST_F(RunEventsTest, TheTutorialFlyOutShowsTheBlinkingFinishTextThenGoesBackToTheMenuOnceAfterSaving) {
    launch(0);
    seconds(1);
    AirControll& air = *AirControll::instance;
    air.StartGameNow();
    seconds(0.5f);
    EventProbe& p = EventProbe::in(*world);
    p.listen<TutorialFlightEnding>("ending", [&](const TutorialFlightEnding& e) {
        return "finish=" + yesNo(shown(ui().txtFinish)) + " on hero=" + yesNo(&e.owner == &air);
    });
    p.listen<TutorialFlightOver>("over", [&](const TutorialFlightOver&) {
        return "saved stage=" + std::to_string(GameData::Instance->GetTutorial()) +
               " loading=" + yesNo(shown(ui().loadingBarHolder));
    });
    // Setting the flag starts the fly-out on a later frame, so both listeners must already be in
    // place.
    air.Tutorial = true;
    // 150 frames cover the whole flight. The stage was launched as 0, so reading 1 in the "over"
    // line proves the save came first.
    seconds(2.5f);
    EXPECT_EQ(p.heard, (std::vector<std::string>{"ending finish=yes on hero=yes", "over saved stage=1 loading=yes"}));
}

TEST_F(RunEventsTest, TheSensitivitySliderSetsTheDragSpeedAboveTheLowestNotchOnly) {
    launch(1);
    frames(1);
    EventProbe& p = EventProbe::in(*world);
    p.listen<SensitivityChanged>("sensitivity", [&](const SensitivityChanged& e) {
        return std::to_string(static_cast<int>(e.value)) + " speed=" + std::to_string(static_cast<int>(AirControll::instance->speedMove));
    });
    // 0.5 must raise no event: the expected list holds only the line for 4, with speed 20.
    AudioManager::instance->SetSensitivity(0.5f);
    AudioManager::instance->SetSensitivity(4);
    EXPECT_EQ(p.heard, (std::vector<std::string>{"sensitivity 4 speed=20"}));
}
