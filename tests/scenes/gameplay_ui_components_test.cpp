// The run's HUD components as screen files describe them, and what a wrong parameter reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animator.h"
#include "platform/ui_canvas.h"
#include "platform/ui_screen.h"
#include "platform/world.h"
#include "run/status_indicator.h"
#include "run/text_score.h"
#include "scenes/gameplay_ui_components.h"

using namespace engine;

namespace {

// Builds small JSON screens in memory and checks both outcomes of loading them: run components
// that carry the described values, and problem texts for parameters that are wrong. The
// constructor puts a UiCanvas on the root object and registers the component types before any
// load() call, since the loader can only build types it knows. load() passes the name
// ui/test.json, which is how the expected problem texts begin. One test reads the built objects
// back through screen.find(), the other looks only at screen.problems.
class GameplayUiComponentsTest : public ::testing::Test {
protected:
    GameplayUiComponentsTest() {
        w.log().setEcho(false);
        canvas.addComponent<UiCanvas>();
        scenes::registerGameplayUiComponents(loader);
    }
    UiScreen load(const std::string& text) { return loader.loadText(text, "ui/test.json", canvas); }
    World w;
    // Declaration order matters for these members: canvas refers to an object that w creates, and
    // loader is given w, so w has to be initialised first.
    GameObject& canvas = w.create("Canvas");
    UiScreenLoader loader{w, "."};
};

TEST_F(GameplayUiComponentsTest, BuildsTheBarThePopUpAndTheAnimation) {
    UiScreen screen = load(R"({"nodes": [
      {"name": "BossBar", "components": [{"type": "StatusIndicator", "fill": "Fill", "blink": "Fill", "boss": true}],
       "children": [{"name": "Fill"}]},
      {"name": "Pop", "text": {"size": 40}, "components": [{"type": "TextScore", "fade": 1.5}]},
      {"name": "Hand", "components": [{"type": "Animator", "states": [
        {"name": "Tap", "position": [[0, 0, 0], [0.35, -14, -18]]}, {"name": "Still", "loop": false, "scale": [[0, 1, 1]]}]}]}
    ]})");
    // Comparing with an empty list, not just testing for emptiness, prints the problems themselves
    // on failure; ASSERT stops here because the lookups below dereference what find() returns.
    ASSERT_EQ(screen.problems, std::vector<std::string>{});
    auto* bar = screen.find("BossBar")->getComponent<StatusIndicator>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->healthBarRect.get(), screen.find("Fill"));
    EXPECT_EQ(bar->barImage.get(), screen.find("Fill"));
    EXPECT_TRUE(bar->isBoss);
    // The JSON leaves this flag out, so this checks the default next to the boss flag that was
    // given.
    EXPECT_FALSE(bar->isCountTime);
    EXPECT_FLOAT_EQ(screen.find("Pop")->getComponent<TextScore>()->fadeDirat, 1.5f);
    auto* anim = screen.find("Hand")->getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    // Tap is the first state in the list and is current although no frame has run.
    EXPECT_EQ(anim->currentState(), "Tap");
    ASSERT_NE(anim->findState("Still"), nullptr);
    EXPECT_FALSE(anim->findState("Still")->loop);
    ASSERT_EQ(anim->findState("Tap")->clip.position.size(), 2u);
    // A key is [time, x, y], so [0.35, -14, -18] gives the value (-14, -18) and 0.35 is no part of
    // it.
    EXPECT_EQ(anim->findState("Tap")->clip.position[1].value, (Vec2{-14, -18}));
}

TEST_F(GameplayUiComponentsTest, WrongParametersAreNamedWithTheirPath) {
    // Each case pairs a components list, pasted into the screen below as it stands, with the full
    // text of the problem it must cause.
    struct Case {
        const char* components;
        const char* problem;
    } cases[] = {
        {R"([{"type": "StatusIndicator", "fill": "Fil"}])", "ui/test.json: nodes[0](Bar).components[0].fill: Bar has no child named Fil"},
        {R"([{"type": "StatusIndicator"}])", "ui/test.json: nodes[0](Bar).components[0].fill: a bar needs the child it fills"},
        {R"([{"type": "StatusIndicator", "fill": "Fill", "boss": 1}])", "ui/test.json: nodes[0](Bar).components[0].boss: must be true or false, got 1"},
        {R"([{"type": "StatusIndicator", "fill": "Fill", "bos": true}])", "ui/test.json: nodes[0](Bar).components[0].bos: unknown member"},
        {R"([{"type": "TextScore", "fade": "slow"}])", "ui/test.json: nodes[0](Bar).components[0].fade: must be a number, got \"slow\""},
        {R"([{"type": "Animator"}])", "ui/test.json: nodes[0](Bar).components[0]: missing \"states\""},
        {R"([{"type": "Animator", "states": []}])", "ui/test.json: nodes[0](Bar).components[0].states: must be a list of at least 1, got []"},
        {R"([{"type": "Animator", "states": [{"name": "Tap", "position": [[0, 1]]}]}])",
         "ui/test.json: nodes[0](Bar).components[0].states[0].position: must be a list of [time, x, y], got [[0,1]]"},
        {R"([{"type": "Animator", "states": [{"loop": true}]}])", "ui/test.json: nodes[0](Bar).components[0].states[0]: missing \"name\""},
    };
    for (const Case& c : cases) {
        // The node is always Bar at index 0 with a real child Fill, so paths start with
        // nodes[0](Bar) and a fill of "Fil" fails only because of the name.
        UiScreen screen = load(std::string(R"({"nodes": [{"name": "Bar", "children": [{"name": "Fill"}], "components": )") + c.components + "}]}");
        // The expected text only has to be among the problems, so a case still passes if the same
        // mistake reports something else too.
        EXPECT_NE(std::find(screen.problems.begin(), screen.problems.end(), c.problem), screen.problems.end())
            << c.components << "\n first problem: " << (screen.problems.empty() ? "(none)" : screen.problems.front());
    }
}

}  // namespace
