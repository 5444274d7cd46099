// AdsManager over a fake network that fills or fails when the test says: the wait between
// full-screen adverts, and the rewarded-video callback.
#include "services_fixture.h"

namespace {

// Drives AdsManager through its network callbacks by hand and checks when adverts are shown,
// requested or refused. The fake network only counts the calls it receives; the tests play the
// network's other half by calling onVideoLoaded(), onVideoClosed() and the like themselves.
// AdsManager keeps its state in static members, so the fixture attaches a new fake before each
// test. Time-based tests move the world's real time with untilRealTime() and then ask for an
// advert.
class FakeAdNetwork : public AdNetwork {
public:
    int interstitialRequests = 0, interstitialShows = 0, videoRequests = 0, videoShows = 0;
    void requestInterstitial() override { ++interstitialRequests; }
    void showInterstitial() override { ++interstitialShows; }
    void requestVideo() override { ++videoRequests; }
    void showVideo() override { ++videoShows; }
    void showBanner(bool) override {}
};

// Attaches the fake network to AdsManager before each test, so each one starts with one
// interstitial and one video already requested.
class AdsManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because attach() is handed *world.
        ServicesFixture::SetUp();
        AdsManager::attach(network, *world);
    }
    // Plays one loaded video to its end; `rewarded` says whether the reward event arrives.
    void watchVideo(bool rewarded) {
        // Without this report the show call would answer false at once and the network would never
        // be asked to play.
        AdsManager::onVideoLoaded();
        AdsManager::showVideoReward([this](bool r) { results.push_back(r); });
        // The reward has to arrive before the close: a close without an earlier reward is what
        // makes the callback hear false.
        if (rewarded) AdsManager::onVideoRewardEarned();
        AdsManager::onVideoClosed();
    }
    FakeAdNetwork network;
    std::vector<bool> results;
};

TEST_F(AdsManagerTest, AttachingRequestsTheFirstAdvertAndVideo) {
    EXPECT_TRUE(AdsManager::isInited);
    EXPECT_EQ(network.interstitialRequests, 1);
    EXPECT_EQ(network.videoRequests, 1);
}

TEST_F(AdsManagerTest, NoFullScreenAdvertInTheFirst130SecondsOfRealTime) {
    // The advert is ready from the start, so the wait is the only thing that can hold it back.
    AdsManager::onInterstitialLoaded();
    world->time().timeScale = 0;  // a paused game does not shorten the wait
    for (double t : {0.0, 60.0, 129.75}) {
        untilRealTime(t);
        // Clearing the log lets the next check demand exactly one line, the one written by this
        // call.
        world->log().clear();
        AdsManager::showInterstitial();
        EXPECT_EQ(world->log().lines(), std::vector<std::string>{"Not enought wait time"}) << "at " << t;
    }
    EXPECT_EQ(network.interstitialShows, 0);
    // The steps sit a quarter second on either side of the limit: 129.75 is refused and 130.25 is
    // shown.
    untilRealTime(130.25);
    AdsManager::showInterstitial();
    EXPECT_EQ(network.interstitialShows, 1);
    EXPECT_TRUE(logged("showInterstitial"));
    EXPECT_FLOAT_EQ(AdsManager::lastShowInterstitial, 130.25f);
    // The next one waits again, from this one.
    AdsManager::onInterstitialLoaded();
    // Only 69.75 seconds have passed since the advert at 130.25, so the count of shows stays at 1.
    untilRealTime(200);
    AdsManager::showInterstitial();
    EXPECT_EQ(network.interstitialShows, 1);
}

TEST_F(AdsManagerTest, AFullScreenAdvertSoonAfterARewardedVideoIsSkipped) {
    // At 300 the opening wait is long over, so the refusal at 400 can only come from the video,
    // which is 100 seconds old by then. At 430.25 it is 130.25 seconds old and the advert is
    // shown.
    untilRealTime(300);
    watchVideo(true);
    AdsManager::onInterstitialLoaded();
    untilRealTime(400);
    world->log().clear();
    AdsManager::showInterstitial();
    EXPECT_EQ(world->log().lines(), std::vector<std::string>{"Not enought wait time"});
    EXPECT_EQ(network.interstitialShows, 0);
    untilRealTime(430.25);
    AdsManager::showInterstitial();
    EXPECT_EQ(network.interstitialShows, 1);
}

TEST_F(AdsManagerTest, AnAdvertThatIsNotLoadedIsRequestedAgain) {
    // Past the opening wait, so the call gets as far as finding that no advert is loaded.
    untilRealTime(140);
    // Attaching has already made a request, so the check below counts from here.
    const int before = network.interstitialRequests;
    AdsManager::showInterstitial();
    EXPECT_TRUE(logged("Interstitial not ready"));
    EXPECT_EQ(network.interstitialRequests, before + 1);
    EXPECT_EQ(network.interstitialShows, 0);
    EXPECT_FLOAT_EQ(AdsManager::lastShowInterstitial, 0) << "nothing was shown, the clock does not restart";
}

TEST_F(AdsManagerTest, ClosingAVideoBeforeItsRewardReportsFalseAlsoAfterAnEarlierReward) {
    watchVideo(true);
    watchVideo(false);
    watchVideo(false);
    watchVideo(true);
    // The second entry is the telling one: it would be true if the reward from the first video
    // were still remembered.
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(network.videoShows, 4);
}

TEST_F(AdsManagerTest, TheCallbackIsCalledExactlyOnceWhateverTheNetworkReportsAfterwards) {
    AdsManager::onVideoLoaded();
    int calls = 0;
    AdsManager::showVideoReward([&](bool) { ++calls; });
    AdsManager::onVideoRewardEarned();
    AdsManager::onVideoClosed();
    AdsManager::onVideoClosed();      // a second close report
    AdsManager::onVideoFailed();      // the next load fails
    AdsManager::onVideoRewardEarned();
    EXPECT_EQ(calls, 1);
    // The stored callback is empty once it has been answered, which leaves the late reports above
    // nothing to call.
    EXPECT_FALSE(AdsManager::lastVideoRewardCallback);
}

TEST_F(AdsManagerTest, WithNoVideoLoadedTheCallbackHearsFalseAtOnce) {
    int calls = 0;
    // Starts as true so that reading false afterwards shows the callback really wrote it.
    bool answer = true;
    AdsManager::showVideoReward([&](bool r) {
        ++calls;
        answer = r;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(logged("showVideoReward False"));
    EXPECT_EQ(network.videoShows, 0);
    // The refused callback must not have been kept, or this failure report would call it a second
    // time.
    AdsManager::onVideoFailed();
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsManagerTest, ReadinessFollowsLoadsFailuresAndShows) {
    EXPECT_FALSE(AdsManager::isVideoRewardReady());
    AdsManager::onVideoLoaded();
    EXPECT_TRUE(AdsManager::isVideoRewardReady());
    const int before = network.videoRequests;
    AdsManager::onVideoFailed();
    EXPECT_FALSE(AdsManager::isVideoRewardReady());
    EXPECT_EQ(network.videoRequests, before + 1) << "a failed load asks for another";
    watchVideo(true);
    EXPECT_FALSE(AdsManager::isVideoRewardReady()) << "a shown video is used up";
    // The failure accounts for one request and the whole watched video for one more, so loading
    // and closing together ask only once.
    EXPECT_EQ(network.videoRequests, before + 2) << "and the next one is requested";
}

TEST_F(AdsManagerTest, ResetGivesTheLaunchState) {
    untilRealTime(200);
    watchVideo(true);
    AdsManager::showVideoReward([](bool) {});
    AdsManager::reset();
    EXPECT_EQ(AdsManager::lastShowInterstitial, 0);
    // SetUp attached the network and so set this flag; false here is the work of reset().
    EXPECT_FALSE(AdsManager::isInited);
    EXPECT_FALSE(AdsManager::isFullScreenReady);
    EXPECT_FALSE(AdsManager::videoRewardReady);
    EXPECT_FALSE(AdsManager::lastVideoRewardCallback);
}

}  // namespace
