/*
 * Carries out the service calls by passing them on: scores and the board to a leaderboard over a
 * game services client, level events to analytics, adverts to AdsManager, and the rating and
 * social pages to a URL opener. Init() must run before the leaderboard calls have any effect,
 * since it creates the leaderboard.
 */
#include "services/tarvo_sdk_v1.h"

#include "platform/world.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/android_leaderboard.h"
#include "services/local_game_services.h"
#include "services/service_overlay.h"
#include "services/services_settings.h"

std::shared_ptr<GameServicesClient> TarvoSDKV1::makeLocalClient(engine::World& world) {
    auto client = std::make_shared<LocalGameServices>(world);
    engine::World* w = &world;
    client->view = [w](const std::string& board, const std::vector<LeaderboardEntry>& entries) {
        // An overlay belonging to another world counts as absent, and the board is then reported
        // as one log line. The overlay is looked up at each call, so the client can be made before
        // it exists.
        if (ServiceOverlay::instance && &ServiceOverlay::instance->world() == w) {
            ServiceOverlay::instance->showLeaderboard(board, entries);
            return;
        }
        w->log().write("Leaderboard " + board + ": " + std::to_string(entries.size()) + " entries (no overlay)");
    };
    return client;
}

void TarvoSDKV1::Init() {
    world().targetFrameRate = 60;
    // A client assigned before Init() is kept; the local one is only the fallback.
    if (!gameServices) gameServices = makeLocalClient(world());
    leaderboard = std::make_shared<AndroidLeaderboard>(world(), gameServices);
    leaderboard->Init(nullptr);
    world().log().write("TarvoSDKV1:Init");
}

void TarvoSDKV1::ReportScore(std::string leaderboardId, int64_t score) {
    // A score that arrives before initialisation and sign-in is dropped. It is not queued, and no
    // sign-in is started for it.
    if (!leaderboard || !leaderboard->IsInited() || !leaderboard->IsSignIn()) return;
    leaderboard->ReportScore(leaderboardId, score, nullptr);
}

// Takes one step per call and passes itself as the callback to go on. From a fresh state the first
// pass calls Init, the second SignIn and the third shows the board.
void TarvoSDKV1::ShowLeaderboard() {
    if (!leaderboard) return;
    // The callback may run after this component is destroyed, so it holds a Ref and checks it, not
    // a bare `this`.
    engine::Ref<TarvoSDKV1> self(this);
    auto again = [self] {
        if (auto* me = self.get()) me->ShowLeaderboard();
    };
    if (!leaderboard->IsInited()) {
        leaderboard->Init(again);
    } else if (!leaderboard->IsSignIn()) {
        leaderboard->SignIn(again, false);
    } else {
        leaderboard->ShowLeaderboard();
    }
}

void TarvoSDKV1::OnGameStart() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->gameStart();
}

void TarvoSDKV1::OnGameOver(std::string /*overValue*/) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->gameOver();
}

// The level is part of the event name, so level 3 gives "level_completed_3" and each level is a
// separate event.
void TarvoSDKV1::TrackLevelCompleted(int level) { AnalyticsManager::track("level_completed_" + std::to_string(level)); }
void TarvoSDKV1::TrackLevelStart(int level) { AnalyticsManager::track("level_start_" + std::to_string(level)); }
void TarvoSDKV1::TrackLevelFailed(int level) { AnalyticsManager::track("level_failed_" + std::to_string(level)); }

void TarvoSDKV1::ShowFullScreen() { AdsManager::showInterstitial(); }
void TarvoSDKV1::ShowBanner(bool visible) { AdsManager::showBanner(visible); }
void TarvoSDKV1::ShowVideoReward(std::function<void(bool)> callback) { AdsManager::showVideoReward(std::move(callback)); }
bool TarvoSDKV1::IsVideoRewardReady() { return AdsManager::isVideoRewardReady(); }

void TarvoSDKV1::Rate() {
    // The id is read from the settings in force at each call, so a change applies to the next one.
    services::openUrl(world(), "market://details?id=" + servicesSettings().applicationId, urlOpener);
}
void TarvoSDKV1::Share() { services::openUrl(world(), servicesSettings().socialPageUrl, urlOpener); }
void TarvoSDKV1::Like() { services::openUrl(world(), servicesSettings().socialPageUrl, urlOpener); }
