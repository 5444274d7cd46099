/*
 * Connects the game's service calls to a leaderboard client, the analytics and advert managers and
 * a URL opener. Init has to run before the leaderboard works: until then scores are only kept and
 * ShowLeaderboard does nothing. Init and sign-in finish through callbacks that come back into this
 * object, to send the kept scores or to go on opening the board. Those callbacks hold an
 * engine::Ref and do nothing once it gives null.
 */
#include "services/tarvo_sdk_v1.h"

#include "platform/world.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/android_leaderboard.h"
#include "services/ios_leaderboard.h"
#include "services/local_game_services.h"
#include "services/service_overlay.h"
#include "services/services_settings.h"

std::shared_ptr<GameServicesClient> TarvoSDKV1::makeLocalClient(engine::World& world) {
    auto client = std::make_shared<LocalGameServices>(world);
    // The view keeps this raw pointer, so it must not be called after the world is gone.
    engine::World* w = &world;
    client->view = [w](const std::string& board, const std::vector<LeaderboardEntry>& entries) {
        // The overlay is one pointer for the whole process, so it is used only if it belongs to
        // this client's world.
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
    // A client set beforehand, or left by an earlier Init, is reused, while the leaderboard is
    // made anew on each call.
    if (!gameServices) gameServices = makeLocalClient(world());
    if (GamePlatform::LeaderboardClientFor(platform) == LeaderboardClient::Ios)
        leaderboard = std::make_shared<IosLeaderboard>(world(), gameServices);
    else
        leaderboard = std::make_shared<AndroidLeaderboard>(world(), gameServices);
    // With a callback, so that the iOS client signs in at launch too, and what was kept is sent.
    leaderboard->Init(sendPendingLater());
    world().log().write("TarvoSDKV1:Init");
}

void TarvoSDKV1::ReportScore(std::string leaderboardId, int64_t score) {
    if (!leaderboard || !leaderboard->IsInited() || !leaderboard->IsSignIn()) {
        keepForSignIn(leaderboardId, score);
        return;
    }
    // Kept scores go out before the new one.
    sendPending();
    leaderboard->ReportScore(leaderboardId, score, nullptr);
}

void TarvoSDKV1::keepForSignIn(const std::string& leaderboardId, int64_t score) {
    // try_emplace inserts only if the board has no score yet; otherwise the larger one stays. With
    // 300 kept, a report of 200 leaves 300 and one of 450 makes it 450.
    auto [at, added] = pending_.try_emplace(leaderboardId, score);
    if (!added && score > at->second) at->second = score;
    world().log().write("TarvoSDKV1: score " + std::to_string(score) + " kept until sign-in");
}

void TarvoSDKV1::sendPending() {
    if (pending_.empty() || !leaderboard || !leaderboard->IsInited() || !leaderboard->IsSignIn()) return;
    // Moved out before sending, so a report that comes back into this object during the loop
    // cannot change the map being walked. The clear() is needed because a moved-from map has no
    // guaranteed content.
    const std::map<std::string, int64_t> kept = std::move(pending_);
    pending_.clear();
    for (const auto& [id, score] : kept) leaderboard->ReportScore(id, score, nullptr);
}

TarvoLeaderboard::Callback TarvoSDKV1::sendPendingLater() {
    engine::Ref<TarvoSDKV1> self(this);
    return [self] {
        if (auto* me = self.get()) me->sendPending();
    };
}

// Takes one step per call and passes itself as the callback for the next. From a cold start it
// calls Init, then SignIn, then shows the board; steps already done are skipped.
void TarvoSDKV1::ShowLeaderboard() {
    if (!leaderboard) return;
    engine::Ref<TarvoSDKV1> self(this);
    auto again = [self] {
        if (auto* me = self.get()) me->ShowLeaderboard();
    };
    if (!leaderboard->IsInited()) {
        leaderboard->Init(again);
    } else if (!leaderboard->IsSignIn()) {
        leaderboard->SignIn(again, false);
    } else {
        sendPending();
        leaderboard->ShowLeaderboard();
    }
}

void TarvoSDKV1::OnGameStart() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->gameStart();
}

void TarvoSDKV1::OnGameOver(std::string /*overValue*/) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->gameOver();
}

void TarvoSDKV1::TrackLevelCompleted(int level) { AnalyticsManager::track("level_completed_" + std::to_string(level)); }
void TarvoSDKV1::TrackLevelStart(int level) { AnalyticsManager::track("level_start_" + std::to_string(level)); }
void TarvoSDKV1::TrackLevelFailed(int level) { AnalyticsManager::track("level_failed_" + std::to_string(level)); }

void TarvoSDKV1::ShowFullScreen() { AdsManager::showInterstitial(); }
void TarvoSDKV1::ShowBanner(bool visible) { AdsManager::showBanner(visible); }
void TarvoSDKV1::ShowVideoReward(std::function<void(bool)> callback) { AdsManager::showVideoReward(std::move(callback)); }
bool TarvoSDKV1::IsVideoRewardReady() { return AdsManager::isVideoRewardReady(); }

void TarvoSDKV1::Rate() {
    services::openUrl(world(), "market://details?id=" + servicesSettings().applicationId, urlOpener);
}
void TarvoSDKV1::Share() { services::openUrl(world(), servicesSettings().socialPageUrl, urlOpener); }
void TarvoSDKV1::Like() { services::openUrl(world(), servicesSettings().socialPageUrl, urlOpener); }
