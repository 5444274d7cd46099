// The spinning path boss in a launched run: single shots while patrolling, the warning pause,
// the spinning spray along its path, the way back to mode one, thin paths and the death.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/world_setup.h"
#include "bosses/boss_two.h"
#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "platform/rigidbody.h"
#include "platform/store_system.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "boss_run_fixture.h"
#include "boss_fight.h"
#include "../support/temp_dir.h"

using namespace engine;

namespace {

// Degrees counted from the positive x axis, so straight down is -90.
float angleOf(Vec2 v) { return std::atan2(v.y, v.x) * kRad2Deg; }
// Folds the difference into -180 to 180 before dropping the sign, so angles on both sides of a
// full turn compare correctly: 350 and 10 are 20 apart, not 340.
float angleGap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

}  // namespace

// Adds two shot watches to the boss run: orbs follows the single shots of mode one, petals the
// spray of mode two. The watches go by object name, which spawn() takes from the boss's own bullet
// templates. Timings are written after spawn() and before the first frame, so each test can
// shorten the modes it is not about.
class BossTwoTest : public BossRunFixture {
protected:
    // The BossSpinner just spawned at the top, its shots watched.
    BossTwo& spawn(float x = 0) {
        BossTwo* b = spawnBoss("BossSpinner", x)->getComponent<BossTwo>();
        EXPECT_NE(b, nullptr);
        orbs.name = b->bullet[0]->name;
        petals.name = b->bullet[1]->name;
        // Holds the addresses of the two members, so the fixture's frames update the same counters
        // the tests read.
        watches = {&orbs, &petals};
        return *b;
    }
    float rightEdge() const { return CameraControll::instance->cameraEdges.y; }

    ShotWatch orbs, petals;
};

TEST_F(BossTwoTest, UntilTheDescentEndsItIsUnhittableAndQuietThenDropsShotsStraightDownAtTheRunsSpeed) {
    BossTwo& b = spawn();
    // Set before the first shot, because the run's bonus goes into the shot's speed: (160 + 50) /
    // 50 = 4.2 units a second.
    GameControll::instance->EnemyBulletSpeed = 50;
    b.StartTimeFire = 0.5f;
    auto* box = bossObject->getComponent<BoxCollider2D>();
    frame();
    while (!b.isIntro) {
        EXPECT_FALSE(box->enabled) << "y " << bossObject->position().y;
        EXPECT_EQ(orbs.total, 0);
        frame();
    }
    EXPECT_TRUE(box->enabled);
    EXPECT_LE(bossObject->position().y, BossFrame::kDescentEndY);
    EXPECT_EQ(orbs.total, 1) << "the first shot comes as the descent ends";
    EXPECT_TRUE(flag("Fire"));
    // Kept as a reference of its own, because fresh holds only the newest shots and changes with
    // the next frame.
    ObjectRef first = orbs.fresh.front();
    run(0.1f);
    EXPECT_NEAR(first->getComponent<Rigidbody2D>()->velocity().x, 0, 1e-4);
    EXPECT_NEAR(first->getComponent<Rigidbody2D>()->velocity().y, -(160.0f + 50) / 50, 1e-3) << "template 160 plus the run's 50";

    // One shot each StartTimeFire (and the frame that fires): 0.5 s + 1/60 apart.
    std::vector<double> at;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(until([&] { return !orbs.fresh.empty(); }, 2));
        at.push_back(now());
        // Steps past the frame that fired; otherwise the next wait would end at once on the same
        // shot.
        frame();
    }
    // The allowed error is half a frame, so a gap of exactly 0.5 seconds, without the extra frame,
    // would fail.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.5 + 1.0 / 60, 0.5 / 60);
    EXPECT_FALSE(b.fireTwo);
    EXPECT_EQ(petals.total, 0);
}

TEST_F(BossTwoTest, ModeTwoWarnsForThreeTimesItsPauseThenJumpsToThePathAndSpraysAfterSeventyMilliseconds) {
    BossTwo& b = spawn();
    b.startTimeToChange = 1;
    b.startTimeIntroTwo = 0.2f;
    // Long enough that mode two does not end while its pause and first spray are being timed.
    b.startTimeTwo = 5;
    ASSERT_TRUE(until([&] { return b.fireTwo; }));
    const double switched = now();
    const int orbsBefore = orbs.total;
    EXPECT_FALSE(flag("Fire"));
    ASSERT_TRUE(until([&] { return !b.IntroTwo; }));
    // Three times 0.2 is 0.6 seconds; the allowed error is one and a half frames.
    EXPECT_NEAR(now() - switched, 0.6, 1.5 / 60) << "3 x startTimeIntroTwo";
    EXPECT_TRUE(flag("FireTwo")) << "the warning shows through the pause";
    EXPECT_EQ(orbs.total, orbsBefore) << "nothing fires in the pause";
    EXPECT_EQ(petals.total, 0);
    // The boss is on the first path point in the frame that ends the pause; it does not fly there.
    EXPECT_TRUE(samePosition(bossObject->position(), b.listPathPoint.front()));
    const double pauseEnded = now();
    ASSERT_TRUE(until([&] { return petals.total > 0; }, 1));
    EXPECT_GE(now() - pauseEnded, 0.07 - 1e-6);
    // Frames come every 1/60 second, so the 70 ms delay can only be seen as rounded up; two frames
    // of room allow for that.
    EXPECT_LT(now() - pauseEnded, 0.07 + 2.0 / 60);
}

TEST_F(BossTwoTest, InTheBandItStopsAndSpinsOnceASecondAndEachShotLeavesAlongTheTurnedMuzzle) {
    BossTwo& b = spawn();
    b.startTimeToChange = 0.5f;
    b.startTimeIntroTwo = 0.1f;
    b.startFireRate = 8;
    ASSERT_TRUE(until([&] { return b.fireTwo && !b.IntroTwo; }));
    // Speed is checked one frame after the pause, when the boss has had a step to stop in.
    frame();
    EXPECT_FLOAT_EQ(b.Speed, 0);
    const float r0 = bossObject->rotation();
    frame();
    EXPECT_NEAR(angleGap(bossObject->rotation(), r0), 6, 1e-3) << "360 degrees a second, 1/60 s a frame";

    struct Shot {
        ObjectRef object;
        float bossRotation;
    };
    std::vector<Shot> shots;
    while (shots.size() < 8) {
        frame();
        // The rotation is stored with the shot in the frame it appears, because the boss has
        // turned on by the time the velocity is read.
        for (const ObjectRef& p : petals.fresh) shots.push_back({p, bossObject->rotation()});
    }
    run(0.1f);
    const float speed = b.bulletSpeed / 50;
    for (const Shot& s : shots) {
        const Vec2 v = s.object->getComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.length(), speed, 1e-3);
        // The spray muzzle points down the boss: its up is the boss's rotation + 180.
        EXPECT_NEAR(angleGap(angleOf(v), s.bossRotation + 270), 0, 0.05f);
    }
    EXPECT_GT(angleGap(shots.front().bossRotation, shots.back().bossRotation), 90) << "the burst fans out";
}

TEST_F(BossTwoTest, NearAnEdgeItNeitherStopsNorSpinsButStillFires) {
    BossTwo& b = spawn();
    const float x = rightEdge() - 0.3f;
    // Both points are 0.3 from the right edge, so the boss stays outside the band for the whole
    // flight.
    b.listPathPoint = {{x, 2.6f, 0}, {x, 2.2f, 0}};
    b.startTimeToChange = 0.5f;
    b.startTimeIntroTwo = 0.1f;
    ASSERT_TRUE(until([&] { return b.fireTwo && !b.IntroTwo; }));
    for (int i = 0; i < 60; ++i) {
        frame();
        ASSERT_FLOAT_EQ(bossObject->rotation(), 0);
        // Speed staying at startSpeed is the sign that the stop did not happen.
        ASSERT_FLOAT_EQ(b.Speed, b.startSpeed);
    }
    EXPECT_GE(petals.total, 8);
}

TEST_F(BossTwoTest, ItFliesItsPathBackAndForth) {
    BossTwo& b = spawn();
    b.startTimeToChange = 0.5f;
    b.startTimeIntroTwo = 0.1f;
    b.startTimeTwo = 20;
    // Fast enough to pass the required targets within the 240 frames, which are four seconds.
    b.moveSpeed = 8;
    ASSERT_TRUE(until([&] { return b.fireTwo && !b.IntroTwo; }));
    std::vector<int> targets{b.nextPath};
    for (int i = 0; i < 240; ++i) {
        frame();
        // Only changes are recorded, so the list is the order of targets, however many frames each
        // leg takes.
        if (b.nextPath != targets.back()) targets.push_back(b.nextPath);
    }
    ASSERT_GE(targets.size(), 7u);
    // The number of legs flown may be higher, so only the first seven targets are compared.
    targets.resize(7);
    // Index 0 comes first because the pause ends on that point. At the last point the order turns
    // round and does not wrap to 0.
    EXPECT_EQ(targets, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
}

TEST_F(BossTwoTest, AfterModeTwoItComesBackUnturnedNearThePathStartAndModeOneFiresAgain) {
    BossTwo& b = spawn();
    b.startTimeToChange = 1;
    b.startTimeIntroTwo = 0.1f;
    b.startTimeTwo = 2.5f;
    ASSERT_TRUE(until([&] { return b.fireTwo && !b.IntroTwo; }));
    ASSERT_TRUE(until([&] { return b.timetowo <= 0; }));
    const Vec3 start = b.listPathPoint.front();
    // Measured when mode two's time runs out, as the starting distance for the way back.
    const float away = distance(bossObject->position(), start);
    ASSERT_TRUE(until([&] { return !b.fireTwo; }, 1));
    EXPECT_FLOAT_EQ(bossObject->rotation(), 0);
    // The boss only has to be nearer; mode one may begin before the start point is reached.
    EXPECT_LT(distance(bossObject->position(), start), away);
    EXPECT_FALSE(flag("FireTwo"));
    EXPECT_EQ(b.FireRate, b.startFireRate);
    EXPECT_FLOAT_EQ(b.Speed, b.startSpeed);
    const int orbsBefore = orbs.total;
    run(0.5f);
    EXPECT_GT(orbs.total, orbsBefore) << "single shots again";
    EXPECT_FLOAT_EQ(bossObject->rotation(), 0);
    ASSERT_TRUE(until([&] { return b.fireTwo; }, 2)) << "and the next mode two after startTimeToChange";
}

// The path needs two points; fewer must not send it to a point that is not there.
TEST_F(BossTwoTest, AThinPathHoldsItsOnePointOrLeavesTheBossWhereItIs) {
    const std::vector<std::vector<Vec3>> paths = {{{0.5f, 2.5f, 0}}, {}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.size());
        BossTwo& b = spawn();
        b.listPathPoint = path;
        b.startTimeToChange = 0.5f;
        b.startTimeIntroTwo = 0.1f;
        ASSERT_TRUE(until([&] { return b.fireTwo && !b.IntroTwo; }));
        frame();  // the patrol's last step before the spin stops it
        // front() must not be called on an empty vector, so with no points the boss's own position
        // is what has to hold.
        const Vec3 held = path.empty() ? bossObject->position() : path.front();
        for (int i = 0; i < 90; ++i) {
            frame();
            ASSERT_TRUE(samePosition(bossObject->position(), held));
        }
        EXPECT_GT(petals.total, 0);
        // Mode two must still end by itself, although there is no second point to fly to.
        EXPECT_TRUE(until([&] { return !b.fireTwo; }, 10));
    }
}

TEST_F(BossTwoTest, DeathMidSpinClearsBulletsEveryFramePaysFortyCoinsAndRemovesTheBoss) {
    BossTwo& b = spawn();
    b.startTimeToChange = 0.5f;
    b.startTimeIntroTwo = 0.1f;
    ASSERT_TRUE(until([&] { return b.fireTwo && !b.IntroTwo; }));
    run(0.5f);
    ASSERT_GT(petals.seen.size(), 0u);
    bossObject->getComponent<Enemy>()->DamagePlayer(1e7f);
    // Set within the damage call itself, before another frame runs.
    EXPECT_TRUE(b.isDie);
    int framesDying = 0;
    GameObject* stray = nullptr;
    // The limit of 600 frames, ten seconds, ends the loop if the boss is never removed.
    while (bossObject && framesDying < 600) {
        // The bullets that existed at death are gone by now, so this one shows that the clearing
        // goes on.
        if (framesDying == 30) {
            stray = &world->create("Stray");  // a bullet that turns up mid-death
            stray->tag = "BulletBoss";
        }
        frame();
        ++framesDying;
        // Leaves before the checks, which are only about the time while the boss is dying.
        if (!bossObject) break;
        EXPECT_TRUE(petals.seen.empty()) << "frame " << framesDying;
        EXPECT_TRUE(petals.fresh.empty()) << "no attack while dying";
        if (framesDying > 30) {
            EXPECT_EQ(world->findWithTag("BulletBoss"), nullptr);
        }
    }
    EXPECT_FALSE(bossObject);
    // 15 steps of 0.15 seconds plus 0.1 make 2.35 seconds, about 141 frames, with six frames
    // allowed either way.
    EXPECT_NEAR(framesDying / 60.0, 15 * 0.15 + 0.1, 0.1);
    EXPECT_EQ(world->findAllWithTag("Coin").size(), 40u);
    EXPECT_TRUE(GameControll::instance->isMagnet);
}

// The autopilot fights the spinner with a hero of a few upgrades and writes a picture of the
// fight to docs/. Disabled in the normal suite (it writes into the source tree); run with
// --gtest_also_run_disabled_tests --gtest_filter='BossTwoFight*'. It prints how long the
// fight took and how many lives the hero lost: the figures the tuning aims at.
TEST(BossTwoFight, DISABLED_TheAutopilotFightsItAndThePictureIsWritten) {
    BossFight fight("BossSpinner", 4, 5);
    ASSERT_TRUE(fight.ready());
    bool pictured = false;
    fight.run([&] {
        // Looked up again in each frame, because the boss may be gone while the fight is still
        // being stepped.
        BossTwo* b = fight.boss() ? fight.boss()->getComponent<BossTwo>() : nullptr;
        // The picture: two and a half seconds into the first spin, the spiral well out.
        if (!pictured && b && b->fireTwo && !b->IntroTwo && b->timetowo < b->startTimeTwo - 3 * b->startTimeIntroTwo - 2.5f)
            pictured = fight.picture(BossFight::docs("boss_spinner.png"));
    });
    fight.report("spinner");
    // Only the picture is required. The outcome of the fight is reported but does not decide the
    // test.
    EXPECT_TRUE(pictured);
}
