// The shipped ad network: local "house" adverts drawn by the game itself on the services
// overlay, so a player can really earn a rewarded continue offline.
//
// A rewarded video is a full-screen card showing the game (a hero showcase, tips, a bar and
// "REWARD IN n") for videoSeconds of real time; then the reward arrives and the card closes
// itself closeAfterRewardSeconds later. Its close button "btCloseAd" ends it early, without
// the reward. A full-screen advert is a similar card that closes after interstitialSeconds or
// at once with its "btSkipAd" button; with interstitials off every request fails. A request
// loads in loadSeconds of real time. While a card is up the overlay holds the game
// (service_overlay.h). All times are real seconds.
#pragma once

#include "platform/game_object.h"
#include "services/ad_network.h"

class HouseAdNetwork : public engine::Behaviour<HouseAdNetwork>, public AdNetwork {
public:
    static inline HouseAdNetwork* instance = nullptr;

    float videoSeconds = 5;
    float interstitialSeconds = 3;
    bool interstitials = true;
    float loadSeconds = 0.5f;
    float closeAfterRewardSeconds = 0.8f;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void requestInterstitial() override;
    void showInterstitial() override;
    void requestVideo() override;
    void showVideo() override;
    void showBanner(bool /*visible*/) override {}  // the house network has no banner

    // The card buttons.
    void closeVideo();
    void skipInterstitial();

    bool videoShowing() const { return video_ == Phase::Showing || video_ == Phase::Rewarded; }
    bool interstitialShowing() const { return interstitial_ == Phase::Showing; }

private:
    enum class Phase { Idle, Loading, Ready, Showing, Rewarded };
    double now() const;
    void endVideo();
    void endInterstitial();
    Phase video_ = Phase::Idle, interstitial_ = Phase::Idle;
    double videoAt_ = 0, interstitialAt_ = 0;  // load due, show start or close due
};
