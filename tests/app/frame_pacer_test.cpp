#include <gtest/gtest.h>

#include <vector>

#include "app/frame_pacer.h"

using namespace app;
using namespace std::chrono_literals;

namespace {

// Time moves only when the test says so or when the pacer sleeps.
class FakeClock : public PacerClock {
public:
    TimePoint now() override { return t; }
    void sleepUntil(TimePoint until) override {
        sleeps.push_back(until - t);
        if (until > t) t = until;
    }
    void advance(std::chrono::nanoseconds d) { t += d; }
    TimePoint t{std::chrono::seconds(1000)};
    std::vector<std::chrono::nanoseconds> sleeps;
};

class FramePacerTest : public ::testing::Test {
protected:
    // One frame that takes `work` between its start and its end.
    double frame(FramePacer& p, std::chrono::nanoseconds work) {
        double dt = p.beginFrame();
        clock.advance(work);
        p.endFrame();
        return dt;
    }
    FakeClock clock;
};

}  // namespace

TEST_F(FramePacerTest, SleepsToBoundariesCountedFromTheStartWithoutDrift) {
    FramePacer pacer(60, false, clock);
    const auto start = clock.t;
    EXPECT_NEAR(frame(pacer, 5ms), 1.0 / 60, 1e-9);  // the first frame has no previous one
    for (int i = 1; i < 600; ++i) {
        double dt = frame(pacer, 5ms);
        EXPECT_NEAR(dt, 1.0 / 60, 1e-8) << "frame " << i;
    }
    // 600 frames of 1/60 s end exactly 10 s after the first began: no rounding builds up.
    EXPECT_EQ(clock.t - start, 10s);
    EXPECT_EQ(pacer.restarts(), 0);
    // The last boundary gap is 10 s - 599/60 s = 16'666'667 ns, minus the 5 ms of work.
    EXPECT_EQ(clock.sleeps.back(), 11'666'667ns);
}

TEST_F(FramePacerTest, ALateFrameIsCaughtUpOnTheSameSchedule) {
    FramePacer pacer(60, false, clock);
    const auto start = clock.t;
    frame(pacer, 5ms);
    size_t sleepsBefore = clock.sleeps.size();
    frame(pacer, 25ms);  // misses its boundary: no sleep
    EXPECT_EQ(clock.sleeps.size(), sleepsBefore);
    double short1 = frame(pacer, 2ms);
    EXPECT_NEAR(short1, 0.025, 1e-9);
    for (int i = 3; i < 60; ++i) frame(pacer, 2ms);
    EXPECT_EQ(clock.t - start, 1s);  // back on the grid
    EXPECT_EQ(pacer.restarts(), 0);
}

TEST_F(FramePacerTest, AfterAStallTheScheduleStartsAfresh) {
    FramePacer pacer(60, false, clock);
    frame(pacer, 5ms);
    frame(pacer, 5ms);
    double beforeStall = frame(pacer, 300ms);
    EXPECT_NEAR(beforeStall, 1.0 / 60, 1e-8);
    EXPECT_EQ(pacer.restarts(), 1);
    const auto stallEnd = clock.t;
    EXPECT_EQ(pacer.nextBoundary(), stallEnd + pacer.period());
    double afterStall = frame(pacer, 5ms);
    EXPECT_NEAR(afterStall, 0.3, 1e-9);  // the world is told (and clamps it itself)
    EXPECT_EQ(clock.t, stallEnd + pacer.period());  // no burst of catch-up frames
    EXPECT_NEAR(frame(pacer, 5ms), 1.0 / 60, 1e-9);
}

TEST_F(FramePacerTest, WithVsyncItDoesNotSleepUnlessPresentStopsWaiting) {
    FramePacer pacer(60, true, clock);
    for (int i = 0; i < 100; ++i) frame(pacer, 16'666'667ns);  // present waited for the display
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_FALSE(pacer.sleeps());
    // Present comes back at once: after a run of such frames the pacer paces them itself.
    for (int i = 0; i < FramePacer::kFastFramesBeforeDistrustingVsync; ++i) frame(pacer, 1ms);
    EXPECT_TRUE(pacer.sleeps());
    EXPECT_TRUE(clock.sleeps.empty());
    frame(pacer, 1ms);
    frame(pacer, 1ms);
    ASSERT_FALSE(clock.sleeps.empty());
    EXPECT_NEAR(frame(pacer, 1ms), 1.0 / 60, 1e-8);
}
