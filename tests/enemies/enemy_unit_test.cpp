// The enemy unit's first version: health from the run's difficulty, clamped damage, the
// death pay-out and the progress count; path durations keep a floor.
#include "enemies/enemy.h"
#include "enemies/move_path.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/status_indicator.h"
#include "../run/run_fixture.h"

using namespace engine;

// Spawns enemies into a launched run and checks what the run's shared controllers do to them and
// receive from them. spawn() sets the fields first and then steps one frame, in which the enemy
// works out its health, so the returned enemy is ready to be hit. Deaths are read back from
// GameControll and from the level's status indicator.
class EnemyUnitTest : public RunFixture {
protected:
    Enemy& spawn(int baseHealth, bool notCount = false) {
        GameObject& o = world->create("TestEnemy");
        o.tag = "Enemy";
        auto& e = o.addComponent<Enemy>();
        e.stats.MaxHealth = baseHealth;
        e.NotCount = notCount;
        frames(1);
        return e;
    }
};

TEST_F(EnemyUnitTest, HealthIsTheTemplateBasePlusTheRunsAndDamageStopsAtZero) {
    launch(1);
    frames(1);
    GameControll::instance->healthEnemy = 400;
    Enemy& e = spawn(100);
    // 100 from the enemy plus 400 from the run.
    EXPECT_EQ(e.stats.MaxHealth, 500);
    EXPECT_EQ(e.stats.curHealth(), 500);
    EXPECT_EQ(e.Score, 1);
    e.stats.setCurHealth(-5);
    EXPECT_EQ(e.stats.curHealth(), 0);
}

TEST_F(EnemyUnitTest, ADeathPaysScoreCountsOnceAndTalliesTheKill) {
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    LevelControll::instance->statusIndicate->resetStatus(10);
    // With a base of 0 the enemy has just the run's health, which 10000 damage exceeds.
    Enemy& e = spawn(0);
    // The reference turns false once the object is gone, whereas e would dangle after the next
    // frame.
    ObjectRef o = &e.gameObject();
    e.DamagePlayer(10000);
    EXPECT_EQ(e.stats.curHealth(), 0);
    // The dead enemy stays in the world until the frame ends, so this call still reaches it and
    // must pay nothing more.
    e.DamagePlayer(10000);  // a second bullet in the same step
    EXPECT_EQ(gc.Score, 1);
    EXPECT_EQ(gc.countEnemyKill, 1);
    EXPECT_FLOAT_EQ(LevelControll::instance->statusIndicate->CurCount, 1);
    frames(1);
    EXPECT_FALSE(o) << "removed at the end of the frame";
    Enemy& quiet = spawn(0, true);
    quiet.DamagePlayer(10000);
    EXPECT_FLOAT_EQ(LevelControll::instance->statusIndicate->CurCount, 1) << "NotCount leaves the bar alone";
    EXPECT_EQ(gc.Score, 2);
}

TEST_F(EnemyUnitTest, APathShortenedBelowItsFloorKeepsTheFloor) {
    launch(1);
    frames(1);
    GameControll::instance->EnemySpeed = 30;  // many levels on
    GameObject& o = world->create("Flyer");
    auto& path = o.addComponent<MovePath>();
    path._x = {{0, 6}, {0, 0}, {1, 6}};
    path.speed = 6;
    frames(1);
    // speed acts as a duration here: 6 shortened by a term of 30 would fall below zero, so the
    // floor takes its place.
    EXPECT_EQ(path.speed, MovePath::kMinDuration);
    EXPECT_TRUE(path.Tween.isPlaying());
    seconds(0.5f);
    EXPECT_LT(o.position().y, 6) << "it flies";
    EXPECT_GT(o.position().y, -5);
}
