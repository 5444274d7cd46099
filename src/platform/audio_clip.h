// A sound held in memory: float samples at 48000 Hz, mono or stereo, interleaved.
// Samples are nominally within [-1, 1]; clips are immutable once shared with the mixer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

constexpr int kAudioSampleRate = 48000;  // every clip and the mixer run at this rate

struct AudioClip {
    std::string name;
    int channels = 1;             // 1 = mono, 2 = stereo (left, right interleaved)
    std::vector<float> samples;   // frames() * channels values

    AudioClip() = default;
    AudioClip(std::string clipName, int channelCount, size_t frameCount)
        : name(std::move(clipName)), channels(channelCount), samples(frameCount * static_cast<size_t>(channelCount), 0.0f) {}

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double length() const { return static_cast<double>(frames()) / kAudioSampleRate; }  // seconds
    float at(size_t frame, int channel) const { return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)]; }
    float& at(size_t frame, int channel) { return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)]; }
    // Largest absolute sample value.
    float peak() const;
};

}  // namespace engine
