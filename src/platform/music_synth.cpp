/*
 * Turns a JSON description of a pattern-based track into a stereo 16-bit clip. Reading parses
 * pattern strings into note events stored per channel. Rendering walks those events twice through
 * the same iterator, first to fill a cache with each different note, then to list where the cached
 * notes fall. That list is mixed in blocks and run through a stateful delay and room, once to find
 * the peak and once to write scaled samples. The cache must be filled before notes are placed and
 * must outlive the placements, and instruments must be read before the channels that name them.
 */
#include "platform/music_synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"

namespace engine::music {

namespace {

constexpr float kFs = static_cast<float>(kAudioSampleRate);

// Rounds to the nearest frame and maps zero or negative times to 0, so the cast to unsigned can't
// wrap. At 48000 Hz, 0.125 s gives 6000 frames.
size_t toFrames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kFs)); }
// Equal temperament around A4: midi 69 gives 440 Hz, and 81, twelve semitones higher, gives 880
// Hz.
float midiToHz(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

// Semitone offsets above the root, keyed by the text after the colon in a chord token. "A3:min"
// has root 57 and so becomes 57, 60, 64.
const std::map<std::string, std::vector<int>>& chordShapes() {
    static const std::map<std::string, std::vector<int>> k = {
        {"maj", {0, 4, 7}},      {"min", {0, 3, 7}},      {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"min7", {0, 3, 7, 10}}, {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},  {"dim", {0, 3, 6}},
        {"5", {0, 7}},           {"oct", {0, 12}}};
    return k;
}

// A mono render of one instrument note, held for `seconds` when gated.
PageVector<float> renderNote(const Instrument& inst, int midi, double seconds) {
    // Works on a copy because pitch and sustain are set per note, while the instrument is shared
    // by every note and by the render threads.
    std::vector<synth::Layer> layers = inst.sound.layers;
    size_t n = 0;
    for (synth::Layer& L : layers) {
        // A drum hit arrives as midi -1 and keeps the layer's own frequency, as does a fixed-pitch
        // layer.
        if (midi >= 0 && !L.fixedPitch) {
            L.freq = midiToHz(midi) * L.ratio;
            // Raised where needed but never lowered: a layer at 440 Hz ends up with a freqMax of
            // at least 1760.
            L.freqMax = std::max(L.freqMax, L.freq * 4);
        }
        // Attack plus sustain fill the note's length: 0.25 s with a 0.05 s attack leaves 0.2 s. A
        // note shorter than its attack gets no sustain, and the attack is not cut.
        if (inst.gate) L.sustain = std::max(0.0f, static_cast<float>(seconds) - L.attack);
        // The longest layer sets the buffer length, so the render may run past the note's nominal
        // length.
        n = std::max(n, synth::layerFrames(L));
    }
    PageVector<float> out(n, 0.0f);
    for (const synth::Layer& L : layers) synth::renderLayer(L, out.data(), n, 0, 1.0f);
    return out;
}

// Freeverb-style room: parallel damped combs into series all-passes, one set per side.
class Room {
public:
    // Buffer lengths are given in samples at 44100 Hz and scaled to the output rate, so 1557
    // becomes 1694 at 48000 Hz. The right side's buffers are 23 samples longer before scaling,
    // which makes the two sides differ although both get the same mono input.
    Room(float size, float damping) {
        static const int kCombs[4] = {1557, 1617, 1491, 1422};
        static const int kPasses[2] = {556, 441};
        for (int side = 0; side < 2; ++side) {
            int spread = side * 23;
            for (int i = 0; i < 4; ++i) combs_[side][i].buf.assign(static_cast<size_t>((kCombs[i] + spread) * kFs / 44100.0f), 0.0f);
            for (int i = 0; i < 2; ++i) passes_[side][i].buf.assign(static_cast<size_t>((kPasses[i] + spread) * kFs / 44100.0f), 0.0f);
        }
        // Maps size 0..1 to 0.7..0.98. Staying below 1 is what makes the combs die away instead of
        // building up.
        feedback_ = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
        damp_ = std::clamp(damping, 0.0f, 1.0f) * 0.4f;
    }
    // Advances the room by one frame. All buffers carry state between calls, so frames must be fed
    // in order, without gaps.
    void process(float in, float& l, float& r) {
        float o[2];
        for (int side = 0; side < 2; ++side) {
            float acc = 0;
            for (Comb& c : combs_[side]) {
                // The oldest sample is read before its slot is overwritten, so the delay equals
                // the buffer length.
                float y = c.buf[c.pos];
                // A one-pole low-pass inside the feedback path: each trip round the comb loses
                // more treble, and a higher damp_ loses it faster.
                c.store = y * (1 - damp_) + c.store * damp_;
                c.buf[c.pos] = in + c.store * feedback_;
                if (++c.pos == c.buf.size()) c.pos = 0;
                acc += y;
            }
            for (Pass& p : passes_[side]) {
                float b = p.buf[p.pos];
                // All-pass step: the slot keeps input plus half the old value, and the output is
                // the old value minus the input. acc must be stored before it is replaced, and it
                // then feeds the next all-pass.
                p.buf[p.pos] = acc + b * 0.5f;
                acc = b - acc;
                if (++p.pos == p.buf.size()) p.pos = 0;
            }
            o[side] = acc * 0.25f;
        }
        l = o[0];
        r = o[1];
    }

private:
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    struct Pass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    Comb combs_[2][4];
    Pass passes_[2][2];
    float feedback_, damp_;
};

// Delay (ping-pong) then room over the mono send, one frame at a time. For a loop the effects
// keep running on silence past the end and that ring-out wraps to the start.
class Effects {
public:
    static bool on(const Track& t) { return hasDelay(t) || hasRoom(t); }

    // The delay length is at least 1 frame even when the delay is off, so the buffers are never
    // empty. At 120 beats per minute, 0.75 beats is 0.375 s, or 18000 frames. Feedback is capped
    // at 0.9 so that echoes decay. The tempo must not be 0.
    explicit Effects(const Track& t)
        : delay_(hasDelay(t)),
          roomOn_(hasRoom(t)),
          delayMix_(t.delay.mix),
          roomMix_(t.reverb.mix),
          delayN_(hasDelay(t) ? std::max<size_t>(toFrames(t.delay.beats * 60.0 / t.tempo), 1) : 1),
          fb_(std::clamp(t.delay.feedback, 0.0f, 0.9f)),
          dl_(delayN_, 0.0f),
          dr_(delayN_, 0.0f),
          room_(t.reverb.size, t.reverb.damping) {}

    void process(float x, float& l, float& r) {
        l = 0, r = 0;
        if (delay_) {
            // Both sides are read before either is written. An input x is heard on the left after
            // delayN_ frames, on the right as x * fb_ after twice that, and on the left again as x
            // * fb_ * fb_ after three times that.
            float el = dl_[dpos_], er = dr_[dpos_];
            dl_[dpos_] = x + er * fb_;  // the echo bounces between the sides
            dr_[dpos_] = el * fb_;
            if (++dpos_ == delayN_) dpos_ = 0;
            l += el * delayMix_;
            r += er * delayMix_;
        }
        if (roomOn_) {
            float rl, rr;
            // The room hears the send plus the average of both echo sides, so echoes reverberate
            // too.
            room_.process((x + (l + r) * 0.5f) * 0.5f, rl, rr);
            l += rl * roomMix_;
            r += rr * roomMix_;
        }
    }

private:
    static bool hasDelay(const Track& t) { return t.delay.beats > 0 && t.delay.mix > 0; }
    static bool hasRoom(const Track& t) { return t.reverb.mix > 0; }
    bool delay_, roomOn_;
    float delayMix_, roomMix_;
    // Must stay declared before dl_ and dr_: members initialise in declaration order and both
    // buffers take their size from it.
    size_t delayN_;
    float fb_;
    std::vector<float> dl_, dr_;
    size_t dpos_ = 0;
    Room room_;
};

// One note's render laid on the track: frame x of the track gets (*note)[x - start] while that
// is inside the note and x inside the track.
struct Placement {
    // Points into the NoteCache, whose map nodes stay put when others are inserted. The cache must
    // outlive the placement.
    const PageVector<float>* note;
    int64_t start;  // below 0 for the part of a note a loop wraps onto its start
    float gain, left, right, send;
};

// The same note of the same length sounds the same every time: rendered once.
using NoteCache = std::map<std::tuple<std::string, int, int>, PageVector<float>>;

// Calls fn(channel, instrument, midi (-1: a drum hit), length in steps, first frame) for every
// note of the track in channel order.
template <class Fn>
void forEachNote(const Track& t, Fn&& fn) {
    const double stepSec = t.stepSeconds();
    const int total = t.totalSteps();
    for (const Channel& ch : t.channels) {
        const Instrument& inst = t.instruments.at(ch.instrument);
        int step = 0;
        // The order repeats until the track is full. The empty check avoids a modulo by zero, and
        // each pattern must have at least one step or the loop would not advance.
        for (size_t k = 0; step < total && !ch.order.empty(); ++k) {
            int p = ch.order[k % ch.order.size()];
            for (const NoteEvent& e : ch.patterns[static_cast<size_t>(p)]) {
                int at = step + e.step;
                // Events are stored in rising step order, so the first one past the end finishes
                // the pattern. This cuts off a pattern that overruns the track.
                if (at >= total) break;
                // Swing goes by the step's position in the track, not in its pattern. With 0.125 s
                // steps and swing 0.5, step 3 starts at 0.4375 s instead of 0.375 s.
                double when = at * stepSec + ((at % 2) ? t.swing * stepSec : 0.0);
                size_t begin = toFrames(when);
                std::vector<int> notes = e.midi;
                if (notes.empty()) notes.push_back(-1);
                // Transposed notes are held to the midi range, while -1 passes through untouched
                // so that drum hits are not transposed.
                for (int m : notes) fn(ch, inst, m < 0 ? -1 : std::clamp(m + ch.transpose, 0, 127), e, begin);
            }
            step += ch.patternSteps[static_cast<size_t>(p)];
        }
    }
}

// An ungated instrument ignores note length, so its key uses 0 and all lengths share one render.
// Volume, velocity and pan are left out because they are applied while mixing.
NoteCache::key_type noteKey(const Channel& ch, const Instrument& inst, int midi, const NoteEvent& e) {
    return std::make_tuple(ch.instrument, midi, inst.gate ? e.length : 0);
}

// Every different note of the track rendered, on a few threads (each render depends on its
// note alone, so the result is the same in any order): most of a track's render time.
void renderNotes(const Track& t, NoteCache& cache) {
    struct Todo {
        PageVector<float>* out;
        const Instrument* inst;
        int midi;
        double seconds;
    };
    std::vector<Todo> todo;
    // Every cache entry is created here, before any thread starts. The workers then write only to
    // separate existing values and need no lock.
    forEachNote(t, [&](const Channel& ch, const Instrument& inst, int midi, const NoteEvent& e, size_t) {
        auto [it, fresh] = cache.try_emplace(noteKey(ch, inst, midi, e));
        if (fresh) todo.push_back({&it->second, &inst, midi, e.length * t.stepSeconds()});
    });
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker, which stops once the list
        // is used up.
        for (size_t k; (k = next++) < todo.size();)
            *todo[k].out = renderNote(*todo[k].inst, todo[k].midi, todo[k].seconds);
    };
    // hardware_concurrency may return 0; the floor of 1 keeps cores - 1 from wrapping round.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // One helper per eight notes, at most three: 20 notes on 8 cores use two, and fewer than 8
    // notes are rendered by the calling thread alone.
    const size_t helpers = std::min<size_t>({cores - 1, 3, todo.size() / 8});
    std::vector<std::thread> pool;
    for (size_t h = 0; h < helpers; ++h) pool.emplace_back(work);
    work();
    for (std::thread& th : pool) th.join();
}

// Every note of the track in channel order, each followed by the parts a loop wraps onto its
// start (what rings past the end is mixed into the beginning).
std::vector<Placement> placeNotes(const Track& t, size_t n, bool loop, const NoteCache& cache) {
    std::vector<Placement> out;
    forEachNote(t, [&](const Channel& ch, const Instrument& inst, int midi, const NoteEvent& e, size_t begin) {
        const float pan = std::clamp(ch.pan, -1.0f, 1.0f);
        // Constant-power panning scaled so that the centre is 1 on both sides. Hard left gives
        // about 1.414 and 0, so the sum of the squares stays at 2.
        const float gl = std::cos((pan + 1) * 0.25f * 3.14159265f) * 1.41421356f;
        const float gr = std::sin((pan + 1) * 0.25f * 3.14159265f) * 1.41421356f;
        const PageVector<float>& s = cache.at(noteKey(ch, inst, midi, e));
        const float g = ch.volume * e.velocity;
        if (!loop && begin >= n) return;
        const auto first = static_cast<int64_t>(begin % n), length = static_cast<int64_t>(s.size());
        // Each turn moves the note one loop length earlier while some of it still reaches past
        // frame 0. With n = 96000, a note of 20000 frames at 90000 is placed at 90000 and at
        // -6000. A note longer than the loop wraps several times.
        for (int64_t start = first; start + length > 0; start -= static_cast<int64_t>(n)) {
            out.push_back({&s, start, g, gl, gr, ch.send});
            if (!loop) break;
        }
    });
    return out;
}

// The dry mix (stereo) and the effects send (mono) of frames [b0, b1), summed in the notes' order.
void mixBlock(const std::vector<Placement>& placements, size_t b0, size_t b1, float* dry, float* send) {
    std::fill(dry, dry + 2 * (b1 - b0), 0.0f);
    std::fill(send, send + (b1 - b0), 0.0f);
    for (const Placement& p : placements) {
        // Clips the note to this block. A negative start is handled here too, since src then
        // begins partway into the note.
        const int64_t lo = std::max(static_cast<int64_t>(b0), p.start);
        const int64_t hi = std::min(static_cast<int64_t>(b1), p.start + static_cast<int64_t>(p.note->size()));
        if (lo >= hi) continue;
        const float* src = p.note->data() + (lo - p.start);
        float* d = dry + 2 * (lo - static_cast<int64_t>(b0));
        float* snd = send + (lo - static_cast<int64_t>(b0));
        for (int64_t i = 0; i < hi - lo; ++i) {
            float v = src[i] * p.gain;
            d[2 * i] += v * p.left;
            d[2 * i + 1] += v * p.right;
            // The send is taken after volume and velocity but before pan, so panning does not
            // change the effect level.
            snd[i] += v * p.send;
        }
    }
}

}  // namespace

// Takes an upper-case letter, an optional # or b, then an octave that may be negative. "Eb3" is E
// (4) minus 1, giving (3 + 1) * 12 + 3 = 51. Results outside 0..127 are refused, so "C-1" (0) and
// "G9" (127) are the extremes.
std::optional<int> noteNumber(const std::string& s) {
    if (s.size() < 2) return std::nullopt;
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = s[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (s[i] == '#') { ++semi; ++i; }
    else if (s[i] == 'b') { --semi; ++i; }
    if (i >= s.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (s[i] == '-') { negative = true; ++i; }
    if (i >= s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        octave = octave * 10 + (s[i] - '0');
    }
    if (negative) octave = -octave;
    int midi = (octave + 1) * 12 + semi;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

// Splits on white space; every token except a bar line takes one step. Events come out in rising
// step order, which forEachNote relies on.
std::optional<std::vector<NoteEvent>> parsePattern(const std::string& text, int* steps, std::string* error) {
    std::vector<NoteEvent> events;
    std::istringstream in(text);
    std::string tok;
    int step = 0;
    while (in >> tok) {
        if (tok == "|") continue;
        if (tok == ".") { ++step; continue; }
        if (tok == "-") {
            // A hold extends the last event only if that event reaches this step. In "C4 - . -"
            // the note gets length 2, and the last hold, coming after a rest, is just silence.
            if (!events.empty() && events.back().step + events.back().length == step) ++events.back().length;
            ++step;
            continue;
        }
        NoteEvent e;
        e.step = step;
        if (tok == "x" || tok == "X" || tok == "o") {
            e.velocity = tok == "X" ? 1.0f : tok == "x" ? 0.8f : 0.5f;
        } else {
            std::string t = tok;
            // The accent is stripped before the chord is split off, so it belongs at the very end,
            // as in "A3:min!".
            if (t.back() == '!') {
                e.velocity = 1.0f;
                t.pop_back();
            }
            std::string chord;
            if (auto colon = t.find(':'); colon != std::string::npos) {
                chord = t.substr(colon + 1);
                t = t.substr(0, colon);
            }
            auto root = noteNumber(t);
            if (!root) {
                if (error) *error = "bad note \"" + tok + "\" at step " + std::to_string(step);
                return std::nullopt;
            }
            if (chord.empty()) {
                e.midi.push_back(*root);
            } else {
                auto shape = chordShapes().find(chord);
                if (shape == chordShapes().end()) {
                    if (error) *error = "unknown chord \"" + tok + "\" at step " + std::to_string(step);
                    return std::nullopt;
                }
                // Chord tones above the root may pass 127 here; forEachNote clamps them after
                // transposing.
                for (int iv : shape->second) e.midi.push_back(*root + iv);
            }
        }
        events.push_back(e);
        ++step;
    }
    // A pattern without steps, even one holding only bar lines, is refused because forEachNote
    // could never get past it.
    if (step == 0) {
        if (error) *error = "empty pattern";
        return std::nullopt;
    }
    if (steps) *steps = step;
    return events;
}

// With the default 16 bars at 120 beats per minute, 256 steps of 0.125 s make 32 s, or 1536000
// frames; a one-shot's 2 s tail adds 96000.
size_t trackFrames(const Track& t, bool loop) { return toFrames(t.barsSeconds() + (loop ? 0.0 : t.tail)); }

// Rendered block by block, twice: once to find the peak the track is normalised to, then again
// into the 16-bit clip. No float copy of the whole track is ever held (a 35 s track's would be
// 20 MB with its send); only the loop's first seconds wait in float for the ring-out that
// wraps onto them.
AudioClip render(const Track& t, const std::string& name, bool loop) {
    const size_t n = trackFrames(t, loop);
    AudioClip clip(name, 2, n);
    // Leaving early also protects placeNotes, which takes note starts modulo n.
    if (n == 0) return clip;
    NoteCache cache;
    renderNotes(t, cache);
    const std::vector<Placement> placements = placeNotes(t, n, loop, cache);
    const bool effects = Effects::on(t);
    const size_t ring = loop && effects ? std::min(n, toFrames(4.0)) : 0;
    std::vector<float> head(2 * ring, 0.0f);  // frames [0, ring): finished once the ring-out is in

    // Calls take(frame, left, right) for each finished frame from `ring` on, and fills `head`.
    auto pass = [&](auto&& take) {
        constexpr size_t kBlock = 4096;
        // Each pass starts with fresh effects, so the second repeats the first sample for sample
        // and the measured peak still holds.
        Effects fx(t);
        std::vector<float> dry(2 * kBlock), send(kBlock);
        for (size_t b0 = 0; b0 < n; b0 += kBlock) {
            const size_t b1 = std::min(n, b0 + kBlock);
            mixBlock(placements, b0, b1, dry.data(), send.data());
            for (size_t x = b0; x < b1; ++x) {
                float l = dry[2 * (x - b0)], r = dry[2 * (x - b0) + 1];
                if (effects) {
                    float el, er;
                    fx.process(send[x - b0], el, er);
                    l += el;
                    r += er;
                }
                // Assigned rather than added, which clears what the previous pass left in head
                // before the ring-out is added again.
                if (x < ring) head[2 * x] = l, head[2 * x + 1] = r;
                else take(x, l, r);
            }
        }
        // Continues from the effects' state after the last frame, so this must follow the block
        // loop.
        for (size_t x = 0; x < ring; ++x) {
            float el, er;
            fx.process(0.0f, el, er);
            head[2 * x] += el;
            head[2 * x + 1] += er;
        }
    };

    float peak = 0;
    pass([&](size_t, float l, float r) { peak = std::max({peak, std::fabs(l), std::fabs(r)}); });
    // The loop's first frames never reach the callback and are complete only after the pass, so
    // their peak is taken separately.
    for (float v : head) peak = std::max(peak, std::fabs(v));
    // A peak of 1.6 gives a scale of 0.5. A silent track keeps 1 and avoids a division by zero.
    const float scale = peak > 0 ? kPeak / peak : 1.0f;
    // The kept tail of a one-shot fades to nothing over its last half second so it ends cleanly.
    const size_t fade = loop ? 0 : std::min(n, toFrames(0.5));
    auto store = [&](size_t x, float l, float r) {
        if (peak > 0) l *= scale, r *= scale;
        // Never true for a loop, whose fade is 0, so the division below can't be by zero. In a
        // one-shot the gain falls to exactly 0 on the last frame.
        if (x + fade >= n) {
            const float g = static_cast<float>(n - 1 - x) / static_cast<float>(fade);
            l *= g, r *= g;
        }
        clip.samples[2 * x] = AudioClip::quantise(l);
        clip.samples[2 * x + 1] = AudioClip::quantise(r);
    };
    pass(store);
    for (size_t x = 0; x < ring; ++x) store(x, head[2 * x], head[2 * x + 1]);
    return clip;
}

// --- reading ---------------------------------------------------------------------------

namespace {

void readChannel(const JsonNode& node, const Track& t, std::vector<Channel>& out) {
    JsonObjectReader r(node);
    Channel ch;
    // The lookup needs the track's instruments to have been read already.
    if (r.text("instrument", ch.instrument, Need::Required) && !t.instruments.count(ch.instrument))
        node.child("instrument").problem("unknown instrument \"" + ch.instrument + "\"");
    r.number("volume", ch.volume);
    r.number("pan", ch.pan);
    r.number("send", ch.send);
    r.integer("transpose", ch.transpose, Range::between(-48, 48));
    if (auto patterns = r.array("patterns", Need::Required, 1))
        patterns->forEach([&](const JsonNode& p) {
            if (!p.value().is_string()) return p.problem("must be a pattern string, got " + JsonNode::shown(p.value()));
            int steps = 0;
            std::string why;
            auto events = parsePattern(p.value().get<std::string>(), &steps, &why);
            if (!events) return p.problem(why);
            // Pushed together so that one index finds both a pattern and its step count.
            ch.patterns.push_back(std::move(*events));
            ch.patternSteps.push_back(steps);
        });
    if (auto order = r.array("order", Need::Optional, 1)) {
        order->forEach([&](const JsonNode& o) {
            const nlohmann::json& v = o.value();
            // The type and sign are tested before the unsigned conversion. The upper bound needs
            // the patterns to be parsed first.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<size_t>() >= ch.patterns.size())
                return o.problem("names a pattern that does not exist: " + JsonNode::shown(v));
            ch.order.push_back(v.get<int>());
        });
    } else {
        // Without an order, the patterns play once each as listed, and forEachNote repeats that
        // sequence.
        for (size_t i = 0; i < ch.patterns.size(); ++i) ch.order.push_back(static_cast<int>(i));
    }
    if (r.finish()) out.push_back(std::move(ch));
}

// An instrument is a synth sound with one more member, "gate".
void readInstrument(const JsonNode& node, const std::string& name, Track& t) {
    Instrument inst;
    // A copy, so that "gate" can be removed before the rest is read as a plain sound. The original
    // node's path and problem list are passed on, so messages still point at the right place.
    nlohmann::json body = node.value();
    if (body.is_object() && body.contains("gate")) {
        if (body["gate"].is_boolean()) inst.gate = body["gate"].get<bool>();
        else node.child("gate").problem("must be true or false, got " + JsonNode::shown(body["gate"]));
        body.erase("gate");
    }
    auto sound = synth::readSound(JsonNode(body, node.path(), node.problems()));
    if (!sound) return;
    inst.sound = std::move(*sound);
    t.instruments.emplace(name, std::move(inst));
}

}  // namespace

std::optional<Track> readTrack(const JsonNode& node) {
    JsonObjectReader r(node);
    Track t;
    r.number("tempo", t.tempo, Range::between(20, 400), Need::Required);
    r.integer("bars", t.bars, Range::between(1, 512), Need::Required);
    r.integer("beatsPerBar", t.beatsPerBar, Range::between(1, 32));
    r.integer("stepsPerBeat", t.stepsPerBeat, Range::between(1, 32));
    // Out-of-range swing is pulled into range rather than handed to the reader as a range to
    // check.
    if (r.number("swing", t.swing)) t.swing = std::clamp(t.swing, 0.0f, 0.5f);
    r.number("tail", t.tail, Range::between(0, 60));
    if (auto delay = r.object("delay")) {
        JsonObjectReader d(*delay);
        d.number("beats", t.delay.beats, Range::between(0, 64));
        d.number("feedback", t.delay.feedback);
        d.number("mix", t.delay.mix);
        d.finish();
    }
    if (auto reverb = r.object("reverb")) {
        JsonObjectReader v(*reverb);
        v.number("size", t.reverb.size);
        v.number("damping", t.reverb.damping);
        v.number("mix", t.reverb.mix);
        v.finish();
    }
    // Read before the channels, because readChannel checks each instrument name against this map.
    if (auto instruments = r.object("instruments", Need::Required)) {
        if (instruments->value().empty()) instruments->problem("needs at least one instrument");
        for (auto it = instruments->value().begin(); it != instruments->value().end(); ++it)
            readInstrument(instruments->child(it.key()), it.key(), t);
    }
    if (auto channels = r.array("channels", Need::Required, 1))
        channels->forEach([&](const JsonNode& c) { readChannel(c, t, t.channels); });
    if (!r.finish()) return std::nullopt;
    return t;
}

std::optional<Track> parseTrack(const nlohmann::json& j, std::string* error) {
    std::vector<std::string> problems;
    JsonProblems sink("", problems);
    auto track = readTrack(JsonNode(j, "", sink));
    if (error) {
        // Cleared first, so it ends up empty when there were no problems.
        error->clear();
        for (const std::string& p : problems) *error += (error->empty() ? "" : "\n") + p;
    }
    return track;
}

}  // namespace engine::music
