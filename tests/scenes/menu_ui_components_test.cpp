// The menu's components as its screen files describe them, and what a wrong parameter reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/logo_anm.h"
#include "menus/start_screen_anm.h"
#include "platform/ui_canvas.h"
#include "platform/ui_screen.h"
#include "platform/world.h"
#include "scenes/menu_ui_components.h"
#include "scenes/ui_components.h"

using namespace engine;

namespace {

// Gives each test a new world, canvas and loader. The members are declared in the order they
// depend on each other: the canvas and the loader are both built from the world, so it must stay
// first.
class MenuUiComponentsTest : public ::testing::Test {
protected:
    MenuUiComponentsTest() {
        w.log().setEcho(false);
        canvas.addComponent<UiCanvas>();
        // Both sets are registered before a test loads anything, because the screens below mix
        // components by type name.
        scenes::registerMenuUiComponents(loader);
        scenes::registerUiComponents(loader);
    }
    // Each call loads under the same canvas and returns a screen with its own list of problems, so
    // the table test can call it repeatedly.
    UiScreen load(const std::string& text) { return loader.loadText(text, "ui/test.json", canvas); }
    World w;
    GameObject& canvas = w.create("Canvas");
    UiScreenLoader loader{w, "."};
};

TEST_F(MenuUiComponentsTest, TheHeroSlidesBetweenTheMarkersBesideItAndTheLogoPulses) {
    UiScreen screen = load(R"({"nodes": [
      {"name": "From"}, {"name": "To"},
      {"name": "Hero", "components": [{"type": "StartScreenAnm", "startPos": "From", "endPos": "To", "speed": 2.5}]},
      {"name": "Logo", "components": [{"type": "LogoAnm", "maxScale": [1.2, 1.1], "repeatable": true}, {"type": "Pulse", "flag": "Beat"}]}
    ]})");
    // Stops the test on a failed load, since the lines below use the results of find() without
    // checking them.
    ASSERT_EQ(screen.problems, std::vector<std::string>{});
    auto* slide = screen.find("Hero")->getComponent<StartScreenAnm>();
    ASSERT_NE(slide, nullptr);
    // The file gives markers by name; the component must end up pointing at the very objects of
    // this screen.
    EXPECT_EQ(slide->startPos.get(), screen.find("From"));
    EXPECT_EQ(slide->endPos.get(), screen.find("To"));
    EXPECT_FLOAT_EQ(slide->speed, 2.5f);
    auto* logo = screen.find("Logo")->getComponent<LogoAnm>();
    ASSERT_NE(logo, nullptr);
    // Looks at the second number of the pair, which differs from the first, so a mix-up of the two
    // would show.
    EXPECT_FLOAT_EQ(logo->maxScale.y, 1.1f);
    EXPECT_TRUE(logo->repeatable);
}

TEST_F(MenuUiComponentsTest, WrongParametersAreNamedWithTheirPath) {
    // Each message opens with the path to the fault. Mover is nodes[1] because From takes index 0,
    // and From is there so that a valid startPos leaves endPos as the only fault.
    struct Case {
        const char* components;
        const char* problem;
    } cases[] = {
        {R"([{"type": "StartScreenAnm", "startPos": "From", "endPos": "Nowhere"}])",
         "ui/test.json: nodes[1](Mover).components[0].endPos: no marker named Nowhere listed before Mover beside it"},
        {R"([{"type": "StartScreenAnm", "startPos": "From"}])", "ui/test.json: nodes[1](Mover).components[0]: missing \"endPos\""},
        {R"([{"type": "LogoAnm", "maxScale": [1.2]}])",
         "ui/test.json: nodes[1](Mover).components[0].maxScale: must be a list of 2 numbers, each a number, got [1.2]"},
        {R"([{"type": "BuyEggs", "price": 2.5}])", "ui/test.json: nodes[1](Mover).components[0].price: must be a whole number from 0 to 1000000, got 2.5"},
        {R"([{"type": "LightRotate", "speed": 3}])", "ui/test.json: nodes[1](Mover).components[0].speed: unknown member"},
        {R"([{"type": "Pulse", "period": 0}])", "ui/test.json: nodes[1](Mover).components[0].period: must be a number above 0 and at most 600, got 0"},
    };
    for (const Case& c : cases) {
        UiScreen screen = load(std::string(R"({"nodes": [{"name": "From"}, {"name": "Mover", "components": )") + c.components + "}]}");
        // The whole message must match, but it may stand anywhere in the list, so further problems
        // from the same input do not fail the case.
        EXPECT_NE(std::find(screen.problems.begin(), screen.problems.end(), c.problem), screen.problems.end())
            << c.components << "\n first problem: " << (screen.problems.empty() ? "(none)" : screen.problems.front());
    }
}

}  // namespace
