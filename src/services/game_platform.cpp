/*
 * Looks up the service's id for a leaderboard name, case-sensitively.
 */
#include "services/game_platform.h"

std::string GamePlatform::GetLeaderboardId(const std::string& name) {
    if (name == "BestScore") return LeaderboardIds::leaderboard_best_score;
    return "";
}
