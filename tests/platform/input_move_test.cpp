/*
 * Checks how keys, d-pad and stick combine into one movement vector, and how pad buttons keep
 * their edges and held state. Keys and d-pad give whole steps on each axis, the stick goes through
 * a round dead zone, and the sum is held to length 1, so no combination is faster than a single
 * key. The table tests make a new Input for each case, because held keys and stick positions last
 * until they are changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input.h"

using namespace engine;

TEST(InputMove, KeysAndDpadGiveUnitAxesWithNormalisedDiagonals) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<GamepadButton> buttons;
        Vec2 expected;
    };
    // The share of each axis in a diagonal of length 1: about 0.707, since 0.5 + 0.5 = 1 under the
    // root.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"nothing", {}, {}, {0, 0}},
        {"right arrow", {Key::Right}, {}, {1, 0}},
        {"A is left", {Key::A}, {}, {-1, 0}},
        {"W is up", {Key::W}, {}, {0, 1}},
        {"down arrow", {Key::Down}, {}, {0, -1}},
        {"up and right", {Key::Up, Key::Right}, {}, {d, d}},
        {"left and right cancel", {Key::Left, Key::D}, {}, {0, 0}},
        {"arrow and WASD of one side count once", {Key::Left, Key::A}, {}, {-1, 0}},
        {"d-pad down-left", {}, {GamepadButton::DpadDown, GamepadButton::DpadLeft}, {-d, -d}},
        {"key and d-pad merge", {Key::Up}, {GamepadButton::DpadRight}, {d, d}},
    };
    for (const auto& c : cases) {
        Input in;
        for (Key k : c.keys) in.keyDown(k);
        for (GamepadButton b : c.buttons) in.buttonDown(b);
        Vec2 m = in.moveDirection();
        EXPECT_NEAR(m.x, c.expected.x, 1e-5) << c.what;
        EXPECT_NEAR(m.y, c.expected.y, 1e-5) << c.what;
    }
}

TEST(InputMove, StickHasARadialDeadZoneRescaledToOne) {
    struct Case {
        Vec2 raw;
        Vec2 expected;
    };
    // The length becomes (length - 0.2) / 0.8, capped at 1, and the direction is kept. {0.6, 0.8}
    // has length 1 and comes out unchanged; {1, 1} has length about 1.41 and is cut to 1.
    const Case cases[] = {
        {{0.1f, 0.1f}, {0, 0}},          // length 0.14: inside
        {{0.2f, 0}, {0, 0}},             // on the edge
        {{0.6f, 0}, {0.5f, 0}},          // (0.6 - 0.2) / 0.8
        {{0, -1}, {0, -1}},              // full tilt down
        {{0.6f, 0.8f}, {0.6f, 0.8f}},    // length 1 keeps its direction
        {{1, 1}, {std::sqrt(0.5f), std::sqrt(0.5f)}},  // corners of a square pad stay at 1
    };
    for (const auto& c : cases) {
        Input in;
        in.setGamepadStick(c.raw);
        Vec2 s = in.gamepadStick();
        EXPECT_NEAR(s.x, c.expected.x, 1e-5) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(s.y, c.expected.y, 1e-5) << c.raw.x << "," << c.raw.y;
        // With no key held the move is the stick alone, so the dead zone must not be applied a
        // second time.
        EXPECT_NEAR(in.moveDirection().length(), c.expected.length(), 1e-5);
    }
}

TEST(InputMove, KeysPlusStickNeverExceedLengthOne) {
    Input in;
    in.keyDown(Key::Right);
    in.setGamepadStick({0, 1});
    // {1, 0} plus {0, 1} has length about 1.41 and is scaled down to 1, which leaves x and y
    // equal.
    Vec2 m = in.moveDirection();
    EXPECT_NEAR(m.length(), 1, 1e-5);
    EXPECT_NEAR(m.x, m.y, 1e-5);
    in.setGamepadStick({-0.6f, 0});  // half tilt against the key: slows it
    // The stick gives -(0.6 - 0.2) / 0.8 = -0.5, and 1 - 0.5 = 0.5. A sum shorter than 1 is not
    // stretched.
    EXPECT_NEAR(in.moveDirection().x, 0.5f, 1e-5);
}

TEST(Gamepad, ButtonsHaveEdgesAndReleaseWithThePad) {
    Input in;
    in.buttonDown(GamepadButton::South);
    in.buttonDown(GamepadButton::South);  // repeats do not make a second edge
    EXPECT_TRUE(in.getButtonDown(GamepadButton::South));
    EXPECT_TRUE(in.getButton(GamepadButton::South));
    in.beginFrame();
    EXPECT_FALSE(in.getButtonDown(GamepadButton::South));
    EXPECT_TRUE(in.getButton(GamepadButton::South));
    in.setGamepadStick({1, 0});
    // Held buttons get an up edge as if let go, and the stick returns to the centre; otherwise
    // movement would go on with no pad there.
    in.releaseGamepad();  // unplugged
    EXPECT_TRUE(in.getButtonUp(GamepadButton::South));
    EXPECT_FALSE(in.getButton(GamepadButton::South));
    EXPECT_EQ(in.moveDirection(), (Vec2{0, 0}));
    EXPECT_FALSE(in.getButtonUp(GamepadButton::East));  // was never down
}
