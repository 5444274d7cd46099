/*
 * Checks the reward cool-down and its timer texts as plain functions, with no world or running
 * clock. rewardSecondsLeft takes the current time and the last claim in ticks and the wait in
 * milliseconds, and returns seconds. That result feeds rewardReady and is the same unit the two
 * text functions format.
 */
#include "menus/reward_clock.h"

#include <gtest/gtest.h>

#include "platform/device_clock.h"

namespace {

using menus::longTimerText;
using menus::rewardReady;
using menus::rewardSecondsLeft;
using menus::shortTimerText;

constexpr uint64_t kSecond = engine::kTicksPerSecond;
// A fixed moment that every case is offset from, so the results do not depend on the day the test
// runs.
const uint64_t kClaim = *engine::ticksFromCivil(2026, 12, 25, 18, 0, 0);

TEST(RewardClock, TimeLeftFollowsTheStoredClaim) {
    struct Case {
        const char* what;
        uint64_t now;
        uint64_t lastClaim;
        float waitMs;
        float expectedLeft;
        bool ready;
    };
    // Half-way, 60 s minus 30.5 s leaves 29.5. Exactly 0 still waits: only a negative rest is
    // ready. Ticks are unsigned, so a plain subtraction would wrap when the clock is behind the
    // claim; the full 60 s is expected instead.
    const Case cases[] = {
        {"never claimed", kClaim, 0, 60'000.0f, 0.0f  /* checked below */, true},
        {"half-way through a minute", kClaim + 30 * kSecond + kSecond / 2, kClaim, 60'000.0f, 29.5f, false},
        {"exactly at the end still waits", kClaim + 60 * kSecond, kClaim, 60'000.0f, 0.0f, false},
        {"one millisecond past the end", kClaim + 60 * kSecond + kSecond / 1000, kClaim, 60'000.0f, -0.001f, true},
        {"sub-millisecond ticks are dropped", kClaim + 60 * kSecond + kSecond / 1000 - 1, kClaim, 60'000.0f, 0.0f, false},
        {"clock set back an hour waits the whole cool-down", kClaim - 3600 * kSecond, kClaim, 60'000.0f, 60.0f, false},
        {"clock set back a tick waits the whole cool-down", kClaim - 1, kClaim, 60'000.0f, 60.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float left = rewardSecondsLeft(c.now, c.lastClaim, c.waitMs);
        // Without a claim the rest is hugely negative, so only an upper bound is checked.
        if (c.lastClaim == 0)
            EXPECT_LT(left, -1e9f);
        else
            EXPECT_NEAR(left, c.expectedLeft, 1e-3f);
        EXPECT_EQ(rewardReady(left), c.ready);
    }
}

TEST(RewardClock, TimerTexts) {
    struct Case {
        float secondsLeft;
        const char* shortText;
        const char* longText;
    };
    // The short form has no hours, so 3725.4 s reads 62m there and 1h 02m in the long one. Minutes
    // are cut while seconds are rounded: 119.6 s is 1 minute and 59.6, shown as 60.
    const Case cases[] = {
        {29.5f, "00m 30s", "0h 00m 30s"},
        {125.4f, "02m 05s", "0h 02m 05s"},
        {3725.4f, "62m 05s", "1h 02m 05s"},
        {119.6f, "01m 60s", "0h 01m 60s"},  // the remainder rounds up to 60 and is shown as computed
        {0.2f, "00m 00s", "0h 00m 00s"},
        {86'399.0f, "1439m 59s", "23h 59m 59s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        EXPECT_EQ(shortTimerText(c.secondsLeft), c.shortText);
        EXPECT_EQ(longTimerText(c.secondsLeft), c.longText);
    }
}

}  // namespace
