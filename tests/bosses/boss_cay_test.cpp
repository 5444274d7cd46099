// The chaser boss in a launched run: chasing shots inside the band only, spreads from every
// muzzle and the 4 s way back, the late first chasing shot after that, shot lifetimes and the
// death.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/world_setup.h"
#include "bosses/boss_cay.h"
#include "enemies/enemy.h"
#include "platform/animator.h"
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
#include "weapons/bullet.h"
#include "boss_run_fixture.h"
#include "boss_fight.h"
#include "../support/temp_dir.h"

using namespace engine;

class BossCayTest : public BossRunFixture {
protected:
    // The BossChaser just spawned at the top, its shots watched.
    BossCay& spawn(float x = 0) {
        BossCay* b = spawnBoss("BossChaser", x)->getComponent<BossCay>();
        EXPECT_NE(b, nullptr);
        seekers.name = b->bullet[0]->name;
        petals.name = b->bullet[1]->name;
        watches = {&seekers, &petals};
        return *b;
    }

    ShotWatch seekers, petals;
};

TEST_F(BossCayTest, ModeOneSendsItsChasingShotsAtTheHeroHalfStartTimeFireApartAndStopsAtTheFirst) {
    BossCay& b = spawn();
    b.StartTimeFire = 1;
    b.startFireRate = 3;
    b.startTimeToChange = 2;
    ASSERT_TRUE(until([&] { return b.isIntro; }));
    const double descended = now();
    EXPECT_FLOAT_EQ(b.Speed, b.startSpeed);
    std::vector<double> at;
    while (at.size() < 3) {
        ASSERT_TRUE(until([&] { return !seekers.fresh.empty(); }, 3));
        at.push_back(now());
        EXPECT_FLOAT_EQ(b.Speed, 0) << "it stands to fire";
        const Bullet* shot = seekers.fresh.front()->getComponent<Bullet>();
        EXPECT_TRUE(shot->isMoveToward);
        EXPECT_EQ(shot->target.get(), world->findWithTag("Player"));
        GameObject* charge = world->find("ChaserCharge");
        ASSERT_NE(charge, nullptr);
        EXPECT_EQ(charge->parent(), bossObject.get()) << "the charge rides on the boss";
        frame();
    }
    EXPECT_NEAR(at[0] - descended, 0.5, 1.5 / 60);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.5 + 1.0 / 60, 0.5 / 60);
    EXPECT_TRUE(flag("Fire"));

    EXPECT_FALSE(b.fireTwo) << "every shot is out but the time is not up";
    ASSERT_TRUE(until([&] { return b.fireTwo; }, 1));
    EXPECT_NEAR(now() - descended, 2, 1.5 / 60);
    EXPECT_EQ(seekers.total, 3);
    EXPECT_FALSE(flag("Fire"));

    GameObject* hero = world->findWithTag("Player");
    GameObject* seeker = seekers.seen.begin()->get();
    const float gap = distance(seeker->position().xy(), hero->position().xy());
    run(0.5f);
    EXPECT_LT(distance(seeker->position().xy(), hero->position().xy()), gap - 0.5f) << "it closes in on the hero";
}

TEST_F(BossCayTest, ModeOneDoesNotEndWhileChasingShotsRemainHoweverLongItStaysNearAnEdge) {
    launch(1);  // for the edges
    const float x = CameraControll::instance->cameraEdges.y - 0.3f;
    BossCay& b = spawn(x);
    b.startSpeed = 0;
    b.startTimeToChange = 1;
    ASSERT_TRUE(until([&] { return b.isIntro; }));
    run(12);
    EXPECT_FALSE(b.fireTwo);
    EXPECT_EQ(b.firerate, b.startFireRate);
    EXPECT_EQ(seekers.total, 0);
    EXPECT_TRUE(flag("Fire")) << "it wants to fire all the same";
}

// Three spread bullets end mode two 4 s later: with three or more muzzles that is the first
// spread, with one muzzle the third; the spreads go on meanwhile.
TEST_F(BossCayTest, ModeTwoEndsFourSecondsAfterTheThirdSpreadBullet) {
    struct Case {
        size_t muzzles;
        int spreadThatCounts;  // 1-based
    };
    for (const Case c : {Case{5, 1}, Case{3, 1}, Case{1, 3}}) {
        SCOPED_TRACE(c.muzzles);
        BossCay& b = spawn();
        b.firePoint.resize(c.muzzles);
        b.startFireRate = 1;
        b.startTimeToChange = 0.2f;
        b.StartTimeFire = 0.7f;  // a spread every 1.2 s
        ASSERT_TRUE(until([&] { return b.fireTwo; }));
        std::vector<double> spreads;
        while (b.fireTwo) {
            frame();
            if (!petals.fresh.empty()) {
                spreads.push_back(now());
                EXPECT_EQ(petals.fresh.size(), c.muzzles) << "one from every muzzle";
            }
            ASSERT_LT(spreads.size(), 20u);
        }
        const double ended = now();
        ASSERT_GE(spreads.size(), static_cast<size_t>(c.spreadThatCounts));
        EXPECT_NEAR(ended - spreads[static_cast<size_t>(c.spreadThatCounts) - 1], 4, 1.5 / 60);
        EXPECT_GT(spreads.size(), static_cast<size_t>(c.spreadThatCounts)) << "spreads go on in the 4 s";
        EXPECT_FALSE(flag("FireTwo"));
        EXPECT_EQ(b.countShoot, 0);
    }
}

TEST_F(BossCayTest, TheFirstChasingShotAfterModeTwoComesAboutFourSecondsAndHalfStartTimeFireLater) {
    BossCay& b = spawn();
    b.startFireRate = 2;
    b.startTimeToChange = 0.2f;
    b.StartTimeFire = 1;
    ASSERT_TRUE(until([&] { return b.fireTwo; }));
    ASSERT_TRUE(until([&] { return !b.fireTwo; }));
    const double ended = now();
    const int before = seekers.total;
    ASSERT_TRUE(until([&] { return seekers.total > before; }, 10));
    EXPECT_NEAR(now() - ended, 4 + 0.5, 3.0 / 60);
    EXPECT_FLOAT_EQ(b.Speed, 0);
}

TEST_F(BossCayTest, ShotsVanishOnTheirTimersEvenOnScreen) {
    BossCay& b = spawn();
    b.startFireRate = 1;
    b.startTimeToChange = 0.2f;
    ASSERT_TRUE(until([&] { return seekers.total > 0; }));
    ObjectRef seeker = seekers.fresh.front();
    run(b.chaseShotLife - 0.05f);
    ASSERT_TRUE(seeker && seeker->activeInHierarchy());
    run(0.1f);
    EXPECT_FALSE(seeker->activeInHierarchy()) << "a chasing shot burns out after chaseShotLife";

    ASSERT_TRUE(until([&] { return !petals.fresh.empty(); }));
    // The one from muzzle 0 falls straight down; the outer ones leave by the sides.
    ObjectRef petal;
    for (const ObjectRef& p : petals.fresh)
        if (!petal || std::fabs(p->position().x - bossObject->position().x) < std::fabs(petal->position().x - bossObject->position().x))
            petal = p;
    run(0.1f);  // clear of the muzzle; 8 s from its spawn are 7.9 s more
    const Vec2 v = petal->getComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.length(), BossCay::kSpreadPush / 50, 1e-3);
    run(BossCay::kSpreadLife - 0.2f);
    ASSERT_TRUE(petal && petal->activeInHierarchy());
    EXPECT_GT(petal->position().y, CameraControll::instance->cameraEdges.z) << "still on screen";
    run(0.1f);
    EXPECT_FALSE(petal->activeInHierarchy());
}

// The two patterns come one after the other: the seekers of a mode one have burnt out when
// the first petal wall leaves, so the hero is never chased through a wall.
TEST_F(BossCayTest, TheSeekersHaveBurntOutWhenTheFirstPetalWallLeaves) {
    BossCay& b = spawn();
    ASSERT_TRUE(until([&] { return !petals.fresh.empty(); }, 20));
    EXPECT_EQ(seekers.total, b.startFireRate) << "every seeker of the mode one was fired";
    EXPECT_TRUE(seekers.seen.empty()) << seekers.seen.size() << " seekers still chase the hero";
}

TEST_F(BossCayTest, DeathClearsBulletsEveryFramePaysFortyCoinsAndRemovesTheBoss) {
    BossCay& b = spawn();
    b.startTimeToChange = 0.2f;
    ASSERT_TRUE(until([&] { return b.fireTwo && petals.total > 0; }));
    bossObject->getComponent<Enemy>()->DamagePlayer(1e7f);
    int framesDying = 0;
    while (bossObject && framesDying < 600) {
        frame();
        ++framesDying;
        if (!bossObject) break;
        EXPECT_EQ(world->findWithTag("BulletBoss"), nullptr) << "frame " << framesDying;
        EXPECT_TRUE(petals.fresh.empty() && seekers.fresh.empty()) << "no attack while dying";
    }
    EXPECT_FALSE(bossObject);
    EXPECT_NEAR(framesDying / 60.0, 15 * 0.15 + 0.1, 0.1);
    EXPECT_EQ(world->findAllWithTag("Coin").size(), 40u);
    EXPECT_TRUE(GameControll::instance->isMagnet);
}

// The autopilot fights the chaser with a hero of a few upgrades and writes a picture of the
// fight to docs/. Disabled in the normal suite (it writes into the source tree); run with
// --gtest_also_run_disabled_tests --gtest_filter='BossCayFight*'. It prints how long the
// fight took and how many lives the hero lost: the figures the tuning aims at.
TEST(BossCayFight, DISABLED_TheAutopilotFightsItAndThePictureIsWritten) {
    BossFight fight("BossChaser", 4, 5);
    ASSERT_TRUE(fight.ready());
    bool pictured = false;
    fight.run([&] {
        BossCay* b = fight.boss() ? fight.boss()->getComponent<BossCay>() : nullptr;
        // The picture: the second hunt, three seekers out and the last petal wall still drifting.
        if (!pictured && b && !b->fireTwo && b->firerate == 1 && fight.elapsed() > 15)
            pictured = fight.picture(BossFight::docs("boss_chaser.png"));
    });
    fight.report("chaser");
    EXPECT_TRUE(pictured);
}
