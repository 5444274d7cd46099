// Reading the level records from data/levels.json.
//
//   {"levels": [{"timeToNextWave": 2.5, "iserverwing": false,
//                "waves": [{"name": "...", "istutorial": false,
//                           "groups": [{"enemy": "Scout", "count": 4, "rate": 2, "timeDelay": 0.5,
//                                       "timeToLeave": 20}]}]}],
//    "bosses": [{"boss": "BossCrab", "Name": "IRON CRAB", "Level": 1}]}
//
// Level 0 is the tutorial level and the last record is never drawn, so a usable file has at
// least three levels (two when only the tutorial is ever played). Template names are checked
// against the scene's templates. Every problem is one line naming the file, the member and the
// problem ("data/levels.json: levels[2].waves[0].groups[1].enemy: unknown enemy \"Scot\"");
// an entry with a problem is left out (a group, or a whole level or boss when its own members
// are wrong).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run/level_records.h"

struct LevelDataResult {
    std::vector<LevelINFOR> levels;
    std::vector<BossInsFor> bosses;
    std::vector<std::string> problems;
};

// Looks a template up by name; a null reference means unknown.
using TemplateLookup = std::function<engine::ObjectRef(const std::string&)>;

LevelDataResult parseLevelData(const std::string& text, const std::string& fileName, const TemplateLookup& enemies,
                               const TemplateLookup& bosses);
LevelDataResult loadLevelData(const std::string& path, const TemplateLookup& enemies, const TemplateLookup& bosses);
