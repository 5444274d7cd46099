/*
 * Keeps analytics events in memory and, when given a path, appends each one to a file as a line of
 * JSON. The dependency answer is held back until poll sees a later frame than the one that asked.
 * Events are dropped while collecting is off.
 */
#include "services/local_analytics_client.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

LocalAnalyticsClient::LocalAnalyticsClient(std::filesystem::path file, std::function<double()> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {}

void LocalAnalyticsClient::checkDependencies(std::function<void(const std::string&)> answer) {
    // A second ask replaces an answer still waiting, and the frame wait starts over.
    pendingAnswer_ = std::move(answer);
    askedInFrame_.reset();
}

void LocalAnalyticsClient::poll(uint64_t frame) {
    if (!pendingAnswer_) return;
    // The manager asks in start() and polls in update() of the same frame: the first poll
    // after the ask names the asking frame.
    if (!askedInFrame_) {
        askedInFrame_ = frame;
        return;
    }
    // Asked in frame 10, the poll of frame 10 only notes the number and the poll of frame 11
    // answers.
    if (frame <= *askedInFrame_) return;
    auto answer = std::move(pendingAnswer_);
    // Cleared before the call, so the answer may ask again without losing the new request.
    pendingAnswer_ = nullptr;
    askedInFrame_.reset();
    answer(dependencyStatus);
}

void LocalAnalyticsClient::logEvent(const std::string& name, const IntParams& params) {
    if (!collecting_) return;
    Event e{clock_ ? clock_() : 0.0, name, params};
    events_.push_back(e);
    // The event is already in memory, so a file problem costs only the written line.
    if (file_.empty() || fileFailed_) return;
    nlohmann::ordered_json line;
    line["t"] = e.t;
    line["event"] = e.name;
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : e.params) line["params"][key] = value;
    // A directory error is not thrown; it shows up as a failed open below.
    std::error_code ec;
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app);
    if (!out) {
        fileFailed_ = true;  // keep the session going in memory
        return;
    }
    // Invalid UTF-8 is replaced instead of making dump throw.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

std::string LocalAnalyticsClient::destination() const {
    return file_.empty() ? std::string("memory (no file)") : file_.string();
}

std::vector<std::string> LocalAnalyticsClient::eventNames() const {
    std::vector<std::string> names;
    for (const Event& e : events_) names.push_back(e.name);
    return names;
}
