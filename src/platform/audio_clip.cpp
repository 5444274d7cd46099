/*
 * Converts rendered float samples to the clip's stored 16-bit form and finds a clip's loudest
 * sample.
 */
#include "platform/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

AudioClip::AudioClip(std::string clipName, int channelCount, std::span<const float> values)
    : name(std::move(clipName)), channels(channelCount), samples(values.size()) {
    std::transform(values.begin(), values.end(), samples.begin(), quantise);
}

int16_t AudioClip::quantise(float value) {
    // Clamping would let NaN through, and lround has no defined result for it.
    if (std::isnan(value)) return 0;
    // The range is symmetric: 1.0 becomes 32767 and -1.0 becomes -32767.
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * kFullScale));
}

float AudioClip::peak() const {
    int p = 0;
    for (int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return static_cast<float>(p) / kFullScale;
}

}  // namespace engine
