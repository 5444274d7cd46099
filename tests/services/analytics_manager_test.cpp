// Analytics: the dependency check that answers late, launch counting, the ordinal events,
// and the local client's JSON lines.
#include <fstream>

#include <nlohmann/json.hpp>

#include "services/local_analytics_client.h"
#include "services/service_objects.h"
#include "services_fixture.h"
#include "support/temp_dir.h"

namespace {

// Drives AnalyticsManager through a LocalAnalyticsClient that keeps its events in memory, then
// checks those events, the counters in the store and the log lines. Each launch builds a new world
// and a new client on the fixture's one store, so counts carry over from launch to launch while
// the event list starts empty. The client must be assigned before the first frame, and the
// dependency answer comes a frame later. The last two tests leave the fixture aside and read back
// the JSON lines written to disk.
class AnalyticsTest : public ServicesFixture {
protected:
    // One launch on the same store; returns the client of this launch.
    std::shared_ptr<LocalAnalyticsClient> launch(const std::string& status = "available") {
        makeWorld();
        client = std::make_shared<LocalAnalyticsClient>();
        client->dependencyStatus = status;
        world->create("AnalyticsManager").addComponent<AnalyticsManager>().client = client;
        // The first frame starts the dependency check and the second brings the answer, so with
        // the default status the launch events are already sent on return.
        frames(2);
        return client;
    }
    std::shared_ptr<LocalAnalyticsClient> client;
};

TEST_F(AnalyticsTest, TheFirstLaunchSendsMenuFirstTimeOpenApp1AndFirstOpenInThatOrder) {
    launch();
    ASSERT_NE(AnalyticsManager::instance, nullptr);
    EXPECT_TRUE(AnalyticsManager::instance->analyticsInitialized);
    EXPECT_EQ(AnalyticsManager::instance->gameCount, 1);
    EXPECT_EQ(client->eventNames(), (std::vector<std::string>{"MenuFirstTime", "openApp_1", "firstOpen"}));
    EXPECT_TRUE(client->collecting());
    EXPECT_EQ(client->userProperties["sign_up_method"], "Google");
    EXPECT_EQ(client->minimumSessionSeconds, 10);
    EXPECT_EQ(client->sessionTimeoutSeconds, 30 * 60);
    const size_t enabling =
        lineIndex("Enabling data collection. Events go to memory (no file), on this computer only; to turn this off: "
                  "--no-analytics, or \"analytics\": false in data/services.json.");
    EXPECT_NE(enabling, std::string::npos);
    EXPECT_LT(enabling, lineIndex("Set user properties.", enabling));
    EXPECT_LT(lineIndex("Set user properties."), lineIndex("Send event MenuFirstTime"));
}

TEST_F(AnalyticsTest, CollectionNotAllowedAsksNothingKeepsNothingAndSaysHowItIsOff) {
    makeWorld();
    client = std::make_shared<LocalAnalyticsClient>();
    auto& manager = world->create("AnalyticsManager").addComponent<AnalyticsManager>();
    manager.client = client;
    manager.collectionAllowed = false;
    // Three frames are one more than a launch needs, so a late answer would have arrived by now.
    frames(3);
    manager.sendTrackEvent("Menu");
    manager.sendGameStart(1);
    manager.gameStart();
    EXPECT_FALSE(manager.analyticsInitialized);
    EXPECT_FALSE(client->collecting());
    EXPECT_TRUE(client->events().empty());
    EXPECT_TRUE(logged("Data collection is off (--no-analytics, or \"analytics\": false in data/services.json): "
                       "no analytics event is kept or written."));
    EXPECT_FALSE(store.hasKey("openApp")) << "the launch is not counted without analytics";
    EXPECT_EQ(store.getInt("gameStartCount"), 1) << "the ordinal counters still count";
}

TEST_F(AnalyticsTest, LaterLaunchesCountOnAndOpenOrdinalsStopAfterTheThird) {
    // Indexed by n - 1: launch 2 expects MenuFirstTime, openApp_2 and secondOpen, while launches 4
    // and 5 meet a null entry and expect just the first two events.
    const char* ordinals[] = {"firstOpen", "secondOpen", "thirdOpen", nullptr, nullptr};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("launch " + std::to_string(n));
        launch();
        std::vector<std::string> expected = {"MenuFirstTime", "openApp_" + std::to_string(n)};
        if (ordinals[n - 1]) expected.push_back(ordinals[n - 1]);
        EXPECT_EQ(client->eventNames(), expected);
        EXPECT_EQ(AnalyticsManager::instance->gameCount, n);
        EXPECT_EQ(store.getInt("openApp"), n);
        EXPECT_EQ(store.getInt("openCount"), n) << "keeps growing";
    }
}

TEST_F(AnalyticsTest, AnEventRaisedBeforeTheCheckAnsweredIsLost) {
    makeWorld();
    client = std::make_shared<LocalAnalyticsClient>();
    auto& manager = world->create("AnalyticsManager").addComponent<AnalyticsManager>();
    manager.client = client;
    // One frame starts the check but leaves it unanswered, and the next two calls fall into that
    // gap.
    frames(1);
    EXPECT_FALSE(manager.analyticsInitialized) << "the local client answers on the next frame";
    manager.sendTrackEvent("TooEarly");
    manager.gameStart();  // the counter still counts
    frames(1);
    EXPECT_TRUE(manager.analyticsInitialized);
    manager.sendTrackEvent("InTime");
    const auto names = client->eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "TooEarly"), 0);
    EXPECT_EQ(names.back(), "InTime");
    EXPECT_EQ(store.getInt("gameStartCount"), 1);
    EXPECT_FALSE(logged("Send event TooEarly"));
}

TEST_F(AnalyticsTest, AMissingDependencyLogsTheStatusAndLeavesAnalyticsOffForGood) {
    launch("missing: play services");
    AnalyticsManager& m = *AnalyticsManager::instance;
    EXPECT_TRUE(logged("Could not resolve all analytics dependencies: missing: play services"));
    EXPECT_FALSE(m.analyticsInitialized);
    // More frames change nothing after a bad status. Of the three calls below, gameOver() still
    // moves its counter, because that lives in the store and not in the client.
    frames(10);
    m.sendTrackEvent("Anything");
    m.sendGameStart(1);
    m.gameOver();
    EXPECT_TRUE(client->events().empty());
    EXPECT_EQ(store.getInt("gameOverCount"), 1);
    EXPECT_FALSE(store.hasKey("openApp")) << "the launch is not counted without analytics";
}

TEST_F(AnalyticsTest, GameStartAndGameOverOrdinalsAndTheirParameterEvents) {
    launch();
    AnalyticsManager& m = *AnalyticsManager::instance;
    for (int i = 0; i < 4; ++i) m.gameStart();
    m.gameOver();
    m.sendGameStart(7);
    m.sendGameCompleted(3);
    const auto names = client->eventNames();
    // The launch left three events at the front, so the last six are this test's own: four starts
    // give three ordinals, one game over gives one, and the two parameter calls give one each, 3 +
    // 1 + 2 = 6.
    const std::vector<std::string> tail(names.end() - 6, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"firstGameStart", "secondGameStart", "thirdGameStart", "firstGameOver", "onGameStart",
                                              "onGameOver"}));
    // With nine events in all, size() - 2 is index 7, the onGameStart entry; names and events()
    // run in the same order.
    EXPECT_EQ(client->events()[names.size() - 2].params, (AnalyticsClient::IntParams{{"gameStart", 7}}));
    EXPECT_EQ(client->events().back().params, (AnalyticsClient::IntParams{{"gameCompleted", 3}}));
    EXPECT_TRUE(logged("Send event sendGameStart"));
    EXPECT_TRUE(logged("Send event sendGameCompleted"));
    EXPECT_EQ(store.getInt("gameStartCount"), 4);
}

TEST_F(AnalyticsTest, ALaterCopyDestroysItselfAndSendsNothing) {
    launch();
    AnalyticsManager* first = AnalyticsManager::instance;
    auto second = std::make_shared<LocalAnalyticsClient>();
    // The lambda holds its own shared_ptr to the second client, so the client can still be read
    // after the component that was given it has gone.
    world->registerScene("Menu", [second](engine::World& w) { w.create("AnalyticsManager").addComponent<AnalyticsManager>().client = second; });
    world->loadSceneNow("Menu");
    frames(3);
    EXPECT_EQ(AnalyticsManager::instance, first);
    EXPECT_EQ(world->findComponents<AnalyticsManager>().size(), 1u);
    EXPECT_TRUE(second->events().empty());
    EXPECT_EQ(store.getInt("openApp"), 1);
}

TEST(LocalAnalyticsClientTest, AppendsOneJsonLinePerEventWithRealTimeAndParameters) {
    testsupport::TempDir dir("skyguard-analytics");
    // Nothing here makes the folder "sub", so the test needs the client to create the parent
    // directory itself.
    const auto file = dir.path() / "sub" / "analytics.jsonl";
    double clock = 1.5;
    // The clock is captured by reference, so setting it to 12.25 later changes the time stamped on
    // the next event.
    LocalAnalyticsClient client(file, [&] { return clock; });
    client.logEvent("dropped");  // collection is off until switched on
    client.setCollectionEnabled(true);
    client.logEvent("firstOpen");
    clock = 12.25;
    client.logEvent("onGameStart", {{"gameStart", 3}});
    // Read while the client is still alive, so each line must have reached the file by the time
    // logEvent returns.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"t":1.5,"event":"firstOpen","params":{}})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"t":12.25,"event":"onGameStart","params":{"gameStart":3}})"));
    EXPECT_EQ(client.events().size(), 2u);
}

TEST(LocalAnalyticsClientTest, TheServiceObjectsWriteBesideTheProgressStore) {
    testsupport::TempDir dir("skyguard-analytics");
    // AdsManager keeps static state, and there is no fixture here to clear it, hence a reset both
    // before and after the world.
    AdsManager::reset();
    {
        // The inner scope ends the world before AdsManager is reset and before the file is read.
        engine::World world;
        world.log().setEcho(false);
        // The store's path decides where the events go: analytics.jsonl is expected in the
        // directory of progress.db, though no path is passed to makeServiceObjects.
        world.addSystem<engine::StoreSystem>(dir.path() / "progress.db", &world.log());
        makeServiceObjects(world);
        for (int i = 0; i < 3; ++i) world.frame(0.1f);
    }
    AdsManager::reset();
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line)["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"MenuFirstTime", "openApp_1", "firstOpen"}));
}

}  // namespace
