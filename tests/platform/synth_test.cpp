/*
 * Checks the synthesizer and the music sequencer by rendering short sounds and measuring the
 * samples, and by parsing small JSON sounds, note patterns and tracks. The render tests fill in a
 * synth::Layer, wrap it in a Sound and judge the clip by length, peak and counted frequency, not
 * against stored audio. The parser tests compare whole error messages, so rewording one breaks
 * them. The looping tests share a fixture track that is parsed first and then rendered both as a
 * loop and as a one-shot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/music_synth.h"
#include "platform/synth.h"

using namespace engine;

namespace {

// Rising zero crossings per second over the samples [from, to) of channel 0.
double measuredFrequency(const AudioClip& c, size_t from, size_t to) {
    // Counts whole crossings, so the result moves in steps of one over the window's length: a 0.05
    // s window resolves only 20 Hz. Callers need from < to, with to no greater than the clip's
    // frame count.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (c.at(i - 1, 0) < 0 && c.at(i, 0) >= 0) ++crossings;
    return crossings / (static_cast<double>(to - from) / kAudioSampleRate);
}

synth::Sound oneLayer(synth::Layer l) {
    synth::Sound s;
    s.layers.push_back(l);
    return s;
}

}  // namespace

TEST(SynthRender, SameParametersGiveTheSameSamplesAndTheSeedChangesNoise) {
    synth::Layer noise;
    noise.wave = synth::Wave::Noise;
    noise.freq = 800;
    noise.lowpass = 3000;
    noise.lowpassSweep = -2;
    noise.resonance = 0.5f;
    noise.phaserDelay = 2;
    noise.bitCrush = 6;
    synth::Layer tone;
    tone.wave = synth::Wave::Square;
    tone.slide = -2;
    tone.vibratoDepth = 1;
    tone.vibratoSpeed = 6;
    synth::Sound s;
    s.layers = {noise, tone};
    s.echo = {0.05f, 0.4f, 0.3f};
    // The two renders differ only in the name passed, so the name must not influence the samples.
    AudioClip a = synth::render(s, "a"), b = synth::render(s, "b");
    ASSERT_EQ(a.samples.size(), b.samples.size());
    EXPECT_EQ(a.samples, b.samples);
    // Reseeds the noise layer alone; the square layer and the echo stay as they were.
    s.layers[0].seed = 99;
    AudioClip c = synth::render(s, "c");
    EXPECT_NE(a.samples, c.samples);
}

TEST(SynthRender, LengthFollowsEnvelopeStartRetriggerAndDuration) {
    struct Case {
        const char* what;
        float attack, sustain, decay, start;
        synth::Retrigger retrigger;
        float duration;
        double expectSeconds;
    };
    // Expected lengths are start + attack + sustain + decay, plus the time to the last hit. "three
    // hits" is 2 * 0.2 + 0.1 = 0.5; "hits until" starts its last hit at 0.3, before the 0.35
    // limit, and ends at 0.32. A nonzero duration overrides the sum, cutting 2.01 s to 0.5 or
    // padding 0.21 s to 1.5.
    const Case cases[] = {
        {"envelope", 0.01f, 0.2f, 0.3f, 0, {}, 0, 0.51},
        {"start offset", 0.01f, 0.1f, 0.1f, 0.25f, {}, 0, 0.46},
        {"three hits", 0.0f, 0.05f, 0.05f, 0, {0.2f, 1, 3, 0, 1}, 0, 0.5},
        {"hits until", 0.0f, 0.01f, 0.01f, 0, {0.1f, 1, 0, 0.35f, 1}, 0, 0.32},
        {"duration cut", 0.01f, 1.0f, 1.0f, 0, {}, 0.5f, 0.5},
        {"duration pad", 0.01f, 0.1f, 0.1f, 0, {}, 1.5f, 1.5},
    };
    for (const Case& c : cases) {
        synth::Layer l;
        l.wave = synth::Wave::Sine;
        l.attack = c.attack;
        l.sustain = c.sustain;
        l.decay = c.decay;
        l.start = c.start;
        l.retrigger = c.retrigger;
        synth::Sound s = oneLayer(l);
        s.duration = c.duration;
        AudioClip clip = synth::render(s, c.what);
        // Two frames of slack absorb the rounding from seconds to whole samples.
        EXPECT_NEAR(static_cast<double>(clip.frames()), c.expectSeconds * kAudioSampleRate, 2) << c.what;
        // The envelope ends on silence, so a one-shot never stops on a click.
        EXPECT_LT(std::fabs(clip.at(clip.frames() - 1, 0)), 0.01f) << c.what;
    }
}

TEST(SynthRender, WavesSoundAtTheirFrequencyWithinThePeakLimit) {
    for (synth::Wave w : {synth::Wave::Sine, synth::Wave::Square, synth::Wave::Saw, synth::Wave::Triangle}) {
        synth::Layer l;
        l.wave = w;
        l.freq = 440;
        l.volume = 2;  // too loud on purpose: the render keeps the peak in bounds
        l.sustain = 0.5f;
        AudioClip clip = synth::render(oneLayer(l), "tone");
        // The window literals assume 48000 samples a second: 0.05 s to 0.5 s, which skips the
        // onset and ends within the sustain.
        EXPECT_NEAR(measuredFrequency(clip, 2400, 24000), 440, 6) << static_cast<int>(w);
        EXPECT_LE(clip.peak(), synth::kMaxPeak + 0.5f / AudioClip::kFullScale);  // the nearest 16-bit step
        // The lower bound catches a render that meets the limit by being far too quiet.
        EXPECT_GT(clip.peak(), 0.5f);
    }
}

TEST(SynthRender, SlideAndArpeggioMoveThePitch) {
    synth::Layer l;
    l.wave = synth::Wave::Sine;
    l.freq = 400;
    l.arpAmount = 2;
    l.arpTime = 0.25f;
    l.sustain = 0.5f;
    l.attack = 0;
    AudioClip arp = synth::render(oneLayer(l), "arp");
    // 12000 samples is arpTime at 48000 a second, so the two windows meet exactly where the pitch
    // doubles.
    EXPECT_NEAR(measuredFrequency(arp, 0, 12000), 400, 8);
    EXPECT_NEAR(measuredFrequency(arp, 12000, 24000), 800, 8);
    // arpAmount is still 2; the zero time alone must keep the jump out, or the slide would measure
    // an octave high.
    l.arpTime = 0;
    l.slide = 1;  // an octave a second
    AudioClip slide = synth::render(oneLayer(l), "slide");
    // The window is centred on 0.5 s, where half an octave up from 400 is about 566 Hz. It runs
    // 0.025 s past the sustain, so it also relies on the layer's default decay.
    EXPECT_NEAR(measuredFrequency(slide, 22800, 25200), 400 * std::exp2(0.5), 25);
}

TEST(SynthParse, ProblemsAreNamed) {
    struct Case {
        const char* json;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"layers": [{"wave": "sqare"}]})", "layers[0].wave: unknown wave \"sqare\""},
        {R"({"layers": [{"freq": 100}]})", "layers[0]: missing \"wave\""},
        {R"({"layers": [{"wave": "sine"}, {"wave": "sine", "frq": 3}]})", "layers[1].frq: unknown member"},
        {R"({"layers": [{"wave": "sine", "decay": "long"}]})", "layers[0].decay: must be a number, got \"long\""},
        {R"({"layers": []})", "layers: must be a list of at least 1, got []"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each text is well-formed JSON, so the refusal comes from parseSound and not from the
        // JSON library.
        EXPECT_FALSE(synth::parseSound(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_EQ(error, c.expect);
    }
    std::string error;
    auto ok = synth::parseSound(nlohmann::json::parse(R"({"layers": [{"wave": "pink", "seed": 4, "retrigger": {"every": 0.1, "count": 2}}]})"), &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->layers[0].wave, synth::Wave::PinkNoise);
    EXPECT_EQ(ok->layers[0].retrigger.count, 2);
}

TEST(SynthMusic, NoteNamesAndPatterns) {
    // Middle C is 60 and an octave is 12: Bb3 is 48 + 11 - 1 = 58, and F#2 is 36 + 6 = 42. A name
    // without an octave is refused.
    EXPECT_EQ(music::noteNumber("C4"), 60);
    EXPECT_EQ(music::noteNumber("A4"), 69);
    EXPECT_EQ(music::noteNumber("Bb3"), 58);
    EXPECT_EQ(music::noteNumber("F#2"), 42);
    EXPECT_FALSE(music::noteNumber("H4"));
    EXPECT_FALSE(music::noteNumber("C"));

    int steps = 0;
    std::string error;
    // The bar line takes no step. C4 holds steps 0 to 2, the dot rests at 3, the chord is at 4, x
    // gives an event without notes at 5, and E5 holds 6 and 7.
    auto ev = music::parsePattern("C4 - - . | A3:min x E5! -", &steps, &error);
    ASSERT_TRUE(ev) << error;
    EXPECT_EQ(steps, 8);
    ASSERT_EQ(ev->size(), 4u);
    EXPECT_EQ((*ev)[0].length, 3);
    EXPECT_EQ((*ev)[1].step, 4);
    EXPECT_EQ((*ev)[1].midi, (std::vector<int>{57, 60, 64}));
    EXPECT_TRUE((*ev)[2].midi.empty());
    EXPECT_EQ((*ev)[3].velocity, 1.0f);
    EXPECT_EQ((*ev)[3].length, 2);

    // Steps in messages count from zero, so the second token is step 1.
    EXPECT_FALSE(music::parsePattern("C4 Q9", &steps, &error));
    EXPECT_EQ(error, "bad note \"Q9\" at step 1");
    EXPECT_FALSE(music::parsePattern("C4:min9", &steps, &error));
    EXPECT_EQ(error, "unknown chord \"C4:min9\" at step 0");
}

// At 120 beats a minute the two bars last 4 s, and the 32 steps take 0.125 s each. The last chord
// starts at step 28, or 3.5 s, and is held to the very end, so its 1.5 s decay falls wholly beyond
// it.
class SynthMusicLoop : public ::testing::Test {
protected:
    // Two bars whose last chord and echoes ring well past the end.
    nlohmann::json track = nlohmann::json::parse(R"({
        "tempo": 120, "bars": 2,
        "reverb": {"size": 0.8, "mix": 0.4}, "delay": {"beats": 0.75, "feedback": 0.5, "mix": 0.4},
        "instruments": {"pad": {"layers": [{"wave": "saw", "attack": 0.05, "decay": 1.5, "lowpass": 2000}]}},
        "channels": [{"instrument": "pad", "send": 0.6, "patterns": [
            "C4:maj - - - - - - - . . . . . . . . | . . . . . . . . . . . . A3:min - - -"]}]})");
};

TEST_F(SynthMusicLoop, LoopedTrackWrapsItsTailOntoTheStart) {
    std::string error;
    auto t = music::parseTrack(track, &error);
    ASSERT_TRUE(t) << error;
    AudioClip looped = music::render(*t, "loop", true);
    AudioClip once = music::render(*t, "once", false);
    // The loop is exactly the bars long, with the tail folded in; the one-shot is longer by the
    // tail.
    EXPECT_EQ(looped.frames(), static_cast<size_t>(4.0 * kAudioSampleRate));
    EXPECT_EQ(once.frames(), static_cast<size_t>((4.0 + t->tail) * kAudioSampleRate));
    ASSERT_EQ(looped.channels, 2);
    // The one-shot starts from silence; the loop starts inside the last chord's ring-out.
    EXPECT_LT(std::fabs(once.at(0, 0)), 1e-6f);
    // Sums two places, one in each channel, so a wave passing through zero at one of them does not
    // fail the check.
    EXPECT_GT(std::fabs(looped.at(100, 0)) + std::fabs(looped.at(200, 1)), 1e-3f);
    // Across the loop point the wave moves no more than it does from one sample to the next.
    double largestStep = 0;
    // The yardstick comes from channel 0 and is applied to both channels below.
    for (size_t i = 1; i < looped.frames(); ++i)
        largestStep = std::max(largestStep, static_cast<double>(std::fabs(looped.at(i, 0) - looped.at(i - 1, 0))));
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LE(std::fabs(looped.at(0, ch) - looped.at(looped.frames() - 1, ch)), largestStep);
    // Near on both sides: the mix is brought to kPeak, not merely kept under it.
    EXPECT_NEAR(looped.peak(), music::kPeak, 1e-4);
}

TEST_F(SynthMusicLoop, ParseErrorsNameTheChannel) {
    // The fixture is built anew for each test, so these edits do not reach the other one.
    track["channels"][0]["instrument"] = "lead";
    std::string error;
    EXPECT_FALSE(music::parseTrack(track, &error));
    EXPECT_EQ(error, "channels[0].instrument: unknown instrument \"lead\"");
    // Both problems now stand, and one parse must report them together, a line each. The reused
    // string must be replaced, not appended to, or the first message would appear twice.
    track.erase("tempo");
    EXPECT_FALSE(music::parseTrack(track, &error));
    EXPECT_EQ(error, "missing \"tempo\"\nchannels[0].instrument: unknown instrument \"lead\"");
}
