// Sums of stored counts (coins, kills, upgrade values) stop at the ends of the 32-bit range
// instead of wrapping: a balance at the top stays at the top after one more coin.
#pragma once

#include <climits>
#include <cstdint>

namespace progress {

constexpr int32_t clampTo(int64_t value, int32_t min, int32_t max) {
    return value < min ? min : value > max ? max : static_cast<int32_t>(value);
}

// a + b held to the 32-bit range. b is wide enough to subtract INT32_MIN.
constexpr int32_t saturatingAdd(int32_t a, int64_t b) { return clampTo(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX); }

}  // namespace progress
