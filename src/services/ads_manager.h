// Full-screen adverts, rewarded videos and the banner, over one AdNetwork.
//
// All state is static, as on the phone builds where the ad SDK is a process-wide singleton;
// reset() puts it back to the launch state (tests). Times are REAL seconds since launch (the
// world's unscaled clock), so pause and slow motion do not shorten the wait between adverts:
// a full-screen advert needs kMinSecondsBetweenAds since the last full-screen advert or
// rewarded video (and since launch, as lastShowInterstitial starts at 0).
#pragma once

#include <functional>
#include <string>

#include "services/ad_network.h"

namespace engine {
class World;
}

class AdsManager {
public:
    static constexpr float kMinSecondsBetweenAds = 130;

    static inline float lastShowInterstitial = 0;  // real seconds of the last full-screen advert or video
    static inline bool isInited = false;           // a network is attached
    static inline bool isFullScreenReady = false;
    static inline bool videoRewardReady = false;
    static inline std::function<void(bool)> lastVideoRewardCallback;

    // The network and the world whose clock and log are used; the network starts loading.
    static void attach(AdNetwork& network, engine::World& world);
    // Forgets the network if it is the attached one (a network going away).
    static void detach(AdNetwork& network);
    static void reset();

    static void showInterstitial();
    static void showBanner(bool visible);
    static bool isVideoRewardReady() { return videoRewardReady; }
    // cb hears true when the video played to its reward, false when it was closed early, when
    // none was loaded (at once) or when loading failed meanwhile. Called exactly once.
    static void showVideoReward(std::function<void(bool)> cb);

    // What the network reports.
    static void onInterstitialLoaded();
    static void onInterstitialFailed();
    static void onInterstitialClosed();
    static void onVideoLoaded();
    static void onVideoFailed();
    static void onVideoRewardEarned();
    static void onVideoClosed();

private:
    static void log(const std::string& line);
    static float realNow();
    static void finishVideo(bool rewarded);
    static inline AdNetwork* network_ = nullptr;
    static inline engine::World* world_ = nullptr;
    static inline bool videoShowing_ = false;
    static inline bool rewardThisShowing_ = false;
};
