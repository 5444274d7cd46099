// The desktop implementation of the platform services, on TarvoSDK's prefab: the leaderboard
// through AndroidLeaderboard over a game-services client (LocalGameServices unless one is
// given), analytics through AnalyticsManager, adverts through AdsManager, store and social
// pages through a URL opener. The pages come from data/services.json only.
#pragma once

#include <memory>

#include "services/game_services_client.h"
#include "services/itarvo_sdk.h"
#include "services/tarvo_leaderboard.h"
#include "services/url_opener.h"

class TarvoSDKV1 : public ITarvoSDK {
public:
    std::shared_ptr<TarvoLeaderboard> leaderboard;  // made by Init
    // Set before Init to use another client; none: a LocalGameServices on this world.
    std::shared_ptr<GameServicesClient> gameServices;
    services::UrlOpener urlOpener;  // none: services::defaultUrlOpener

    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<TarvoSDKV1>(*this); }

    void Init() override;
    void ReportScore(std::string leaderboardId, int64_t score) override;
    void ShowLeaderboard() override;
    void OnGameStart() override;
    void OnGameOver(std::string overValue) override;
    void OnGameResume() override {}
    void OnGamePause() override {}
    void TrackLevelCompleted(int level) override;
    void TrackLevelStart(int level) override;
    void TrackLevelFailed(int level) override;
    void ShowFullScreen() override;
    void ShowBanner(bool visible) override;
    void ShowVideoReward(std::function<void(bool)> callback) override;
    bool IsVideoRewardReady() override;
    void Share() override;
    void Rate() override;
    void Like() override;

    // The local game-services client that Init makes when none was given.
    static std::shared_ptr<GameServicesClient> makeLocalClient(engine::World& world);
};
