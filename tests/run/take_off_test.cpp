// The first run's start overlay: what takes off (a drag, a flying key, the stick, a tap on the
// overlay) and what does not (a resting finger that only shakes, nothing at all).
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/ui_system.h"
#include "player/air_controll.h"
#include "run/game_controll.h"
#include "run_fixture.h"

using namespace engine;

namespace {

// Input for one frame, fed at the start of it like the touch screen's backend.
class Feed : public System {
public:
    std::function<void(World&, int frame)> input;
    int frame = 0;
    void beginFrame(World& world) override {
        if (input) input(world, frame++);
    }
};

class TakeOff : public RunFixture {};

TEST_F(TakeOff, TheFirstDragOrFlyingKeyTakesOffAndARestingFingerDoesNot) {
    struct Case {
        const char* what;
        std::function<void(World&, int frame)> input;  // fed before each frame
        bool takesOff;
    };
    const std::vector<Case> cases = {
        {"nothing", [](World&, int) {}, false},
        {"a resting finger that shakes a pixel",
         [](World& w, int f) {
             const Vec2 at{540.0f + (f % 2 ? 1.0f : 0.0f), 300};
             if (f == 0) w.input().touchDown(0, at);
             else w.input().touchMove(0, at);
         },
         false},
        {"a drag",
         [](World& w, int f) {
             const Vec2 at{540.0f + 4.0f * f, 300};
             if (f == 0) w.input().touchDown(0, at);
             else w.input().touchMove(0, at);
         },
         true},
        {"the right arrow", [](World& w, int f) { if (f == 0) w.input().keyDown(Key::Right); }, true},
        {"the stick", [](World& w, int) { w.input().setGamepadStick({0.9f, 0}); }, true},
        {"a tap on the overlay",
         [](World& w, int f) {
             if (f == 0) w.system<UiSystem>()->clickButton(w, "btTutorialUp");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launch(0);
        seconds(1.5f);  // the hero flies in and waits
        ASSERT_TRUE(GameControll::instance->btTutorial->activeInHierarchy());
        ASSERT_FALSE(AirControll::instance->Intro);
        const float x = AirControll::instance->gameObject().position().x;
        world->addSystem<Feed>().input = c.input;
        frames(40);
        EXPECT_EQ(AirControll::instance->Intro, c.takesOff);
        EXPECT_EQ(GameControll::instance->btTutorial->activeInHierarchy(), !c.takesOff) << "the overlay goes with the take-off";
        if (std::string(c.what) == "a drag") {
            EXPECT_GT(AirControll::instance->gameObject().position().x, x + 0.2f) << "the same drag flies the hero";
        }
    }
}

}  // namespace
