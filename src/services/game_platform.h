// The game's leaderboard names mapped onto the ids the leaderboard service knows, and the
// leaderboard client each platform gets.
#pragma once

#include <string>
#include <string_view>

struct LeaderboardIds {
    // Set from data/services.json (useServicesSettings); "best_score" until then.
    static inline std::string leaderboard_best_score = "best_score";
};

enum class LeaderboardClient { Android, Ios };

class GamePlatform {
public:
    // "BestScore" -> LeaderboardIds::leaderboard_best_score; any other name -> "".
    static std::string GetLeaderboardId(const std::string& name);

    // The platform this build runs on, by SDL's names: "iOS", "Android", "Linux", "Emscripten"...
    static std::string_view BuildPlatform();
    // IosLeaderboard on "iOS"; AndroidLeaderboard everywhere else (Android, and the desktop and
    // browser builds, which ship the Android client over the local stand-in).
    static LeaderboardClient LeaderboardClientFor(std::string_view platform);
};
