// The game's leaderboard names mapped onto the ids the leaderboard service knows.
#pragma once

#include <string>

struct LeaderboardIds {
    // Set from data/services.json (useServicesSettings); "best_score" until then.
    static inline std::string leaderboard_best_score = "best_score";
};

class GamePlatform {
public:
    // "BestScore" -> LeaderboardIds::leaderboard_best_score; any other name -> "".
    static std::string GetLeaderboardId(const std::string& name);
};
