// The leaderboard: AndroidLeaderboard's init -> sign-in -> show steps over a client that
// answers when the test says, the local client's sign-in rule and score table, and the whole
// path from TarvoSDK to the overlay panel.
#include "platform/ui_elements.h"
#include "services/android_leaderboard.h"
#include "services/local_game_services.h"
#include "services/service_objects.h"
#include "services/tarvo_sdk_v1.h"
#include "pending_client.h"
#include "services_fixture.h"

namespace {

// Exercises the leaderboard at three levels. AndroidLeaderboard runs over a PendingClient, which
// records the calls and holds a sign-in until answer() is called, so the state between asking and
// answering can be checked. LocalGameServices is then used directly on the fixture's store, where
// activate() and authenticate() must come before a score is accepted. The last test sends scores
// through TarvoSDK and reads them off the overlay's rows.
class LeaderboardTest : public ServicesFixture {};

TEST_F(LeaderboardTest, InitSignInAndShowOneStepAtATime) {
    auto client = std::make_shared<PendingClient>();
    auto board = std::make_shared<AndroidLeaderboard>(*world, client);
    int initDone = 0;
    board->Init([&] { ++initDone; });
    EXPECT_TRUE(board->IsInited());
    EXPECT_TRUE(board->silence) << "GPSignInSilence defaults to 1";
    EXPECT_EQ(client->calls, (std::vector<std::string>{"activate", "authenticate silent"}));
    EXPECT_TRUE(logged("Start SignIn True"));
    // The refusal uses up the waiting sign-in and drops its callback, so initDone stays 0 and the
    // prompt asked for later is the one entry in signIns.
    client->answer(false);  // never signed in on this device
    EXPECT_EQ(initDone, 0);
    EXPECT_TRUE(logged("SignIn failed"));

    board->ShowLeaderboard();
    // The read falls back to 1 when nothing is stored, so a 0 here proves that the setting was
    // written.
    EXPECT_EQ(store.getInt(AndroidLeaderboard::SIGN_IN_SILENCE, 1), 0) << "the first show turns the silent sign-in off";
    EXPECT_FALSE(board->silence);
    EXPECT_EQ(client->calls.back(), "authenticate prompt") << "not signed in: sign in first, with a prompt";
    EXPECT_TRUE(logged("Start SignIn False"));
    ASSERT_EQ(client->signIns.size(), 1u);
    client->answer(true);
    EXPECT_EQ(client->calls.back(), "show best_score") << "the kept callback is the show itself";
    EXPECT_TRUE(logged("SignIn success"));

    // A reported board becomes the one shown.
    board->ReportScore("weekly", 90, nullptr);
    board->ShowLeaderboard();
    EXPECT_EQ(client->calls.back(), "show weekly");
}

TEST_F(LeaderboardTest, ASignedInPlayerGetsTheInitCallbackAtOnceAndTheSilenceSettingIsRead) {
    store.setInt(AndroidLeaderboard::SIGN_IN_SILENCE, 0);
    auto client = std::make_shared<PendingClient>();
    auto board = std::make_shared<AndroidLeaderboard>(*world, client);
    // A null callback does not stop the sign-in here, and the stored 0 makes it a prompt instead
    // of a silent one.
    board->Init(nullptr);
    EXPECT_FALSE(board->silence);
    EXPECT_EQ(client->calls.back(), "authenticate prompt");

    auto signedIn = std::make_shared<PendingClient>();
    // Set before Init, which then finds a signed-in player, calls back at once and leaves no
    // sign-in waiting.
    signedIn->authenticated = true;
    auto other = std::make_shared<AndroidLeaderboard>(*world, signedIn);
    int called = 0;
    other->Init([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(signedIn->signIns.empty());
}

TEST_F(LeaderboardTest, ALateAnswerAfterTheLeaderboardIsGoneIsDropped) {
    auto client = std::make_shared<PendingClient>();
    int called = 0;
    {
        auto board = std::make_shared<AndroidLeaderboard>(*world, client);
        // The client still holds this request when the scope has ended and the board is gone;
        // answering it must neither touch the board nor run the callback.
        board->SignIn([&] { ++called; }, false);
    }
    client->answer(true);
    EXPECT_EQ(called, 0);
}

TEST_F(LeaderboardTest, TheLocalPlayerIsTheDeviceProfileSoEvenTheFirstSilentSignInSucceeds) {
    LocalGameServices services(*world);
    std::vector<bool> answers;
    // The same call is made on both sides of activate(): the first is answered false, the second
    // true, and both answers arrive without a frame being run.
    services.authenticate(true, [&](bool ok) { answers.push_back(ok); });  // not switched on yet
    services.activate();
    services.authenticate(true, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(services.isAuthenticated());
    const GamePlayer me = services.player();
    EXPECT_FALSE(me.name.empty());
    EXPECT_EQ(me.id, "local:" + me.name);
}

TEST_F(LeaderboardTest, LocalBoardKeepsTheBestScoreAndTheTopTenWithDates) {
    LocalGameServices services(*world);
    int day = 0;
    // Captures day by reference. The loop raises day after each score, so 900, at index 2, is
    // dated 10 + 2, which gives 2025-01-12.
    services.today = [&] { return "2025-01-" + std::to_string(10 + day); };
    services.activate();
    bool answer = true;
    services.submitScore("best_score", 50, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer) << "no scores before sign-in";
    services.authenticate(false, nullptr);
    // Twelve scores with 120 twice make eleven distinct rows, so a table of ten drops just the
    // lowest, 10. The 50 refused above must not appear either.
    const int64_t scores[] = {300, 120, 900, 120, 40, 700, 650, 10, 500, 800, 200, 60};
    for (int64_t s : scores) {
        services.submitScore("best_score", s, [&](bool ok) { answer = ok; });
        ++day;
    }
    EXPECT_TRUE(answer);
    EXPECT_EQ(store.getInt(LocalGameServices::bestKey("best_score")), 900);
    const auto top = services.entries("best_score");
    ASSERT_EQ(top.size(), 10u);
    std::vector<int64_t> got;
    for (const auto& e : top) got.push_back(e.score);
    EXPECT_EQ(got, (std::vector<int64_t>{900, 800, 700, 650, 500, 300, 200, 120, 60, 40}));
    EXPECT_EQ(top[0].date, "2025-01-12");
    // 120 was submitted at index 1 and again at index 3, on the 11th and the 13th, and the row
    // keeps the 11th.
    EXPECT_EQ(top[7].date, "2025-01-11") << "a score reported again keeps the row and the date it was first reached";
    // Compared as a prefix of the stored text, which pins the key order, score before date, and
    // the lack of spaces.
    const std::string compact = R"([{"score":900,"date":"2025-01-12"},{"score":800,)";
    EXPECT_EQ(store.getString(LocalGameServices::topKey("best_score")).substr(0, compact.size()), compact);
    // A worse score leaves the best alone; a damaged table reads as empty.
    services.submitScore("best_score", 5, nullptr);
    EXPECT_EQ(store.getInt(LocalGameServices::bestKey("best_score")), 900);
    store.setString(LocalGameServices::topKey("other"), "{not json");
    EXPECT_TRUE(services.entries("other").empty());
}

TEST_F(LeaderboardTest, V1SignsInAtLaunchSoAReportReachesTheBoardAtOnceAndTheBoardOpensOnTheOverlay) {
    makeServiceObjects(*world);
    frames(1);
    ASSERT_NE(TarvoSDK::instance, nullptr);
    TarvoSDK& sdk = *TarvoSDK::instance;
    EXPECT_TRUE(logged("TarvoSDKV1:Init"));
    EXPECT_TRUE(logged("Start SignIn True"));
    EXPECT_TRUE(logged("SignIn success")) << "the device's own profile needs no prompt";
    EXPECT_EQ(world->targetFrameRate, 60);

    // Reported as "BestScore" but stored under "best_score": the name is mapped to a board id on
    // the way to the client.
    sdk.ReportScore("BestScore", 1000);
    EXPECT_EQ(store.getInt(LocalGameServices::bestKey("best_score"), -1), 1000);

    sdk.ShowLeaderboard();
    EXPECT_FALSE(logged("Start SignIn False")) << "already signed in";
    EXPECT_TRUE(engine::UiElements::isShown(*world, ServiceOverlay::LEADERBOARD));
    EXPECT_EQ(world->time().timeScale, 0) << "the board holds the game like the platform's own screen";
    ASSERT_TRUE(world->system<engine::UiSystem>()->clickButton(*world, "btCloseLeaderboard"));
    EXPECT_FALSE(engine::UiElements::isShown(*world, ServiceOverlay::LEADERBOARD));
    EXPECT_EQ(world->time().timeScale, 1);

    // The repeated 1000 adds no row, 2500 adds the second and Coins reaches no board, hence the 2
    // entries logged below.
    sdk.ReportScore("BestScore", 1000);
    sdk.ReportScore("BestScore", 2500);
    sdk.ReportScore("Coins", 3);  // "" is no board
    EXPECT_EQ(store.getInt(LocalGameServices::bestKey("best_score")), 2500);
    sdk.ShowLeaderboard();
    EXPECT_TRUE(logged("Leaderboard shown: best_score, 2 entries"));
    // Row1 must hold the highest score although it was reported after the lower one, so the rows
    // follow rank and not arrival.
    engine::GameObject* row1 = world->find("Row1");
    ASSERT_NE(row1, nullptr);
    EXPECT_EQ(row1->findChild("Score")->getComponent<engine::UiText>()->text, "2500");
    EXPECT_EQ(row1->findChild("Rank")->getComponent<engine::UiText>()->text, "#1");
    EXPECT_EQ(world->find("Row3"), nullptr) << "rows past the entries are hidden";
}

}  // namespace
