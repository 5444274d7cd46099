/*
 * Renders sounds described as data into mono clips, and reads those descriptions from JSON.
 * Reading goes from the sound to its layers and gives nothing when a reader reports a problem.
 * Rendering first works out the length, then adds the hits of each layer into one shared buffer,
 * and after that applies echo, end fade and peak limit, in that order. The length and the
 * rendering walk the hits with the same function, so they agree on when each one starts.
 */
#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"

namespace engine::synth {

namespace {

constexpr float kFs = static_cast<float>(kAudioSampleRate);

constexpr size_t kControl = 16;

// sin(2 pi x) from a table with linear interpolation (error below 1e-5).
float fastSin(float x) {
    constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        // One entry more than kSize, so the last interval has a right-hand neighbour to
        // interpolate towards.
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(6.283185307179586 * i / kSize));
        return t;
    }();
    // Wraps into one cycle, negative input too: -0.25 becomes 0.75.
    x -= std::floor(x);
    float f = x * kSize;
    // A tiny negative x can round up to exactly 1 after the wrap; the cap then reads the end of
    // the last interval and not past the table.
    auto i = std::min(static_cast<size_t>(f), static_cast<size_t>(kSize - 1));
    float frac = f - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Zero and negative times give no frames; a negative value cast to size_t would not be a usable
// count.
size_t toFrames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kFs)); }

// Small, fast and fully determined by its seed.
struct XorShift {
    uint32_t s;
    // A zero state would stay zero through the shifts below, so seed 0 is replaced.
    explicit XorShift(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    float next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state onto the range: near 0 it gives -1, at half the range 0.
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Band-limited step correction, so square and saw do not alias into a harsh fizz.
float polyBlep(float t, float dt) {
    // t is the phase since the jump and dt the phase step per frame, so just the frames next to
    // the jump are changed. Right after a jump from -1 to 1, t = 0 returns -1 and the sample lands
    // on 0, half-way. With dt = 0 neither branch is taken, so there is no division by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
struct Svf {
    float ic1 = 0, ic2 = 0, g = 0, k = 2, a1 = 0, a2 = 0, a3 = 0;
    void set(float cutoff, float resonance) {
        // The tangent below runs to infinity at half the sample rate, so the cutoff is kept under
        // it.
        cutoff = std::clamp(cutoff, 20.0f, kFs * 0.45f);
        g = std::tan(3.14159265f * cutoff / kFs);
        // Resonance 0 gives damping 2 and resonance 1 gives 0.04; it stays above zero so that
        // ringing dies out.
        k = 2.0f - 1.96f * std::clamp(resonance, 0.0f, 1.0f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low-pass; high-pass through *hp.
    float process(float x, float* hp = nullptr) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        // The two integrators carry over to the next frame, so a filter must see each frame once
        // and in order.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        if (hp) *hp = x - k * v1 - v2;
        return v2;
    }
};

// One hit of a layer into out[begin...].
void renderHit(const Layer& L, float* out, size_t outFrames, size_t begin, float gain, uint32_t seed) {
    const float sustain = L.sustain;
    const size_t attackN = toFrames(L.attack), sustainN = toFrames(sustain), decayN = toFrames(L.decay);
    const size_t n = attackN + sustainN + decayN;
    const float baseFreq = L.freq;
    // Pitch is worked on in octaves, where slides and vibrato are plain sums; the floor keeps the
    // logarithm defined for zero or negative frequencies.
    const float logBase = std::log2(std::max(baseFreq, 1.0f));
    const float logMin = std::log2(std::max(L.freqMin, 1.0f)), logMax = std::log2(std::max(L.freqMax, 2.0f));

    // Generator, phase and filters are local, so a hit starts afresh and depends on nothing but
    // its arguments.
    XorShift rng(seed);
    float phase = 0, duty = L.duty, noiseValue = rng.next(), noiseClock = 0;
    float pink[7] = {0, 0, 0, 0, 0, 0, 0};
    Svf lp, hp;
    std::vector<float> phaserBuf(L.phaserDelay > 0 ? 4096 : 0, 0.0f);
    size_t phaserPos = 0;
    // The clock starts full so that the first frame is taken at once instead of holding silence.
    float held = 0, holdClock = 1;
    // Steps on each side of zero: 8 bits give 2^7 = 128.
    const float crushStep = L.bitCrush > 0 ? std::exp2(static_cast<float>(L.bitCrush - 1)) : 0;
    // The norm undoes the level change of the curve at full scale, so an input of 1 still comes
    // out as 1.
    const float driveGain = 1.0f + L.drive * 9.0f, driveNorm = 1.0f / std::tanh(driveGain);
    float freq = baseFreq, dt = 0, tremolo = 1;

    for (size_t i = 0; i < n; ++i) {
        size_t at = begin + i;
        // A fixed duration can be shorter than the hit, which is then cut off here.
        if (at >= outFrames) break;
        const float t = static_cast<float>(i) / kFs;

        // Pitch, duty, filter cutoffs and tremolo move at a control rate of one value per
        // kControl frames (a third of a millisecond): far cheaper, and inaudible.
        if (i % kControl == 0) {
            // Repeat restarts the slide and the arpeggio, while vibrato, duty, filters and tremolo
            // run on with t. With repeat 0.1, t = 0.25 gives tr = 0.05.
            float tr = L.repeat > 0 ? std::fmod(t, L.repeat) : t;
            // Slide is in octaves per second: -2 for half a second takes 440 Hz down to 220, if
            // freqMin allows it.
            float logF = logBase + L.slide * tr + 0.5f * L.deltaSlide * tr * tr;
            logF = std::clamp(logF, logMin, logMax);
            // Arpeggio and vibrato are added after the clamp, so they may go beyond freqMin and
            // freqMax.
            if (L.arpTime > 0 && tr >= L.arpTime) logF += std::log2(std::max(L.arpAmount, 0.001f));
            if (L.vibratoDepth != 0) logF += L.vibratoDepth / 12.0f * fastSin(L.vibratoSpeed * t);
            freq = std::exp2(logF);
            // Half a cycle per frame is the highest pitch the sample rate can carry, and it lets
            // the single subtraction below wrap the phase.
            dt = std::min(freq / kFs, 0.5f);
            duty = std::clamp(L.duty + L.dutySweep * t, 0.05f, 0.95f);
            if (L.lowpass > 0) lp.set(L.lowpass * std::exp2(L.lowpassSweep * t), L.resonance);
            if (L.highpass > 0) hp.set(L.highpass * std::exp2(L.highpassSweep * t), 0.3f);
            if (L.tremoloDepth > 0) tremolo = 1.0f - L.tremoloDepth * (0.5f + 0.5f * fastSin(L.tremoloSpeed * t));
        }

        // Oscillator.
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        float v = 0;
        switch (L.wave) {
            case Wave::Square: {
                v = phase < duty ? 1.0f : -1.0f;
                v += polyBlep(phase, dt);
                // p2 is the phase measured from the falling edge at duty, so the same correction
                // serves it with the opposite sign.
                float p2 = phase - duty;
                if (p2 < 0) p2 += 1.0f;
                v -= polyBlep(p2, dt);
                // At duty 0.25 the mean is 0.25 - 0.75 = -0.5, which is the value subtracted.
                v -= 2.0f * duty - 1.0f;  // a narrow pulse sits off centre: remove its offset
                break;
            }
            // The wrap drops from 1 to -1, so the correction is subtracted.
            case Wave::Saw: v = 2.0f * phase - 1.0f - polyBlep(phase, dt); break;
            // Runs from -1 at phase 0 to 1 at 0.5 and back; it has no jump, so no step correction
            // is needed.
            case Wave::Triangle: v = 1.0f - 4.0f * std::fabs(phase - 0.5f); break;
            case Wave::Sine: v = fastSin(phase); break;
            case Wave::Noise:
                // Held at 16 values per cycle: a low frequency is a rumble, a high one a hiss.
                noiseClock += std::min(freq * 16.0f / kFs, 1.0f);
                if (noiseClock >= 1.0f) {
                    noiseClock -= 1.0f;
                    noiseValue = rng.next();
                }
                v = noiseValue;
                break;
            case Wave::PinkNoise: {
                // White noise goes through several smoothers of different lengths, and their sum
                // has less energy towards high frequencies.
                float w = rng.next();
                pink[0] = 0.99886f * pink[0] + w * 0.0555179f;
                pink[1] = 0.99332f * pink[1] + w * 0.0750759f;
                pink[2] = 0.96900f * pink[2] + w * 0.1538520f;
                pink[3] = 0.86650f * pink[3] + w * 0.3104856f;
                pink[4] = 0.55000f * pink[4] + w * 0.5329522f;
                pink[5] = -0.7616f * pink[5] - w * 0.0168980f;
                // pink[6] is read before it is set below, so it adds the previous frame's noise.
                v = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362f) * 0.2f;
                pink[6] = w * 0.115926f;
                break;
            }
        }

        if (L.lowpass > 0) v = lp.process(v);
        if (L.highpass > 0) {
            float h;
            // The low-pass result is not used here, and this filter has its own state, apart from
            // the one above.
            hp.process(v, &h);
            v = h;
        }

        // Envelope (the fall is squared: it tails off like a real decay and ends on zero).
        float env;
        if (i < attackN) {
            // With no attack frames this branch is not reached, so it cannot divide by zero; the
            // same holds for sustain.
            env = static_cast<float>(i) / static_cast<float>(attackN);
        } else if (i < attackN + sustainN) {
            float s = static_cast<float>(i - attackN) / static_cast<float>(sustainN);
            // Punch lifts the start of the sustain to 1 + punch and fades to 1 by its end.
            env = 1.0f + L.punch * (1.0f - s);
        } else {
            float d = 1.0f - static_cast<float>(i - attackN - sustainN) / static_cast<float>(std::max<size_t>(decayN, 1));
            // Half-way through the decay the level is 0.25.
            env = d * d;
        }
        v *= env * tremolo;

        // Applied after the envelope, so loud parts are bent more than the quiet tail.
        if (L.drive > 0) v = std::tanh(v * driveGain) * driveNorm;

        if (L.phaserDelay > 0) {
            // The undelayed value is stored before the mix, so the phaser does not feed back into
            // itself.
            phaserBuf[phaserPos] = v;
            float d = std::clamp((L.phaserDelay + L.phaserSweep * t) * kFs / 1000.0f, 1.0f, 4000.0f);
            // The delay is at most 4000 frames, so adding 4096 keeps the position positive for the
            // cast; the buffer length is a power of two, so the mask does the wrapping.
            float fd = static_cast<float>(phaserPos) - d + 4096.0f;
            size_t i0 = static_cast<size_t>(fd) & 4095;
            float frac = fd - std::floor(fd);
            float delayed = phaserBuf[i0] * (1 - frac) + phaserBuf[(i0 + 1) & 4095] * frac;
            v = v - L.phaserMix * delayed;
            phaserPos = (phaserPos + 1) & 4095;
        }

        if (L.crushRate > 0) {
            holdClock += L.crushRate / kFs;
            if (holdClock >= 1.0f) {
                holdClock -= 1.0f;
                held = v;
            }
            v = held;
        }
        if (crushStep > 0) v = std::round(v * crushStep) / crushStep;

        // Added, not assigned: layers and overlapping hits share the buffer.
        out[at] += v * L.volume * gain;
    }
}

template <class F>
void forEachHit(const Layer& L, F&& fn) {
    const Retrigger& r = L.retrigger;
    double t = L.start, gap = r.every;
    float gain = 1;
    for (int k = 0;; ++k) {
        fn(t, gain, k);
        if (r.every <= 0) break;
        if (r.count > 0 && k + 1 >= r.count) break;
        t += gap;
        gap *= r.growth;
        gain *= r.fade;
        if (r.until > 0 && t > r.until) break;
        if (r.count <= 0 && r.until <= 0) break;  // an endless retrigger is a data mistake: one hit
        // With a growth below 1 the times close in on a limit: every 0.1 and growth 0.5 never pass
        // 0.2 s after the start, so a later until alone would not end the loop.
        if (k > 10000 || gap < 1e-4) break;
    }
}

size_t echoTailFrames(const Echo& e) {
    if (e.delay <= 0 || e.mix <= 0) return 0;
    float fb = std::clamp(e.feedback, 0.0f, 0.9f);
    // Counts repeats until the level falls to 0.003: feedback 0.5 gives 8.4, rounded up to 9. The
    // clamp keeps the logarithm below zero and matches the one in render().
    int repeats = fb <= 0 ? 1 : static_cast<int>(std::ceil(std::log(0.003f) / std::log(fb)));
    return toFrames(e.delay * std::max(repeats, 1));
}

}  // namespace

std::optional<Wave> waveFromName(const std::string& name) {
    static const std::map<std::string, Wave> kNames = {
        {"square", Wave::Square}, {"saw", Wave::Saw},     {"triangle", Wave::Triangle},
        {"sine", Wave::Sine},     {"noise", Wave::Noise}, {"pink", Wave::PinkNoise}};
    auto it = kNames.find(name);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

size_t layerFrames(const Layer& L) {
    size_t end = 0;
    // The parts are rounded one by one, as in renderHit, so the sum is the exact frame count. The
    // maximum is needed because an early hit need not end first.
    forEachHit(L, [&](double t, float, int) { end = std::max(end, toFrames(t) + toFrames(L.attack) + toFrames(L.sustain) + toFrames(L.decay)); });
    return end;
}

size_t soundFrames(const Sound& s) {
    // A given duration replaces the computed length and includes the echo, whose tail is cut with
    // the rest.
    if (s.duration > 0) return toFrames(s.duration);
    size_t n = 0;
    for (const Layer& L : s.layers) n = std::max(n, layerFrames(L));
    return n + echoTailFrames(s.echo);
}

void renderLayer(const Layer& L, float* out, size_t outFrames, size_t offset, float gain) {
    forEachHit(L, [&](double t, float hitGain, int k) {
        // The seed moves with the hit index, so repeated noise hits differ from each other yet
        // come out the same on each render.
        renderHit(L, out, outFrames, offset + toFrames(t), gain * hitGain, L.seed + static_cast<uint32_t>(k) * 7919u);
    });
}

AudioClip render(const Sound& s, const std::string& name) {
    const size_t n = soundFrames(s);
    // Starts at zero because the hits are added into it.
    PageVector<float> mono(n, 0.0f);
    float* out = mono.data();
    for (const Layer& L : s.layers) renderLayer(L, out, n, 0, 1.0f);

    if (s.echo.delay > 0 && s.echo.mix > 0) {
        // Feedback delay over the dry mix; the tail was already counted in the length.
        const size_t d = std::max<size_t>(toFrames(s.echo.delay), 1);
        const float fb = std::clamp(s.echo.feedback, 0.0f, 0.9f);
        PageVector<float> wet(n, 0.0f);
        // Runs forward because a repeat is built from the one d frames earlier: a single 1 with
        // feedback 0.5 returns as 1, then 0.5, then 0.25. The dry signal must stay unchanged until
        // this loop is done, so the mix is added in a second one.
        for (size_t i = d; i < n; ++i) wet[i] = (out[i - d] + wet[i - d] * fb);
        for (size_t i = 0; i < n; ++i) out[i] += wet[i] * s.echo.mix;
    }
    if (s.duration > 0) {
        // A cut ends with a 10 ms fade so it does not click.
        size_t fade = std::min<size_t>(toFrames(0.01), n);
        // Works back from the last frame, which gets factor 0.
        for (size_t i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float peak = 0;
    for (float v : mono) peak = std::max(peak, std::fabs(v));
    // Sounds are only ever turned down, by one factor for all frames, so quiet ones keep their
    // level and loud ones their shape.
    if (peak > kMaxPeak)
        for (float& v : mono) v *= kMaxPeak / peak;
    return AudioClip(name, 1, mono);
}

// --- reading ---------------------------------------------------------------------------

namespace {

// Pairs a JSON key with the Layer field it fills, so the reader handles the plain float members in
// one loop.
struct FloatMember {
    const char* key;
    float Layer::*field;
};

constexpr FloatMember kLayerFloats[] = {
    {"start", &Layer::start},
    {"volume", &Layer::volume},
    {"freq", &Layer::freq},
    {"freqMin", &Layer::freqMin},
    {"freqMax", &Layer::freqMax},
    {"slide", &Layer::slide},
    {"deltaSlide", &Layer::deltaSlide},
    {"vibratoDepth", &Layer::vibratoDepth},
    {"vibratoSpeed", &Layer::vibratoSpeed},
    {"arpAmount", &Layer::arpAmount},
    {"arpTime", &Layer::arpTime},
    {"repeat", &Layer::repeat},
    {"duty", &Layer::duty},
    {"dutySweep", &Layer::dutySweep},
    {"attack", &Layer::attack},
    {"sustain", &Layer::sustain},
    {"punch", &Layer::punch},
    {"decay", &Layer::decay},
    {"lowpass", &Layer::lowpass},
    {"lowpassSweep", &Layer::lowpassSweep},
    {"resonance", &Layer::resonance},
    {"highpass", &Layer::highpass},
    {"highpassSweep", &Layer::highpassSweep},
    {"drive", &Layer::drive},
    {"phaserDelay", &Layer::phaserDelay},
    {"phaserSweep", &Layer::phaserSweep},
    {"phaserMix", &Layer::phaserMix},
    {"tremoloDepth", &Layer::tremoloDepth},
    {"tremoloSpeed", &Layer::tremoloSpeed},
    {"crushRate", &Layer::crushRate},
    {"ratio", &Layer::ratio},
};

}  // namespace

std::optional<Layer> readLayer(const JsonNode& node) {
    JsonObjectReader r(node);
    Layer L;
    std::string wave;
    if (r.text("wave", wave, Need::Required)) {
        if (auto w = waveFromName(wave)) L.wave = *w;
        else node.child("wave").problem("unknown wave \"" + wave + "\"");
    }
    for (const FloatMember& m : kLayerFloats) r.number(m.key, L.*(m.field));
    int bitCrush = L.bitCrush;
    // Values up to 1000 are accepted but count as 16 at most, so 24 acts like 16.
    if (r.integer("bitCrush", bitCrush, Range::between(0, 1000))) L.bitCrush = std::min(bitCrush, 16);
    if (auto seed = r.member("seed")) {
        const nlohmann::json& v = seed->value();
        // The type is tested first because get would convert a fraction such as 1.5 without
        // complaint; the range is tested in 64 bits, before the value is narrowed.
        if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= UINT32_MAX) L.seed = v.get<uint32_t>();
        else seed->problem("must be a whole number from 0 to 4294967295, got " + JsonNode::shown(v));
    }
    r.flag("fixedPitch", L.fixedPitch);
    if (auto retrigger = r.object("retrigger")) {
        JsonObjectReader t(*retrigger);
        t.number("every", L.retrigger.every, Range::between(0, 60));
        t.number("growth", L.retrigger.growth);
        t.number("until", L.retrigger.until, Range::between(0, 60));
        t.number("fade", L.retrigger.fade, Range::between(0, 60));
        t.integer("count", L.retrigger.count, Range::between(0, 1000));
        t.finish();
    }
    if (!r.finish()) return std::nullopt;
    // Checked by hand because the float loop above passes no range; toFrames would quietly turn
    // such a time into zero.
    if (L.attack < 0 || L.sustain < 0 || L.decay < 0 || L.start < 0) {
        node.problem("negative envelope time");
        return std::nullopt;
    }
    if (L.envelopeLength() > 60) {
        node.problem("envelope longer than 60 s");
        return std::nullopt;
    }
    return L;
}

std::optional<Sound> readSound(const JsonNode& node) {
    JsonObjectReader r(node);
    Sound s;
    if (auto layers = r.array("layers", Need::Required, 1))
        layers->forEach([&](const JsonNode& layer) {
            if (auto L = readLayer(layer)) s.layers.push_back(*L);
        });
    r.number("duration", s.duration, Range::between(0, 60));
    if (auto echo = r.object("echo")) {
        JsonObjectReader e(*echo);
        e.number("delay", s.echo.delay, Range::between(0, 10));
        e.number("feedback", s.echo.feedback);
        e.number("mix", s.echo.mix);
        e.finish();
    }
    if (!r.finish()) return std::nullopt;
    return s;
}

std::optional<Sound> parseSound(const nlohmann::json& j, std::string* error) {
    std::vector<std::string> problems;
    JsonProblems sink("", problems);
    auto sound = readSound(JsonNode(j, "", sink));
    // The text is replaced on success too, so a string kept from an earlier call does not look
    // like a new problem.
    if (error) {
        error->clear();
        for (const std::string& p : problems) *error += (error->empty() ? "" : "\n") + p;
    }
    return sound;
}

}  // namespace engine::synth
