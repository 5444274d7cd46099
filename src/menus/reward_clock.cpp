/*
 * Turns tick stamps into seconds left and formats them as timer text, the long form building on
 * the short one.
 */
#include "menus/reward_clock.h"

#include <cmath>
#include <cstdio>

namespace menus {

float rewardSecondsLeft(uint64_t now, uint64_t lastClaim, float waitMs) {
    // 10'000 ticks make a millisecond; the comparison keeps the unsigned subtraction from
    // wrapping.
    const uint64_t elapsedMs = now >= lastClaim ? (now - lastClaim) / 10'000 : 0;
    return (waitMs - static_cast<float>(elapsedMs)) / 1000.0f;
}

std::string shortTimerText(float secondsLeft) {
    const long long minutes = static_cast<long long>(secondsLeft) / 60;
    const long long seconds = std::llround(std::fmod(secondsLeft, 60.0f));
    char text[48];
    std::snprintf(text, sizeof text, "%02lldm %02llds", minutes, seconds);
    return text;
}

std::string longTimerText(float secondsLeft) {
    // 3725 s gives 1 hour and a rest of 125 s: "1h 02m 05s".
    const long long hours = static_cast<long long>(secondsLeft) / 3600;
    const float rest = secondsLeft - static_cast<float>(hours * 3600);
    return std::to_string(hours) + "h " + shortTimerText(rest);
}

}  // namespace menus
