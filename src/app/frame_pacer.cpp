#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace app {

namespace {
class SteadyClock final : public PacerClock {
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint t) override { std::this_thread::sleep_until(t); }
};
}  // namespace

PacerClock& PacerClock::steady() {
    static SteadyClock clock;
    return clock;
}

FramePacer::FramePacer(int framesPerSecond, bool vsync, PacerClock& clock)
    : clock_(clock), rate_(std::max(1, framesPerSecond)), vsync_(vsync), start_(clock.now()) {}

double FramePacer::beginFrame() {
    TimePoint now = clock_.now();
    double seconds = begun_ ? std::chrono::duration<double>(now - lastBegin_).count()
                            : std::chrono::duration<double>(period()).count();
    if (!begun_) start_ = now;
    begun_ = true;
    lastBegin_ = now;
    return seconds;
}

void FramePacer::endFrame() {
    TimePoint now = clock_.now();
    ++frame_;
    if (vsync_ && vsyncTrusted_) {
        // The display paced this frame; follow its rhythm, and notice if it does not pace at all.
        bool fast = now - lastBegin_ < period() / 2;
        fastFrames_ = fast ? fastFrames_ + 1 : 0;
        if (fastFrames_ >= kFastFramesBeforeDistrustingVsync) vsyncTrusted_ = false;
        start_ = now;
        frame_ = 0;
        return;
    }
    TimePoint due = boundary(frame_);
    if (now > due + period() * kStallFrames) {
        start_ = now;  // too far behind to catch up: a new schedule from here
        frame_ = 0;
        ++restarts_;
        return;
    }
    if (now < due) clock_.sleepUntil(due);
}

}  // namespace app
