/*
 * Forwards the game's service calls to an implementation spawned from a template, logging each one
 * first. awake() claims the instance, start() spawns the copy and finds the implementation, and
 * Init() then starts it. Until that is done impl() is null, so earlier calls are logged but go no
 * further.
 */
#include "services/tarvo_sdk.h"

#include "platform/world.h"
#include "services/analytics_manager.h"
#include "services/game_platform.h"

void TarvoSDK::awake() {
    if (!instance) instance = this;
}

void TarvoSDK::start() {
    // A duplicate leaves before spawning anything, so there is no second implementation and no
    // second Init(). Its onDestroy() does not clear the instance, which belongs to the first
    // object.
    if (instance && instance != this) {
        world().destroy(&gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(&gameObject());
    if (engine::GameObject* templ = tarvoPrefab.get()) {
        engine::GameObject& copy = world().instantiate(*templ);
        // The copy is spawned without a parent, so it has to be made persistent separately from
        // this object.
        world().dontDestroyOnLoad(&copy);
        tarvoObj = copy.getComponentInChildren<ITarvoSDK>(true);
    }
    // Has to follow the lookup of tarvoObj, or the call would not reach the implementation.
    Init();
}

void TarvoSDK::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TarvoSDK::log(const std::string& line) { world().log().write("TarvoSDK: " + line); }

void TarvoSDK::Init() {
    log("Init");
    if (auto* i = impl()) i->Init();
}

void TarvoSDK::ReportScore(const std::string& leaderboardName, int64_t score) {
    log("ReportScore");
    if (auto* i = impl()) i->ReportScore(GamePlatform::GetLeaderboardId(leaderboardName), score);
}

void TarvoSDK::ShowLeaderboard() {
    log("ShowLeaderboard");
    if (auto* i = impl()) i->ShowLeaderboard();
}

void TarvoSDK::OnGameStart() {
    log("OnGameStart");
    if (auto* i = impl()) i->OnGameStart();
}

void TarvoSDK::OnGameOver(const std::string& overValue) {
    log("OnGameOver");
    if (auto* i = impl()) i->OnGameOver(overValue);
}

void TarvoSDK::OnGameResume() {
    log("OnGameResume");
    if (auto* i = impl()) i->OnGameResume();
}

void TarvoSDK::OnGamePause() {
    log("OnGamePause");
    if (auto* i = impl()) i->OnGamePause();
}

void TarvoSDK::TrackLevelCompleted(int level) {
    log("TrackLevelCompleted");
    if (auto* i = impl()) i->TrackLevelCompleted(level);
}

void TarvoSDK::TrackLevelStart(int level) {
    log("TrackLevelStart");
    if (auto* i = impl()) i->TrackLevelStart(level);
}

void TarvoSDK::TrackLevelFailed(int level) {
    log("TrackLevelFailed");
    if (auto* i = impl()) i->TrackLevelFailed(level);
}

void TarvoSDK::ShowFullScreen() {
    log("ShowFullScreen");
    // Tracked before the implementation is checked, so the event counts requests, not adverts
    // shown. ShowVideoReward() does the same.
    AnalyticsManager::track("ShowFullScreen");
    if (auto* i = impl()) i->ShowFullScreen();
}

void TarvoSDK::ShowBanner(bool visible) {
    log(std::string("ShowBanner = ") + (visible ? "True" : "False"));
    if (auto* i = impl()) i->ShowBanner(visible);
}

void TarvoSDK::ShowVideoReward(std::function<void(bool)> callback) {
    log("ShowVideoReward");
    AnalyticsManager::track("ShowVideoReward");
    if (auto* i = impl()) i->ShowVideoReward(std::move(callback));
}

// Writes a log line on every call, so asking each frame fills the log. The answer is false without
// an implementation.
bool TarvoSDK::IsVideoRewardReady() {
    log("IsVideoRewardReady");
    if (auto* i = impl()) return i->IsVideoRewardReady();
    return false;
}

void TarvoSDK::Share() {
    log("Share");
    if (auto* i = impl()) i->Share();
}

void TarvoSDK::Rate() {
    log("Rate");
    if (auto* i = impl()) {
        i->Rate();
        // Returning here keeps "Rate Error" for the case where there is no implementation; the
        // outcome of Rate() itself is not known.
        return;
    }
    log("Rate Error");
}

void TarvoSDK::Like() {
    log("Like");
    if (auto* i = impl()) i->Like();
}
