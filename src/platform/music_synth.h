// A small tracker: renders a looping music track from patterns of note names.
//
// A track has a tempo, a length in bars, instruments (each a synth::Sound whose layers follow
// the note's pitch) and channels. A channel plays one instrument from a list of patterns in a
// given order, repeated to fill the track. A pattern is a string of steps (16ths by default):
//   C4  Eb3  F#5     a note (octave 4 holds middle C)      .  rest      -  hold the last note
//   A3:min  C4:maj7  a chord (maj min 7 maj7 min7 sus2 sus4 dim 5 oct)   |  bar line, ignored
//   x  X  o          a drum hit: normal, accented, soft      a trailing ! accents a note
// Gated instruments (lead, pad, bass) hold for the note's length; others (drums) play their
// own envelope. Delay and reverb are sent from each channel. A looping track is rendered
// circularly: whatever rings past the end (notes, echoes, reverb) is mixed into the start,
// so the loop point joins without a seam. A one-shot track (a fanfare) keeps its tail instead.
// Output: stereo, 48000 Hz, peak normalised to kPeak.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio_clip.h"
#include "platform/synth.h"

namespace engine::music {

constexpr float kPeak = 0.8f;

struct Instrument {
    synth::Sound sound;
    bool gate = true;
};

struct NoteEvent {
    int step = 0;                 // from the start of the channel's sequence
    int length = 1;               // steps
    std::vector<int> midi;        // empty = a drum hit at the instrument's own pitch
    float velocity = 0.8f;        // 0..1
};

struct Channel {
    std::string instrument;
    float volume = 0.5f;          // 0..1
    float pan = 0;                // -1 left .. 1 right
    float send = 0.2f;            // 0..1 into delay and reverb
    int transpose = 0;            // semitones
    std::vector<std::vector<NoteEvent>> patterns;  // parsed pattern strings
    std::vector<int> patternSteps;                 // steps in each pattern
    std::vector<int> order;                        // pattern indices, played in turn and repeated
};

struct Delay {
    float beats = 0;              // echo time in beats, 0 = off
    float feedback = 0.3f;
    float mix = 0.3f;
};

struct Reverb {
    float size = 0.7f;            // 0..1 room size (decay)
    float damping = 0.4f;         // 0..1 high-frequency loss
    float mix = 0;                // 0..1, 0 = off
};

struct Track {
    float tempo = 120;            // beats per minute
    int bars = 16;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    float swing = 0;              // 0..0.5: every second step is late by this part of a step
    std::map<std::string, Instrument> instruments;
    std::vector<Channel> channels;
    Delay delay;
    Reverb reverb;
    float tail = 2.0f;            // seconds kept after the last bar of a one-shot track

    int totalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    double barsSeconds() const { return totalSteps() * stepSeconds(); }
};

// Frames of the rendered clip: exactly the bars when looping, plus the tail when not.
size_t trackFrames(const Track& track, bool loop);
AudioClip render(const Track& track, const std::string& name, bool loop);

// One pattern string into events; nullopt with the bad token named in *error.
std::optional<std::vector<NoteEvent>> parsePattern(const std::string& text, int* steps, std::string* error);
// "C4" -> 60, "A4" -> 69; nullopt if not a note name.
std::optional<int> noteNumber(const std::string& name);
// Reading a track from data/sounds.json: every problem goes to the node's file under its path
// ("data/sounds.json: [0].music.channels[2].instrument: unknown instrument \"lead\"");
// nullopt after any. parseTrack reads a JSON value on its own, the problems one a line in
// *error with paths from the value.
std::optional<Track> readTrack(const JsonNode& node);
std::optional<Track> parseTrack(const nlohmann::json& j, std::string* error);

}  // namespace engine::music
