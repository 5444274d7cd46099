// What a platform-services implementation offers the game: leaderboard, analytics, adverts
// and the store-page / social links. The game never calls one directly; it goes through
// TarvoSDK, which forwards to the implementation found on its prefab.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/component.h"

class ITarvoSDK : public engine::Component {
public:
    virtual void Init() = 0;
    virtual void ReportScore(std::string leaderboardId, int64_t score) = 0;
    virtual void ShowLeaderboard() = 0;
    virtual void OnGameStart() = 0;
    virtual void OnGameOver(std::string overValue) = 0;
    virtual void OnGameResume() = 0;
    virtual void OnGamePause() = 0;
    virtual void TrackLevelCompleted(int level) = 0;
    virtual void TrackLevelStart(int level) = 0;
    virtual void TrackLevelFailed(int level) = 0;
    virtual void ShowFullScreen() = 0;
    virtual void ShowBanner(bool visible) = 0;
    // The callback hears true once the reward was earned, false otherwise.
    virtual void ShowVideoReward(std::function<void(bool)> callback) = 0;
    virtual bool IsVideoRewardReady() = 0;
    virtual void Share() = 0;
    virtual void Rate() = 0;
    virtual void Like() = 0;
};
