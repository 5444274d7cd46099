// How each level plays for a pilot model at the gun a player usually has there, over a few
// seeds: the figures behind the waves of data/levels.json. Disabled in the normal suite (some
// minutes of flying); run with
//   ./build/release/skyguard_tests --gtest_also_run_disabled_tests --gtest_filter='LevelFigures*'
// A run jumps to level N (as hard as after N - 1 levels) with a hero gun of LEVEL_GUN_BASE + N - 1
// and flies until that level's boss is beaten, the run is over or 400 s pass. The default base,
// 7, is the casual journey's: over its ten hours the runs that reach level N start it with a
// median gun of 6 + N (the hero's upgrades, and a gun level from each level before); in its
// first two hours the base is 2. A level is a wall when its waves stall (no boss within 150 s
// of flying them) or no seed gets past its boss.
// LEVEL_SKILL picks the model (default casual), LEVEL_SEEDS how many seeds (default 3),
// LEVEL_LAST the last level flown (default 5);
// SKYGUARD_CONTENT_ROOT compares another tuning.
// Its sibling flies the stages after the fifth (STAGE_FIRST to STAGE_LAST, default 6 to 8) as a
// run reaches them: the raises of every boss beaten before, the groups that join there and the
// gun base + stage - 1, on the level records in turn (seed s of stage n flies record
// 1 + (n + s) % 5, so three seeds of three stages fly every record; STAGE_DRAWN=1: the record
// the seed draws, as a run does).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/world_setup.h"
#include "platform/store_system.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "support/temp_dir.h"

namespace {

// Enemy shots in the air at once: the waves of data/levels.json keep under this.
constexpr int kWaveShotCap = 40;
constexpr double kLongestWaves = 150;

struct LevelFlight {
    int level = 0;  // the record flown
    bool completed = false, fell = false;
    double waveSeconds = 0, bossSeconds = 0;
    int heartsInWaves = 0, heartsAtBoss = 0;
    int peakWaveShots = 0, peakBossShots = 0;
    std::string boss;
};

int enemyShots(engine::World& w) {
    int n = 0;
    for (engine::GameObject* o : w.findAllWithTag("BulletBoss"))
        if (o && !o->destroyPending()) ++n;
    return n;
}

// level 0: the record the run draws; stage 0: the level's own (as hard as after level - 1).
LevelFlight fly(int level, int stage, int gun, uint64_t seed, const std::string& skill) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    testsupport::TempDir dir("skyguard-level-figures");
    app::WorldSetup setup;
    setup.seed = seed;
    setup.dataDir = dir.path().string();
    setup.autopilot = true;
    setup.botSkill = skill;
    auto world = app::makeWorld(setup);
    world->loadSceneNow("GamePlay");
    auto& store = world->system<engine::StoreSystem>()->store();
    store.setInt(GameData::TUTORIAL, 3);
    store.setInt(GameData::PLAYERONE_SKILL, gun);
    LevelControll::instance->jumpToLevel = level;
    LevelControll::instance->jumpToStage = stage;
    LevelFlight f;
    double bossAt = -1;
    int lives = -1;
    while (world->time().time < 400) {
        world->frame(1.0f / 60);
        LevelControll& lc = *LevelControll::instance;
        GameControll& gc = *GameControll::instance;
        if (f.level == 0) f.level = lc.indexLevel;
        if (lives < 0) lives = PlayerControll::_remainingLives;
        const int lost = lives - PlayerControll::_remainingLives;
        lives = PlayerControll::_remainingLives;
        const int shots = enemyShots(*world);
        const bool fighting = lc.state == SpawnState::BOSS && lc.spawnBoss;
        if (fighting && bossAt < 0) {
            bossAt = world->time().time;
            f.boss = lc.BossINFORs[static_cast<size_t>(lc.randBoss)].bossName;
        }
        if (fighting || bossAt >= 0) {
            f.heartsAtBoss += lost;
            f.peakBossShots = std::max(f.peakBossShots, shots);
        } else {
            f.heartsInWaves += lost;
            if (lc.state != SpawnState::BOSS) f.peakWaveShots = std::max(f.peakWaveShots, shots);
            f.waveSeconds = world->time().time;
        }
        if (bossAt >= 0 && fighting && !world->findWithTag("Boss")) {
            f.bossSeconds = world->time().time - bossAt;
            f.completed = true;
            break;
        }
        if (bossAt >= 0) f.bossSeconds = world->time().time - bossAt;
        if (gc.isGameOver) {
            f.fell = true;
            break;
        }
    }
    return f;
}

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

}  // namespace

TEST(LevelFigures, DISABLED_EachLevelAtItsUsualGun) {
    const int base = envInt("LEVEL_GUN_BASE", 7);
    const int seeds = std::max(1, envInt("LEVEL_SEEDS", 3));
    const char* skillText = std::getenv("LEVEL_SKILL");
    const std::string skill = skillText ? skillText : "casual";
    std::printf("%s pilot; per seed: waves s + boss s (hearts lost in waves + at the boss) peak shots waves/boss, boss\n",
                skill.c_str());
    const int last = std::clamp(envInt("LEVEL_LAST", 5), 1, 5);
    for (int level = 1; level <= last; ++level) {
        const int gun = std::min(19, base + level - 1);
        std::string line;
        int beaten = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const LevelFlight f = fly(level, 0, gun, static_cast<uint64_t>(seed), skill);
            char cell[160];
            std::snprintf(cell, sizeof cell, " | %5.1f + %5.1f%s (%d+%d) %d/%d %s", f.waveSeconds, f.bossSeconds,
                          f.completed ? "" : (f.fell ? " fell" : "+"), f.heartsInWaves, f.heartsAtBoss, f.peakWaveShots,
                          f.peakBossShots, f.boss.c_str());
            line += cell;
            beaten += f.completed ? 1 : 0;
            EXPECT_LE(f.waveSeconds, kLongestWaves) << "level " << level << " on seed " << seed << ": its waves stall at gun " << gun;
            EXPECT_LE(f.peakWaveShots, kWaveShotCap) << "level " << level << " on seed " << seed;
        }
        std::printf("level %d gun %2d%s\n", level, gun, line.c_str());
        EXPECT_GT(beaten, 0) << "no seed gets past level " << level << " at gun " << gun;
    }
}

TEST(LevelFigures, DISABLED_LaterStagesAtTheirUsualGun) {
    const int base = envInt("LEVEL_GUN_BASE", 7);
    const int seeds = std::max(1, envInt("LEVEL_SEEDS", 3));
    const char* skillText = std::getenv("LEVEL_SKILL");
    const std::string skill = skillText ? skillText : "casual";
    const int first = std::max(1, envInt("STAGE_FIRST", 6));
    const int last = std::max(first, envInt("STAGE_LAST", 8));
    const bool drawn = envInt("STAGE_DRAWN", 0) != 0;
    std::printf("%s pilot; per seed: level, waves s + boss s (hearts lost in waves + at the boss) peak shots waves/boss, boss\n",
                skill.c_str());
    for (int stage = first; stage <= last; ++stage) {
        const int gun = std::min(19, base + stage - 1);
        std::string line;
        int beaten = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const LevelFlight f = fly(drawn ? 0 : 1 + (stage + seed) % 5, stage, gun, static_cast<uint64_t>(seed), skill);
            char cell[160];
            std::snprintf(cell, sizeof cell, " | L%d %5.1f + %5.1f%s (%d+%d) %d/%d %s", f.level, f.waveSeconds, f.bossSeconds,
                          f.completed ? "" : (f.fell ? " fell" : "+"), f.heartsInWaves, f.heartsAtBoss, f.peakWaveShots,
                          f.peakBossShots, f.boss.c_str());
            line += cell;
            beaten += f.completed ? 1 : 0;
            EXPECT_GE(f.level, 1) << "a drawn level is a normal one";
            EXPECT_LE(f.waveSeconds, kLongestWaves) << "stage " << stage << " on seed " << seed << ": its waves stall at gun " << gun;
            EXPECT_LE(f.peakWaveShots, kWaveShotCap) << "stage " << stage << " on seed " << seed;
        }
        std::printf("stage %d gun %2d%s\n", stage, gun, line.c_str());
        EXPECT_GT(beaten, 0) << "no seed gets past stage " << stage << " at gun " << gun;
    }
}
