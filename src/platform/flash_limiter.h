// Keeps full-screen flashes (a hyper blast, a boss's death) below three in any second, for
// players who are sensitive to flashing light. Effects ask before they flash; a refused flash
// plays without its full-screen white.
#pragma once

#include <deque>

namespace engine {

class FlashLimiter {
public:
    static constexpr int kMaxPerSecond = 2;  // "below three a second"

    // True, and counted, when a flash at game time `now` keeps the limit (or the limit is off).
    bool allow(double now) {
        if (!enabled) return true;
        while (!recent_.empty() && now - recent_.front() >= 1.0) recent_.pop_front();
        if (static_cast<int>(recent_.size()) >= kMaxPerSecond) return false;
        recent_.push_back(now);
        return true;
    }
    bool enabled = true;

private:
    std::deque<double> recent_;
};

}  // namespace engine
