/*
 * Runs two separate advert state machines, video and interstitial, which update() advances against
 * real time. A request goes from Idle to Loading, update() makes it Ready and tells AdsManager,
 * and a show call puts up the card. Timeouts and card buttons both finish in endVideo or
 * endInterstitial, which return to Idle. The two time fields change meaning with the phase, so
 * phase and time must be changed together.
 */
#include "services/house_ad_network.h"

#include <cmath>

#include "platform/world.h"
#include "services/ads_manager.h"
#include "services/service_overlay.h"

namespace {

// The showcase turns to the next hero every this many real seconds, the tip line slower.
constexpr float kHeroSeconds = 0.8f;
constexpr float kTipSeconds = 2.5f;

// Rounds up, so 4.2 reads "5". The small subtraction keeps 3.0000001 at "3", and negative values
// give "0".
std::string wholeSecondsLeft(double left) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, left) - 1e-6))); }

}  // namespace

void HouseAdNetwork::awake() {
    if (!instance) instance = this;
}

void HouseAdNetwork::start() { AdsManager::attach(*this, world()); }

void HouseAdNetwork::onDestroy() {
    // Tested before the phases are reset below, because both tests read them.
    if (videoShowing() || interstitialShowing())
        if (ServiceOverlay::instance) ServiceOverlay::instance->release();
    video_ = interstitial_ = Phase::Idle;
    AdsManager::detach(*this);
    if (instance == this) instance = nullptr;
}

double HouseAdNetwork::now() const { return world().time().realTime; }

void HouseAdNetwork::requestInterstitial() {
    // Ignored unless Idle, so a repeated request neither restarts the load nor replaces a ready
    // advert. With the default 0.5, a request at 10.0 is due at 10.5.
    if (interstitial_ != Phase::Idle) return;
    interstitial_ = Phase::Loading;
    interstitialAt_ = now() + loadSeconds;
}

void HouseAdNetwork::requestVideo() {
    if (video_ != Phase::Idle) return;
    video_ = Phase::Loading;
    videoAt_ = now() + loadSeconds;
}

void HouseAdNetwork::showInterstitial() {
    if (interstitial_ != Phase::Ready) return;
    interstitial_ = Phase::Showing;
    // The field held the load's due time and now holds the show start. It is set even without an
    // overlay, so update() still ends the advert on time.
    interstitialAt_ = now();
    if (auto* overlay = ServiceOverlay::instance) {
        overlay->hold();
        overlay->updateCard(AdCard::FullScreen, 1, "CLOSES IN " + wholeSecondsLeft(interstitialSeconds), 1, 0);
        overlay->showCard(AdCard::FullScreen);
    }
}

void HouseAdNetwork::showVideo() {
    if (video_ != Phase::Ready) return;
    video_ = Phase::Showing;
    videoAt_ = now();
    if (auto* overlay = ServiceOverlay::instance) {
        overlay->hold();
        // The bar starts empty and fills, while the interstitial's starts full and drains.
        overlay->updateCard(AdCard::Video, 0, "REWARD IN " + wholeSecondsLeft(videoSeconds), 1, 0);
        overlay->showCard(AdCard::Video);
    }
}

void HouseAdNetwork::update() {
    const double t = now();
    ServiceOverlay* overlay = ServiceOverlay::instance;

    if (video_ == Phase::Loading && t >= videoAt_) {
        // The phase changes before the manager is told, so a showVideo() made from that call is
        // accepted.
        video_ = Phase::Ready;
        AdsManager::onVideoLoaded();
    } else if (video_ == Phase::Showing) {
        const double elapsed = t - videoAt_;
        if (elapsed >= videoSeconds) {
            video_ = Phase::Rewarded;
            // Now the closing time: shown at 20.0 with the defaults, the video is rewarded at the
            // first frame from 25.0 and closes about 0.8 later.
            videoAt_ = t + closeAfterRewardSeconds;
            AdsManager::onVideoRewardEarned();
            if (overlay) overlay->updateCard(AdCard::Video, 1, "REWARD EARNED!", 1 + static_cast<int>(elapsed / kHeroSeconds) % 9, 0);
        } else if (overlay) {
            // At 2.0 of 5 seconds this shows a bar of 0.4, "REWARD IN 3", hero 3 and tip 0. The
            // hero number cycles through 1 to 9.
            overlay->updateCard(AdCard::Video, static_cast<float>(elapsed / videoSeconds), "REWARD IN " + wholeSecondsLeft(videoSeconds - elapsed),
                                1 + static_cast<int>(elapsed / kHeroSeconds) % 9, static_cast<size_t>(elapsed / kTipSeconds));
        }
    } else if (video_ == Phase::Rewarded && t >= videoAt_) {
        endVideo();
    }

    if (interstitial_ == Phase::Loading && t >= interstitialAt_) {
        // Read when the load falls due, so switching interstitials off during loading fails that
        // request too.
        if (interstitials) {
            interstitial_ = Phase::Ready;
            AdsManager::onInterstitialLoaded();
        } else {
            // Idle first, so a failure handler can request again.
            interstitial_ = Phase::Idle;
            AdsManager::onInterstitialFailed();
        }
    } else if (interstitial_ == Phase::Showing) {
        const double elapsed = t - interstitialAt_;
        if (elapsed >= interstitialSeconds) {
            endInterstitial();
        } else if (overlay) {
            // At 1.5 of 3 seconds the bar is 0.5, with "CLOSES IN 2", hero 2 and tip 1.
            overlay->updateCard(AdCard::FullScreen, static_cast<float>(1 - elapsed / interstitialSeconds),
                                "CLOSES IN " + wholeSecondsLeft(interstitialSeconds - elapsed), 1 + static_cast<int>(elapsed / kHeroSeconds) % 9,
                                static_cast<size_t>(elapsed / kTipSeconds) + 1);
        }
    }
}

void HouseAdNetwork::closeVideo() {
    // While Showing this forfeits the reward; in Rewarded the reward has already been reported and
    // only the wait is cut short.
    if (videoShowing()) endVideo();
}

void HouseAdNetwork::skipInterstitial() {
    if (interstitialShowing()) endInterstitial();
}

// The card goes and the game resumes before the manager hears of it, so a reward handler
// (a revive) already runs in restored time.
void HouseAdNetwork::endVideo() {
    // Idle before onVideoClosed, so its handler can request the next video immediately.
    video_ = Phase::Idle;
    if (auto* overlay = ServiceOverlay::instance) {
        overlay->hideCard(AdCard::Video);
        overlay->release();
    }
    AdsManager::onVideoClosed();
}

void HouseAdNetwork::endInterstitial() {
    interstitial_ = Phase::Idle;
    if (auto* overlay = ServiceOverlay::instance) {
        overlay->hideCard(AdCard::FullScreen);
        overlay->release();
    }
    // Told last, as in endVideo, once the card is hidden and the hold released.
    AdsManager::onInterstitialClosed();
}
