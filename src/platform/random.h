// The one seeded random source. A seed and an input script reproduce a run exactly.
// Float draws include both ends; whole-number draws exclude the upper end.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed) { engine_.seed(seed); seed_ = seed; }
    uint64_t seed() const { return seed_; }

    // A float in [a, b], both ends included.
    float range(float a, float b) { return a + (b - a) * unitFromBits(static_cast<uint32_t>(engine_() >> 40)); }
    // 24 random bits onto [0, 1]: all zeros give 0 and all ones give 1, so both ends occur.
    static float unitFromBits(uint32_t bits24) {
        return static_cast<float>(bits24 & 0xffffffu) / static_cast<float>((1u << 24) - 1);
    }
    // A whole number in [a, b); returns a when b <= a.
    int range(int a, int b) {
        if (b <= a) return a;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(a + static_cast<int64_t>(engine_() % span));
    }
    float value() { return range(0.0f, 1.0f); }
    bool chance(float p) { return value() < p; }

private:
    std::mt19937_64 engine_;
    uint64_t seed_ = 1;
};

}  // namespace engine
