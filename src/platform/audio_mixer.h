// Our own mixer over an SDL audio device: up to kMaxVoices clips at once, each with its own
// pitch (real resampling), volume, pan, mute and loop, under a master volume and a limiter.
//
// Modes:
//   Device   an SDL device (48000 Hz float stereo, 1024-frame buffer) pulls the mix on its own
//            thread. If no device opens, the mixer falls back to Silent and says so in the log.
//   Silent   no device and no samples: advance(seconds) moves every voice along by the time,
//            so "is it playing" answers as it would with sound (headless runs, tests).
//   Offline  no device: the caller pulls samples with mix() (tests, bouncing a mix to a file).
//
// Threads: every public call except mix() is for the game thread. The game thread only pushes
// commands into a fixed lock-free queue; the audio thread drains it at the top of each buffer
// and publishes each voice's position and end through atomics. The audio thread never waits,
// never allocates and never frees a clip: clips stay owned here until the audio side is
// provably done with them.
//
// Clicks: volume, mute, master and stop ramp over kRampSeconds; a looped clip wraps with the
// cubic interpolator reading across the loop point, so a seamless clip loops seamlessly.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_clip.h"

namespace engine {

class Log;

class AudioMixer {
public:
    enum class Mode { Device, Silent, Offline };
    static constexpr int kMaxVoices = 64;
    static constexpr float kRampSeconds = 0.005f;

    struct VoiceParams {
        float pitch = 1;    // playback rate: 2 = an octave up and twice as fast
        float volume = 1;   // 0..1
        float pan = 0;      // -1 left .. 1 right
        bool loop = false;
        bool mute = false;
    };
    // Names one playing of a clip; stale once that playing ends or its slot is reused.
    struct Voice {
        uint32_t slot = 0;
        uint32_t generation = 0;  // 0 = none
        explicit operator bool() const { return generation != 0; }
        bool operator==(const Voice&) const = default;
    };

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Returns the mode in effect (Silent when a device was asked for and none opened).
    Mode open(Mode mode, Log* log = nullptr);
    void close();
    Mode mode() const { return mode_; }
    int outputRate() const { return outputRate_; }  // Hz of the device (48000 without one)

    // Starts the clip from its beginning. When every voice is busy the oldest one-shot gives
    // way (then the oldest loop). Returns a null voice for a null or empty clip.
    Voice play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void update(Voice voice, const VoiceParams& params);
    void stop(Voice voice);  // fades out over kRampSeconds
    void stopAll();
    bool isPlaying(Voice voice) const;
    double time(Voice voice) const;  // seconds into the clip (position / 48000), 0 when not playing
    int playingCount() const;

    void setMasterVolume(float volume);  // 0..1
    void setMasterMute(bool mute);
    bool masterMute() const { return masterMute_; }

    // Game thread, once a frame. Silent: moves every voice on by `seconds`. Every mode: lets go
    // of clips the audio side has finished with.
    void advance(double seconds);
    // Renders `frames` interleaved stereo frames. Offline mode (and the device thread) only.
    void mix(float* stereo, int frames);

private:
    struct Command {
        enum class Type : uint8_t { Start, Update, Stop, StopAll, Master } type = Type::Start;
        uint32_t slot = 0;
        uint32_t generation = 0;
        const AudioClip* clip = nullptr;
        VoiceParams params;
        float master = 1;
    };
    // What the audio thread alone touches.
    struct Playing {
        const AudioClip* clip = nullptr;
        uint32_t generation = 0;
        double position = 0;  // frames, fractional
        VoiceParams params;
        float gain = 0;       // ramped towards target
        float target = 0;
        bool stopping = false;
    };
    // What the game thread alone touches.
    struct Slot {
        std::shared_ptr<const AudioClip> clip;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
        bool loop = false;
        bool stopped = true;  // stopped by the game (the audio side may still be fading it)
    };
    struct Retired {
        std::shared_ptr<const AudioClip> clip;
        uint64_t releaseAfter;  // command count the audio side must have drained
    };

    static void deviceCallback(void* self, uint8_t* stream, int bytes);
    void push(const Command& c);
    void drainCommands();     // audio side
    void apply(const Command& c);
    void finish(int slot);    // audio side: the voice ended
    void publish(int slot);
    void advanceSilent(double seconds);
    int pickSlot() const;
    void retire(Slot& s);

    static constexpr size_t kQueueSize = 4096;  // power of two
    std::array<Command, kQueueSize> queue_{};
    std::atomic<uint64_t> queueHead_{0};   // written by the game thread
    std::atomic<uint64_t> queueTail_{0};   // written by the audio side
    std::array<Playing, kMaxVoices> playing_{};
    std::array<std::atomic<uint32_t>, kMaxVoices> startedGen_{};
    std::array<std::atomic<uint32_t>, kMaxVoices> endedGen_{};
    std::array<std::atomic<double>, kMaxVoices> positionSeconds_{};
    float masterTarget_ = 1, masterGain_ = 1;  // audio side
    float limiterGain_ = 1;                    // audio side

    std::array<Slot, kMaxVoices> slots_{};
    std::vector<Retired> retired_;
    uint32_t nextGeneration_ = 1;
    uint64_t startCounter_ = 0;
    float masterVolume_ = 1;
    bool masterMute_ = false;

    Mode mode_ = Mode::Silent;
    uint32_t device_ = 0;
    int outputRate_ = kAudioSampleRate;
};

}  // namespace engine
