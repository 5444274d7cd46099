// A leaderboard service as TarvoSDKV1 drives it. The base does nothing (and says it is never
// ready); AndroidLeaderboard is the working one. Callbacks may be empty.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TarvoLeaderboard {
public:
    using Callback = std::function<void()>;

    TarvoLeaderboard() = default;
    explicit TarvoLeaderboard(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
    virtual ~TarvoLeaderboard() = default;

    virtual bool IsInited() { return false; }
    virtual void Init(Callback /*callback*/) { write("TarvoLeaderboard Init"); }
    virtual void ReportScore(const std::string& /*leaderboardId*/, int64_t /*score*/, Callback /*callback*/) {}
    virtual void ShowLeaderboard() {}
    virtual bool IsSignIn() { return false; }
    virtual void SignIn(Callback /*callback*/, bool /*silence*/) {}

protected:
    void write(const std::string& line) const {
        if (log_) log_(line);
    }

private:
    std::function<void(const std::string&)> log_;
};
