/*
 * Runs analytics as one persistent component that passes events to its client. awake claims the
 * instance, start removes a duplicate and asks the client about its dependencies, and update polls
 * so that the answer can arrive. A good answer leads to InitializeAnalytics, which sets the flag
 * that the send methods check. The launch and ordinal counts live in the progress store, so they
 * carry over between runs.
 */
#include "services/analytics_manager.h"

#include "platform/world.h"
#include "progress/saturating.h"
#include "services/local_analytics_client.h"
#include "services/progress_access.h"

namespace {
constexpr const char* kHowToTurnOff = "--no-analytics, or \"analytics\": false in data/services.json";
}

void AnalyticsManager::awake() {
    if (!instance) instance = this;
}

void AnalyticsManager::start() {
    if (instance && instance != this) {
        // Keeps update from polling the client through this copy if it still runs before the
        // destroy takes effect.
        duplicate_ = true;
        world().destroy(&gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(&gameObject());
    if (!client) {
        // The clock captures the world, not this component, so a client that outlives the manager
        // can still use it while the world exists.
        engine::World* w = &world();
        client = std::make_shared<LocalAnalyticsClient>(std::filesystem::path{}, [w] { return w->time().realTime; });
    }
    if (!collectionAllowed) {
        // Returning before the dependency check leaves analyticsInitialized false, so the send
        // methods drop their events. The two open counters stay as they are too, while gameStart
        // and gameOver still count.
        client->setCollectionEnabled(false);
        world().log().write("Data collection is off (" + std::string(kHowToTurnOff) + "): no analytics event is kept or written.");
        return;
    }
    // The answer comes in a later frame, when this component may be gone, so it is looked up again
    // through the Ref.
    engine::Ref<AnalyticsManager> self(this);
    client->checkDependencies([self](const std::string& status) {
        AnalyticsManager* m = self.get();
        if (!m) return;
        if (status == "available") {
            // Must run before gameOpen, whose event would otherwise be dropped.
            m->InitializeAnalytics();
            m->gameOpen();
        } else {
            m->world().log().write("Could not resolve all analytics dependencies: " + status);
        }
    });
}

void AnalyticsManager::update() {
    if (!duplicate_ && client) client->poll(world().time().frameCount);
}

void AnalyticsManager::onDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the real
    // one in place.
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::InitializeAnalytics() {
    engine::Log& log = world().log();
    log.write("Enabling data collection. Events go to " + client->destination() + ", on this computer only; to turn this off: " +
              kHowToTurnOff + ".");
    client->setCollectionEnabled(true);
    log.write("Set user properties.");
    client->setUserProperty("sign_up_method", "Google");
    client->setMinimumSessionDuration(10);
    client->setSessionTimeout(30 * 60);
    // Has to be set before the two events below, as sendTrackEvent returns early without it.
    analyticsInitialized = true;
    sendTrackEvent("MenuFirstTime");  // every launch, despite the name
    // A stored count of 4 makes this launch 5: 5 is written back and the event is openApp_5.
    const int32_t opened = services::readInt(world(), progress::keys::OpenApp);
    gameCount = progress::saturatingAdd(opened, 1);
    services::writeInt(world(), progress::keys::OpenApp, gameCount);
    sendTrackEvent("openApp_" + std::to_string(gameCount));
}

void AnalyticsManager::sendTrackEvent(const std::string& name) {
    if (!analyticsInitialized) return;
    world().log().write("Send event " + name);
    client->logEvent(name);
}

void AnalyticsManager::sendGameStart(int n) {
    if (!analyticsInitialized) return;
    world().log().write("Send event sendGameStart");
    client->logEvent("onGameStart", {{"gameStart", n}});
}

void AnalyticsManager::sendGameCompleted(int n) {
    if (!analyticsInitialized) return;
    world().log().write("Send event sendGameCompleted");
    client->logEvent("onGameOver", {{"gameCompleted", n}});
}

void AnalyticsManager::ordinal(const progress::ProgressKey& key, const char* const names[3]) {
    const int32_t n = services::readInt(world(), key);
    // The stored value is the number of earlier times. 0 sends names[0] and stores 1, 2 sends
    // names[2] and stores 3, and from 3 on it only counts. The test also keeps a negative stored
    // value from indexing the array. The count moves even when the event is dropped, so a first
    // event missed that way is not sent later.
    if (n >= 0 && n <= 2) sendTrackEvent(names[n]);
    services::writeInt(world(), key, progress::saturatingAdd(n, 1));
}

void AnalyticsManager::gameOpen() {
    static const char* const names[3] = {"firstOpen", "secondOpen", "thirdOpen"};
    ordinal(progress::keys::OpenCount, names);
}

void AnalyticsManager::gameStart() {
    static const char* const names[3] = {"firstGameStart", "secondGameStart", "thirdGameStart"};
    ordinal(progress::keys::GameStartCount, names);
}

void AnalyticsManager::gameOver() {
    static const char* const names[3] = {"firstGameOver", "secondGameOver", "thirdGameOver"};
    ordinal(progress::keys::GameOverCount, names);
}

// Lets code such as AdsManager report events without holding the manager.
void AnalyticsManager::track(const std::string& name) {
    if (instance) instance->sendTrackEvent(name);
}
