// Touches reach the game on whole pixels whoever feeds them, and a recorder's tap sees the
// same pixel the game reads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"

using namespace engine;

TEST(InputWholePixels, EveryTouchCallLandsOnTheNearestPixelAndTheTapSeesIt) {
    Input in;
    std::vector<Vec2> tapped;
    in.setFeedTap([&](const InputFeed& f) {
        if (f.kind != InputFeed::Kind::FrameBegin) tapped.push_back(f.value);
    });
    in.touchDown(0, {10.4f, 20.6f});
    EXPECT_EQ(in.getTouch(0).position, (Vec2{10, 21}));
    in.beginFrame();
    in.touchMove(0, {11.5f, 20.49f});  // halves go away from zero
    EXPECT_EQ(in.getTouch(0).position, (Vec2{12, 20}));
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{2, -1}));
    in.touchUp(0, {-0.6f, 1919.7f});
    EXPECT_EQ(in.getTouch(0).position, (Vec2{-1, 1920}));
    EXPECT_EQ(tapped, (std::vector<Vec2>{{10, 21}, {12, 20}, {-1, 1920}}));
}
