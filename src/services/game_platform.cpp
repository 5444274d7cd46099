/*
 * Maps leaderboard names to service ids, names the platform at compile time, and picks the
 * leaderboard client for a platform name.
 */
#include "services/game_platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

std::string GamePlatform::GetLeaderboardId(const std::string& name) {
    if (name == "BestScore") return LeaderboardIds::leaderboard_best_score;
    return "";
}

// Decided when the build is made, as the platform's own services are linked into it.
std::string_view GamePlatform::BuildPlatform() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    // Tested before the plain Apple case, because __APPLE__ is defined on both and would report a
    // phone as Mac OS X.
    return "iOS";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__EMSCRIPTEN__)
    return "Emscripten";
#elif defined(__APPLE__)
    return "Mac OS X";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

LeaderboardClient GamePlatform::LeaderboardClientFor(std::string_view platform) {
    // The match is exact, so an unknown or empty name also gets the Android client.
    return platform == "iOS" ? LeaderboardClient::Ios : LeaderboardClient::Android;
}
