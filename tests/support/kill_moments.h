// Moments to kill a child game at: a delay after its nth log line of some text (the frame that
// wrote it, or its commit, is then still under way), or a delay after launch. Shared by the
// soak tests that kill the real binary around one transaction or another.
#pragma once

#include <chrono>
#include <sstream>
#include <string>

#include "support/game_process.h"

namespace testsupport {

inline int countLines(const std::string& output, const std::string& text) {
    int n = 0;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) n += line == text;
    return n;
}

struct KillMoment {
    enum class After { Line, Launch } after;
    int nth = 0;                      // the nth marked line of the run (After::Line)
    std::chrono::microseconds delay;  // then this long
    std::string describe(const std::string& what) const {
        std::ostringstream s;
        if (after == After::Line)
            s << delay.count() << " us after " << what << " " << nth;
        else
            s << delay.count() << " us after launch";
        return s.str();
    }
};

inline void waitUntil(GameProcess::Clock::time_point at) {
    // A spin: sleeping overshoots by more than a frame lasts.
    while (GameProcess::Clock::now() < at) {
    }
}

// Runs until the moment (or the end of the run) and kills it there; `marked` tells the lines
// After::Line counts.
template <typename Marked>
void killAt(GameProcess& game, const KillMoment& moment, Marked marked) {
    if (moment.after == KillMoment::After::Launch) {
        const auto at = game.startedAt() + moment.delay;
        while (game.nextLine(at)) {
        }
        if (game.ended()) return;
        waitUntil(at);
        game.killNow();
        return;
    }
    int seen = 0;
    while (auto line = game.nextLine()) {
        if (!marked(*line) || ++seen < moment.nth) continue;
        waitUntil(GameProcess::Clock::now() + moment.delay);
        game.killNow();
        return;
    }
}

}  // namespace testsupport
