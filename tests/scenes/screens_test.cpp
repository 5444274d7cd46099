// The scenes' screen files load without a single problem and every button on them does
// something.
#include <string>
#include <vector>

#include "menus/ui_controll.h"
#include "platform/ui_widgets.h"
#include "run/run_fixture.h"

using namespace engine;

namespace {

// Launches the run scene through RunFixture and inspects it as built, without running a frame. The
// helpers gather what the test compares: log lines that report screen problems, buttons with no
// click listener, and the number of buttons. The two button helpers return an empty result when
// there is no Canvas, so the minimum count is what keeps the handler check from passing on a scene
// without buttons.
class ScreensTest : public RunFixture {
protected:
    std::vector<std::string> screenLines() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the line, so a line that mentions
        // "Screen: " further on is not taken.
        for (const std::string& line : world->log().lines())
            if (line.rfind("Screen: ", 0) == 0) out.push_back(line);
        return out;
    }
    // Hidden panels included: every button of the canvas, wherever it sits.
    std::vector<std::string> buttonsWithoutHandler() const {
        std::vector<UiButton*> buttons;
        GameObject* canvas = world->find("Canvas");
        if (canvas) canvas->getComponentsInChildren<UiButton>(buttons, true);
        std::vector<std::string> out;
        // Collects names and not just a count, so a failure lists the buttons that do nothing.
        for (UiButton* b : buttons)
            if (b->onClick.listenerCount() == 0) out.push_back(b->gameObject().name);
        return out;
    }
    // Uses the same search as buttonsWithoutHandler(), hidden objects included, so both speak of
    // the same set of buttons.
    size_t buttonCount() const {
        std::vector<UiButton*> buttons;
        if (GameObject* canvas = world->find("Canvas")) canvas->getComponentsInChildren<UiButton>(buttons, true);
        return buttons.size();
    }
};

TEST_F(ScreensTest, TheRunsScreensLoadCleanlyAndEveryButtonHasAHandler) {
    launch(1);
    // An empty list is expected, so a failed comparison prints the reported lines in full.
    EXPECT_EQ(screenLines(), std::vector<std::string>{});
    EXPECT_GE(buttonCount(), 12u) << "the HUD, the pause and settings panels and both end panels";
    EXPECT_EQ(buttonsWithoutHandler(), std::vector<std::string>{});

    // UIControll also holds the menu's objects, so the scene cannot ask for all of its fields;
    // the run's own must be there.
    const UIControll& ui = *UIControll::instance;
    // The table holds references to the fields of the live instance, not copies, and pairs each
    // with its name for the failure message.
    const struct {
        const char* name;
        const ObjectRef& ref;
    } runFields[] = {{"bossStatus", ui.bossStatus},       {"timeStatus", ui.timeStatus},   {"stTimeToBoss", ui.stTimeToBoss},
                     {"buttonPause", ui.buttonPause},     {"pausePanel", ui.pausePanel},   {"pnSetting", ui.pnSetting},
                     {"txtTouch", ui.txtTouch},           {"txtWaiting", ui.txtWaiting},   {"txtFinish", ui.txtFinish},
                     {"btContiWatch", ui.btContiWatch},   {"btContiDiamon", ui.btContiDiamon}, {"pnGiftInfor", ui.pnGiftInfor},
                     {"sliMusic", ui.sliMusic},           {"sliSound", ui.sliSound},       {"slisensity", ui.slisensity},
                     {"txtMusic", ui.txtMusic},           {"txtSoundEffect", ui.txtSoundEffect}, {"txtsensitivity", ui.txtsensitivity},
                     {"toggleLeft", ui.toggleLeft},       {"toggleRight", ui.toggleRight}, {"toggleShake", ui.toggleShake},
                     {"toggleFlash", ui.toggleFlash},     {"loadingBarHolder", ui.loadingBarHolder},
                     {"loadingBarProgress", ui.loadingBarProgress}};
    // EXPECT rather than ASSERT lets the loop go on, so one run reports all the fields that were
    // not set.
    for (const auto& f : runFields) EXPECT_TRUE(f.ref) << "UIControll." << f.name;
}

}  // namespace
