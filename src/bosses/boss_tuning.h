// The bosses' tuning numbers a designer changes, read from data/bosses.json.
//
//   {"bosses": [{"name": "BossCrab", "health": 5000},
//               {"name": "BossSlime", "health": 1000, "childHealth": 30}]}
//
// health is the boss's base, raised by the run's healthBoss (3000 at the first level, more at
// each level after); childHealth is the base of the children a splitting boss sends out,
// raised by the run's healthEnemy. Every boss the scene builds needs an entry, and every
// entry must name one of them. A problem names the file and the member; a boss whose entry
// is missing or broken keeps the built-in numbers.
#pragma once

#include <map>
#include <string>
#include <vector>

struct BossTuning {
    int health = 1000;
    int childHealth = 30;
};

struct BossTuningTable {
    std::map<std::string, BossTuning> byName;
    // The boss's numbers, the built-in ones when it has no entry.
    BossTuning of(const std::string& boss) const;
};

struct BossTuningResult {
    BossTuningTable table;
    std::vector<std::string> problems;
};

// `bosses` are the boss templates the scene builds.
BossTuningResult parseBossTuning(const std::string& text, const std::string& fileName, const std::vector<std::string>& bosses);
BossTuningResult loadBossTuning(const std::string& path, const std::vector<std::string>& bosses);
