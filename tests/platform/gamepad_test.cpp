/*
 * Plugs virtual controllers into SDL and checks which pad is used, how its state reaches Input and
 * what happens when it is removed. Each step changes a virtual device and then pumps one frame, so
 * the change passes through SDL's event queue to the Gamepad and on to Input. The fixture
 * remembers the instance ids still attached so that they can be removed before SDL shuts down.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/gamepad.h"

using namespace engine;

namespace {

// SDL's virtual joystick stands in for a pad plugged into the machine.
class GamepadHotPlug : public ::testing::Test {
protected:
    // The final 0 keeps a video driver already set in the environment; otherwise the dummy one
    // lets the test run without a display. Where SDL or controller support cannot start, the test
    // is skipped, not failed.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
        if (!pad.open("/nonexistent/gamecontrollerdb.txt")) GTEST_SKIP() << "no controller support: " << SDL_GetError();
    }
    // Also runs after a skipped SetUp, when attached is still empty. The pad is closed before
    // SDL_Quit because closing needs SDL to be running.
    void TearDown() override {
        for (int id : attached) SDL_JoystickDetachVirtual(indexOf(id));
        pad.close();
        SDL_Quit();
    }
    // A virtual game controller; returns its instance id.
    int attach(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        int id = SDL_JoystickGetDeviceInstanceID(index);
        attached.push_back(id);
        // Delivers the device-added event, so the caller sees the pad's effect as soon as attach
        // returns.
        pump();
        return id;
    }
    void detach(int id) {
        SDL_JoystickDetachVirtual(indexOf(id));
        std::erase(attached, id);
        pump();
    }
    // Device indexes shift when a joystick is removed while instance ids stay the same, so the
    // index is looked up afresh for each use. Gives -1 for an id that is not plugged in.
    static int indexOf(int instanceId) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) return i;
        return -1;
    }
    SDL_Joystick* joystick(int id) { return SDL_JoystickFromInstanceID(id); }
    // One frame's worth of events, as SdlInput feeds them.
    void pump() {
        // The order matters: beginFrame ages the old edges first, the update turns virtual changes
        // into events, and poll runs once the queue is empty.
        input.beginFrame();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pad.handle(e, input);
        pad.poll(input);
    }
    Gamepad pad;
    Input input;
    std::vector<int> attached;
};

}  // namespace

TEST_F(GamepadHotPlug, FirstPadIsUsedAndTheNextTakesOverWhenItLeaves) {
    EXPECT_FALSE(pad.connected());
    int first = attach("Pad One");
    ASSERT_TRUE(pad.connected());
    EXPECT_EQ(pad.name(), "Pad One");
    int second = attach("Pad Two");
    EXPECT_EQ(pad.name(), "Pad One");  // the newcomer waits

    // The second pad's buttons are ignored while the first is in use.
    SDL_JoystickSetVirtualButton(joystick(second), SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    EXPECT_FALSE(input.getButton(GamepadButton::South));

    SDL_JoystickSetVirtualButton(joystick(first), SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(joystick(first), SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL reports up as negative, so a full push is the lowest 16-bit value and the sign is turned
    // over on the way to Input.
    SDL_JoystickSetVirtualAxis(joystick(first), SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    pump();
    EXPECT_TRUE(input.getButtonDown(GamepadButton::East));
    EXPECT_GT(input.gamepadStick().x, 0.5f);
    EXPECT_GT(input.gamepadStick().y, 0.5f);  // y up in Input

    detach(first);
    // The test never lets go of this button itself; removing the pad has to release it, or it
    // would stay held.
    EXPECT_FALSE(input.getButton(GamepadButton::East));  // let go with the pad
    ASSERT_TRUE(pad.connected());
    EXPECT_EQ(pad.name(), "Pad Two");
    SDL_JoystickSetVirtualButton(joystick(second), SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    pump();
    EXPECT_TRUE(input.getButton(GamepadButton::DpadUp));

    detach(second);
    EXPECT_FALSE(pad.connected());
    EXPECT_EQ(input.moveDirection(), (Vec2{0, 0}));
}
