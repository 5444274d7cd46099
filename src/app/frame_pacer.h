// Paces the windowed frame loop to a steady rate (60 frames a second by default).
//
// With vsync the display's refresh paces the loop (present() waits) and the pacer never
// sleeps, unless frames keep arriving far faster than the target (vsync granted but not
// honoured, as on some hidden or composited windows): then it paces them itself. Without
// vsync it sleeps to the next frame boundary, counted from the start (boundary n is
// start + n / rate, in whole nanoseconds), so small delays do not add up into drift. A frame
// that ends more than kStallFrames boundaries late (a stall: a window drag, a debugger) is not
// caught up on: the schedule starts afresh from that moment.
#pragma once

#include <chrono>
#include <cstdint>

namespace app {

// Where the pacer reads the time and how it waits; tests give it a fake one.
class PacerClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~PacerClock() = default;
    virtual TimePoint now() = 0;
    virtual void sleepUntil(TimePoint t) = 0;
    static PacerClock& steady();  // the real monotonic clock and a real sleep
};

class FramePacer {
public:
    using TimePoint = PacerClock::TimePoint;
    using Duration = std::chrono::nanoseconds;
    static constexpr int kStallFrames = 3;
    static constexpr int kFastFramesBeforeDistrustingVsync = 30;

    explicit FramePacer(int framesPerSecond = 60, bool vsync = false, PacerClock& clock = PacerClock::steady());

    // At the top of each frame: the seconds since the previous call (the first: one period).
    double beginFrame();
    // After the frame is presented: waits for the next boundary (unless vsync paces us).
    void endFrame();

    // The boundary endFrame waits for next.
    TimePoint nextBoundary() const { return boundary(frame_ + 1); }
    Duration period() const { return Duration(1'000'000'000 / rate_); }
    int64_t restarts() const { return restarts_; }
    bool sleeps() const { return !vsync_ || !vsyncTrusted_; }

private:
    TimePoint boundary(int64_t n) const { return start_ + Duration(n * 1'000'000'000 / rate_); }

    PacerClock& clock_;
    int rate_;
    bool vsync_;
    bool vsyncTrusted_ = true;
    int fastFrames_ = 0;
    TimePoint start_;
    int64_t frame_ = 0;  // frames since start_
    TimePoint lastBegin_{};
    bool begun_ = false;
    int64_t restarts_ = 0;
};

}  // namespace app
