// How long each boss takes to beat with the autopilot at one gun level, over a few seeds: the
// figures behind the health bases of data/bosses.json. Disabled in the normal suite (a minute
// or more of fights); run with
//   ./build/release/skyguard_tests --gtest_also_run_disabled_tests --gtest_filter='BossFightLengths*'
// BOSS_GUN picks the gun level (default 6, a mid gun), BOSS_LEVEL the level whose difficulty
// the fight has (default 1), BOSS_STAGE a stage whose difficulty it has instead (the raises of
// every boss beaten before it; default none), BOSS_SEEDS how many seeds (default 3), BOSS_ONLY a
// list of the bosses to fight (default all five).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss_fight.h"
#include "bosses/boss_three.h"

TEST(BossFightLengths, DISABLED_EveryBossOverSeveralSeeds) {
    const char* gunText = std::getenv("BOSS_GUN");
    const char* seedsText = std::getenv("BOSS_SEEDS");
    const char* levelText = std::getenv("BOSS_LEVEL");
    const int level = levelText ? std::max(1, std::atoi(levelText)) : 1;
    const char* stageText = std::getenv("BOSS_STAGE");
    const int stage = stageText ? std::max(0, std::atoi(stageText)) : 0;
    const int gun = gunText ? std::atoi(gunText) : 6;
    const int seeds = seedsText ? std::max(1, std::atoi(seedsText)) : 3;
    const char* bosses[] = {"BossCrab", "BossSpinner", "BossSlime", "BossNinja", "BossChaser"};
    if (stage > 0) std::printf("gun level %d, stage %d\n", gun, stage);
    else std::printf("gun level %d, level %d\n", gun, level);
    std::printf("%-12s %s\n", "boss", "fight seconds (lives lost) per seed");
    const char* onlyText = std::getenv("BOSS_ONLY");
    for (const char* name : bosses) {
        if (onlyText && std::string(onlyText).find(name) == std::string::npos) continue;
        std::string line;
        for (int seed = 1; seed <= seeds; ++seed) {
            BossFight fight(name, gun, static_cast<uint64_t>(seed), 4, level, stage);
            ASSERT_TRUE(fight.ready()) << name;
            // The splitting boss cannot be hit while its children are out: that share of the
            // fight is shown apart.
            const BossThree* splitter = fight.boss()->getComponent<BossThree>();
            double splitSeconds = 0;
            const bool beaten = fight.run([&] {
                if (splitter && fight.boss() && splitter->isSplit) splitSeconds += 1.0 / 60;
            });
            char cell[64];
            if (splitter)
                std::snprintf(cell, sizeof cell, " %5.1f%s (%d, %.1f split)", fight.elapsed(), beaten ? "" : fight.fell() ? " fell" : "+", fight.livesLost(), splitSeconds);
            else
                std::snprintf(cell, sizeof cell, " %5.1f%s (%d)", fight.elapsed(), beaten ? "" : fight.fell() ? " fell" : "+", fight.livesLost());
            line += cell;
            EXPECT_TRUE(beaten) << name << " on seed " << seed << (fight.fell() ? ": the hero fell" : ": not within 150 s");
        }
        std::printf("%-12s%s\n", name, line.c_str());
    }
}
