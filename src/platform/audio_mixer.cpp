/*
 * Mixes a fixed number of voices into stereo float output, split between a game thread and an
 * audio side that share no lock. Game calls record what they want in slots_ and push Commands into
 * a ring queue; the audio side drains it before moving any voice and alone touches playing_.
 * Voices report back through atomics holding the generation that last started or ended. The game
 * side owns the clips and frees them in advance, which therefore has to be called regularly; in
 * silent mode the same call also drains the queue and moves the voices along.
 */
#include "platform/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/log.h"

namespace engine {

namespace {

// Catmull-Rom (cubic Hermite) through four neighbouring samples.
inline float hermite(float xm1, float x0, float x1, float x2, float t) {
    // At t = 0 the polynomial gives x0 and at t = 1 the terms add up to x1, so neighbouring
    // segments meet without a jump.
    float c1 = 0.5f * (x1 - xm1);
    float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

// Linear up to the knee, then bends smoothly towards 1: loud stacks saturate instead of cracking.
inline float softClip(float x) {
    constexpr float kKnee = 0.8f;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float over = (a - kKnee) / (1.0f - kKnee);
    // The slope at the knee is 1 on both sides, so there is no corner. An input of 1.0 comes out
    // near 0.952, and however large the input the result does not pass 1.
    float y = kKnee + (1.0f - kKnee) * std::tanh(over);
    return x < 0 ? -y : y;
}

}  // namespace

// Generation 0 means that no voice has used the slot; play skips 0 when it hands out numbers.
AudioMixer::AudioMixer() {
    for (int i = 0; i < kMaxVoices; ++i) {
        startedGen_[i].store(0);
        endedGen_[i].store(0);
        positionSeconds_[i].store(0);
    }
}

AudioMixer::~AudioMixer() { close(); }

// Returns the mode really in effect: a request for Device ends as Silent when SDL audio or the
// device cannot be opened. Closing first releases a device left from an earlier call.
AudioMixer::Mode AudioMixer::open(Mode mode, Log* log) {
    close();
    mode_ = mode;
    outputRate_ = kAudioSampleRate;
    if (mode != Mode::Device) return mode_;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (log) log->write(std::string("Audio: no audio (") + SDL_GetError() + "), running silent");
        mode_ = Mode::Silent;
        return mode_;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::deviceCallback;
    want.userdata = this;
    // Only the frequency may differ from the request; SDL converts everything else, so mix can
    // rely on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        if (log) log->write(std::string("Audio: no device (") + SDL_GetError() + "), running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mode_ = Mode::Silent;
        return mode_;
    }
    // Stored before the device is unpaused, because the callback reads it from its first run. SDL
    // opens devices paused.
    outputRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return mode_;
}

void AudioMixer::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
        device_ = 0;
        // Balances the SDL_InitSubSystem of a successful open; the failed device path in open does
        // its own.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    mode_ = Mode::Silent;
}

// --- game thread ---------------------------------------------------------------------------

void AudioMixer::push(const Command& c) {
    // Head and tail are running counts that are not wrapped; the mask picks the cell, which
    // requires kQueueSize to be a power of two. Their difference is the number of waiting
    // commands. Only one thread may push, which is why head can be read relaxed.
    for (;;) {
        uint64_t head = queueHead_.load(std::memory_order_relaxed);
        uint64_t tail = queueTail_.load(std::memory_order_acquire);
        if (head - tail < kQueueSize) {
            queue_[head & (kQueueSize - 1)] = c;
            // The release store comes after the cell is written, so a reader that sees the new
            // head also sees the whole command.
            queueHead_.store(head + 1, std::memory_order_release);
            return;
        }
        // Full: without a device we drain it ourselves; with one the game thread waits a moment
        // (the audio thread never does).
        if (mode_ != Mode::Device) drainCommands();
        else std::this_thread::yield();
    }
}

// Picks the slot whose loss matters least: 0 finished or unused, 1 fading out, 2 one-shot, 3 loop.
// Among equal busy slots the oldest start goes, so a loop is sacrificed only when every slot holds
// a live loop.
int AudioMixer::pickSlot() const {
    int best = -1;
    auto rank = [&](int i) {
        const Slot& s = slots_[i];
        bool audioDone = s.generation == 0 || endedGen_[i].load(std::memory_order_acquire) == s.generation;
        if (audioDone) return 0;
        if (s.stopped) return 1;  // fading out
        return s.loop ? 3 : 2;
    };
    // Above every rank, so slot 0 is always taken first and slots_[best] is not read while best is
    // still -1.
    int bestRank = 4;
    for (int i = 0; i < kMaxVoices; ++i) {
        int r = rank(i);
        if (r < bestRank || (r == bestRank && r >= 1 && slots_[i].startOrder < slots_[best].startOrder)) {
            best = i;
            bestRank = r;
            if (r == 0) break;
        }
    }
    return best;
}

// Parks the old clip until the audio side has let go of it. The next command pushed must be the
// Start that replaces it: with head at 40 that Start takes index 40, and the clip may go once the
// tail reaches 41.
void AudioMixer::retire(Slot& s) {
    if (s.clip) retired_.push_back({std::move(s.clip), queueHead_.load(std::memory_order_relaxed) + 1});
    s.clip.reset();
}

AudioMixer::Voice AudioMixer::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // The mixing code divides by the frame count when looping and handles one or two channels, so
    // other clips are refused with an empty Voice.
    if (!clip || clip->frames() == 0 || clip->channels < 1 || clip->channels > 2) return {};
    int i = pickSlot();
    Slot& s = slots_[i];
    retire(s);  // released once the Start below has been drained
    s.generation = nextGeneration_++;
    // After the counter wraps, 0 is skipped because it marks an unused slot.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    s.clip = std::move(clip);
    s.startOrder = ++startCounter_;
    s.loop = params.loop;
    s.stopped = false;
    Command c;
    c.type = Command::Type::Start;
    c.slot = static_cast<uint32_t>(i);
    c.generation = s.generation;
    // The audio side gets a bare pointer; the shared_ptr in the slot keeps the clip alive, so the
    // audio thread never has to free memory.
    c.clip = s.clip.get();
    c.params = params;
    push(c);
    return {static_cast<uint32_t>(i), s.generation};
}

void AudioMixer::update(Voice v, const VoiceParams& params) {
    if (!isPlaying(v)) return;
    // Kept in step with the voice because pickSlot ranks slots by it.
    slots_[v.slot].loop = params.loop;
    Command c;
    c.type = Command::Type::Update;
    c.slot = v.slot;
    c.generation = v.generation;
    c.params = params;
    push(c);
}

void AudioMixer::stop(Voice v) {
    if (!isPlaying(v)) return;
    // Marked here at once, so isPlaying turns false before the audio side has seen the command or
    // finished the fade.
    slots_[v.slot].stopped = true;
    Command c;
    c.type = Command::Type::Stop;
    c.slot = v.slot;
    c.generation = v.generation;
    push(c);
}

void AudioMixer::stopAll() {
    for (Slot& s : slots_) s.stopped = true;
    Command c;
    c.type = Command::Type::StopAll;
    push(c);
}

// A handle whose slot has been given to a newer voice fails the generation test, so old handles
// can be kept and queried.
bool AudioMixer::isPlaying(Voice v) const {
    if (!v || v.slot >= static_cast<uint32_t>(kMaxVoices)) return false;
    const Slot& s = slots_[v.slot];
    return s.generation == v.generation && !s.stopped && endedGen_[v.slot].load(std::memory_order_acquire) != v.generation;
}

double AudioMixer::time(Voice v) const {
    // Until the Start has been applied the published position may still be the previous voice's,
    // so 0 is returned instead.
    if (!isPlaying(v) || startedGen_[v.slot].load(std::memory_order_acquire) != v.generation) return 0;
    return positionSeconds_[v.slot].load(std::memory_order_relaxed);
}

int AudioMixer::playingCount() const {
    int n = 0;
    for (int i = 0; i < kMaxVoices; ++i)
        if (isPlaying({static_cast<uint32_t>(i), slots_[i].generation})) ++n;
    return n;
}

void AudioMixer::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Command c;
    c.type = Command::Type::Master;
    // Muting sends 0 but leaves masterVolume_ alone, so unmuting after 0.6 goes back to 0.6.
    // Changing the volume while muted is remembered and stays silent.
    c.master = masterMute_ ? 0.0f : masterVolume_;
    push(c);
}

void AudioMixer::setMasterMute(bool mute) {
    masterMute_ = mute;
    setMasterVolume(masterVolume_);
}

void AudioMixer::advance(double seconds) {
    if (mode_ == Mode::Silent) advanceSilent(seconds);
    uint64_t drained = queueTail_.load(std::memory_order_acquire);
    // The tail has passed the replacing Start by then, so playing_ no longer points at the retired
    // clip.
    std::erase_if(retired_, [&](const Retired& r) { return r.releaseAfter <= drained; });
    // A clip whose voice has ended is no longer read by the audio side either.
    for (int i = 0; i < kMaxVoices; ++i) {
        Slot& s = slots_[i];
        // The generations must match: an end reported for the slot's previous voice must not drop
        // the clip of a Start still waiting in the queue.
        if (s.clip && endedGen_[i].load(std::memory_order_acquire) == s.generation) s.clip.reset();
    }
}

// --- audio side ----------------------------------------------------------------------------

void AudioMixer::drainCommands() {
    uint64_t tail = queueTail_.load(std::memory_order_relaxed);
    uint64_t head = queueHead_.load(std::memory_order_acquire);
    for (; tail != head; ++tail) apply(queue_[tail & (kQueueSize - 1)]);
    // Published once after the whole batch, so push cannot overwrite a cell that is still being
    // read.
    queueTail_.store(tail, std::memory_order_release);
}

void AudioMixer::apply(const Command& c) {
    switch (c.type) {
        case Command::Type::Start: {
            Playing& p = playing_[c.slot];
            // The slot was taken from a voice still sounding; it is cut without a fade and
            // reported as ended.
            if (p.clip) endedGen_[c.slot].store(p.generation, std::memory_order_release);
            p.clip = c.clip;
            p.generation = c.generation;
            p.position = 0;
            p.params = c.params;
            p.target = c.params.mute ? 0.0f : c.params.volume;
            p.gain = p.target;  // clips begin on their own attack; no fade-in needed
            p.stopping = false;
            startedGen_[c.slot].store(c.generation, std::memory_order_release);
            publish(static_cast<int>(c.slot));
            break;
        }
        case Command::Type::Update: {
            Playing& p = playing_[c.slot];
            // The generation test drops commands meant for a voice already replaced. A stopping
            // voice takes no updates, as one could raise its target again and undo the fade.
            if (p.clip && p.generation == c.generation && !p.stopping) {
                p.params = c.params;
                p.target = c.params.mute ? 0.0f : c.params.volume;
            }
            break;
        }
        case Command::Type::Stop: {
            Playing& p = playing_[c.slot];
            if (p.clip && p.generation == c.generation) {
                p.stopping = true;
                p.target = 0;
            }
            break;
        }
        case Command::Type::StopAll:
            for (Playing& p : playing_)
                if (p.clip) {
                    p.stopping = true;
                    p.target = 0;
                }
            break;
        case Command::Type::Master: masterTarget_ = c.master; break;
    }
}

// Once the ended generation is stored the game side may free the clip, so nothing may read it
// after this.
void AudioMixer::finish(int slot) {
    Playing& p = playing_[slot];
    endedGen_[slot].store(p.generation, std::memory_order_release);
    p.clip = nullptr;
}

void AudioMixer::publish(int slot) {
    // Positions count clip frames whatever the device rate or pitch: 96000 is 2 seconds into the
    // clip.
    positionSeconds_[slot].store(playing_[slot].position / kAudioSampleRate, std::memory_order_relaxed);
}

void AudioMixer::advanceSilent(double seconds) {
    drainCommands();
    for (int i = 0; i < kMaxVoices; ++i) {
        Playing& p = playing_[i];
        if (!p.clip) continue;
        // Nothing is heard in this mode, so a stopped voice ends at once instead of fading.
        if (p.stopping) {
            finish(i);
            continue;
        }
        const double frames = static_cast<double>(p.clip->frames());
        p.position += seconds * kAudioSampleRate * std::max(p.params.pitch, 0.0f);
        if (p.position >= frames) {
            if (!p.params.loop) {
                finish(i);
                continue;
            }
            // One step may span several rounds of a short loop: position 2500 in a clip of 1000
            // frames becomes 500.
            p.position = std::fmod(p.position, frames);
        }
        publish(i);
    }
}

void AudioMixer::deviceCallback(void* self, uint8_t* stream, int bytes) {
    // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
    static_cast<AudioMixer*>(self)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioMixer::mix(float* out, int frames) {
    drainCommands();
    // Voices add themselves onto the buffer, so it has to start at zero.
    std::fill(out, out + 2 * frames, 0.0f);
    // Gain change per output frame; a full swing between 0 and 1 takes kRampSeconds, which keeps
    // stops and volume changes from clicking.
    const float rampStep = 1.0f / (kRampSeconds * static_cast<float>(outputRate_));
    // Clip frames per output frame at normal pitch: on a 44100 Hz device about 1.088, which keeps
    // speed and pitch right.
    const double rateRatio = static_cast<double>(kAudioSampleRate) / outputRate_;

    for (int v = 0; v < kMaxVoices; ++v) {
        Playing& p = playing_[v];
        if (!p.clip) continue;
        const AudioClip& clip = *p.clip;
        const int16_t* s = clip.samples.data();
        const int ch = clip.channels;
        const int64_t n = static_cast<int64_t>(clip.frames());
        const bool loop = p.params.loop;
        const double step = std::max(p.params.pitch, 0.0f) * rateRatio;
        const float pan = std::clamp(p.params.pan, -1.0f, 1.0f);
        // Equal power, unity in the middle.
        // The 16-bit scale rides with the pan gains: the interpolator works on the stored values.
        const float panL = std::cos((pan + 1) * 0.7853982f) * 1.4142136f / AudioClip::kFullScale;
        // In the middle both gains are 1; fully right gives about 1.414 on this side and 0 on the
        // left.
        const float panR = std::sin((pan + 1) * 0.7853982f) * 1.4142136f / AudioClip::kFullScale;
        auto sample = [&](int64_t i, int c) -> float {
            // The interpolator reads one frame before and two after the position. A loop wraps
            // those reads round the seam, a one-shot gets silence beyond its ends.
            if (loop) {
                i %= n;
                if (i < 0) i += n;
            } else if (i < 0 || i >= n) {
                return 0.0f;
            }
            return static_cast<float>(s[i * ch + c]);
        };
        bool ended = false;
        for (int f = 0; f < frames; ++f) {
            if (!loop && p.position >= static_cast<double>(n)) {
                ended = true;
                break;
            }
            // The gain closes in on its target one step per frame without overshooting. A stopping
            // voice ends only after it has arrived at 0.
            if (p.gain != p.target) {
                p.gain = p.gain < p.target ? std::min(p.gain + rampStep, p.target) : std::max(p.gain - rampStep, p.target);
            } else if (p.stopping && p.gain <= 0.0f) {
                ended = true;
                break;
            }
            const int64_t i = static_cast<int64_t>(std::floor(p.position));
            const float t = static_cast<float>(p.position - static_cast<double>(i));
            float l = hermite(sample(i - 1, 0), sample(i, 0), sample(i + 1, 0), sample(i + 2, 0), t);
            // A mono clip feeds the same value to both sides, leaving only the pan gains to
            // differ.
            float r = ch == 2 ? hermite(sample(i - 1, 1), sample(i, 1), sample(i + 1, 1), sample(i + 2, 1), t) : l;
            out[2 * f] += l * p.gain * panL;
            out[2 * f + 1] += r * p.gain * panR;
            p.position += step;
            if (loop && p.position >= static_cast<double>(n)) p.position -= static_cast<double>(n);
        }
        // The position is published once per buffer, so time moves in buffer-sized steps.
        if (ended) finish(v);
        else publish(v);
    }

    // Master volume, then a peak limiter (fast attack, slow release), then the soft clip.
    constexpr float kThreshold = 0.8f;
    // Per-frame smoothing factors for time constants of 1 ms going down and 150 ms coming back up,
    // adjusted to the device rate.
    const float attack = 1.0f - std::exp(-1.0f / (0.001f * static_cast<float>(outputRate_)));
    const float release = 1.0f - std::exp(-1.0f / (0.15f * static_cast<float>(outputRate_)));
    for (int f = 0; f < frames; ++f) {
        if (masterGain_ != masterTarget_)
            masterGain_ = masterGain_ < masterTarget_ ? std::min(masterGain_ + rampStep, masterTarget_)
                                                      : std::max(masterGain_ - rampStep, masterTarget_);
        float l = out[2 * f] * masterGain_, r = out[2 * f + 1] * masterGain_;
        // The louder side sets one gain for both, so limiting does not shift the stereo image.
        float peak = std::max(std::fabs(l), std::fabs(r));
        // A peak of 1.6 asks for a gain of 0.5, which brings it to the threshold; at or below 0.8
        // the aim is full gain.
        float want = peak > kThreshold ? kThreshold / peak : 1.0f;
        limiterGain_ += (want - limiterGain_) * (want < limiterGain_ ? attack : release);
        // The limiter needs a few frames to react, so the start of a sudden peak still gets past
        // it and is bent below 1 here.
        out[2 * f] = softClip(l * limiterGain_);
        out[2 * f + 1] = softClip(r * limiterGain_);
    }
}

}  // namespace engine
