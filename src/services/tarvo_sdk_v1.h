// The implementation of the platform services, on TarvoSDK's prefab: the leaderboard through
// the platform's client (IosLeaderboard on iOS, AndroidLeaderboard elsewhere, see
// GamePlatform) over a game-services client (LocalGameServices unless one is given),
// analytics through AnalyticsManager, adverts through AdsManager, store and social pages
// through a URL opener. The pages come from data/services.json only.
//
// A score reported while the leaderboard is not signed in is kept (the best per board, in
// memory) and sent at the next sign-in: the launch's, the board's own, or the next report's.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/game_platform.h"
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
    // Whose leaderboard client Init makes (GamePlatform's names); set before Init to try another.
    std::string platform{GamePlatform::BuildPlatform()};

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

    // Scores waiting for a sign-in, by leaderboard id.
    const std::map<std::string, int64_t>& pendingScores() const { return pending_; }

private:
    void keepForSignIn(const std::string& leaderboardId, int64_t score);
    void sendPending();
    // A callback for the leaderboard that sends the kept scores once it is signed in.
    TarvoLeaderboard::Callback sendPendingLater();

    std::map<std::string, int64_t> pending_;
};
