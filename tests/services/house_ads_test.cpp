// The house adverts through the whole stack made by makeServiceObjects: a rewarded continue
// really earned by watching, nothing for closing early, game time and sound held meanwhile.
#include "platform/audio_source.h"
#include "platform/ui_elements.h"
#include "services/service_objects.h"
#include "services/services_settings.h"
#include "services_fixture.h"
#include "sound/audio_manager.h"

namespace {

// Plays house adverts in a world filled by makeServiceObjects, stepping real time forward to look
// at the overlay, the time scale and the reward answers. A request goes in through TarvoSDK, the
// card shows on ServiceOverlay, and the outcome comes back through the callback into results. An
// advert must have loaded before it can show, so the tests first wait on the real clock, which
// runs on while game time is stopped.
class HouseAdsTest : public ServicesFixture {
protected:
    // The base SetUp makes the world, so it has to run first; the one frame lets the new
    // components start.
    void SetUp() override {
        ServicesFixture::SetUp();
        makeServiceObjects(*world);
        frames(1);
    }
    bool shown(const char* element) { return engine::UiElements::isShown(*world, element); }
    bool click(const std::string& name) { return world->system<engine::UiSystem>()->clickButton(*world, name); }
    void askForVideo() {
        TarvoSDK::instance->ShowVideoReward([this](bool r) { results.push_back(r); });
    }
    std::vector<bool> results;
};

TEST_F(HouseAdsTest, TheFirstVideoLoadsHalfASecondAfterStartAndPlaysToItsReward) {
    EXPECT_FALSE(TarvoSDK::instance->IsVideoRewardReady());
    untilRealTime(0.75);
    ASSERT_TRUE(TarvoSDK::instance->IsVideoRewardReady());
    // A video costs the time a phone's does: the shipped card plays 15 to 30 s.
    const double seconds = servicesSettings().rewardedVideoSeconds;
    ASSERT_GE(seconds, 15);
    ASSERT_LE(seconds, 30);
    askForVideo();
    EXPECT_TRUE(logged("showVideoReward True"));
    EXPECT_TRUE(shown(ServiceOverlay::VIDEO));
    // The checks are placed relative to this moment and follow the setting: at 15 s they fall
    // 14.75, 15.25, 16.5 and 17.25 s after the card opens.
    const double started = world->time().realTime;
    untilRealTime(started + seconds - 0.25);
    EXPECT_TRUE(results.empty());
    const auto* countdown = ServiceOverlay::instance->video.countdown->getComponent<engine::UiText>();
    // With 0.25 s left the text still says 1, so the countdown rounds up rather than reaching 0
    // early.
    EXPECT_EQ(countdown->text, "REWARD IN 1");
    untilRealTime(started + seconds + 0.25);
    EXPECT_EQ(countdown->text, "REWARD EARNED!");
    EXPECT_TRUE(shown(ServiceOverlay::VIDEO)) << "it closes itself a moment after the reward";
    untilRealTime(started + seconds + 1.5);
    EXPECT_FALSE(shown(ServiceOverlay::VIDEO));
    EXPECT_EQ(results, std::vector<bool>{true});
    // The next one loads.
    untilRealTime(started + seconds + 2.25);
    EXPECT_TRUE(TarvoSDK::instance->IsVideoRewardReady());
}

TEST_F(HouseAdsTest, TheCardFreezesGameTimeRestoresTheSlowMotionAndClosingEarlyEarnsNothing) {
    untilRealTime(1);
    world->time().timeScale = 0.5f;  // the game-over slow motion
    askForVideo();
    // Noted once the card is open, so equality below means that no game time passed from here to
    // real time 3.
    const double gameTime = world->time().time;
    untilRealTime(3);
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_DOUBLE_EQ(world->time().time, gameTime) << "game time stands still under the card";
    ASSERT_TRUE(click("btCloseAd"));
    EXPECT_FALSE(shown(ServiceOverlay::VIDEO));
    EXPECT_EQ(world->time().timeScale, 0.5f);
    EXPECT_EQ(results, std::vector<bool>{false});
    // After an earlier reward, an early close still earns nothing, a second before the end.
    const double seconds = servicesSettings().rewardedVideoSeconds;
    untilRealTime(4);
    askForVideo();
    // The video asked for at 4 ends at 4 + seconds and has closed itself by 1.5 s after that; a
    // second later the next one has loaded.
    untilRealTime(4 + seconds + 1.5);
    untilRealTime(4 + seconds + 2.5);
    askForVideo();
    // This one began at 4 + seconds + 2.5 and would end at 4 + 2 * seconds + 2.5, so the close
    // comes one second short: at 15 s, 35.5 against 36.5.
    untilRealTime(4 + 2 * seconds + 1.5);
    ASSERT_TRUE(click("btCloseAd"));
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
}

TEST_F(HouseAdsTest, SoundsAreMutedUnderTheCardAndComeBackAsTheyWere) {
    engine::GameObject& o = world->create("AudioManager");
    // The object stays inactive until its list is filled, so the manager finds both sounds when it
    // starts and each has a source afterwards.
    o.setActive(false);
    auto& audio = o.addComponent<AudioManager>();
    audio.sound.resize(2);
    audio.sound[0].name = "music";
    audio.sound[1].name = "laser";
    o.setActive(true);
    frames(1);
    // Muted beforehand, so a close that simply unmuted everything would fail the last check.
    audio.sound[1].source->mute = true;  // the player switched effects off
    untilRealTime(1);
    askForVideo();
    frames(1);
    EXPECT_TRUE(audio.sound[0].source->mute);
    EXPECT_TRUE(audio.sound[1].source->mute);
    click("btCloseAd");
    EXPECT_FALSE(audio.sound[0].source->mute);
    EXPECT_TRUE(audio.sound[1].source->mute);
}

TEST_F(HouseAdsTest, AFullScreenAdvertAfterTheWaitShowsAndItsSkipButtonClosesIt) {
    untilRealTime(131);
    TarvoSDK::instance->ShowFullScreen();
    EXPECT_TRUE(logged("showInterstitial"));
    EXPECT_TRUE(shown(ServiceOverlay::FULL_SCREEN));
    EXPECT_EQ(world->time().timeScale, 0);
    ASSERT_TRUE(click("btSkipAd"));
    EXPECT_FALSE(shown(ServiceOverlay::FULL_SCREEN));
    EXPECT_EQ(world->time().timeScale, 1);
    // Unskipped, it closes itself after three seconds.
    untilRealTime(270);
    TarvoSDK::instance->ShowFullScreen();
    ASSERT_TRUE(shown(ServiceOverlay::FULL_SCREEN));
    // The card opened at 270, so 272.5 and 273.5 lie half a second on either side of its three
    // seconds.
    untilRealTime(272.5);
    EXPECT_TRUE(shown(ServiceOverlay::FULL_SCREEN));
    untilRealTime(273.5);
    EXPECT_FALSE(shown(ServiceOverlay::FULL_SCREEN));
}

TEST_F(HouseAdsTest, WithInterstitialsOffNoneIsEverLoaded) {
    // SetUp has already built a world and run a frame in it. That world is dropped and the static
    // advert state cleared, so the switch below is set before the new world's first frame.
    world.reset();
    AdsManager::reset();
    makeWorld();
    makeServiceObjects(*world);
    HouseAdNetwork::instance->interstitials = false;
    untilRealTime(140);
    TarvoSDK::instance->ShowFullScreen();
    EXPECT_TRUE(logged("Interstitial not ready"));
    untilRealTime(300);
    TarvoSDK::instance->ShowFullScreen();
    EXPECT_FALSE(AdsManager::isFullScreenReady);
    EXPECT_FALSE(shown(ServiceOverlay::FULL_SCREEN));
    EXPECT_FALSE(logged("showInterstitial"));
}

TEST_F(HouseAdsTest, MakeServiceObjectsMakesEachOnceAndTheyOutliveSceneLoads) {
    // Objects are counted as well as components, so a second call that left even an empty extra
    // object would fail.
    const size_t objects = world->objectCount();
    makeServiceObjects(*world);
    EXPECT_EQ(world->objectCount(), objects);
    world->registerScene("Menu", [](engine::World& w) { makeServiceObjects(w); });
    world->loadSceneNow("Menu");
    frames(2);
    EXPECT_EQ(world->findComponents<TarvoSDK>().size(), 1u);
    EXPECT_EQ(world->findComponents<AnalyticsManager>().size(), 1u);
    EXPECT_EQ(world->findComponents<ServiceOverlay>().size(), 1u);
    EXPECT_EQ(world->findComponents<engine::UiCanvas>().front()->sortingLayer, ServiceOverlay::kSortingLayer);
    for (const char* element : {ServiceOverlay::VIDEO, ServiceOverlay::FULL_SCREEN, ServiceOverlay::LEADERBOARD}) {
        EXPECT_NE(engine::UiElements::find(*world, element), nullptr) << element;
        EXPECT_FALSE(shown(element)) << element;
    }
    EXPECT_TRUE(AdsManager::isInited);
}

}  // namespace
