// The shipped analytics client: local and offline. Events are kept in memory (tests read them
// back) and, when a file is given, appended to it one JSON line each:
//   {"t":12.5,"event":"onGameStart","params":{"gameStart":3}}
// t is real seconds since launch from `clock`. Nothing is sent anywhere. The dependency check
// answers "available" on the first poll of a later frame than the first poll after the ask
// (the next frame, for a manager that asks in start() and polls in update()).
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "services/analytics_client.h"

class LocalAnalyticsClient : public AnalyticsClient {
public:
    struct Event {
        double t = 0;
        std::string name;
        IntParams params;
    };

    // `file` empty: memory only. `clock` gives real seconds; none: 0.
    explicit LocalAnalyticsClient(std::filesystem::path file = {}, std::function<double()> clock = {});

    void checkDependencies(std::function<void(const std::string&)> answer) override;
    void poll(uint64_t frame) override;
    void setCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void setUserProperty(const std::string& name, const std::string& value) override { userProperties[name] = value; }
    void setMinimumSessionDuration(double seconds) override { minimumSessionSeconds = seconds; }
    void setSessionTimeout(double seconds) override { sessionTimeoutSeconds = seconds; }
    void logEvent(const std::string& name, const IntParams& params = {}) override;
    std::string destination() const override;

    // What the check answers; tests set something else to see the manager stay off.
    std::string dependencyStatus = "available";

    const std::vector<Event>& events() const { return events_; }
    std::vector<std::string> eventNames() const;
    bool collecting() const { return collecting_; }
    const std::filesystem::path& file() const { return file_; }
    std::map<std::string, std::string> userProperties;
    double minimumSessionSeconds = 0;
    double sessionTimeoutSeconds = 0;

private:
    std::filesystem::path file_;
    std::function<double()> clock_;
    std::function<void(const std::string&)> pendingAnswer_;
    std::optional<uint64_t> askedInFrame_;
    bool collecting_ = false;
    bool fileFailed_ = false;
    std::vector<Event> events_;
};
