// The credits: one screen file, one main-menu button and one handler. The button opens them
// with the focus on CLOSE; back (Escape, the pad's B) and CLOSE take them away again, and back
// goes no further than that (no quit prompt under them).
#include "menus/menu_fixture.h"

#include "platform/ui_system.h"
#include "progress/game_data.h"

using namespace engine;

namespace {

class CreditsTest : public MenuFixture {
public:  // the cases below plant their own inputs
    void at(double t, app::ScriptCommand c) {
        c.at = t;
        script.push_back(c);
    }
    void clickAt(double t, const std::string& name) {
        app::ScriptCommand c{app::ScriptCommand::Kind::Click};
        c.name = name;
        at(t, c);
    }
    void keyAt(double t, Key key) {
        app::ScriptCommand down{app::ScriptCommand::Kind::KeyDown}, up{app::ScriptCommand::Kind::KeyUp};
        down.key = up.key = key;
        at(t, down);
        at(t + 0.05, up);
    }
    void padAt(double t, GamepadButton button) {
        app::ScriptCommand down{app::ScriptCommand::Kind::ButtonDown}, up{app::ScriptCommand::Kind::ButtonUp};
        down.button = up.button = button;
        at(t, down);
        at(t + 0.05, up);
    }
    std::string focused() {
        GameObject* o = world->system<UiSystem>()->focus().focusedObject();
        return o ? o->name : "";
    }
};

}  // namespace

TEST_F(CreditsTest, TheMenuButtonOpensThemAndBackOrCloseClosesThemOneStepOnly) {
    struct Case {
        const char* how;
        std::function<void(CreditsTest&, double)> close;
    };
    const Case cases[] = {
        {"Escape", [](CreditsTest& t, double when) { t.keyAt(when, Key::Escape); }},
        {"the pad's B", [](CreditsTest& t, double when) { t.padAt(when, GamepadButton::East); }},
        {"CLOSE", [](CreditsTest& t, double when) { t.clickAt(when, "ButtonCredits.Close"); }},
        {"Enter on the focused CLOSE", [](CreditsTest& t, double when) { t.keyAt(when, Key::Enter); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        script.clear();
        keys = {{GameData::TUTORIAL, 3}};  // past the menu lesson, which locks the menu's buttons
        clickAt(2.0, "ButtonCredits");
        keyAt(2.5, Key::Down);  // after a tap, the first key only shows where the focus is
        c.close(*this, 3.0);
        launch(true);
        seconds(1.5f);
        ASSERT_TRUE(shown("MainMenu"));
        EXPECT_FALSE(shown("Credits"));
        seconds(1.3f);
        ASSERT_TRUE(shown("Credits"));
        EXPECT_EQ(focused(), "ButtonCredits.Close");
        EXPECT_TRUE(world->system<UiSystem>()->focus().ringShown());
        seconds(0.8f);
        EXPECT_FALSE(shown("Credits"));
        EXPECT_FALSE(shown("ExitUI")) << "the back went to the credits, not to the menu under them";
        EXPECT_TRUE(shown("MainMenu"));
    }
}

TEST_F(CreditsTest, TheMenuLessonLocksTheButton) {
    keys = {{GameData::TUTORIAL, 1}};  // the hand points at the pets
    launch(true);
    seconds(4);
    ASSERT_TRUE(shown("MainMenu"));
    EXPECT_FALSE(click("ButtonCredits"));
    frames(2);
    EXPECT_FALSE(shown("Credits"));
}
