// The twin-arm boss in a launched run: the cannon's once-a-mode-one volleys and its band, the
// start adjustment of StartTimeFire, the empty first mode two, and the arms taking turns.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "platform/camera.h"
#include "platform/content_root.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "enemies/enemy.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "boss_run_fixture.h"
#include "support/param_names.h"

using namespace engine;

class BossTest : public RunFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        RunFixture::SetUp();
    }

    // A run with the wave director paused and the screen cleared, before the boss comes.
    void quietRun() {
        launch(1);
        seconds(1);
        LevelControll::instance->PauseGame();
        for (GameObject* e : world->findAllWithTag("Enemy")) world->destroyImmediate(e);
    }
    GameObject& crabTemplate() {
        for (const BossInsFor& info : LevelControll::instance->BossINFORs)
            if (info.bossName == "BossCrab" && info.Boss) return *info.Boss.get();
        ADD_FAILURE() << "no BossCrab in the boss list";
        std::abort();
    }
    // A boss the hero cannot beat and whose shots cannot hurt the hero, so long runs stay on
    // the boss's own timers.
    Boss& spawnCrab(Vec3 at = {0, 6.5f, 0}) {
        GameObject& b = world->instantiate(crabTemplate(), at, 0);
        frames(1);
        Enemy& e = *b.getComponent<Enemy>();
        e.stats.MaxHealth = 1000000000;
        e.stats.setCurHealth(e.stats.MaxHealth);
        GameControll::instance->isNotHurt = true;
        return *b.getComponent<Boss>();
    }
    void untilDescended(Boss& boss) {
        for (int i = 0; i < 600 && !boss.isIntro; ++i) frames(1);
        ASSERT_TRUE(boss.isIntro);
    }
    // Keeps the boss at x with no patrol speed until `s` seconds have passed.
    void holdAt(Boss& boss, float x, float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            Vec3 p = boss.gameObject().position();
            boss.gameObject().setPosition({x, p.y, p.z});
            boss.startSpeed = 0;
            boss.Speed = 0;
            frames(1);
        }
    }
    int volleysSpawned() { return activeNamed(*world, "CrabFanVolley") + activeNamed(*world, "CrabRingVolley"); }
};

struct StartFireCase {
    const char* name;
    float startTimeFire;
    float enemyTimeSkill;
    float expected;
};

class BossStartTimeFire : public BossTest, public testing::WithParamInterface<StartFireCase> {};

TEST_P(BossStartTimeFire, IsAdjustedOnceOnStart) {
    const StartFireCase c = GetParam();
    quietRun();
    GameControll::instance->EnemyTimeSKill = c.enemyTimeSkill;
    GameObject& b = world->instantiate(crabTemplate(), {0, 6.5f, 0}, 0);
    b.getComponent<Boss>()->StartTimeFire = c.startTimeFire;
    frames(1);
    Boss& boss = *b.getComponent<Boss>();
    EXPECT_FLOAT_EQ(boss.StartTimeFire, c.expected);
    EXPECT_FLOAT_EQ(Boss::adjustedStartTimeFire(c.startTimeFire, c.enemyTimeSkill), c.expected);
    frames(10);
    EXPECT_FLOAT_EQ(boss.StartTimeFire, c.expected) << "only the start step adjusts it";
}

INSTANTIATE_TEST_SUITE_P(Boss, BossStartTimeFire,
                         testing::Values(StartFireCase{"stillHalfOrMoreAfterTheSkill", 0.6f, 0.05f, 0.3f},
                                         StartFireCase{"belowHalfIsUntouched", 0.4f, 0.05f, 0.4f},
                                         StartFireCase{"exactlyHalfCountsAsAtLeast", 0.5f, 0.0f, 0.3f},
                                         StartFireCase{"theSkillTakesItUnderHalf", 0.52f, 0.05f, 0.47f}),
                         testsupport::ByCaseName{});

TEST_F(BossTest, TheStartCopiesTheTimersAndAddsTheRunsBulletSpeed) {
    quietRun();
    GameControll::instance->EnemyBulletSpeed = 15;
    GameObject& templ = crabTemplate();
    const Boss& shape = *templ.getComponent<Boss>();
    Boss& boss = spawnCrab();
    EXPECT_FLOAT_EQ(boss.bulletSpeed, shape.bulletSpeed + 15);
    EXPECT_FLOAT_EQ(boss.timetoChange, shape.startTimeToChange);
    EXPECT_EQ(boss.FireRate, shape.startFireRate);
    EXPECT_FLOAT_EQ(boss.Speed, shape.startSpeed);
    EXPECT_FLOAT_EQ(boss.timetoFireTwo, 0);
    EXPECT_TRUE(boss.rigidbody && boss.anm && boss.boxCollider2D);
    EXPECT_FALSE(boss.boxCollider2D->enabled);
    ASSERT_EQ(boss.firePointLaser.size(), 2u);
    for (const ObjectRef& arm : boss.firePointLaser) {
        ASSERT_TRUE(arm);
        EXPECT_TRUE(arm->isDescendantOf(&boss.gameObject())) << "references point into the copy";
        EXPECT_NE(arm->child(0), nullptr) << "the claw tip the shots leave from";
    }
}

struct BandCase {
    const char* where;
    float offsetFromRightEdge;  // the boss's x is the right edge minus this
    bool fires;
};

class BossCannonBand : public BossTest, public testing::WithParamInterface<BandCase> {};

TEST_P(BossCannonBand, FiresOnlyStrictlyInsideOneUnitOfTheEdges) {
    const BandCase c = GetParam();
    quietRun();
    const float x = CameraControll::instance->cameraEdges.y - c.offsetFromRightEdge;
    Boss& boss = spawnCrab({x, 6.5f, 0});  // the cannon may fire on the frame the descent ends
    untilDescended(boss);
    // Count every volley over the whole mode one (it lasts startTimeToChange s).
    int volleys = 0;
    bool wasFire = false;
    for (int i = 0; i < 60 * 10 && !boss.fireTwo; ++i) {
        const int before = volleysSpawned();
        holdAt(boss, x, 1.0f / 60);
        if (volleysSpawned() > before) volleys += volleysSpawned() - before;
        wasFire = wasFire || boss.anm->getBool("Fire");
    }
    EXPECT_EQ(volleys, c.fires ? 3 : 0) << c.where;
    EXPECT_EQ(wasFire, c.fires) << c.where;
}

INSTANTIATE_TEST_SUITE_P(Boss, BossCannonBand,
                         testing::Values(BandCase{"the middle", 2.8f, true}, BandCase{"well inside", 1.2f, true},
                                         BandCase{"in the outer unit", 0.9f, false}, BandCase{"at the patrol turn", 0.7f, false}),
                         [](const auto& info) { return testsupport::caseName(info.param.where); });

TEST_F(BossTest, TheCannonFiresThreeVolleysOncePerModeOneAndStandsStillMeanwhile) {
    quietRun();
    Boss& boss = spawnCrab();
    untilDescended(boss);
    // Patrol from the middle: the cannon starts at once and the boss stops for it.
    frames(1);
    EXPECT_FLOAT_EQ(boss.Speed, 0);
    EXPECT_TRUE(boss.anm->getBool("Fire"));
    std::vector<std::string> order;
    std::vector<double> at;
    std::vector<ObjectRef> seen;
    const double shootStart = world->time().time;
    while (!boss.fireTwo && world->time().time - shootStart < 10) {
        frames(1);
        for (const char* name : {"CrabFanVolley", "CrabRingVolley"})
            for (GameObject* v : activeNamedList(*world, name))
                if (std::find(seen.begin(), seen.end(), ObjectRef(v)) == seen.end()) {
                    seen.push_back(v);
                    order.push_back(name);
                    at.push_back(world->time().time - shootStart);
                }
    }
    ASSERT_TRUE(boss.fireTwo) << "mode two follows after startTimeToChange";
    ASSERT_EQ(order, (std::vector<std::string>{"CrabFanVolley", "CrabRingVolley", "CrabFanVolley"}))
        << "the boss passed the middle many times; the cannon fired once";
    const double frame = 1.5 / 60;
    EXPECT_NEAR(at[0], 0.9, frame);
    EXPECT_NEAR(at[1], 1.8, frame);
    EXPECT_NEAR(at[2], 2.7, frame);
    // The volley bullets fly on their own, away from the cannon.
    GameObject* fan = seen[2].get();
    ASSERT_NE(fan, nullptr);
    const Vec3 cannon = boss.firePoint->position();
    for (GameObject* b : fan->children()) EXPECT_LT(b->position().y, cannon.y) << "the fan flies downwards";
    EXPECT_FALSE(boss.anm->getBool("Fire")) << "set false 0.5 s after the last volley";
    EXPECT_FLOAT_EQ(boss.Speed, boss.startSpeed);
}

TEST_F(BossTest, TheFirstModeTwoHasNoBurstsAndArmsTheTimerForTheNext) {
    quietRun();
    Boss& boss = spawnCrab();
    untilDescended(boss);
    int guard = 0;
    while (!boss.fireTwo && ++guard < 60 * 20) frames(1);
    ASSERT_TRUE(boss.fireTwo);
    EXPECT_TRUE(boss.IntroTwo);
    EXPECT_TRUE(boss.isRotate);
    EXPECT_FLOAT_EQ(boss.timetoChange, boss.startTimeToChange);
    const int shotsBefore = activeNamed(*world, "CrabClawShotLeft") + activeNamed(*world, "CrabClawShotRight");
    guard = 0;
    while (boss.fireTwo && ++guard < 60 * 20) frames(1);
    ASSERT_FALSE(boss.fireTwo) << "back to mode one right after the opening pause";
    EXPECT_NEAR(guard / 60.0, boss.startTimeIntroTwo, 2.5 / 60);
    EXPECT_EQ(activeNamed(*world, "CrabClawShotLeft") + activeNamed(*world, "CrabClawShotRight"), shotsBefore);
    EXPECT_FLOAT_EQ(boss.timetoFireTwo, boss.startTimeFireTwo);
    EXPECT_FLOAT_EQ(boss.timetoFire, 0) << "the cannon may fire again in this mode one";
}

TEST_F(BossTest, InTheSecondModeTwoTheArmsTakeTurnsAimingDownAtTheHero) {
    quietRun();
    Boss& boss = spawnCrab();
    untilDescended(boss);
    GameObject& first = *boss.firePointLaser[0];
    GameObject& second = *boss.firePointLaser[1];
    // Through the first mode one, the empty mode two and the second mode one.
    int modeTwos = 0;
    bool wasTwo = false;
    for (int i = 0; i < 60 * 40 && modeTwos < 2; ++i) {
        frames(1);
        if (boss.fireTwo && !wasTwo) ++modeTwos;
        wasTwo = boss.fireTwo;
    }
    ASSERT_EQ(modeTwos, 2);
    // The arms are back at rest after a mode one (1 unit a second is plenty).
    EXPECT_LT(distance(first.position().xy(), boss.posLaser->position().xy()), 0.05f);
    EXPECT_LT(distance(second.position().xy(), boss.posLaser1->position().xy()), 0.05f);
    while (boss.IntroTwo) frames(1);

    struct Shot {
        ObjectRef object;
        Vec3 from;
        Vec3 claw;  // the firing arm's claw tip in the same frame
        bool firstArm;
    };
    std::vector<Shot> shots;
    std::vector<ObjectRef> activeBefore;  // pooled shots come back: a shot is new when it turns active
    float firstArmToHero = 1e9f;
    while (boss.fireTwo) {
        frames(1);
        std::vector<ObjectRef> activeNow;
        for (const char* name : {"CrabClawShotLeft", "CrabClawShotRight"})
            for (GameObject* s : activeNamedList(*world, name)) {
                activeNow.push_back(s);
                if (std::find(activeBefore.begin(), activeBefore.end(), ObjectRef(s)) == activeBefore.end())
                {
                    const bool left = std::string(name) == "CrabClawShotLeft";
                    shots.push_back({s, s->position(), (left ? first : second).child(0)->position(), left});
                }
            }
        activeBefore = activeNow;
        if (boss.isRotate && boss.player) firstArmToHero = std::fabs(first.position().x - boss.player->position().x);
    }
    // 7 s of mode two at one shot each 0.6 s; the first arm first, the second after its turn.
    ASSERT_GE(shots.size(), 8u);
    EXPECT_LE(shots.size(), 12u);
    EXPECT_TRUE(shots.front().firstArm);
    EXPECT_FALSE(shots.back().firstArm) << "the second arm took over";
    for (size_t i = 1; i < shots.size(); ++i)
        if (shots[i].firstArm) {
            EXPECT_TRUE(shots[i - 1].firstArm) << "once the second arm fires, the first is done";
        }
    EXPECT_LT(firstArmToHero, 0.05f) << "the firing arm slides over the hero's column";
    // Shots leave from the claw tip and fly straight down at 4 units a second or more.
    frames(3);
    for (const Shot& s : shots) EXPECT_LT(distance(s.from.xy(), s.claw.xy()), 0.12f);
    for (const Shot& s : shots) {
        GameObject* o = s.object.get();
        if (!o || !o->activeInHierarchy()) continue;
        const Vec2 v = o->getComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, 0, 1e-3f);
        EXPECT_LE(v.y, -boss.bulletSpeed * 0.02f + 1e-3f);
    }
    EXPECT_FALSE(boss.anm->getBool("FireTwo"));
}

// Writes docs/boss_crab.png from a real fight: the cannon's ring and fan on screen (or, with
// BOSS_CRAB_SHOT=FILE and BOSS_CRAB_AT=SECONDS, any moment of it to any file). Disabled
// in the normal suite (it writes into the source tree); run with
// --gtest_also_run_disabled_tests --gtest_filter='BossTest.DISABLED_Screenshot'.
TEST_F(BossTest, DISABLED_Screenshot) {
    const char* out = std::getenv("BOSS_CRAB_SHOT");
    const float at = std::getenv("BOSS_CRAB_AT") ? std::strtof(std::getenv("BOSS_CRAB_AT"), nullptr) : 5.5f;
    keys = {{"IndexSelected", 0}, {"PlayerOneSkill", 4}};  // a hero a few gun levels up
    quietRun();
    Boss& boss = spawnCrab({0.6f, 6.5f, 0});
    seconds(at);
    ASSERT_FALSE(boss.isDie);
    Renderer renderer(1080, 1920, {.log = [](const std::string&) {}});
    ASSERT_TRUE(renderer.ok());
    DrawList list;
    renderer.collect(*world, list);
    renderer.render(list, Camera::main());
    const std::filesystem::path file = out ? std::filesystem::path(out) : std::filesystem::path(engine::sourceTreeRoot()) / "docs" / "boss_crab.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(renderer.saveScreenshot(file.string()));
}
