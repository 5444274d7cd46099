// The two phone platforms' leaderboard clients: which one a platform gets, the iOS client's
// own steps, and scores reported while signed out, kept until a sign-in.
#include <memory>

#include "services/android_leaderboard.h"
#include "services/game_platform.h"
#include "services/ios_leaderboard.h"
#include "services/tarvo_sdk_v1.h"
#include "pending_client.h"
#include "services_fixture.h"

namespace {

class LeaderboardClients : public ServicesFixture {
protected:
    // TarvoSDK with a TarvoSDKV1 prefab on `client` for `platform`, after its first frame.
    TarvoSDKV1& launchSdk(std::shared_ptr<GameServicesClient> client, const std::string& platform) {
        engine::GameObject& sdk = world->create("TarvoSDK");
        engine::GameObject& prefab = world->create("TarvoSDKV1", &sdk);
        prefab.setActive(false);
        auto& v1 = prefab.addComponent<TarvoSDKV1>();
        v1.gameServices = std::move(client);
        v1.platform = platform;
        sdk.addComponent<TarvoSDK>().tarvoPrefab = &prefab;
        frames(1);
        auto* live = dynamic_cast<TarvoSDKV1*>(TarvoSDK::instance->tarvoObj.get());
        EXPECT_NE(live, nullptr);
        return *live;
    }
};

TEST_F(LeaderboardClients, IosGetsTheIosClientAndEveryOtherPlatformTheAndroidOne) {
    struct Case {
        const char* platform;
        bool ios;
        const char* initLine;
    };
    const Case cases[] = {
        {"iOS", true, "IosLeaderboard:Init"},
        {"Android", false, "Start SignIn True"},
        {"Linux", false, "Start SignIn True"},
        {"Emscripten", false, "Start SignIn True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        makeWorld();
        auto client = std::make_shared<PendingClient>();
        TarvoSDKV1& v1 = launchSdk(client, c.platform);
        EXPECT_EQ(dynamic_cast<IosLeaderboard*>(v1.leaderboard.get()) != nullptr, c.ios);
        EXPECT_EQ(dynamic_cast<AndroidLeaderboard*>(v1.leaderboard.get()) != nullptr, !c.ios);
        EXPECT_TRUE(logged(c.initLine));
        EXPECT_EQ(client->calls, (std::vector<std::string>{"activate", "authenticate silent"})) << "both sign in at launch";
        world.reset();
    }
    // This build is neither phone: it ships the Android client, and TarvoSDKV1 builds for it.
    EXPECT_NE(GamePlatform::BuildPlatform(), "iOS");
    EXPECT_EQ(GamePlatform::LeaderboardClientFor(GamePlatform::BuildPlatform()), LeaderboardClient::Android);
    EXPECT_EQ(TarvoSDKV1{}.platform, GamePlatform::BuildPlatform());
}

TEST_F(LeaderboardClients, TheIosClientSignsInOnlyForACallbackAndLogsWhoSignedIn) {
    auto client = std::make_shared<PendingClient>();
    auto board = std::make_shared<IosLeaderboard>(*world, client);
    board->Init(nullptr);
    EXPECT_TRUE(board->IsInited());
    EXPECT_TRUE(logged("IosLeaderboard:Init"));
    EXPECT_TRUE(client->signIns.empty()) << "no callback, no sign-in";

    int called = 0;
    board->Init([&] { ++called; });
    ASSERT_EQ(client->signIns.size(), 1u);
    EXPECT_TRUE(client->signIns.front().first) << "silently";
    client->answer(false);
    EXPECT_TRUE(logged("Authentication failed"));
    EXPECT_EQ(called, 0);

    board->SignIn([&] { ++called; }, false);
    client->answer(true);
    EXPECT_TRUE(logged("Authentication successful"));
    EXPECT_TRUE(logged("Username: Ada\nUser ID: A-1\nIsUnderage: False"));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(board->IsSignIn());
    EXPECT_TRUE(logged("SignIn : True"));
    board->Init([&] { ++called; });
    EXPECT_EQ(called, 2) << "signed in: the callback at once";

    board->ReportScore("best_score", 42, [&] { ++called; });
    EXPECT_TRUE(logged("(IOS) Leaderboard update success: True"));
    EXPECT_EQ(called, 3);
    client->submitsSucceed = false;
    board->ReportScore("best_score", 43, [&] { ++called; });
    EXPECT_TRUE(logged("(IOS) Leaderboard update success: False"));
    EXPECT_EQ(called, 3) << "no callback for a failed report";

    board->ShowLeaderboard();
    EXPECT_EQ(client->calls.back(), "show best_score");
}

// A launch sign-in that has not answered yet, or failed: the run's scores wait (the best of
// them) and go out with the next sign-in, on either platform.
TEST_F(LeaderboardClients, ScoresReportedWhileSignedOutAreSentAtTheNextSignIn) {
    for (const char* platform : {"Android", "iOS"}) {
        SCOPED_TRACE(platform);
        makeWorld();
        auto client = std::make_shared<PendingClient>();
        TarvoSDKV1& v1 = launchSdk(client, platform);
        TarvoSDK& sdk = *TarvoSDK::instance;
        ASSERT_EQ(client->signIns.size(), 1u);

        sdk.ReportScore("BestScore", 300);
        sdk.ReportScore("BestScore", 200);
        EXPECT_EQ(v1.pendingScores(), (std::map<std::string, int64_t>{{"best_score", 300}}));
        EXPECT_EQ(client->calls.size(), 2u) << "nothing submitted while signed out";
        client->answer(true);  // the launch's sign-in comes through late
        EXPECT_EQ(client->calls.back(), "submit best_score 300");
        EXPECT_TRUE(v1.pendingScores().empty());

        // Signed out again (the platform dropped the session): kept until the board signs in.
        client->authenticated = false;
        sdk.ReportScore("BestScore", 450);
        EXPECT_EQ(client->calls.back(), "submit best_score 300");
        sdk.ShowLeaderboard();
        ASSERT_EQ(client->signIns.size(), 1u);
        EXPECT_FALSE(client->signIns.front().first) << "the board may prompt";
        client->answer(true);
        const std::vector<std::string> last(client->calls.end() - 2, client->calls.end());
        EXPECT_EQ(last, (std::vector<std::string>{"submit best_score 450", "show best_score"})) << "sent before the board opens";
        world.reset();
    }
}

}  // namespace
