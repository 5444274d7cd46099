// The three small motions of the menu: the marker slide, the logo pulse and the turning rays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "menus/light_rotate.h"
#include "menus/logo_anm.h"
#include "menus/start_screen_anm.h"
#include "platform/animator.h"
#include "platform/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int framesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

// A leg moves in whole frames, so each may end up to one frame late when its steps do not add
// up to exactly 1: the allowed drift after `legs` legs.
float driftAfter(int legs) { return (static_cast<float>(legs) + 0.5f) * kFrame; }

// A small world of its own for each case, stepped in 1/60 s frames.
struct Stage {
    World world;

    void run(float seconds) {
        for (int i = framesFor(seconds); i > 0; --i) world.frame(kFrame);
    }

    // An object sliding between two markers `gap` units apart along x, from x = 1.
    StartScreenAnm& slider(float gap, bool repeatable, float speed) {
        auto& from = world.create("StartMarker");
        from.localPosition = {1, 2, 0};
        auto& to = world.create("EndMarker");
        to.localPosition = {1 + gap, 2, 0};
        auto& anm = world.create("Title").addComponent<StartScreenAnm>();
        anm.startPos = &from;
        anm.endPos = &to;
        anm.repeatable = repeatable;
        anm.speed = speed;
        return anm;
    }
    LogoAnm& pulsing(Vec3 startScale, Vec3 maxScale, bool repeatable = true) {
        auto& logo = world.create("Logo");
        logo.localScale = startScale;
        auto& anm = logo.addComponent<LogoAnm>();
        anm.maxScale = maxScale;
        anm.repeatable = repeatable;
        return anm;
    }
};

float x(const Component& c) { return c.gameObject().localPosition.x; }

}  // namespace

TEST(StartScreenAnm, OneGlideMovesAtSpeedUnitsASecondAndStaysAtTheEnd) {
    struct Case {
        float gap, speed, seconds, x;
    } cases[] = {
        {6, 1, 0, 1}, {6, 1, 3, 4}, {6, 1, 6, 7}, {6, 1, 9, 7}, {6, 1, 60, 7},
        {6, 2, 1.5f, 4}, {6, 2, 3, 7}, {6, 2, 6, 7},
        {-4, 1, 2, -1}, {-4, 1, 5, -3},  // the end may lie on either side
        {0, 1, 0, 1}, {0, 1, 2, 1},      // markers on one spot: the object sits there, no NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << ", speed " << c.speed << ", after " << c.seconds << " s");
        Stage stage;
        StartScreenAnm& anm = stage.slider(c.gap, false, c.speed);
        stage.world.frame(kFrame);  // the start frame
        EXPECT_FLOAT_EQ(anm.totalDistance, std::fabs(c.gap));
        stage.run(c.seconds);
        EXPECT_NEAR(x(anm), c.x, 1e-3f);
        EXPECT_FLOAT_EQ(anm.gameObject().localPosition.y, 2);
    }
}

TEST(StartScreenAnm, BackAndForthTakesThreeSecondsALegDividedBySpeed) {
    struct Case {
        float speed, legSeconds;
    } cases[] = {{1, 3}, {2, 1.5f}, {0.5f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        Stage stage;
        StartScreenAnm& anm = stage.slider(6, true, c.speed);
        // The moments the object lands on a marker, in seconds from the start frame.
        std::vector<float> landings;
        float lowest = 1, highest = 1;
        const int frames = framesFor(3.5f * c.legSeconds);
        float previous = x(anm);
        for (int f = 0; f <= frames; ++f) {
            stage.world.frame(kFrame);
            const float now = x(anm);
            lowest = std::min(lowest, now);
            highest = std::max(highest, now);
            if ((now == 7 || now == 1) && now != previous) landings.push_back(f * kFrame);
            previous = now;
        }
        ASSERT_EQ(landings.size(), 3u);  // end, start, end again: it keeps going
        for (size_t i = 0; i < landings.size(); ++i)
            EXPECT_NEAR(landings[i], static_cast<float>(i + 1) * c.legSeconds, driftAfter(static_cast<int>(i) + 1)) << "landing " << i;
        EXPECT_EQ(lowest, 1);  // never past a marker
        EXPECT_EQ(highest, 7);
    }
}

TEST(StartScreenAnm, MarkersAreReadAtTheStartOfEachLeg) {
    Stage stage;
    StartScreenAnm& anm = stage.slider(6, true, 1);
    stage.world.frame(kFrame);
    stage.run(1);
    anm.endPos->localPosition.x = 10;  // mid-leg: this leg still heads for the old spot
    stage.run(1.5f);
    EXPECT_NEAR(x(anm), 1 + 6 * 2.5f / 3, 0.1f);
    stage.run(2);  // the way back starts from the end as it is now
    EXPECT_NEAR(x(anm), 10 - 9 * 1.5f / 3, 0.1f);
}

TEST(StartScreenAnm, TurningTheRepeatOffFinishesTheCycleThenTheGlideHoldsTheEnd) {
    Stage stage;
    StartScreenAnm& anm = stage.slider(6, true, 1);
    stage.world.frame(kFrame);
    stage.run(1);
    anm.repeatable = false;
    stage.run(3.5f);  // the running cycle still comes back
    EXPECT_NEAR(x(anm), 7 - 1.5f * 2, 0.1f);
    stage.run(2);  // no new cycle: the glide, long past its 6 s, holds the end
    EXPECT_FLOAT_EQ(x(anm), 7);
}

TEST(StartScreenAnm, SwitchesTheEntryAnimationOffAfterTwoSeconds) {
    Stage stage;
    StartScreenAnm& anm = stage.slider(6, false, 1);
    auto& animator = anm.gameObject().addComponent<Animator>();
    anm.thisAnimation = &animator;
    stage.world.frame(kFrame);
    stage.run(1.9f);
    EXPECT_TRUE(animator.enabled);
    stage.run(0.2f);
    EXPECT_FALSE(animator.enabled);
}

TEST(StartScreenAnm, AMissingMarkerLeavesTheObjectWhereItIs) {
    for (bool repeatable : {false, true}) {
        SCOPED_TRACE(repeatable);
        Stage stage;
        StartScreenAnm& anm = stage.slider(6, repeatable, 1);
        anm.gameObject().localPosition = {3, 3, 0};
        stage.world.destroyImmediate(anm.endPos.get());
        stage.run(2);  // and no endless loop without waits
        EXPECT_FLOAT_EQ(x(anm), 3);
    }
}

TEST(LogoAnm, PulsesFiveSecondsARoundTripAndNeverBelowItsStartScale) {
    Stage stage;
    LogoAnm& anm = stage.pulsing({0.8f, 0.8f, 1}, {1.2f, 1.2f, 1});
    float smallest = 10, largest = 0, largestAt = 0;
    std::vector<float> backAtStart;
    for (int f = 0; f <= framesFor(11); ++f) {
        stage.world.frame(kFrame);
        const float s = anm.gameObject().localScale.x;
        EXPECT_FLOAT_EQ(anm.gameObject().localScale.z, 1);
        smallest = std::min(smallest, s);
        if (s > largest) largest = s, largestAt = f * kFrame;
        if (s == 0.8f && f > 0) backAtStart.push_back(f * kFrame);
    }
    EXPECT_EQ(anm.minScale.x, 0.8f);
    EXPECT_EQ(smallest, 0.8f);
    EXPECT_EQ(largest, 1.2f);
    EXPECT_NEAR(largestAt, 2.5f, driftAfter(1));  // the first time it is fully out
    ASSERT_EQ(backAtStart.size(), 2u);
    EXPECT_NEAR(backAtStart[0], 5, driftAfter(2));
    EXPECT_NEAR(backAtStart[1], 10, driftAfter(4));
}

TEST(LogoAnm, LegLengthIsDurationDividedBySpeed) {
    struct Case {
        float duration, speed, halfway;  // seconds to half the way out
    } cases[] = {{5, 2, 1.25f}, {5, 1, 2.5f}, {2, 4, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", speed " << c.speed);
        Stage stage;
        LogoAnm& anm = stage.pulsing({1, 1, 1}, {3, 3, 1});
        anm.duration = c.duration;
        anm.speed = c.speed;
        stage.run(c.halfway);
        EXPECT_NEAR(anm.gameObject().localScale.x, 2, 0.05f);
    }
}

TEST(LogoAnm, NotRepeatableKeepsTheScaleAndStillTakesIt) {
    Stage stage;
    LogoAnm& anm = stage.pulsing({0.5f, 0.7f, 1}, {2, 2, 1}, false);
    stage.run(3);
    EXPECT_FLOAT_EQ(anm.gameObject().localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(anm.minScale.y, 0.7f);
}

TEST(LightRotate, TurnsThirtyDegreesASecondOfGameTime) {
    struct Case {
        float timeScale, seconds, degrees;
    } cases[] = {{1, 1, 30}, {1, 2, 60}, {0.5f, 2, 30}, {1, 13, 30}, {0, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.seconds << " s");
        Stage stage;
        auto& rays = stage.world.create("Rays");
        rays.addComponent<LightRotate>();
        stage.world.time().timeScale = c.timeScale;
        stage.run(c.seconds);
        EXPECT_NEAR(rays.localRotation, c.degrees, 0.05f);  // a full turn reads as none
    }
}

TEST(IntroAnimations, StoppedGameTimeFreezesAllThree) {
    Stage stage;
    StartScreenAnm& glide = stage.slider(6, false, 1);
    StartScreenAnm& slide = stage.slider(6, true, 1);
    auto& animator = slide.gameObject().addComponent<Animator>();
    slide.thisAnimation = &animator;
    LogoAnm& logo = stage.pulsing({1, 1, 1}, {2, 2, 1});
    auto& rays = stage.world.create("Rays");
    rays.addComponent<LightRotate>();
    stage.run(1);
    stage.world.time().timeScale = 0;
    const float glideX = x(glide), slideX = x(slide), scale = logo.gameObject().localScale.x;
    const float angle = rays.localRotation;
    stage.run(5);
    EXPECT_EQ(x(glide), glideX);
    EXPECT_EQ(x(slide), slideX);
    EXPECT_EQ(logo.gameObject().localScale.x, scale);
    EXPECT_EQ(rays.localRotation, angle);
    EXPECT_TRUE(animator.enabled);  // its 2 s have not passed either
    // And they go on from there once time runs again.
    stage.world.time().timeScale = 1;
    stage.run(0.5f);
    EXPECT_GT(x(glide), glideX);
    EXPECT_GT(x(slide), slideX);
    EXPECT_GT(logo.gameObject().localScale.x, scale);
    EXPECT_GT(rays.localRotation, angle);
}
