// The one door from the game to the platform services. Every operation writes its debug log
// line and forwards to `tarvoObj`, the ITarvoSDK implementation on the spawned copy of
// `tarvoPrefab`; without one the operations are safe no-ops (see each).
//
// Single instance, persistent: a copy brought by a later scene destroys itself at its start.
// `instance` is already set in awake() (when free), so code running in the first frame
// finds it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/game_object.h"
#include "services/itarvo_sdk.h"

class TarvoSDK : public engine::Behaviour<TarvoSDK> {
public:
    static inline TarvoSDK* instance = nullptr;

    engine::ObjectRef tarvoPrefab;      // template carrying an ITarvoSDK; none = no implementation
    engine::Ref<ITarvoSDK> tarvoObj;    // found on the spawned copy at start

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Init();
    // `leaderboardName` is the game's name ("BestScore"); it reaches the implementation mapped
    // through GamePlatform::GetLeaderboardId.
    void ReportScore(const std::string& leaderboardName, int64_t score);
    void ShowLeaderboard();
    void OnGameStart();
    void OnGameOver(const std::string& overValue);
    void OnGameResume();
    void OnGamePause();
    void TrackLevelCompleted(int level);
    void TrackLevelStart(int level);
    void TrackLevelFailed(int level);
    void ShowFullScreen();
    void ShowBanner(bool visible);
    // Without an implementation the callback is never called.
    void ShowVideoReward(std::function<void(bool)> callback);
    bool IsVideoRewardReady();
    void Share();
    void Rate();
    void Like();

private:
    void log(const std::string& line);
    ITarvoSDK* impl() const { return tarvoObj.get(); }
};
