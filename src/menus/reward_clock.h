// The clock arithmetic of every timed reward (the four video rewards and the lucky spin's
// video spin): how long a cool-down has left, and the timer texts that show it.
#pragma once

#include <cstdint>
#include <string>

namespace menus {

// Seconds left of a cool-down of `waitMs` milliseconds that started at tick `lastClaim`, seen at
// tick `now` (device ticks, engine/device_clock.h). A clock set back to before the claim counts
// as no time elapsed, so turning the device clock back never makes a reward ready early.
float rewardSecondsLeft(uint64_t now, uint64_t lastClaim, float waitMs);

// A reward is ready once its time left is below zero; exactly zero still waits a frame.
inline bool rewardReady(float secondsLeft) { return secondsLeft < 0.0f; }

// "MMm SSs": whole minutes, then the remaining seconds rounded (so 119.6 s reads "01m 60s").
std::string shortTimerText(float secondsLeft);
// "Hh MMm SSs": whole hours, then the short form of the rest.
std::string longTimerText(float secondsLeft);

}  // namespace menus
