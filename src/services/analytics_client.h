// What AnalyticsManager needs from an analytics service. The dependency check answers later
// (never inside checkDependencies); a client delivers late answers from poll(), which the
// manager calls once a frame with the world's frame count.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class AnalyticsClient {
public:
    using IntParams = std::map<std::string, int64_t>;

    virtual ~AnalyticsClient() = default;
    // The answer is "available" or a status naming what is missing.
    virtual void checkDependencies(std::function<void(const std::string& status)> answer) = 0;
    virtual void poll(uint64_t frame) = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void setMinimumSessionDuration(double seconds) = 0;
    virtual void setSessionTimeout(double seconds) = 0;
    virtual void logEvent(const std::string& name, const IntParams& params = {}) = 0;
    // Where the events go, for the player to read in the log ("/home/.../analytics.jsonl").
    virtual std::string destination() const = 0;
};
