// During the menu lesson a tap on a locked button answers with a shake, then the button is
// back in its place.
#include "menu_fixture.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

class LockedTap : public MenuFixture {
protected:
    // A tap at the middle of `name` as drawn, `at` seconds after the launch.
    void tapAt(const std::string& name, double at) {
        GameObject* o = object(name);
        ASSERT_NE(o, nullptr) << name;
        const Vec2 c = UiRect::frameOf(*o).rect().center();
        app::ScriptCommand down, up;
        down.kind = app::ScriptCommand::Kind::Down;
        up.kind = app::ScriptCommand::Kind::Up;
        down.point = up.point = {c.x / kCanvasWidth, c.y / kCanvasHeight};
        down.at = at;
        up.at = at + 0.05;
        script.push_back(down);
        script.push_back(up);
    }
    float x(const char* name) { return object(name)->localPosition.x; }
};

TEST_F(LockedTap, ALockedButtonShakesWhenTappedAndComesBack) {
    keys = {{"Tutorial", 1}};
    launch(true);
    frames(90);
    ASSERT_FALSE(object("ButtonCharacterShop")->getComponent<UiButton>()->interactable) << "the lesson locks it";
    const float rest = x("ButtonCharacterShop");
    tapAt("ButtonCharacterShop", 3.0);
    launch(true);
    seconds(3.1f);
    float farthest = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        farthest = std::max(farthest, std::fabs(x("ButtonCharacterShop") - rest));
    }
    EXPECT_GT(farthest, 4) << "it shook";
    seconds(0.5f);
    EXPECT_FLOAT_EQ(x("ButtonCharacterShop"), rest) << "and came back to its place";
}

}  // namespace
