// A sound held in memory: 16-bit samples at 48000 Hz, mono or stereo, interleaved.
// The synthesisers render in float and hand the result over here; 16 bits is what the exported
// WAV files carry too, and it halves what the music and the effects hold (the quantisation
// noise sits near -96 dBFS, under anything the mix can make heard). Clips are immutable once
// shared with the mixer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/page_allocator.h"

namespace engine {

constexpr int kAudioSampleRate = 48000;  // every clip and the mixer run at this rate

struct AudioClip {
    static constexpr float kFullScale = 32767.0f;  // the stored value of a sample of 1.0

    std::string name;
    int channels = 1;               // 1 = mono, 2 = stereo (left, right interleaved)
    PageVector<int16_t> samples;    // frames() * channels values, kFullScale = 1.0

    AudioClip() = default;
    // Silence of `frameCount` frames.
    AudioClip(std::string clipName, int channelCount, size_t frameCount)
        : name(std::move(clipName)), channels(channelCount), samples(frameCount * static_cast<size_t>(channelCount), 0) {}
    // Rendered float samples (interleaved), clamped to [-1, 1] and rounded to 16 bits.
    AudioClip(std::string clipName, int channelCount, std::span<const float> values);

    // The same rounding as the constructor: lround(v * kFullScale), clamped; NaN reads as 0.
    static int16_t quantise(float value);

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double length() const { return static_cast<double>(frames()) / kAudioSampleRate; }  // seconds
    float at(size_t frame, int channel) const {
        const size_t i = frame * static_cast<size_t>(channels) + static_cast<size_t>(channel);
        return static_cast<float>(samples[i]) / kFullScale;
    }
    void set(size_t frame, int channel, float value) {
        samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)] = quantise(value);
    }
    // Largest absolute sample value.
    float peak() const;
};

}  // namespace engine
