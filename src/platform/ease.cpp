/*
 * Turns a tween's progress into an eased value and converts curve identifiers to and from their
 * names. evaluate settles both ends and NaN itself, so curve only sees values strictly between 0
 * and 1. The enum's numeric value doubles as the index into the name table, which ties the two
 * orders together.
 */
#include "platform/ease.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace engine {

namespace {

// Entries must follow the order of Ease. A missing one would still compile and leave an empty name
// at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

// Overshoot of the Back family (about 10 %).
constexpr float kBack = 1.70158f;
// The two-sided curve squeezes each swing into half the time and uses a larger constant, about
// 2.595.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticPeriodInOut = 2 * kPi / 4.5f;

// Joins a rising power curve to its point reflection, meeting at 0.5. With power 2, t = 0.25 gives
// 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float powInOut(float t, float power) {
    return t < 0.5f ? std::pow(2.0f, power - 1) * std::pow(t, power)
                    : 1 - std::pow(-2 * t + 2, power) / 2;
}

// Four parabolas of equal steepness, each shifted to its own lowest point and raised so that
// neighbours meet at 1. At t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A negative argument becomes 0, since its square root would be NaN and spread into the tweened
// value.
float safeSqrt(float v) { return std::sqrt(std::max(v, 0.0f)); }

float curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return powInOut(t, 2);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return powInOut(t, 3);
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return powInOut(t, 4);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return powInOut(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - safeSqrt(1 - t * t);
        case Ease::OutCirc: return safeSqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - safeSqrt(1 - 4 * t * t)) / 2
                            : (safeSqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // The squared term wins early, so the curve first dips below zero: t = 0.5 gives about
        // 0.338 - 0.425 = -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this InBack turned around: 1 - InBack(1 - t).
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            u -= 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            // The power factor grows the swing towards 1 while the phase makes it finish on a
            // peak: at t = 1 the sine's angle is -0.75 * 2 * pi / 3 = -pi / 2, so the result is 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
        case Ease::InOutElastic: {
            float s = std::sin((20 * t - 11.125f) * kElasticPeriodInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            // Each half rescales t to 0..1 and fills half the output range; both give 0.5 at the
            // middle.
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear.
    return t;
}

}  // namespace

float evaluate(Ease ease, float t) {
    // The formulas of Expo and Elastic miss the ends by a hair; a tween must land exactly.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    return curve(ease, t);
}

std::string_view easeName(Ease ease) {
    int i = static_cast<int>(ease);
    // A number cast from outside the enum yields an empty name instead of reading past the table.
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view{};
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::array<Ease, kEaseCount> allEases() {
    std::array<Ease, kEaseCount> out{};
    for (int i = 0; i < kEaseCount; ++i) out[i] = static_cast<Ease>(i);
    return out;
}

}  // namespace engine
