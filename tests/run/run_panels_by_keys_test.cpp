// The run's panels by keys: the first run's START, the continue offer and the results, and
// the lesson's pointers kept under the pause panel.
#include <string>
#include <vector>

#include "app/input_script.h"
#include "menus/ui_controll.h"
#include "platform/ui_canvas.h"
#include "platform/ui_elements.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "player/player_controll.h"
#include "run/game_controll.h"
#include "run_fixture.h"

using namespace engine;

namespace {

// Plays the run's overlays by keyboard alone and checks which element holds the focus, which panel
// is shown and what the press changed. Tests launch a run, bring up a panel by hitting the hero or
// calling the run's objects, then send keys through press(), which feeds the same input script
// player the program uses. focused() and shown() read the result from the world, and drawIndex()
// compares what lies on top of what. A key goes to whatever has the focus at that moment, so the
// order of presses matters.
class RunPanelsByKeys : public RunFixture {
protected:
    // Queues a key down stamped with the current real time and its release one 60th of a second
    // later, then steps three frames so that both are played and the screens can react before the
    // caller looks.
    void press(Key key) {
        app::ScriptCommand down{}, up{};
        down.kind = app::ScriptCommand::Kind::KeyDown;
        up.kind = app::ScriptCommand::Kind::KeyUp;
        down.key = up.key = key;
        down.at = world->time().realTime;
        up.at = down.at + 1.0 / 60;
        world->system<app::InputScriptPlayer>()->append({down, up});
        frames(3);
    }
    std::string focused() {
        // With no focused object the result is an empty string, so a comparison fails with a
        // readable message instead of following a null pointer.
        GameObject* o = world->system<UiSystem>()->focus().focusedObject();
        return o ? o->name : "";
    }
    bool shown(const char* element) { return UiElements::isShown(*world, element); }
    void killHero() {
        // Three hits finish the hero, and a little over a second of frames lets the game-over
        // state set in. The assertion leaves only this helper; the calling test carries on.
        for (int i = 0; i < 3; ++i) PlayerControll::instance->DamgeEnemy();
        frames(62);
        ASSERT_TRUE(GameControll::instance->isGameOver);
    }
    // Place in the canvas's draw order (later is on top); -1 when not drawn.
    int drawIndex(const GameObject* o) {
        // Counts the nodes in traversal order and keeps the last match. The counter must advance
        // for other objects too, as it is the position.
        int i = 0, found = -1;
        world->find("Canvas")->getComponent<UiCanvas>()->traverse([&](const UiNode& n) {
            if (n.object == o) found = i;
            ++i;
        });
        return found;
    }
};

}  // namespace

TEST_F(RunPanelsByKeys, TheContinueOfferAndTheResultsAnswerKeysAndBackDeclines) {
    keys = {{"MyDiamond", 5}};
    launch(1);
    seconds(2);
    killHero();
    frames(2);
    ASSERT_TRUE(shown("GameOver"));
    EXPECT_EQ(focused(), "ButtonContinouseGame") << "the free revive first, never the veil";
    press(Key::Down);
    EXPECT_EQ(focused(), "buttonContinousDiamond");
    press(Key::Enter);
    EXPECT_FALSE(shown("GameOver"));
    // The diamond revive spends the whole balance of 5 set at the start.
    EXPECT_EQ(store().getInt("MyDiamond"), 0);
    EXPECT_FALSE(GameControll::instance->isGameOver);

    seconds(3);
    killHero();
    frames(2);
    ASSERT_TRUE(shown("GameOver"));
    press(Key::Escape);  // back is "no thanks"
    EXPECT_FALSE(shown("GameOver"));
    // Up to ten seconds for the results to open; the loop also ends on a timeout, which the next
    // assertion catches.
    for (int i = 0; i < 600 && focused() != "ButtonMenu"; ++i) frames(1);
    ASSERT_EQ(focused(), "ButtonMenu") << "the results open on DONE";
    press(Key::Enter);
    seconds(2);
    EXPECT_EQ(world->sceneName(), "Menu");
}

TEST_F(RunPanelsByKeys, TheFirstRunStartsByKeysAndItsPointersStayUnderThePausePanel) {
    launch(0);
    seconds(3);
    GameControll& run = *GameControll::instance;
    ASSERT_EQ(focused(), "btTutorialUp");
    press(Key::Escape);
    EXPECT_FALSE(shown("Pause")) << "nothing to pause before the take-off";
    run.TutorialHyber();  // the hyper lesson's hint, as a first hyper charge brings it
    UIControll::instance->btPause();
    frames(1);
    const int pause = drawIndex(UiElements::find(*world, "Pause"));
    // Without this, an undrawn panel would give -1 and the comparisons below would mean nothing.
    ASSERT_GE(pause, 0);
    for (GameObject* pointer : {run.cursoClone.get(), run.clonetutoHyper.get()}) {
        ASSERT_NE(pointer, nullptr);
        EXPECT_LT(drawIndex(pointer), pause) << pointer->name << " is drawn over the pause panel";
    }
    EXPECT_EQ(focused(), "btResume");
    auto* giveUp = world->find("btQuit")->getComponent<UiButton>();
    EXPECT_FALSE(giveUp->interactable) << "the lesson takes no hits: nothing to give up";
    press(Key::Escape);
    EXPECT_FALSE(shown("Pause"));
    // Works only if closing the pause panel has handed the focus back to START.
    press(Key::Enter);
    EXPECT_FALSE(run.btTutorial->activeInHierarchy()) << "START by the confirm key";
}

TEST_F(RunPanelsByKeys, TheHyperLessonAnswersTheConfirmKeysToo) {
    launch(0);
    seconds(3);
    GameControll& run = *GameControll::instance;
    press(Key::Enter);  // START
    seconds(1);
    PlayerControll::instance->plusHyperSkill();  // the first charge: the lesson holds the game
    frames(1);
    ASSERT_TRUE(run.clonetutoHyper) << "the hint is up";
    press(Key::Enter);
    EXPECT_FALSE(run.clonetutoHyper) << "Enter fired the hyper skill and ended the lesson";
}
