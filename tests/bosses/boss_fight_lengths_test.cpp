// How long each boss takes to beat with the autopilot at one gun level, over a few seeds: the
// figures behind the health bases of data/bosses.json. Disabled in the normal suite (a minute
// or more of fights); run with
//   ./build/release/skyguard_tests --gtest_also_run_disabled_tests --gtest_filter='BossFightLengths*'
// BOSS_GUN picks the gun level (default 6, a mid gun), BOSS_LEVEL the level whose difficulty
// the fight has (default 1), BOSS_SEEDS how many seeds (default 3), BOSS_ONLY a list of the
// bosses to fight (default all five).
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
    const int gun = gunText ? std::atoi(gunText) : 6;
    const int seeds = seedsText ? std::max(1, std::atoi(seedsText)) : 3;
    const char* bosses[] = {"BossCrab", "BossSpinner", "BossSlime", "BossNinja", "BossChaser"};
    std::printf("gun level %d, level %d\n%-12s %s\n", gun, level, "boss", "fight seconds (lives lost) per seed");
    const char* onlyText = std::getenv("BOSS_ONLY");
    for (const char* name : bosses) {
        if (onlyText && std::string(onlyText).find(name) == std::string::npos) continue;
        std::string line;
        for (int seed = 1; seed <= seeds; ++seed) {
            BossFight fight(name, gun, static_cast<uint64_t>(seed), 4, level);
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
                std::snprintf(cell, sizeof cell, " %5.1f%s (%d, %.1f split)", fight.elapsed(), beaten ? "" : "+", fight.livesLost(), splitSeconds);
            else
                std::snprintf(cell, sizeof cell, " %5.1f%s (%d)", fight.elapsed(), beaten ? "" : "+", fight.livesLost());
            line += cell;
            EXPECT_TRUE(beaten) << name << " on seed " << seed << " within 150 s";
        }
        std::printf("%-12s%s\n", name, line.c_str());
    }
}
