// The frame every boss shares, seen on the twin-arm boss in a launched run: no hits during
// the descent, the patrol's turns at the edges, the death sequence (bullets cleared every
// frame, fifteen bursts, exactly 40 coins, the magnet, the object gone) and the run moving on.
#include <cstdlib>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "enemies/enemy.h"
#include "platform/box_collider.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"
#include "boss_run_fixture.h"
#include "support/param_names.h"

using namespace engine;

namespace {

int activeTagged(World& w, const std::string& tag) { return static_cast<int>(w.findAllWithTag(tag).size()); }

}  // namespace

class BossFrameTest : public RunFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        RunFixture::SetUp();
    }
    void quietRun() {
        launch(1);
        seconds(1);
        LevelControll::instance->PauseGame();
        for (GameObject* e : world->findAllWithTag("Enemy")) world->destroyImmediate(e);
        GameControll::instance->isNotHurt = true;
    }
    const BossInsFor& crabRecord() {
        for (const BossInsFor& info : LevelControll::instance->BossINFORs)
            if (info.bossName == "BossCrab" && info.Boss) return info;
        ADD_FAILURE() << "no BossCrab in the boss list";
        std::abort();
    }
    Boss& spawnCrab(Vec3 at = {0, 6.5f, 0}) {
        GameObject& b = world->instantiate(*crabRecord().Boss, at, 0);
        frames(1);
        return *b.getComponent<Boss>();
    }
    void untilDescended(Boss& boss) {
        for (int i = 0; i < 600 && !boss.isIntro; ++i) frames(1);
        ASSERT_TRUE(boss.isIntro);
    }
    // A hero shot sitting on the boss: it hits on the next physics step if the boss can be hit.
    void shotOn(const GameObject& boss) {
        GameObject& s = world->create("TestShot");
        s.tag = "Bullet";
        s.layer = scenes::gameplay::kLayerPlayerBullet;
        s.setPosition(boss.position());
        s.addComponent<BoxCollider2D>().size = {0.4f, 0.4f};
        s.addComponent<Bullet>().isPlayer = true;
    }
};

TEST_F(BossFrameTest, CannotBeHitUntilTheDescentEndsAtThreeThenCan) {
    quietRun();
    GameControll::instance->DamePlayer = 25;
    Boss& boss = spawnCrab();
    Enemy& enemy = *boss.gameObject().getComponent<Enemy>();
    const int full = enemy.stats.curHealth();
    float lastY = boss.gameObject().position().y;
    int descentFrames = 0;
    while (!boss.isIntro && descentFrames < 600) {
        EXPECT_FALSE(boss.boxCollider2D->enabled);
        shotOn(boss.gameObject());
        frames(1);
        ++descentFrames;
        const float y = boss.gameObject().position().y;
        if (!boss.isIntro) {
            EXPECT_NEAR(lastY - y, BossFrame::kDescentPerFrame, 1e-4f) << "0.02 units a frame";
        }
        lastY = y;
    }
    ASSERT_TRUE(boss.isIntro);
    EXPECT_LE(lastY, 3.0f);
    EXPECT_GT(lastY, 3.0f - BossFrame::kDescentPerFrame - 1e-4f) << "the descent stops on the first frame at 3 or below";
    EXPECT_EQ(enemy.stats.curHealth(), full) << "neither the hero's stream nor shots placed on it hurt it on the way in";
    EXPECT_TRUE(boss.boxCollider2D->enabled);
    shotOn(boss.gameObject());
    frames(2);
    EXPECT_LT(enemy.stats.curHealth(), full);
}

struct PatrolCase {
    const char* where;
    float x;  // offset from the middle, as a fraction of the half width
    int directionBefore;
    int directionAfter;
};

class BossFramePatrol : public BossFrameTest, public testing::WithParamInterface<PatrolCase> {};

TEST_P(BossFramePatrol, TurnsBackWithinSevenTenthsOfTheEdges) {
    const PatrolCase c = GetParam();
    quietRun();
    const CameraEdges edges = CameraControll::instance->cameraEdges;
    // Where the cannon cannot fire, so nothing stops the patrol.
    const float x = c.x > 0 ? edges.y - c.x : edges.w - c.x;
    Boss& boss = spawnCrab({x, 6.5f, 0});
    untilDescended(boss);
    boss.gameObject().setPosition({x, boss.gameObject().position().y, 0});
    boss.direction = c.directionBefore;
    frames(1);
    EXPECT_EQ(boss.direction, c.directionAfter) << c.where;
    const float moved = boss.gameObject().position().x - x;
    EXPECT_NEAR(moved, static_cast<float>(c.directionAfter) * boss.startSpeed / 60, 1e-3f) << c.where;
}

INSTANTIATE_TEST_SUITE_P(BossFrame, BossFramePatrol,
                         testing::Values(PatrolCase{"at the right turn", 0.7f, 1, -1},
                                         PatrolCase{"past the right turn", 0.5f, 1, -1},
                                         PatrolCase{"short of the right turn", 0.8f, 1, 1},
                                         PatrolCase{"at the left turn", -0.7f, -1, 1},
                                         PatrolCase{"short of the left turn, heading left", -0.8f, -1, -1}),
                         [](const auto& info) { return testsupport::caseName(info.param.where); });

TEST_F(BossFrameTest, DyingClearsBulletsEveryFrameThenPaysFortyCoinsAndTheMagnetAndLeaves) {
    quietRun();
    Boss& boss = spawnCrab();
    untilDescended(boss);
    seconds(1.5f);  // the cannon is mid-volley: its bullets are on screen
    ASSERT_GT(activeTagged(*world, "BulletBoss"), 0);
    for (GameObject* c : world->findAllWithTag("Coin")) world->destroyImmediate(c);
    GameControll& gc = *GameControll::instance;
    gc.isMagnet = false;
    ObjectRef bossObject = &boss.gameObject();
    Enemy& enemy = *boss.gameObject().getComponent<Enemy>();

    // Before the death a planted bullet lives on: the clearing below is the death's doing.
    ObjectRef planted = &world->create("PlantedShot");
    planted->tag = "BulletBoss";
    frames(1);
    ASSERT_TRUE(planted);

    enemy.DamagePlayer(static_cast<float>(enemy.stats.curHealth()));
    ASSERT_TRUE(boss.isDie);
    const float deathX = boss.gameObject().position().x;
    int dyingFrames = 0;
    int coinsAtTheEnd = -1;
    while (bossObject && dyingFrames < 60 * 10) {
        ObjectRef enemyShot = &world->create("PlantedEnemyShot");
        enemyShot->tag = "BulletBoss";
        ObjectRef heroShot = &world->create("PlantedHeroShot");
        heroShot->tag = "Bullet";
        // Whatever is on screen as the frame starts (volleys the cannon's running sequence
        // still fires come after the clearing and go the next frame).
        std::vector<ObjectRef> onScreen;
        for (const char* tag : {"BulletBoss", "Bullet"})
            for (GameObject* b : world->findAllWithTag(tag)) onScreen.push_back(b);
        const bool magnetBefore = gc.isMagnet;
        frames(1);
        ++dyingFrames;
        EXPECT_FALSE(enemyShot) << "frame " << dyingFrames;
        EXPECT_FALSE(heroShot) << "frame " << dyingFrames;
        for (const ObjectRef& b : onScreen) EXPECT_FALSE(b) << "frame " << dyingFrames;
        if (bossObject) {
            // The cannon's sequence may hand the speed back once as it ends: one frame of drift.
            EXPECT_NEAR(bossObject->position().x, deathX, boss.startSpeed / 60 + 1e-4f);
            EXPECT_FALSE(gc.isMagnet) << "the magnet comes with the final blast";
            EXPECT_EQ(activeTagged(*world, "Coin"), 0);
        } else {
            EXPECT_FALSE(magnetBefore);
            coinsAtTheEnd = activeTagged(*world, "Coin");
        }
    }
    EXPECT_FALSE(bossObject) << "the death sequence removes the boss";
    EXPECT_EQ(coinsAtTheEnd, BossFrame::kDeathCoins);
    EXPECT_TRUE(gc.isMagnet);
    // 15 bursts 0.15 s apart, 0.1 s more, then the final blast.
    EXPECT_NEAR(dyingFrames / 60.0, 15 * 0.15 + 0.1, 3.0 / 60);
    EXPECT_EQ(activeNamed(*world, "CrabCoreBurst"), BossFrame::kDeathBursts);
    frames(1);
    EXPECT_EQ(activeTagged(*world, "Boss"), 0);
}

TEST_F(BossFrameTest, TheDirectorMovesToTheNextLevelOnceTheBossIsBeaten) {
    launch(1);
    seconds(1);
    LevelControll& lc = *LevelControll::instance;
    ASSERT_TRUE(lc.StartGame);
    lc.BossINFORs = {crabRecord()};
    for (GameObject* e : world->findAllWithTag("Enemy")) world->destroyImmediate(e);
    lc.BOSS();
    GameControll::instance->isNotHurt = true;
    GameObject* boss = nullptr;
    for (int i = 0; i < 60 * 15 && !boss; ++i) {
        frames(1);
        for (GameObject* e : world->findAllWithTag("Enemy")) world->destroyImmediate(e);
        boss = world->findWithTag("Boss");
    }
    ASSERT_NE(boss, nullptr) << "the director spawns the boss of its list";
    EXPECT_NEAR(boss->position().y, 6.5f, 0.05f);
    ASSERT_NE(boss->getComponent<Boss>(), nullptr);
    ObjectRef ref = boss;
    for (int i = 0; i < 600 && !boss->getComponent<Boss>()->isIntro; ++i) frames(1);
    Enemy& enemy = *boss->getComponent<Enemy>();
    enemy.DamagePlayer(static_cast<float>(enemy.stats.curHealth()));
    EXPECT_TRUE(ref) << "it is not gone until its death sequence ends";
    EXPECT_FALSE(lc.ChangeLevel);
    for (int i = 0; i < 60 * 30 && !lc.ChangeLevel; ++i) frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(lc.ChangeLevel) << "clouds, then the next level";
}
