// What AdsManager needs from an ad network. Requests and shows answer later: the network
// reports through AdsManager's on...() handlers (loaded, failed, reward earned, closed),
// never from inside the request or show call itself. A request while one of the same kind
// is loading or loaded is ignored.
#pragma once

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void requestInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual void requestVideo() = 0;
    virtual void showVideo() = 0;
    virtual void showBanner(bool visible) = 0;
};
