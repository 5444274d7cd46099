/*
 * Checks easing curves, paths and the tween system that combines them to move objects over time.
 * The ease and path tests call plain functions and compare numbers, while the tween tests build a
 * World, start tweens on its objects and advance it in fixed frames through TweenSystemTest::run.
 * A tween's handle and callbacks are then compared with the object's position, rotation or scale,
 * often to show in which frame something happened. Expected values are worked out by hand from
 * linear motion unless a test sets an ease.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/ease.h"
#include "platform/path.h"
#include "platform/tween.h"

using namespace engine;

namespace {

// Picks the family by its name prefix, so a new InOut ease joins the symmetry test only if it is
// named that way.
bool isInOut(Ease e) { return easeName(e).starts_with("InOut"); }

// --- eases ---------------------------------------------------------------------------

TEST(TweenEase, EveryEaseIsExactAtBothEndsAndFiniteBetween) {
    for (Ease e : allEases()) {
        SCOPED_TRACE(std::string(easeName(e)));
        // The ends are compared exactly, not nearly, because tweens must land on their target
        // without rounding error.
        EXPECT_EQ(evaluate(e, 0), 0.0f);
        EXPECT_EQ(evaluate(e, 1), 1.0f);
        EXPECT_EQ(evaluate(e, -3), 0.0f);
        EXPECT_EQ(evaluate(e, 7), 1.0f);
        // Input outside 0 to 1 is clamped, and NaN counts as the start, so a bad time cannot
        // spread into a position.
        EXPECT_EQ(evaluate(e, std::nanf("")), 0.0f);
        for (int i = 1; i < 100; ++i) EXPECT_TRUE(std::isfinite(evaluate(e, i / 100.0f)));
    }
}

TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first bounce touches the end
        {Ease::InOutCubic, 0.25f, 0.0625f},
    };
    // The values follow from the usual formulas: InExpo is 2^(10 * 0.5 - 10) = 2^-5 = 0.03125,
    // InOutCubic in its first half is 4 * 0.25^3 = 0.0625, and OutCirc is sqrt(1 - 0.5^2).
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEase, InOutEasesAreSymmetricAboutTheMiddle) {
    for (Ease e : allEases()) {
        if (!isInOut(e)) continue;
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_NEAR(evaluate(e, 0.5f), 0.5f, 1e-5f);
        // Times from the first half are enough, since 1 - t covers the second.
        for (float t : {0.1f, 0.2f, 0.37f, 0.45f})
            EXPECT_NEAR(evaluate(e, t) + evaluate(e, 1 - t), 1.0f, 1e-4f) << "t=" << t;
    }
}

TEST(TweenEase, OutIsTheMirrorOfIn) {
    // Linear is absent because it has no In and Out pair; a family belongs here only if both of
    // its names resolve.
    const char* families[] = {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back", "Elastic", "Bounce"};
    for (const char* family : families) {
        SCOPED_TRACE(family);
        Ease in = *easeFromName(std::string("In") + family);
        Ease out = *easeFromName(std::string("Out") + family);
        for (float t : {0.05f, 0.2f, 0.5f, 0.66f, 0.9f})
            EXPECT_NEAR(evaluate(out, t), 1 - evaluate(in, 1 - t), 1e-4f) << "t=" << t;
    }
}

TEST(TweenEase, BackAndElasticOvershootBounceDoesNot) {
    // The starting values lie inside 0 to 1, so only a real overshoot can carry them past the
    // limits checked below.
    float minInBack = 1, maxOutBack = 0, maxOutElastic = 0, minBounce = 1, maxBounce = 0;
    for (int i = 1; i < 200; ++i) {
        float t = i / 200.0f;
        minInBack = std::min(minInBack, evaluate(Ease::InBack, t));
        maxOutBack = std::max(maxOutBack, evaluate(Ease::OutBack, t));
        maxOutElastic = std::max(maxOutElastic, evaluate(Ease::OutElastic, t));
        for (Ease b : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
            minBounce = std::min(minBounce, evaluate(b, t));
            maxBounce = std::max(maxBounce, evaluate(b, t));
        }
    }
    EXPECT_LT(minInBack, -0.05f);
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_GT(maxOutElastic, 1.1f);
    EXPECT_GE(minBounce, 0.0f);
    EXPECT_LE(maxBounce, 1.0f + 1e-6f);
}

TEST(TweenEase, NamesRoundTripAndUnknownNamesAreReported) {
    for (Ease e : allEases()) EXPECT_EQ(easeFromName(easeName(e)), e) << easeName(e);
    EXPECT_EQ(easeFromName("OutQuad"), Ease::OutQuad);
    // Lookup is case sensitive and matches the whole name; a miss yields nullopt rather than a
    // default ease.
    EXPECT_EQ(easeFromName("outquad"), std::nullopt);
    EXPECT_EQ(easeFromName(""), std::nullopt);
    EXPECT_EQ(easeFromName("OutQuadX"), std::nullopt);
}

// --- paths ---------------------------------------------------------------------------

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    // Compares each axis on its own, so a failure shows which coordinate is off. The reported line
    // is the one in here, which is why looping callers add a SCOPED_TRACE.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenPath, LinearPathIsWalkedAtConstantSpeed) {
    // Segments of 3 and 1: the joint is three quarters along.
    Path path({{0, 0}, {3, 0}, {3, 1}}, PathType::Linear, 7);
    // Fractions measure distance, not segments: 0.5 of length 4 is 2 units along the first
    // segment, and 0.875 is 3.5 units, halfway up the second. Fractions outside 0 to 1 stop at the
    // ends.
    EXPECT_FLOAT_EQ(path.length(), 4);
    expectNear(path.pointAt(0), {0, 0});
    expectNear(path.pointAt(0.5f), {2, 0});
    expectNear(path.pointAt(0.75f), {3, 0});
    expectNear(path.pointAt(0.875f), {3, 0.5f});
    expectNear(path.pointAt(1), {3, 1});
    expectNear(path.pointAt(-1), {0, 0});
    expectNear(path.pointAt(2), {3, 1});
    EXPECT_FLOAT_EQ(path.fractionAtPoint(1), 0.75f);
}

// The straight segments measure about 3.6, 4.1, 3.2 and 4, so a walk that gave each segment equal
// time would show up as uneven speed.
const std::vector<Vec3> kZigzag = {{0, 0}, {2, 3}, {3, -1}, {6, 0}, {6, 4}};

TEST(TweenPath, CatmullRomPassesThroughEveryPoint) {
    Path path(kZigzag, PathType::CatmullRom, 16);
    for (size_t i = 0; i < kZigzag.size(); ++i) {
        SCOPED_TRACE(i);
        // fractionAtPoint and pointAt must be inverses at the given points.
        expectNear(path.pointAt(path.fractionAtPoint(i)), kZigzag[i], 1e-3f);
        // Independently of the table: some point of a fine walk comes close to it.
        float nearest = 1e9f;
        // The straight segments add up to about 14.9, so one of the 4000 steps covers roughly
        // 0.004 units and fits well within the 0.01 limit.
        for (int k = 0; k <= 4000; ++k) nearest = std::min(nearest, distance(path.pointAt(k / 4000.0f), kZigzag[i]));
        EXPECT_LT(nearest, 0.01f);
    }
    // Through the points in order, it cannot be shorter than the straight segments.
    EXPECT_GT(path.length(), Path(kZigzag, PathType::Linear).length());
}

TEST(TweenPath, CatmullRomIsWalkedAtNearlyConstantSpeed) {
    Path path(kZigzag, PathType::CatmullRom, 32);
    const int steps = 50;
    float expected = path.length() / steps;
    for (int k = 0; k < steps; ++k) {
        // This is the straight distance between two samples, slightly less than the arc where the
        // curve bends; the 5 percent tolerance covers that too.
        float d = distance(path.pointAt(static_cast<float>(k) / steps), path.pointAt(static_cast<float>(k + 1) / steps));
        EXPECT_NEAR(d, expected, expected * 0.05f) << "step " << k;
    }
}

TEST(TweenPath, DegeneratePathsStayFinite) {
    // These lie exactly 5 apart, a 3-4-5 triangle.
    const Vec3 a{1, 2, 0}, b{4, 6, 0};
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        float length;
    } cases[] = {
        {"empty", {}, 0},
        {"one point", {a}, 0},
        {"two equal", {a, a}, 0},
        {"three equal", {a, a, a}, 0},
        {"repeated start", {a, a, b}, 5},
        {"repeated end", {a, b, b}, 5},
    };
    for (const Case& c : cases) {
        for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
            SCOPED_TRACE(std::string(c.name) + (type == PathType::Linear ? " linear" : " catmull-rom"));
            Path path(c.points, type, 8);
            EXPECT_TRUE(std::isfinite(path.length()));
            // The exact length is required of straight paths only; the curved type just has to
            // give a finite one.
            if (type == PathType::Linear) {
                EXPECT_FLOAT_EQ(path.length(), c.length);
            }
            for (int k = 0; k <= 20; ++k) {
                Vec3 p = path.pointAt(k / 20.0f);
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            }
            // With no length to divide by, a path of equal points must still return that point. An
            // empty path has none to return, so only finite output is asked of it.
            if (c.length == 0 && !c.points.empty()) expectNear(path.pointAt(0.5f), a);
            if (c.length > 0) expectNear(path.pointAt(1), b);
            // Index 1 is asked for even when the path has no such point, and must still give a
            // finite number.
            EXPECT_TRUE(std::isfinite(path.fractionAtPoint(1)));
        }
    }
}

// --- tweens --------------------------------------------------------------------------

// Frame steps of 1/8 s add up exactly, so times in the tests are exact.
constexpr float kStep = 0.125f;

// The world comes first because the other two members are references to things it owns; members
// are initialised in the order they are declared.
class TweenSystemTest : public ::testing::Test {
protected:
    World world;
    TweenSystem& tweens = world.addSystem<TweenSystem>();
    GameObject& object = world.create("mover");

    void run(float seconds) {
        // Rounds to whole frames, so pass multiples of 1/8: 0.375 gives 3 frames, while 0.05 would
        // give none.
        int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) world.frame(kStep);
    }
};

TEST_F(TweenSystemTest, LinearPathReachesTheJointAtTheRightTime) {
    // Length 4 in 4 s makes one unit a second, so the joint is reached at 3 s even though the
    // segments differ in length.
    TweenHandle h = tweens.movePath(object, {{0, 0}, {3, 0}, {3, 1}}, 4.0f, PathType::Linear, 10);
    run(1);
    expectNear(object.position(), {1, 0});
    run(2);
    expectNear(object.position(), {3, 0});
    run(0.5f);
    expectNear(object.position(), {3, 0.5f});
    EXPECT_TRUE(h.isActive());
    run(0.5f);
    // Exact equality: the last frame writes the end point itself, and the handle goes inactive in
    // that same frame.
    EXPECT_EQ(object.position(), Vec3(3, 1));
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenSystemTest, PathIsInWorldSpaceUnderAMovedParent) {
    GameObject& parent = world.create("parent");
    parent.localPosition = {10, 0, 0};
    parent.localRotation = 90;
    // False keeps the local transform as it is instead of preserving the world position.
    object.setParent(&parent, false);
    tweens.movePath(object, {{0, 0}, {0, 2}}, 1.0f, PathType::Linear);
    run(0.5f);
    // The path ignores the parent: halfway is (0, 1) in the world, which under this parent means a
    // local position of (1, 10).
    expectNear(object.position(), {0, 1});
}

// One row of the loop table. A count of -1 repeats forever, and the two completion counts are
// totals at the last listed time.
struct LoopCase {
    const char* name;
    LoopType type;
    int count;
    std::vector<std::pair<float, float>> xAtTime;  // cumulative time, expected x
    int stepCompletes, completes;
    bool activeAtEnd;
};

// GoogleTest finds this by argument type and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public TweenSystemTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PositionsAtKnownTimes) {
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    TweenHandle h = tweens.moveLocalX(object, 4, 1.0f)
                        .setLoops(c.count, c.type)
                        .onStepComplete([&] { ++steps; })
                        .onComplete([&] { ++completes; });
    float now = 0;
    for (auto [time, x] : c.xAtTime) {
        // Table times are cumulative while run takes a span, so only the difference is advanced.
        run(time - now);
        now = time;
        EXPECT_NEAR(object.localPosition.x, x, 1e-5f) << "at " << time;
    }
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(h.isActive(), c.activeAtEnd);
}

// The move goes from 0 to 4 in 1 s, so x is four times the phase. At 1.25 s the second play is a
// quarter through: Restart gives 1, Yoyo runs back and gives 3. At 10.25 s Yoyo is in its eleventh
// play, which goes forward again, hence 1. The last play counts as a step too, and endless loops
// never complete.
INSTANTIATE_TEST_SUITE_P(
    TweenLoopCounts, TweenLoops,
    ::testing::Values(
        LoopCase{"RestartTwice", LoopType::Restart, 2, {{0.5f, 2}, {1.25f, 1}, {1.5f, 2}, {2.5f, 4}}, 2, 1, false},
        LoopCase{"YoyoTwice", LoopType::Yoyo, 2, {{0.5f, 2}, {1.25f, 3}, {1.75f, 1}, {2.5f, 0}}, 2, 1, false},
        LoopCase{"RestartForever", LoopType::Restart, -1, {{0.5f, 2}, {1.25f, 1}, {10.25f, 1}}, 10, 0, true},
        LoopCase{"YoyoForever", LoopType::Yoyo, -1, {{0.5f, 2}, {1.25f, 3}, {10.25f, 1}, {11.25f, 3}}, 11, 0, true},
        LoopCase{"Once", LoopType::Restart, 1, {{0.5f, 2}, {1.5f, 4}}, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenSystemTest, LookAheadTurnsUpTowardsTheDirectionOfTravel) {
    // Rotation is the angle of travel minus 90, since an unrotated object's up is +y, plus the
    // offset. Going right is 0 - 90 = -90, and an offset of 180 turns that to 90.
    struct Case {
        Vec3 to;
        float offset, rotation;
        Vec2 up;
    } cases[] = {
        {{10, 0}, 0, -90, {1, 0}},
        {{10, 0}, 180, 90, {-1, 0}},
        {{0, 10}, 0, 0, {0, 1}},
        {{-10, 0}, 0, 90, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y << " offset " << c.offset);
        // A new object for each case, so no rotation is left over from the one before.
        GameObject& o = world.create("ship");
        TweenHandle h = tweens.movePath(o, {{0, 0}, c.to}, 2.0f, PathType::Linear).setLookAhead(0.05f, c.offset);
        run(0.5f);
        EXPECT_NEAR(o.rotation(), c.rotation, 1e-3f);
        EXPECT_NEAR(o.up().x, c.up.x, 1e-4f);
        EXPECT_NEAR(o.up().y, c.up.y, 1e-4f);
        run(1.5f);  // at the end of an open path it keeps facing along the last stretch
        EXPECT_FALSE(h.isActive());
        EXPECT_NEAR(o.rotation(), c.rotation, 1e-3f);
    }
}

TEST_F(TweenSystemTest, LookAheadFacesBackwardsOnTheYoyoReturn) {
    tweens.movePath(object, {{0, 0}, {10, 0}}, 1.0f, PathType::Linear).setLookAhead(0.1f).setLoops(2, LoopType::Yoyo);
    run(0.5f);
    EXPECT_NEAR(object.up().x, 1, 1e-4f);
    // At 1.5 s the return is half done: the same x of 5 as before, but facing the other way.
    run(1.0f);
    EXPECT_NEAR(object.position().x, 5, 1e-4f);
    EXPECT_NEAR(object.up().x, -1, 1e-4f);
}

TEST_F(TweenSystemTest, LookAheadWrapsRoundAClosedPath) {
    // A square walked anticlockwise; just before closing it moves down the left side.
    std::vector<Vec3> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    tweens.movePath(object, square, 16.0f, PathType::Linear).setLookAhead(0.05f);
    // One unit a second leaves 0.25 of the left side to go. Looking ahead by 0.05 of the path
    // reaches 0.984 + 0.05 = 1.034, which wraps to 0.55 units along the bottom side, so the
    // direction is (0.55, -0.25).
    run(15.75f);
    expectNear(object.position(), {0, 0.25f});
    // Clamped it would face straight down; wrapped it already looks along the first side.
    EXPECT_GT(object.up().x, 0.5f);
    EXPECT_LT(object.up().y, 0);
}

TEST_F(TweenSystemTest, TimeScaleZeroAndPauseHoldThePosition) {
    TweenHandle h = tweens.moveLocalX(object, 8, 2.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(object.localPosition.x, 2);
    world.time().timeScale = 0;
    run(1);
    EXPECT_FLOAT_EQ(object.localPosition.x, 2);
    world.time().timeScale = 0.5f;
    // The speed is 4 units a second, so half a second of tween time adds 2 to the held position of
    // 2.
    run(1);  // half speed: half a second of tween time
    EXPECT_FLOAT_EQ(object.localPosition.x, 4);
    world.time().timeScale = 1;
    h.pause();
    // A paused tween is no longer playing but is still active: it keeps its elapsed time and its
    // handle stays valid.
    EXPECT_FALSE(h.isPlaying());
    EXPECT_TRUE(h.isActive());
    run(1);
    EXPECT_FLOAT_EQ(object.localPosition.x, 4);
    EXPECT_FLOAT_EQ(h.elapsed(), 1);
    h.play();
    EXPECT_TRUE(h.isPlaying());
    // Elapsed goes on from 1 to 1.5 s; the second spent paused is not made up.
    run(0.5f);
    EXPECT_FLOAT_EQ(object.localPosition.x, 6);
}

TEST_F(TweenSystemTest, UnscaledTweenRunsDuringPause) {
    GameObject& menu = world.create("menu");
    tweens.moveLocalY(menu, 4, 1.0f).setUnscaled();
    tweens.moveLocalY(object, 4, 1.0f);
    world.time().timeScale = 0;
    // The frames still carry real time at a time scale of zero, and only the unscaled tween counts
    // it.
    run(0.5f);
    EXPECT_FLOAT_EQ(menu.localPosition.y, 2);
    EXPECT_FLOAT_EQ(object.localPosition.y, 0);
}

TEST_F(TweenSystemTest, DelayHoldsTheStartThenPlays) {
    object.localPosition.x = 1;
    TweenHandle h = tweens.moveLocalX(object, 5, 1.0f).setDelay(0.5f);
    object.localPosition.x = 2;  // the from value is read when it starts playing
    run(0.5f);
    EXPECT_FLOAT_EQ(object.localPosition.x, 2);
    // Waiting out the delay already counts as playing.
    EXPECT_TRUE(h.isPlaying());
    run(0.5f);
    // Halfway from 2 to 5 is 3.5; a from value read at creation would have given 3.
    EXPECT_FLOAT_EQ(object.localPosition.x, 3.5f);
    // The delay is left out of elapsed, so 1 s of frames shows as 0.5.
    EXPECT_FLOAT_EQ(h.elapsed(), 0.5f);
}

TEST_F(TweenSystemTest, DestroyedOwnerEndsTheTweenWithoutCompleting) {
    int completes = 0;
    TweenHandle h = tweens.moveTo(object, {5, 5}, 1.0f).onComplete([&] { ++completes; });
    run(0.5f);
    // The object reference must not be used after this; the checks below go through the handle and
    // the system.
    world.destroy(&object);
    run(2);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.count(), 0u);
    h.kill(true);  // stale handle: nothing happens
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenSystemTest, InactiveOwnerKeepsTweening) {
    // Only destruction ends a tween; the pool must kill them when it takes an object back.
    tweens.moveLocalX(object, 4, 1.0f);
    object.setActive(false);
    run(0.5f);
    EXPECT_FLOAT_EQ(object.localPosition.x, 2);
    tweens.killAll(object);
    EXPECT_EQ(tweens.count(object), 0u);
}

TEST_F(TweenSystemTest, CallbackMayDestroyItsOwnObjectAtOnce) {
    GameObject& other = world.create("other");
    int completes = 0;
    // This runs in the middle of the update pass while the scale tween of the same object is still
    // waiting its turn, so the pass must cope with an owner vanishing under it.
    tweens.moveLocalX(object, 1, 0.25f).setLoops(-1).onStepComplete([&] { world.destroyImmediate(&object); });
    tweens.scaleTo(object, {2, 2, 2}, 1.0f).onComplete([&] { ++completes; });
    TweenHandle survivor = tweens.moveLocalX(other, 1, 1.0f);
    // Longer than both 1 s tweens, so the scale tween would have completed if it had survived its
    // owner.
    run(1.5f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_FALSE(survivor.isActive());  // finished normally
    EXPECT_FLOAT_EQ(other.localPosition.x, 1);
}

TEST_F(TweenSystemTest, KillAllPauseAllPlayAllTouchOnlyThatOwner) {
    GameObject& other = world.create("other");
    tweens.moveLocalX(object, 8, 1.0f);
    tweens.rotateTo(object, 90, 1.0f);
    tweens.moveLocalX(other, 8, 1.0f);
    EXPECT_EQ(tweens.count(), 3u);
    EXPECT_EQ(tweens.count(object), 2u);

    tweens.pauseAll(object);
    run(0.25f);
    // Paused before its first frame, the tween has not moved at all, while the other owner's runs
    // on.
    EXPECT_FLOAT_EQ(object.localPosition.x, 0);
    EXPECT_FLOAT_EQ(other.localPosition.x, 2);
    tweens.playAll(object);
    run(0.25f);
    EXPECT_FLOAT_EQ(object.localPosition.x, 2);
    // A quarter of 90 degrees: both tweens of the object resumed, not just the first.
    EXPECT_FLOAT_EQ(object.rotation(), 22.5f);

    tweens.killAll(object);
    EXPECT_EQ(tweens.count(), 1u);
    run(0.25f);
    EXPECT_FLOAT_EQ(object.localPosition.x, 2);
    EXPECT_FLOAT_EQ(other.localPosition.x, 6);
}

TEST_F(TweenSystemTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    int completes = 0, steps = 0;
    auto h = tweens.moveLocalX(object, 8, 1.0f)
                 .setLoops(3, LoopType::Yoyo)
                 .onStepComplete([&] { ++steps; })
                 .onComplete([&] { ++completes; });
    run(0.25f);
    h.kill(true);
    EXPECT_FLOAT_EQ(object.localPosition.x, 8);  // three plays end at the far side
    EXPECT_EQ(completes, 1);
    // The plays that were skipped do not each report; the jump counts as a single step.
    EXPECT_EQ(steps, 1);
    h.kill(true);
    run(2);
    EXPECT_EQ(completes, 1);

    GameObject& other = world.create("other");
    // Two yoyo plays end where they began. The 5 s delay never runs out, so the kill must read the
    // current 3 as the start; assuming 0 would move the object.
    tweens.moveLocalX(other, 8, 1.0f).setLoops(2, LoopType::Yoyo).setDelay(5);
    other.localPosition.x = 3;
    tweens.killAll(other, true);  // never started: it still reads its from value first
    EXPECT_FLOAT_EQ(other.localPosition.x, 3);
}

TEST_F(TweenSystemTest, ZeroOrNegativeDurationCompletesAtOnceAtTheEnd) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        GameObject& o = world.create("o");
        int completes = 0, steps = 0;
        TweenHandle h = tweens.moveTo(o, {3, 4}, duration)
                            .setLoops(-1, LoopType::Restart)
                            .onStepComplete([&] { ++steps; })
                            .onComplete([&] { ++completes; });
        world.frame(kStep);
        EXPECT_EQ(o.position(), Vec3(3, 4));
        EXPECT_FALSE(h.isActive());
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(steps, 1);
        float value = -1;
        tweens.tweenFloat(o, 2, 7, duration, [&](float v) { value = v; }).setEase(Ease::InOutElastic);
        world.frame(kStep);
        // Exact even with an elastic ease, because the end value is delivered as given.
        EXPECT_EQ(value, 7);
    }
}

TEST_F(TweenSystemTest, TinyForeverLoopsDoNotStallAFrame) {
    int steps = 0;
    // A frame of 0.125 s holds about 1.25 million plays of this length. The system stops at its
    // limit per frame and keeps the tween alive for the next one.
    TweenHandle h = tweens.moveLocalX(object, 1, 1e-7f).setLoops(-1).onStepComplete([&] { ++steps; });
    world.frame(kStep);
    EXPECT_EQ(steps, TweenSystem::kMaxLoopEndsPerFrame);
    EXPECT_TRUE(h.isActive());
    EXPECT_TRUE(std::isfinite(object.localPosition.x));
}

TEST_F(TweenSystemTest, OnCompleteFiresOnceAndTheHandleGoesStale) {
    int completes = 0;
    TweenHandle h = tweens.scaleTo(object, {2, 3, 1}, 0.5f).onComplete([&] { ++completes; });
    run(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(object.localScale, Vec3(2, 3, 1));
    // A stale handle reports 0, not the time at which the tween finished.
    EXPECT_FLOAT_EQ(h.elapsed(), 0);
    // Every operation on a finished tween does nothing.
    h.setLoops(-1).setEase(Ease::OutBack).onComplete([&] { completes += 10; }).play();
    h.kill(true);
    run(1);
    EXPECT_EQ(completes, 1);
    // A default handle refers to no tween and behaves like a stale one.
    TweenHandle none;
    none.kill(true);
    EXPECT_FALSE(none.isActive());
}

TEST_F(TweenSystemTest, CallbackStartsTheNextTweenOnTheSameObject) {
    int secondDone = 0;
    tweens.moveTo(object, {4, 0}, 1.0f).onComplete([&] {
        // Adds a tween from inside the update pass, so the system's storage may change while it is
        // being walked.
        tweens.moveTo(object, {0, 4}, 1.0f).onComplete([&] { ++secondDone; });
    });
    run(1);
    EXPECT_EQ(object.position(), Vec3(4, 0));
    // The finished tween is gone and its successor is already counted, though it has not moved
    // yet.
    EXPECT_EQ(tweens.count(), 1u);
    // The new one starts on the next frame, from where the first one ended.
    run(0.5f);
    expectNear(object.position(), {2, 2});
    run(0.375f);
    expectNear(object.position(), {0.5f, 3.5f});
    // At 0.875 s one frame is still missing; the next one completes it.
    EXPECT_EQ(secondDone, 0);
    run(0.125f);
    EXPECT_EQ(object.position(), Vec3(0, 4));
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenSystemTest, CallbackKillsATweenLaterInTheSamePass) {
    GameObject& other = world.create("other");
    // Declared before the callback that captures it by reference and assigned afterwards, so the
    // callback sees the second tween by the time it runs.
    TweenHandle later;
    // Tweens are stepped in the order they were created, so this completes before the other
    // tween's turn in the same frame.
    tweens.moveLocalX(object, 1, 0.5f).onComplete([&] { later.kill(); });
    later = tweens.moveLocalX(other, 8, 1.0f);
    run(0.5f);
    // Killed before its own step of that frame: it moved in the three earlier frames only.
    EXPECT_FLOAT_EQ(other.localPosition.x, 3);
    EXPECT_FALSE(later.isActive());
    run(1);
    EXPECT_FLOAT_EQ(other.localPosition.x, 3);
}

TEST_F(TweenSystemTest, FadeStaysInRangeWhereTweenFloatOvershoots) {
    float alpha = 0.5f, number = 0.5f, minAlpha = 1, maxNumber = 0;
    // InBack dips below zero early on, so without clamping minAlpha would turn negative.
    tweens.fade(object, 0, 1, 1.0f, [&](float a) { alpha = a; minAlpha = std::min(minAlpha, a); }).setEase(Ease::InBack);
    tweens.tweenFloat(object, 0, 1, 1.0f, [&](float v) { number = v; maxNumber = std::max(maxNumber, v); })
        .setEase(Ease::OutBack);
    run(1);
    EXPECT_GE(minAlpha, 0.0f);
    // The plain float tween passes the overshoot through, yet both still finish on exactly 1.
    EXPECT_GT(maxNumber, 1.0f);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(number, 1);
}

TEST_F(TweenSystemTest, RotateScaleAndLocalMoves) {
    GameObject& parent = world.create("parent");
    parent.localPosition = {0, 10, 0};
    object.setParent(&parent, false);
    // The angle is interpolated as a number and does not take the shortest way round, so halfway
    // is 180 and not 0.
    tweens.rotateTo(object, 360, 1.0f);  // a full turn, not a no-op
    tweens.scaleTo(object, {3, 3, 1}, 1.0f);
    tweens.moveLocalY(object, 2, 1.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(object.rotation(), 180);
    EXPECT_FLOAT_EQ(object.localScale.x, 2);
    EXPECT_FLOAT_EQ(object.localPosition.y, 1);
    // The parent's 10 plus the local 1: moveLocalY works in the parent's space, unlike movePath.
    EXPECT_FLOAT_EQ(object.position().y, 11);
}

TEST_F(TweenSystemTest, EaseShapesTheMotion) {
    tweens.moveLocalX(object, 4, 1.0f).setEase(Ease::OutQuad);
    run(0.5f);
    // OutQuad at half time is 1 - 0.5^2 = 0.75, and 0.75 of 4 is 3; linear motion would give 2.
    EXPECT_FLOAT_EQ(object.localPosition.x, 3);
}

}  // namespace
