// Where the autopilot sends the hero, on hand-made pictures of the sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/autopilot_steering.h"

using app::Mover;
using app::SteeringPicture;
using engine::Vec2;

namespace {

// The wander point is the hero's own spot, so what a test adds to the picture is what should move
// the hero.
SteeringPicture quietSky(Vec2 hero = {0, -3.5f}) {
    SteeringPicture p;
    p.hero = hero;
    p.boundsMin = {-2.8f, -4.5f};
    p.boundsMax = {2.8f, 4.5f};
    p.wander = hero;
    return p;
}

// With both ends at one place the capsule shrinks to a circle, which is how these tests model
// ordinary shots, coins and enemies.
Mover shot(Vec2 at, Vec2 velocity, float radius = 0.12f) {
    Mover m;
    m.a = m.b = at;
    m.velocity = velocity;
    m.radius = radius;
    return m;
}

Mover enemyAt(Vec2 at) {
    Mover m = shot(at, {0, 0}, 0.4f);
    m.weight = 1;
    return m;
}

// The smallest gap between the hero and any threat over the next half second while the hero
// flies to `goal` at its speed (negative: a hit).
float closestPass(const SteeringPicture& p, Vec2 goal) {
    float closest = 1e9f;
    // Half a second in steps of 5 ms: a shot at speed 6 moves 0.03 per step, well under its radius
    // of 0.12, so it does not skip past the hero between two samples.
    for (float t = 0; t <= 0.5f; t += 0.005f) {
        const Vec2 hero = engine::moveTowards(p.hero, goal, p.heroSpeed * t);
        for (const auto* list : {&p.shots, &p.bodies})
            for (const Mover& m : *list) {
                const Vec2 a = m.a + m.velocity * t, b = m.b + m.velocity * t, ab = b - a;
                const float len2 = ab.lengthSquared();
                // Finds the point of the segment nearest the hero, as a fraction from a to b; a
                // circle has length 0 and takes 0 instead of dividing by it.
                const float u = len2 > 0 ? std::clamp(((hero - a).x * ab.x + (hero - a).y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
                closest = std::min(closest, engine::distance(hero, a + ab * u) - m.radius - p.heroRadius);
            }
    }
    return closest;
}

bool inside(const SteeringPicture& p, Vec2 v) {
    return v.x >= p.boundsMin.x && v.x <= p.boundsMax.x && v.y >= p.boundsMin.y && v.y <= p.boundsMax.y;
}

}  // namespace

TEST(AutopilotSteering, LeavesTheLineOfAShotAboutToHit) {
    SteeringPicture p = quietSky();
    p.shots.push_back(shot({0, -2.6f}, {0, -6}));  // 0.15 s from the hero
    const float stay = app::dangerAt(p, p.hero);
    auto choice = app::chooseGoal(p);
    EXPECT_GT(stay, app::kDesperateDanger) << "staying put is a hit";
    // Checked with the test's own geometry, so the result does not rest on dangerAt alone.
    EXPECT_LT(closestPass(p, p.hero), 0);
    EXPECT_GT(closestPass(p, choice.goal), 0);
    EXPECT_GT(std::abs(choice.goal.x - p.hero.x), p.heroRadius + 0.12f) << "out of the shot's column";
}

TEST(AutopilotSteering, ThreadsTheGapInARowOfShots) {
    SteeringPicture p = quietSky({-0.3f, -3.5f});
    // Shots stand at x = -2.7, -2.4 and so on; 0.9, 1.2 and 1.5 are left out, so the free lane
    // between the shots at 0.6 and 1.8 is 1.2 - 2 * 0.12 = 0.96 wide. The limit 2.75 lets the last
    // one at 2.7 in despite rounding.
    for (float x = -2.7f; x <= 2.75f; x += 0.3f)
        if (std::abs(x - 1.2f) > 0.5f) p.shots.push_back(shot({x, -2.8f}, {0, -5}));
    auto choice = app::chooseGoal(p);
    EXPECT_GT(closestPass(p, choice.goal), 0);
    EXPECT_NEAR(choice.goal.x, 1.2f, 0.3f) << "the one column without a shot";
}

TEST(AutopilotSteering, BacksAwayFromAnEnemyDivingAtTheHero) {
    SteeringPicture p = quietSky({0, -2});
    p.bodies.push_back(enemyAt({0, -0.8f}));
    p.bodies.back().velocity = {0, -8};
    auto choice = app::chooseGoal(p);
    EXPECT_GT(app::dangerAt(p, p.hero), app::kDesperateDanger);
    EXPECT_GT(closestPass(p, choice.goal), 0);
}

TEST(AutopilotSteering, GoesForCoinsAndGiftsWhenTheSkyIsQuiet) {
    SteeringPicture p = quietSky();
    Mover coin = shot({1.5f, -3.2f}, {0, -1});
    coin.weight = 1;
    p.pickups.push_back(coin);
    auto choice = app::chooseGoal(p);
    EXPECT_LT(engine::distance(choice.goal, coin.a), 0.5f);

    // A coin under fire is not worth the hit.
    p.shots.push_back(shot({1.5f, -2.4f}, {0, -6}));
    p.shots.push_back(shot({1.5f, -2.0f}, {0, -6}));
    choice = app::chooseGoal(p);
    EXPECT_GT(closestPass(p, choice.goal), 0);
}

TEST(AutopilotSteering, SitsLowUnderAnEnemySoTheGunsHitIt) {
    SteeringPicture p = quietSky({-1.5f, -1});
    p.bodies.push_back(enemyAt({1.4f, 3}));
    auto choice = app::chooseGoal(p);
    EXPECT_NEAR(choice.goal.x, 1.4f, 0.35f);
    EXPECT_LT(choice.goal.y, p.boundsMin.y + 1.8f) << "low, with the whole screen to dodge in";
}

TEST(AutopilotSteering, NeverAimsOutsideTheHerosRectangle) {
    struct Case {
        const char* what;
        Vec2 hero;
        Vec2 enemy;
    } cases[] = {
        {"hero in a corner, enemy beyond the side", {2.8f, -4.5f}, {4.5f, 2}},
        {"hero at the top", {0, 4.5f}, {-4, 4.8f}},
        {"hero outside (camera sway)", {-3.2f, -4.8f}, {-3, 0}},
    };
    for (const Case& c : cases) {
        SteeringPicture p = quietSky(c.hero);
        p.bodies.push_back(enemyAt(c.enemy));
        // A pickup beyond the lower left corner tempts every case out of the rectangle; in the
        // last case the wander point lies outside as well.
        p.pickups.push_back(shot({-6, -6}, {0, 0}));
        EXPECT_TRUE(inside(p, app::chooseGoal(p).goal)) << c.what;
    }
}

TEST(AutopilotSteering, ALongBeamIsACapsuleNotAPoint) {
    SteeringPicture p = quietSky({0, -3.5f});
    Mover beam;
    // At the hero's height the axis is at x = 0.2 - 0.4 * 1.5 / 8 = 0.125, close beside the hero,
    // while its nearer end is about 1.5 away and its middle 2.5: only the distance to the whole
    // segment shows the hit.
    beam.a = {0.2f, -5};
    beam.b = {-0.2f, 3};  // slanted, across the hero; its middle is far away
    beam.radius = 0.1f;
    p.shots.push_back(beam);
    EXPECT_GT(app::dangerAt(p, p.hero), app::kDesperateDanger);
    // Already touching it: the way out hurts, the spot it heads for is clear.
    SteeringPicture there = p;
    // Hero and goal are the same here, so closestPass measures the gap while resting at the goal,
    // not on the way there.
    there.hero = app::chooseGoal(p).goal;
    EXPECT_GT(closestPass(there, there.hero), 0);
}
