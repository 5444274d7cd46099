// Easing curves for tweens: the usual In/Out/InOut families.
//
// evaluate() takes t in 0..1 (clamped) and returns exactly 0 at 0 and exactly 1 at 1. In
// between, Back and Elastic overshoot outside 0..1 on purpose, so callers that write a value
// with a hard range (alpha) must clamp.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float evaluate(Ease ease, float t);

// The enum's own spelling ("OutQuad"), as written in data files.
std::string_view easeName(Ease ease);
// Exact, case-sensitive match; nullopt for an unknown name so loaders can report it.
std::optional<Ease> easeFromName(std::string_view name);

// Every ease in enum order, for tools and tests.
std::array<Ease, kEaseCount> allEases();

}  // namespace engine
