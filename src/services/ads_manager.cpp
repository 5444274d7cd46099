/*
 * Stands between game code that asks for adverts and the network that loads and shows them. A
 * loaded report sets a ready flag, a show uses that flag up, and a close asks for the next load.
 * Interstitials and videos both stamp lastShowInterstitial, but only interstitials wait on it. One
 * reward callback is held while a video is on screen and is answered when it ends. Until attach
 * has run no advert can show, and a video request is answered with false.
 */
#include "services/ads_manager.h"

#include "platform/world.h"
#include "services/analytics_manager.h"

void AdsManager::attach(AdNetwork& network, engine::World& world) {
    // Both are kept as plain pointers and not owned, so they must stay alive until detach or
    // reset.
    network_ = &network;
    world_ = &world;
    isInited = true;
    // What the previous network had loaded is not this one's to show.
    isFullScreenReady = false;
    videoRewardReady = false;
    network.requestInterstitial();
    network.requestVideo();
}

void AdsManager::detach(AdNetwork& network) {
    // A network that has already been replaced may go away late without disturbing the current
    // one.
    if (network_ != &network) return;
    network_ = nullptr;
    world_ = nullptr;
    isInited = false;
    isFullScreenReady = false;
    videoRewardReady = false;
    // The close report of this video would come too late, so the waiting callback hears false now.
    // network_ is already null, so a callback that asks for another video gets false at once.
    if (videoShowing_) finishVideo(false);
}

void AdsManager::reset() {
    lastShowInterstitial = 0;
    isInited = false;
    isFullScreenReady = false;
    videoRewardReady = false;
    // Unlike detach, this drops a waiting callback without calling it.
    lastVideoRewardCallback = nullptr;
    network_ = nullptr;
    world_ = nullptr;
    videoShowing_ = false;
    rewardThisShowing_ = false;
}

void AdsManager::log(const std::string& line) {
    if (world_) world_->log().write(line);
}

// With no world the clock reads 0, so the wait test in showInterstitial does not pass.
float AdsManager::realNow() { return world_ ? static_cast<float>(world_->time().realTime) : 0.0f; }

void AdsManager::showInterstitial() {
    // An advert or video started at 200 s blocks this until 330 s: at 329 the gap is 129 and too
    // short, at 330 it is exactly 130 and passes.
    if (realNow() - lastShowInterstitial < kMinSecondsBetweenAds) {
        log("Not enought wait time");  // the log's established wording, kept as it is read
        return;
    }
    if (network_ && isFullScreenReady) {
        isFullScreenReady = false;
        network_->showInterstitial();
        lastShowInterstitial = realNow();
        log("showInterstitial");
        AnalyticsManager::track("ShowFullScreen");
        return;
    }
    log("Interstitial not ready");
    // onInterstitialFailed does not ask again, so a failed load is retried from here.
    if (network_) network_->requestInterstitial();
}

void AdsManager::showBanner(bool visible) {
    log(std::string("ShowBanner ") + (visible ? "True" : "False"));
    if (network_) network_->showBanner(visible);
}

void AdsManager::showVideoReward(std::function<void(bool)> cb) {
    lastVideoRewardCallback = std::move(cb);
    log(std::string("showVideoReward ") + (videoRewardReady ? "True" : "False"));
    if (network_ && videoRewardReady && !videoShowing_) {
        videoRewardReady = false;
        videoShowing_ = true;
        rewardThisShowing_ = false;
        // Videos have no wait of their own, but starting one restarts the wait for interstitials.
        lastShowInterstitial = realNow();
        network_->showVideo();
        return;
    }
    if (videoShowing_) return;  // the new callback hears how the one on screen ends
    // Moved out and cleared before the call, so a callback that asks for another video can store
    // its own without it being wiped afterwards.
    auto callback = std::move(lastVideoRewardCallback);
    lastVideoRewardCallback = nullptr;
    if (callback) callback(false);
    if (network_) network_->requestVideo();
}

void AdsManager::onInterstitialLoaded() { isFullScreenReady = true; }

void AdsManager::onInterstitialFailed() { isFullScreenReady = false; }

void AdsManager::onInterstitialClosed() {
    if (network_) network_->requestInterstitial();
}

void AdsManager::onVideoLoaded() { videoRewardReady = true; }

void AdsManager::onVideoFailed() {
    videoRewardReady = false;
    // While a video is on screen its callback waits for the close, whatever happens to another
    // load.
    if (!videoShowing_) {
        auto callback = std::move(lastVideoRewardCallback);
        lastVideoRewardCallback = nullptr;
        if (callback) callback(false);
    }
    if (network_) network_->requestVideo();
}

void AdsManager::onVideoRewardEarned() {
    if (videoShowing_) rewardThisShowing_ = true;
}

void AdsManager::onVideoClosed() {
    if (!videoShowing_) return;
    // The flag is passed by value, so finishVideo can clear it and still report it.
    finishVideo(rewardThisShowing_);
    if (network_) network_->requestVideo();
}

void AdsManager::finishVideo(bool rewarded) {
    // All state is settled before the callback runs, so it sees no video showing and none ready.
    videoShowing_ = false;
    rewardThisShowing_ = false;
    videoRewardReady = false;
    auto callback = std::move(lastVideoRewardCallback);
    lastVideoRewardCallback = nullptr;
    if (callback) callback(rewarded);
}
