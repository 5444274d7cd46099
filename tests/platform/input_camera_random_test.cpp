/*
 * Checks input phases, camera conversions, random ranges and the flash limit without opening a
 * window. Input is fed events directly, and beginFrame marks the step to the next frame. The
 * camera tests set the World's screen size first, because the conversions depend on it. The random
 * tests use fixed seeds, so a failure repeats, and the limiter is handed its times instead of
 * reading a clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/world.h"

using namespace engine;

TEST(Input, PhasesAgeFrameByFrameAndMultiTouchCanBeOff) {
    Input in;
    in.touchDown(0, {10, 10});
    in.touchDown(1, {50, 50});  // multi-touch is off: the second finger is not reported
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
    in.touchMove(0, {14, 13});
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
    // The move from {10, 10} to {14, 13} gives {4, 3}.
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{4, 3}));
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);  // a resting finger is not "moved"
    in.touchUp(0, {14, 13});
    // An ended touch is still reported until the next beginFrame, so code that runs once a frame
    // can see the release.
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);

    in.multiTouchEnabled = true;
    in.touchDown(3, {1, 1});
    in.touchDown(4, {2, 2});
    EXPECT_EQ(in.touchCount(), 2);
}

TEST(Input, KeyEdgesLastOneFrame) {
    Input in;
    in.keyDown(Key::Escape);
    in.keyDown(Key::Escape);  // a held key does not go down again
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    EXPECT_TRUE(in.getKey(Key::Escape));
    // Clears the down edge but keeps the key held.
    in.beginFrame();
    EXPECT_FALSE(in.getKeyDown(Key::Escape));
    EXPECT_TRUE(in.getKey(Key::Escape));
    in.keyUp(Key::Escape);
    EXPECT_TRUE(in.getKeyUp(Key::Escape));
    EXPECT_FALSE(in.getKey(Key::Escape));
}

TEST(Camera, ConvertsBetweenScreenViewportAndWorld) {
    World w;
    w.screen() = {1080, 1920, 1};
    auto& cam = w.create("cam").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam);
    // The view is 10 units high unless told otherwise, and the width follows from the screen's
    // shape: 10 * 1080 / 1920 = 5.625.
    EXPECT_FLOAT_EQ(cam.worldHeight(), 10);
    EXPECT_FLOAT_EQ(cam.worldWidth(), 5.625f);
    struct Case {
        Vec2 pixel;  // bottom-left origin
        Vec2 world;
    };
    // One unit is 1920 / 10 = 192 pixels and the world origin sits mid-screen, so the left edge is
    // -540 / 192 = -2.8125 and the bottom is -960 / 192 = -5.
    const Case cases[] = {{{540, 960}, {0, 0}}, {{0, 0}, {-2.8125f, -5}}, {{1080, 1920}, {2.8125f, 5}}, {{540, 1920}, {0, 5}}};
    for (const auto& c : cases) {
        Vec3 p = cam.screenToWorld(c.pixel);
        EXPECT_NEAR(p.x, c.world.x, 1e-4);
        EXPECT_NEAR(p.y, c.world.y, 1e-4);
        Vec2 back = cam.worldToScreen(p);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-2);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-2);
    }
    cam.gameObject().localPosition = {0.5f, 0, -10};  // a swaying camera moves what it sees
    // A point at the camera's own x stays in the middle of the viewport, and the left edge moves
    // along: -2.8125 + 0.5 = -2.3125.
    EXPECT_NEAR(cam.worldToViewport({0.5f, 0, 0}).x, 0.5f, 1e-5);
    EXPECT_NEAR(cam.screenToWorld({0, 0}).x, -2.3125f, 1e-4);
    // A tagged camera wins over an earlier untagged one.
    auto& main = w.create("main");
    main.tag = "MainCamera";
    auto& tagged = main.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &tagged);
    // An inactive camera does not count even when tagged, so the untagged one is main again.
    main.setActive(false);
    EXPECT_EQ(Camera::main(), &cam);
}

TEST(Random, WholeNumbersExcludeTheUpperEndAndFloatsStayInRange) {
    Random r(7);
    std::set<int> seen;
    // With 4000 draws from four values it is practically certain that each turns up, which the
    // check on seen needs.
    for (int i = 0; i < 4000; ++i) {
        int v = r.range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = r.range(1.0f, 1.5f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    // The largest 24-bit value gives exactly 1, which is why the float check above allows the
    // upper end while the integer one does not.
    EXPECT_EQ(Random::unitFromBits(0xffffff), 1.0f);
    EXPECT_EQ(r.range(5, 5), 5);  // an empty range gives its lower end
    // With -2 excluded, -3 is the one possible result, so negative bounds follow the same rule.
    EXPECT_EQ(r.range(-3, -2), -3);
    // Equal seeds must give equal sequences.
    Random a(99), b(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

TEST(Camera, OtherScreenShapesKeepTheLetterboxedPortraitView) {
    struct Case {
        int width, height;
        Rect view;  // Input pixels of the 9:16 area
    };
    // The view is the largest 9:16 area centred on the screen. At 1920x1080 it is 1080 * 9 / 16 =
    // 607.5 wide, leaving (1920 - 607.5) / 2 = 656.25 on each side. At 1080x2340 it is 1080 * 16 /
    // 9 = 1920 high, leaving (2340 - 1920) / 2 = 210 above and below.
    const Case cases[] = {
        {1920, 1080, {{656.25f, 0}, {1263.75f, 1080}}},  // wide: bars at the sides
        {1080, 2340, {{0, 210}, {1080, 2130}}},          // a tall phone: bars top and bottom
        {2160, 3840, {{0, 0}, {2160, 3840}}},            // high density, same shape
    };
    for (const auto& c : cases) {
        World w;
        w.screen() = {c.width, c.height, 2};
        auto& cam = w.create("cam").addComponent<Camera>();
        EXPECT_FLOAT_EQ(cam.worldHeight(), 10);
        EXPECT_FLOAT_EQ(cam.worldWidth(), 5.625f);
        Vec3 lo = cam.screenToWorld(c.view.min), hi = cam.screenToWorld(c.view.max);
        EXPECT_NEAR(lo.x, -2.8125f, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(lo.y, -5, 1e-4);
        EXPECT_NEAR(hi.x, 2.8125f, 1e-4);
        EXPECT_NEAR(hi.y, 5, 1e-4);
        Vec2 back = cam.worldToScreen({1, -2, 0});
        Vec3 again = cam.screenToWorld(back);
        EXPECT_NEAR(again.x, 1, 1e-4);
        EXPECT_NEAR(again.y, -2, 1e-4);
        Rect seen = cam.worldRect();
        EXPECT_NEAR(seen.size().x, 5.625f, 1e-4);
    }
}

#include "platform/flash_limiter.h"

TEST(FlashLimiter, NeverMoreThanTwoFlashesInAnySecond) {
    FlashLimiter limiter;
    struct Case {
        double at;
        bool allowed;
    };
    // A flash counts for one second. At 1.0 the one from 0.0 has just expired, so it is allowed;
    // 0.1 and 1.0 then block 1.05, and at 1.1 the one from 0.1 expires. Refused flashes are not
    // counted, or those at 0.2 and 0.99 would block 1.0.
    const Case cases[] = {{0.0, true}, {0.1, true}, {0.2, false}, {0.99, false}, {1.0, true}, {1.05, false}, {1.1, true}, {1.2, false}};
    for (const auto& c : cases) EXPECT_EQ(limiter.allow(c.at), c.allowed) << "flash at " << c.at;
    limiter.enabled = false;
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(limiter.allow(2.0));
}
