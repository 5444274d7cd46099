// The facade: log lines, forwarding, the leaderboard-name mapping, what happens without an
// implementation, and the single-instance rule.
#include <functional>

#include "services/local_analytics_client.h"
#include "services_fixture.h"

namespace {

// Records every call that reaches it.
class RecordingSdk : public ITarvoSDK {
public:
    // One text for each call, with its arguments, so a test can compare name, values and number of
    // calls at once.
    std::vector<std::string> calls;
    // The readiness to report; a test changes it to see whether the answer gets through the
    // facade.
    bool videoReady = true;
    // Held but not run by the recorder, so a video request here gets no answer.
    std::function<void(bool)> keptCallback;

    // Copies the recorder with its current fields. The template is never called, so a copy made
    // from it starts with an empty list.
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<RecordingSdk>(*this); }
    void Init() override { calls.push_back("Init"); }
    void ReportScore(std::string id, int64_t score) override { calls.push_back("ReportScore " + id + " " + std::to_string(score)); }
    void ShowLeaderboard() override { calls.push_back("ShowLeaderboard"); }
    void OnGameStart() override { calls.push_back("OnGameStart"); }
    void OnGameOver(std::string v) override { calls.push_back("OnGameOver " + v); }
    void OnGameResume() override { calls.push_back("OnGameResume"); }
    void OnGamePause() override { calls.push_back("OnGamePause"); }
    void TrackLevelCompleted(int l) override { calls.push_back("TrackLevelCompleted " + std::to_string(l)); }
    void TrackLevelStart(int l) override { calls.push_back("TrackLevelStart " + std::to_string(l)); }
    void TrackLevelFailed(int l) override { calls.push_back("TrackLevelFailed " + std::to_string(l)); }
    void ShowFullScreen() override { calls.push_back("ShowFullScreen"); }
    void ShowBanner(bool v) override { calls.push_back(std::string("ShowBanner ") + (v ? "1" : "0")); }
    void ShowVideoReward(std::function<void(bool)> cb) override {
        calls.push_back("ShowVideoReward");
        keptCallback = std::move(cb);
    }
    bool IsVideoRewardReady() override {
        // The question is recorded as well as answered, so the forwarding test can treat it like
        // the other operations.
        calls.push_back("IsVideoRewardReady");
        return videoReady;
    }
    void Share() override { calls.push_back("Share"); }
    void Rate() override { calls.push_back("Rate"); }
    void Like() override { calls.push_back("Like"); }
};

// Sets up the facade with or without something behind it. The recorder that matters is the copy
// the facade spawns when it starts, so tests reach it through recorder() and not through the
// template they set up.
class TarvoSdkTest : public ServicesFixture {
protected:
    // A TarvoSDK, with a RecordingSdk prefab when asked, started.
    TarvoSDK& makeSdk(bool withImplementation) {
        engine::GameObject& o = world->create("TarvoSDK");
        auto& sdk = o.addComponent<TarvoSDK>();
        if (withImplementation) {
            engine::GameObject& prefab = world->create("Recording", &o);
            // Kept inactive so that the template itself does not start; only the copy made from it
            // does.
            prefab.setActive(false);
            prefab.addComponent<RecordingSdk>();
            // Set before the frame below, because the facade spawns its implementation when it
            // starts.
            sdk.tarvoPrefab = &prefab;
        }
        frames(1);
        return sdk;
    }
    // Looks the recorder up again at each call, through the current instance. Gives null when
    // there is no facade, when it has no implementation, or when the implementation is of another
    // type.
    RecordingSdk* recorder() const { return TarvoSDK::instance ? dynamic_cast<RecordingSdk*>(TarvoSDK::instance->tarvoObj.get()) : nullptr; }
    // An analytics manager whose dependency check has answered.
    LocalAnalyticsClient& makeAnalytics() {
        auto client = std::make_shared<LocalAnalyticsClient>();
        // The client is assigned before the manager's first frame, so the manager starts with it.
        // The manager also keeps it alive, which is why a reference can be returned when the local
        // pointer ends.
        world->create("AnalyticsManager").addComponent<AnalyticsManager>().client = client;
        // Gives the dependency check time to answer; events sent afterwards then reach the client.
        frames(2);
        return *client;
    }
};

TEST_F(TarvoSdkTest, StartSpawnsThePrefabKeepsItsImplementationAndInitsIt) {
    makeSdk(true);
    ASSERT_NE(recorder(), nullptr);
    EXPECT_NE(&recorder()->gameObject(), TarvoSDK::instance->tarvoPrefab.get()) << "the copy, not the template";
    EXPECT_TRUE(recorder()->gameObject().activeInHierarchy());
    // The list holds Init alone, so the copy was started once and nothing else was forwarded.
    EXPECT_EQ(recorder()->calls, std::vector<std::string>{"Init"});
    EXPECT_TRUE(logged("TarvoSDK: Init"));
    // Both survive a scene change.
    world->registerScene("Next", [](engine::World&) {});
    // The new scene creates nothing, so whatever is found afterwards must have survived the
    // change.
    world->loadSceneNow("Next");
    ASSERT_NE(TarvoSDK::instance, nullptr);
    ASSERT_NE(recorder(), nullptr);
}

// One operation with the line the facade must log and the text the recorder must receive. The call
// is a function so that each case can bring its own arguments.
struct ForwardCase {
    const char* name;
    std::function<void(TarvoSDK&)> call;
    const char* logLine;
    const char* forwarded;
};

TEST_F(TarvoSdkTest, EveryOperationLogsItsLineAndForwardsOnce) {
    // Most arguments pass through as they are, but the score's name is changed on the way:
    // "BestScore" arrives as "best_score".
    const ForwardCase cases[] = {
        {"ReportScore", [](TarvoSDK& s) { s.ReportScore("BestScore", 4200); }, "TarvoSDK: ReportScore", "ReportScore best_score 4200"},
        {"ShowLeaderboard", [](TarvoSDK& s) { s.ShowLeaderboard(); }, "TarvoSDK: ShowLeaderboard", "ShowLeaderboard"},
        {"OnGameStart", [](TarvoSDK& s) { s.OnGameStart(); }, "TarvoSDK: OnGameStart", "OnGameStart"},
        {"OnGameOver", [](TarvoSDK& s) { s.OnGameOver("lost"); }, "TarvoSDK: OnGameOver", "OnGameOver lost"},
        {"OnGameResume", [](TarvoSDK& s) { s.OnGameResume(); }, "TarvoSDK: OnGameResume", "OnGameResume"},
        {"OnGamePause", [](TarvoSDK& s) { s.OnGamePause(); }, "TarvoSDK: OnGamePause", "OnGamePause"},
        {"TrackLevelCompleted", [](TarvoSDK& s) { s.TrackLevelCompleted(3); }, "TarvoSDK: TrackLevelCompleted", "TrackLevelCompleted 3"},
        {"TrackLevelStart", [](TarvoSDK& s) { s.TrackLevelStart(4); }, "TarvoSDK: TrackLevelStart", "TrackLevelStart 4"},
        {"TrackLevelFailed", [](TarvoSDK& s) { s.TrackLevelFailed(5); }, "TarvoSDK: TrackLevelFailed", "TrackLevelFailed 5"},
        {"ShowFullScreen", [](TarvoSDK& s) { s.ShowFullScreen(); }, "TarvoSDK: ShowFullScreen", "ShowFullScreen"},
        {"ShowBannerOn", [](TarvoSDK& s) { s.ShowBanner(true); }, "TarvoSDK: ShowBanner = True", "ShowBanner 1"},
        {"ShowBannerOff", [](TarvoSDK& s) { s.ShowBanner(false); }, "TarvoSDK: ShowBanner = False", "ShowBanner 0"},
        {"ShowVideoReward", [](TarvoSDK& s) { s.ShowVideoReward([](bool) {}); }, "TarvoSDK: ShowVideoReward", "ShowVideoReward"},
        {"IsVideoRewardReady", [](TarvoSDK& s) { s.IsVideoRewardReady(); }, "TarvoSDK: IsVideoRewardReady", "IsVideoRewardReady"},
        {"Share", [](TarvoSDK& s) { s.Share(); }, "TarvoSDK: Share", "Share"},
        {"Rate", [](TarvoSDK& s) { s.Rate(); }, "TarvoSDK: Rate", "Rate"},
        {"Like", [](TarvoSDK& s) { s.Like(); }, "TarvoSDK: Like", "Like"},
    };
    TarvoSDK& sdk = makeSdk(true);
    for (const ForwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied before each case. Without this the Init from the start would
        // still be the first entry and the comparisons below would fail.
        recorder()->calls.clear();
        world->log().clear();
        c.call(sdk);
        // Only the first line is compared, since an operation may log more after its own line, as
        // the analytics events do.
        EXPECT_EQ(world->log().lines().front(), c.logLine);
        // Comparing the whole list catches a call forwarded twice as well as one sent to the wrong
        // operation.
        EXPECT_EQ(recorder()->calls, std::vector<std::string>{c.forwarded});
    }
    EXPECT_FALSE(logged("TarvoSDK: Rate Error")) << "only without an implementation";
}

TEST_F(TarvoSdkTest, OnlyBestScoreMapsToALeaderboardIdEverythingElseReachesTheImplementationEmpty) {
    // An id unlike the default shows that the mapping reads this value and does not return a fixed
    // text.
    LeaderboardIds::leaderboard_best_score = "board_from_settings";
    makeSdk(true);
    // The name has to match exactly: another case, a trailing space or the id itself all give the
    // empty id.
    const std::pair<const char*, const char*> cases[] = {
        {"BestScore", "board_from_settings"}, {"bestscore", ""}, {"BestScore ", ""}, {"", ""}, {"best_score", ""}, {"Coins", ""}};
    for (auto [name, id] : cases) {
        recorder()->calls.clear();
        TarvoSDK::instance->ReportScore(name, 7);
        // An unknown name is still forwarded, with an empty id, so the expected text then has two
        // spaces before the 7.
        EXPECT_EQ(recorder()->calls, std::vector<std::string>{std::string("ReportScore ") + id + " 7"}) << "name '" << name << "'";
    }
}

TEST_F(TarvoSdkTest, IsVideoRewardReadyIsTheImplementationsAnswer) {
    makeSdk(true);
    // Both answers are tried, so a facade that returned a constant would fail one of them.
    recorder()->videoReady = false;
    EXPECT_FALSE(TarvoSDK::instance->IsVideoRewardReady());
    recorder()->videoReady = true;
    EXPECT_TRUE(TarvoSDK::instance->IsVideoRewardReady());
}

TEST_F(TarvoSdkTest, WithoutAnImplementationEverythingIsSafeAndTheVideoCallbackNeverRuns) {
    TarvoSDK& sdk = makeSdk(false);
    // With no prefab there is nothing to spawn, yet the facade still starts and logs its Init
    // line.
    EXPECT_FALSE(sdk.tarvoObj);
    EXPECT_TRUE(logged("TarvoSDK: Init"));

    // Cleared so that the next check can compare the whole log.
    world->log().clear();
    sdk.Rate();
    // With nothing to forward to, Rate logs a second line after its usual one.
    EXPECT_EQ(world->log().lines(), (std::vector<std::string>{"TarvoSDK: Rate", "TarvoSDK: Rate Error"}));

    EXPECT_FALSE(sdk.IsVideoRewardReady());
    int calls = 0;
    sdk.ShowVideoReward([&](bool) { ++calls; });
    // 40 frames of 0.25 s make ten seconds, twice the length of a rewarded video, so a delayed
    // answer would have shown up by now.
    frames(40);
    EXPECT_EQ(calls, 0);
    // These four share one signature, so a single loop can call them through member pointers. The
    // check is only that they return with no implementation behind them.
    for (auto op : {&TarvoSDK::ShowLeaderboard, &TarvoSDK::OnGameStart, &TarvoSDK::Share, &TarvoSDK::Like}) (sdk.*op)();
    sdk.ReportScore("BestScore", 1);
    EXPECT_TRUE(logged("TarvoSDK: ReportScore"));
}

TEST_F(TarvoSdkTest, FullScreenAndVideoSendTheirAnalyticsEventFirstWithOrWithoutAnImplementation) {
    for (bool withImplementation : {false, true}) {
        SCOPED_TRACE(withImplementation ? "with" : "without");
        // A new world for each round, so the first round's facade, log and events do not reach the
        // second.
        makeWorld();
        // Made before the facade, so that analytics can already take events when the adverts are
        // requested.
        LocalAnalyticsClient& analytics = makeAnalytics();
        makeSdk(withImplementation);
        TarvoSDK::instance->ShowFullScreen();
        TarvoSDK::instance->ShowVideoReward([](bool) {});
        const auto names = analytics.eventNames();
        ASSERT_GE(names.size(), 2u);
        // Looks at the last two names only, because starting up may have sent events of its own.
        EXPECT_EQ(names[names.size() - 2], "ShowFullScreen");
        EXPECT_EQ(names.back(), "ShowVideoReward");
        const size_t line = lineIndex("TarvoSDK: ShowFullScreen");
        EXPECT_LT(line, lineIndex("Send event ShowFullScreen", line));
    }
}

TEST_F(TarvoSdkTest, InstanceIsThereInTheFirstFrameAndALaterCopyDestroysItself) {
    engine::GameObject& first = world->create("TarvoSDK");
    auto& sdk = first.addComponent<TarvoSDK>();
    // No frame has run yet, so other objects can use the facade from their own first frame.
    EXPECT_EQ(TarvoSDK::instance, &sdk) << "registered at awake, before its first frame";
    frames(1);

    // The scene brings its own facade, as happens when a player returns to a scene that contains
    // one.
    world->registerScene("Menu", [](engine::World& w) { w.create("TarvoSDK").addComponent<TarvoSDK>(); });
    world->loadSceneNow("Menu");
    // Checked before any frame, so the newcomer must not take over the instance even for a moment.
    EXPECT_EQ(TarvoSDK::instance, &sdk);
    // Lets the removal of the extra copy finish before the facades are counted.
    frames(2);
    EXPECT_EQ(TarvoSDK::instance, &sdk);
    EXPECT_EQ(world->findComponents<TarvoSDK>().size(), 1u) << "the scene's copy is gone";
    // Compares whole lines, so this counts the starts: the extra copy went away without starting
    // an implementation.
    EXPECT_EQ(count("TarvoSDK: Init"), 1u);
    // The object that was there first is the one that stays, so references taken to it before the
    // load still hold.
    EXPECT_FALSE(first.destroyed());
}

}  // namespace
