// The effect synthesiser: every sound effect of the game is built here from numbers, at start-up.
//
// A sound is one or more layers mixed together (an explosion = a noise burst + a falling sine
// thump), then an optional echo. Each layer is one oscillator with pitch movement, an
// envelope, filters and a few colouring stages, processed in this order:
//   oscillator -> low-pass / high-pass -> envelope -> drive -> phaser -> bit crush -> volume
// Units: seconds, Hz, octaves per second for slides and sweeps, semitones for vibrato,
// milliseconds for the phaser delay. Output is mono at 48000 Hz; a rendered sound's peak is
// kept at or below kMaxPeak. Rendering is deterministic: the noise comes from each layer's seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio_clip.h"

namespace engine {
class JsonNode;
}

namespace engine::synth {

constexpr float kMaxPeak = 0.95f;

enum class Wave { Square, Saw, Triangle, Sine, Noise, PinkNoise };
// "square", "saw", "triangle", "sine", "noise", "pink"; nullopt for anything else.
std::optional<Wave> waveFromName(const std::string& name);

// Plays a layer again and again: at start, start + every, start + every*(1 + growth), ...
// (each gap `growth` times the last), until `count` hits or the time `until` (0 = no limit of
// that kind). Each hit is `fade` times as loud as the one before.
struct Retrigger {
    float every = 0;  // 0 = a single hit
    float growth = 1;
    int count = 0;
    float until = 0;
    float fade = 1;
};

struct Layer {
    Wave wave = Wave::Square;
    float start = 0;            // seconds after the sound starts
    float volume = 0.5f;        // 0..1

    // Pitch.
    float freq = 440;           // Hz
    float freqMin = 20;         // Hz: a falling slide stops here
    float freqMax = 16000;      // Hz: a rising slide stops here
    float slide = 0;            // octaves per second
    float deltaSlide = 0;       // octaves per second, per second
    float vibratoDepth = 0;     // semitones
    float vibratoSpeed = 0;     // Hz
    float arpAmount = 1;        // frequency factor applied once arpTime has passed
    float arpTime = 0;          // seconds, 0 = off
    float repeat = 0;           // seconds: pitch movement and arpeggio restart this often, 0 = off
    float duty = 0.5f;          // square wave duty 0..1
    float dutySweep = 0;        // duty change per second

    // Envelope: rise, hold (with `punch` extra level fading over the hold), fall.
    float attack = 0.005f;
    float sustain = 0.1f;
    float punch = 0;            // 0..1
    float decay = 0.2f;

    // Filters (0 = off): cutoffs in Hz, sweeps in octaves per second, resonance 0..1.
    float lowpass = 0;
    float lowpassSweep = 0;
    float resonance = 0;
    float highpass = 0;
    float highpassSweep = 0;

    // Colour.
    float drive = 0;            // 0..1 soft saturation
    float phaserDelay = 0;      // ms, 0 = off
    float phaserSweep = 0;      // ms per second
    float phaserMix = 0.5f;     // 0..1
    float tremoloDepth = 0;     // 0..1
    float tremoloSpeed = 0;     // Hz
    int bitCrush = 0;           // bits kept, 0 = off
    float crushRate = 0;        // Hz sample-and-hold rate, 0 = off

    Retrigger retrigger;
    uint32_t seed = 1;

    // When played as a music instrument: the layer sounds at note * ratio, unless fixedPitch.
    float ratio = 1;
    bool fixedPitch = false;

    float envelopeLength() const { return attack + sustain + decay; }  // seconds of one hit
};

struct Echo {
    float delay = 0;     // seconds, 0 = off
    float feedback = 0;  // 0..0.9
    float mix = 0;       // 0..1
};

struct Sound {
    std::vector<Layer> layers;
    Echo echo;
    float duration = 0;  // seconds; when set the sound is cut (with a short fade) or padded to it
};

// Frames a layer occupies from its start offset on (every retrigger hit included).
size_t layerFrames(const Layer& layer);
// Frames of the whole sound, echo tail and duration included.
size_t soundFrames(const Sound& sound);

// Adds one layer (all its hits) into `out` starting at frame `offset` (plus the layer's own
// start), times `gain`. `out` must be long enough; anything beyond its end is dropped.
void renderLayer(const Layer& layer, float* out, size_t outFrames, size_t offset, float gain);
// The finished mono clip.
AudioClip render(const Sound& sound, const std::string& name);

// Reading from data/sounds.json: every problem goes to the node's file under its path
// ("data/sounds.json: [3].synth.layers[2].wave: unknown wave \"sqare\""); nullopt after any.
// Unknown members are problems, so typos are caught.
std::optional<Layer> readLayer(const JsonNode& node);
std::optional<Sound> readSound(const JsonNode& node);
// The same for a JSON value on its own: the problems, one a line, in *error, with paths from
// the value ("layers[2].wave: unknown wave \"sqare\"").
std::optional<Sound> parseSound(const nlohmann::json& j, std::string* error);

}  // namespace engine::synth
