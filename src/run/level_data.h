// Reading the level records from data/levels.json.
//
//   {"levels": [{"timeToNextWave": 2.5, "iserverwing": false,
//                "waves": [{"name": "...", "istutorial": false, "hint": "DODGE!",
//                           "groups": [{"enemy": "Scout", "count": 4, "rate": 2, "timeDelay": 0.5,
//                                       "timeToLeave": 20, "fromStage": 3}]}]}],
//    "bosses": [{"boss": "BossCrab", "Name": "IRON CRAB", "Level": 1}]}
//
// Level 0 is the tutorial level and the last record is never drawn, so a usable file has at
// least three levels, whichever run is played. Template names are checked
// against the scene's templates. Every problem is one line naming the file, the member and the
// problem ("data/levels.json: levels[2].waves[0].groups[1].enemy: unknown enemy \"Scot\"");
// an entry with a problem is left out (a group, or a whole level or boss when its own members
// are wrong). With fewer than kLeastUsableLevels usable levels no run starts (`unusable`).
// Numbers have ranges generous enough for tuning: a group has 1 to 500 enemies at a rate above
// 0 and at most 1000 a second with a delay from 0 to 600 s, and waits at most 10 s (timeDelay /
// rate) between two of them; a level waits 0 to 600 s between waves; a boss's Level is 0 to 1000.
// fromStage (1 to 1000, default 1) is the stage of the run from which a group joins its wave.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run/level_records.h"

inline constexpr size_t kLeastUsableLevels = 3;

struct LevelDataResult {
    std::vector<LevelINFOR> levels;
    std::vector<BossInsFor> bosses;
    std::vector<std::string> problems;
    // Empty while a run can be played on these levels; else the problem that says why not.
    std::string unusable;
};

// Looks a template up by name; a null reference means unknown.
using TemplateLookup = std::function<engine::ObjectRef(const std::string&)>;

LevelDataResult parseLevelData(const std::string& text, const std::string& fileName, const TemplateLookup& enemies,
                               const TemplateLookup& bosses);
LevelDataResult loadLevelData(const std::string& path, const TemplateLookup& enemies, const TemplateLookup& bosses);
