// The game's analytics: launch counts, first / second / third open, game start and game over,
// and named track events, sent through an AnalyticsClient (the local one by default).
//
// Single instance, persistent: a copy brought by a later scene destroys itself. At start it
// asks the client to check its dependencies; the answer comes later. Until it arrives (and
// for good when it is not "available") events are dropped, but the ordinal counters in the
// progress store still count.
//
// With collection not allowed (--no-analytics, or "analytics": false in data/services.json)
// the client is never asked: no event is kept or written, and the start-up line says so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/game_object.h"
#include "progress/progress_keys.h"
#include "services/analytics_client.h"

class AnalyticsManager : public engine::Behaviour<AnalyticsManager> {
public:
    static inline AnalyticsManager* instance = nullptr;

    int32_t gameCount = 0;  // this launch's number, 1 for the first
    bool analyticsInitialized = false;
    bool collectionAllowed = true;  // set before start
    // Set before start; none: a memory-only LocalAnalyticsClient.
    std::shared_ptr<AnalyticsClient> client;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void InitializeAnalytics();
    void sendTrackEvent(const std::string& name);
    void sendGameStart(int n);
    void sendGameCompleted(int n);
    void gameOpen();
    void gameStart();
    void gameOver();

    // sendTrackEvent on the instance; nothing without one.
    static void track(const std::string& name);

private:
    void ordinal(const progress::ProgressKey& key, const char* const names[3]);
    bool duplicate_ = false;
};
