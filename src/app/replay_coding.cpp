#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/replay.h"
#include "app/replay_range_coder.h"

namespace app {

namespace {

constexpr char kMark[8] = {'S', 'K', 'Y', 'R', 'P', 'L', 'Y', '1'};
// Format 2 adds a tail: where a run began within a session, and the frames of other lengths.
constexpr char kRunFormat = '2';
// Format 3: always the tail, and touches coded on their pixel grid.
constexpr char kGridFormat = '3';
// Format 4, the one written now: the grid steps through the range coder, and screen sizes.
constexpr char kModelFormat = '4';
// A replay body past this is not one of ours (a five-minute run packs to tens of kilobytes).
constexpr uint64_t kLargestBody = 256u << 20;

using Feed = engine::InputFeed::Kind;

// Event codes: the feed kinds, then focus lost / gained, click and (format 4) a screen size.
constexpr uint8_t kFocusLost = 10, kFocusGained = 11, kClick = 12, kScreen = 13;

// The screen sizes a replay may ask the playback's offscreen target for.
bool plausibleScreen(uint64_t width, uint64_t height) {
    return width >= 90 && width <= 4320 && height >= 90 && height <= 4320 * 16 / 9;
}

// A float's bits (std::bit_cast is missing from the browser build's libc++).
uint32_t bitsOf(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
float floatOf(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A float's bits as a whole number that counts up with the float: neighbours differ by 1.
int64_t ordered(float v) {
    const uint32_t bits = bitsOf(v);
    return (bits & 0x80000000u) ? -static_cast<int64_t>(bits & 0x7fffffffu) - 1 : static_cast<int64_t>(bits);
}
float fromOrdered(int64_t m) {
    const uint32_t bits = m >= 0 ? static_cast<uint32_t>(m) : 0x80000000u | static_cast<uint32_t>(-(m + 1));
    return floatOf(bits);
}

// The last value of one axis. (Guessing on at the last speed came out 6% larger on the
// autopilot's flying: its steering turns too often.)
struct Track {
    int64_t last = 0;
    int64_t predicted() const { return last; }
    void push(int64_t m) { last = m; }
};

// Touches in formats 3 and 4. A pixel on a fine grid (a mouse gives whole points, times the screen's
// density) is coded as the step from the last one in grid units, the grid being the coarsest
// of 1 to 1/64 pixel that holds every such touch of the file. Any other float is coded
// exactly, as its step in steps of the float itself: the high part beside the grid steps (the
// low bit of each says which), its low 16 bits, mostly noise, in a column of their own so
// they do not spoil the rest for deflate. Format 4 sends the grid steps, and a bit a touch
// saying grid step or exact, through the range coder instead.
constexpr int kFinestGrid = 6;  // 1/64 pixel
constexpr double kGridLimit = 1 << 24;  // whole numbers up to here are exact floats

double gridScale(int shift) { return static_cast<double>(1 << shift); }

// `v` in units of 1/2^shift pixel, when it lies exactly on that grid.
std::optional<int64_t> onGrid(float v, int shift) {
    const double scaled = static_cast<double>(v) * gridScale(shift);
    if (!(std::fabs(scaled) < kGridLimit) || scaled != std::floor(scaled)) return std::nullopt;
    const auto units = static_cast<int64_t>(scaled);
    if (bitsOf(static_cast<float>(static_cast<double>(units) / gridScale(shift))) != bitsOf(v)) return std::nullopt;  // -0
    return units;
}

// The coarsest grid every touch on the finest grid fits.
int touchGrid(const std::vector<ReplayEvent>& events) {
    int shift = 0;
    for (const auto& e : events) {
        if (e.kind != ReplayEvent::Kind::Feed || e.feed.kind < Feed::TouchDown || e.feed.kind > Feed::TouchUp) continue;
        for (float v : {e.feed.value.x, e.feed.value.y}) {
            if (!onGrid(v, kFinestGrid)) continue;
            while (shift < kFinestGrid && !onGrid(v, shift)) ++shift;
        }
    }
    return shift;
}

uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

class Writer {
public:
    void u(uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<char>(v | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<char>(v));
    }
    void s(int64_t v) { u(zigzag(v)); }
    void str(const std::string& v) {
        u(v.size());
        out += v;
    }
    void bits32(float v) { u(bitsOf(v)); }
    void bits64(double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        u(b);
    }
    // Touches and the stick glide: each value is coded as its step from the last one, counted
    // in steps of the float itself, so it is exact and mostly small.
    void f(float v, Track& t) {
        const int64_t m = ordered(v);
        s(m - t.predicted());
        t.push(m);
    }
    std::string out;
};

// Format 4's model of a finger: a step on the grid is guessed to look like the last step of
// the same axis (about as long, the same way), so each is coded in the context of that one.
class FingerSteps {
public:
    NumberModel& model(int axis) {
        const int64_t p = last_[axis];
        const uint64_t size = p < 0 ? static_cast<uint64_t>(-(p + 1)) + 1 : static_cast<uint64_t>(p);
        int length = 0;
        for (uint64_t v = size; v && length < kLengths - 1; v >>= 1) ++length;
        const int way = p < 0 ? 0 : p == 0 ? 1 : 2;
        return models_[axis][length][way];
    }
    BitChance& onGrid(int axis) { return onGrid_[axis]; }
    void stepped(int axis, int64_t step) { last_[axis] = step; }

private:
    static constexpr int kLengths = 7;  // steps of 0, 1, 2-3, ... 32 grid units and up
    NumberModel models_[2][kLengths][3];
    BitChance onGrid_[2];
    int64_t last_[2] = {0, 0};
};

// Where a format 4 writer puts the grid's part of the touches.
struct FingerStepsWriter {
    FingerSteps steps;
    RangeEncoder coder;
};

// One axis of the touches in formats 3 and 4: the grid steps (format 4: in the range coder)
// and the high parts of exact steps, and their low parts.
struct TouchAxisWriter {
    int shift = 0;
    int axis = 0;
    FingerStepsWriter* modelled = nullptr;  // format 4
    float last = 0;
    Writer steps, lows;
    void put(float v) {
        const auto from = onGrid(last, shift), to = onGrid(v, shift);
        if (modelled) modelled->coder.bit(modelled->steps.onGrid(axis), from && to);
        if (from && to && modelled) {
            const int64_t step = *to - *from;
            modelled->coder.number(modelled->steps.model(axis), step);
            modelled->steps.stepped(axis, step);
        } else if (from && to) {
            steps.u(zigzag(*to - *from) << 1);
        } else {
            const uint64_t z = zigzag(ordered(v) - ordered(last));
            steps.u((z >> 16) << 1 | 1);
            lows.out.push_back(static_cast<char>(z));
            lows.out.push_back(static_cast<char>(z >> 8));
        }
        last = v;
    }
};

class Reader {
public:
    explicit Reader(const std::string& in) : in_(in) {}
    uint64_t u() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= in_.size()) return fail();
            const auto b = static_cast<uint8_t>(in_[pos_++]);
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return fail();
    }
    int64_t s() { return unzigzag(u()); }
    std::string str() {
        const uint64_t n = u();
        if (n > in_.size() - pos_) {
            fail();
            return {};
        }
        std::string v = in_.substr(pos_, n);
        pos_ += n;
        return v;
    }
    float f(Track& t) {
        const int64_t m = t.predicted() + s();
        if (m < INT32_MIN || m > INT32_MAX) return static_cast<float>(fail());
        t.push(m);
        return fromOrdered(m);
    }
    float bits32() {
        const uint64_t b = u();
        if (b > UINT32_MAX) return static_cast<float>(fail());
        return floatOf(static_cast<uint32_t>(b));
    }
    double bits64() {
        const uint64_t b = u();
        double v;
        std::memcpy(&v, &b, sizeof v);
        return v;
    }
    uint8_t byte() {
        if (pos_ >= in_.size()) return static_cast<uint8_t>(fail());
        return static_cast<uint8_t>(in_[pos_++]);
    }
    void invalidate() { fail(); }
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == in_.size(); }

private:
    uint64_t fail() {
        ok_ = false;
        pos_ = in_.size();
        return 0;
    }
    const std::string& in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

struct FingerStepsReader {
    explicit FingerStepsReader(const std::string& bytes) : coder(bytes) {}
    FingerSteps steps;
    RangeDecoder coder;
};

struct TouchAxisReader {
    TouchAxisReader(const std::string& stepBytes, const std::string& lowBytes, int shift, int axis, FingerStepsReader* modelled)
        : steps(stepBytes), lows(lowBytes), shift(shift), axis(axis), modelled(modelled) {}
    Reader steps, lows;
    int shift;
    int axis;
    FingerStepsReader* modelled;  // format 4
    float last = 0;
    float get() {
        const bool gridStep = modelled && modelled->coder.bit(modelled->steps.onGrid(axis));
        if (modelled && !modelled->coder.ok()) return invalid();
        int64_t step = 0;
        if (gridStep) {
            step = modelled->coder.number(modelled->steps.model(axis));
            modelled->steps.stepped(axis, step);
        }
        const uint64_t w = gridStep ? 0 : steps.u();
        float v = 0;
        if (gridStep || (!modelled && !(w & 1))) {
            const auto from = onGrid(last, shift);
            const int64_t units = from ? *from + (gridStep ? step : unzigzag(w >> 1)) : 0;
            // A grid step is only written from a touch on the grid to another.
            if (!from || !(std::fabs(static_cast<double>(units)) < kGridLimit)) return invalid();
            v = static_cast<float>(static_cast<double>(units) / gridScale(shift));
            if (!onGrid(v, shift)) return invalid();
        } else {
            if (!(w & 1) || (w >> 1) >= (uint64_t{1} << 40)) return invalid();
            const uint64_t low = lows.byte();
            const uint64_t z = (w >> 1) << 16 | static_cast<uint64_t>(lows.byte()) << 8 | low;
            const int64_t m = ordered(last) + unzigzag(z);
            if (m < INT32_MIN || m > INT32_MAX) return invalid();
            v = fromOrdered(m);
            // Written exactly only when one end is off the grid.
            if (onGrid(v, shift) && onGrid(last, shift)) return invalid();
        }
        last = v;
        return v;
    }
    float invalid() {
        steps.invalidate();
        return 0;
    }
    bool whole() const { return steps.ok() && lows.ok() && steps.atEnd() && lows.atEnd(); }
};

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
uint32_t get32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}
uint32_t crcOf(const std::string& bytes, size_t length) {
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(length)));
}

void writeTally(Writer& w, const RunTally& t) {
    w.s(t.score);
    w.s(t.coins);
    w.s(t.kills);
    w.s(t.stage);
}
RunTally readTally(Reader& r) {
    RunTally t;
    t.score = r.s();
    t.coins = r.s();
    t.kills = r.s();
    t.stage = r.s();
    return t;
}


void writeTail(Writer& w, const Replay& rp) {
    w.u(rp.runStart ? 1 : 0);
    if (const auto& start = rp.runStart) {
        for (double v : {start->time, start->fixedTime, start->realTime, start->fixedAccumulator}) w.bits64(v);
        for (float v : {start->timeScale, start->frameDelta, start->unscaledDelta}) w.bits32(v);
        w.u(start->frameCount);
        w.u(start->held.size());
        for (const auto& f : start->held) {
            w.u(static_cast<uint8_t>(f.kind));
            w.s(f.fingerId);
            w.bits32(f.value.x);
            w.bits32(f.value.y);
            w.u(f.code);
        }
    }
    w.u(rp.frameSeconds.size());
    uint64_t last = 0;
    for (const auto& [frame, seconds] : rp.frameSeconds) {
        w.u(frame - last);
        last = frame;
        w.bits32(seconds);
    }
}

template <class Count>
void readTail(Reader& r, Replay& rp, Count count) {
    if (r.u() != 0) {
        ReplayRunStart start;
        for (double* v : {&start.time, &start.fixedTime, &start.realTime, &start.fixedAccumulator}) *v = r.bits64();
        for (float* v : {&start.timeScale, &start.frameDelta, &start.unscaledDelta}) *v = r.bits32();
        start.frameCount = r.u();
        for (uint64_t n = count(), i = 0; r.ok() && i < n; ++i) {
            engine::InputFeed f{engine::InputFeed::Kind::FrameBegin};
            const uint64_t kind = r.u();
            // Only what can be held: a key, a button, the stick or a finger down.
            if (kind != static_cast<uint8_t>(Feed::TouchDown) && kind != static_cast<uint8_t>(Feed::KeyDown) &&
                kind != static_cast<uint8_t>(Feed::ButtonDown) && kind != static_cast<uint8_t>(Feed::Stick))
                r.invalidate();
            f.kind = static_cast<Feed>(kind);
            f.fingerId = static_cast<int>(r.s());
            f.value.x = r.bits32();
            f.value.y = r.bits32();
            const uint64_t code = r.u();
            if ((f.kind == Feed::KeyDown && code >= static_cast<uint8_t>(engine::Key::Count)) ||
                (f.kind == Feed::ButtonDown && code >= static_cast<uint8_t>(engine::GamepadButton::Count)) || code > 255)
                r.invalidate();
            f.code = static_cast<uint8_t>(code);
            start.held.push_back(f);
        }
        rp.runStart = std::move(start);
    }
    uint64_t last = 0;
    for (uint64_t n = count(), i = 0; r.ok() && i < n; ++i) {
        last += r.u();
        const float seconds = r.bits32();
        if (!(seconds >= 0 && seconds <= 1)) r.invalidate();
        rp.frameSeconds.emplace_back(last, seconds);
    }
}

std::string body(const Replay& rp) {
    Writer w;
    w.str(rp.version);
    w.u(rp.contentDigest);
    w.u(rp.seed);
    w.str(rp.scene);
    w.s(rp.level);
    w.str(rp.boss);
    w.str(rp.screen);
    w.u(rp.launchTicks);
    w.u(static_cast<uint64_t>(rp.screenWidth));
    w.u(static_cast<uint64_t>(rp.screenHeight));
    w.u(rp.storedBefore.size());
    for (const auto& v : rp.storedBefore) {
        w.str(v.key);
        w.u(v.text);
        if (v.text) w.str(v.string); else w.s(v.number);
    }
    w.u(rp.sets.size());
    for (const auto& [k, v] : rp.sets) w.str(k), w.s(v);
    w.u(rp.textSets.size());
    for (const auto& [k, v] : rp.textSets) w.str(k), w.str(v);
    w.u(rp.frames);
    // Four streams, each of one kind of value, deflate better than one interleaved.
    Writer heads, rest;
    FingerStepsWriter fingerSteps;
    TouchAxisWriter xs, ys;
    xs.shift = ys.shift = touchGrid(rp.events);
    ys.axis = 1;
    xs.modelled = ys.modelled = &fingerSteps;
    uint64_t frame = 0;
    Track stickX, stickY;
    for (const auto& e : rp.events) {
        uint8_t code = e.kind == ReplayEvent::Kind::Feed     ? static_cast<uint8_t>(e.feed.kind)
                       : e.kind == ReplayEvent::Kind::Click  ? kClick
                       : e.kind == ReplayEvent::Kind::Screen ? kScreen
                       : e.hasFocus                          ? kFocusGained
                                                             : kFocusLost;
        // The frame step shares the byte with the code when small, as it nearly always is.
        const uint64_t step = e.frame - frame;
        frame = e.frame;
        heads.out.push_back(static_cast<char>(code | (std::min<uint64_t>(step, 15) << 4)));
        if (step >= 15) rest.u(step - 15);
        if (code == kClick) rest.str(e.button);
        if (code == kScreen) rest.u(static_cast<uint64_t>(e.width)), rest.u(static_cast<uint64_t>(e.height));
        if (e.kind != ReplayEvent::Kind::Feed) continue;
        switch (e.feed.kind) {
            case Feed::TouchDown: case Feed::TouchMove: case Feed::TouchUp:
                rest.s(e.feed.fingerId);
                xs.put(e.feed.value.x);
                ys.put(e.feed.value.y);
                break;
            case Feed::KeyDown: case Feed::KeyUp: case Feed::ButtonDown: case Feed::ButtonUp:
                rest.u(e.feed.code);
                break;
            case Feed::Stick:
                rest.f(e.feed.value.x, stickX);
                rest.f(e.feed.value.y, stickY);
                break;
            case Feed::FrameBegin: case Feed::Clear: break;
        }
    }
    w.u(rp.events.size());
    w.u(static_cast<uint64_t>(xs.shift));
    for (const Writer* stream : {&heads, &rest, &xs.steps, &ys.steps, &xs.lows, &ys.lows}) w.str(stream->out);
    w.str(fingerSteps.coder.finish());
    w.u(rp.checkpoints.size());
    uint64_t last = 0;
    for (const auto& c : rp.checkpoints) {
        w.u(c.frame - last);
        last = c.frame;
        writeTally(w, c.tally);
        w.s(c.objects);
    }
    writeTally(w, rp.outcome);
    writeTail(w, rp);
    return w.out;
}

std::optional<Replay> parseBody(const std::string& in, char format) {
    Reader r(in);
    Replay rp;
    rp.version = r.str();
    rp.contentDigest = static_cast<uint32_t>(r.u());
    rp.seed = r.u();
    rp.scene = r.str();
    rp.level = static_cast<int>(r.s());
    rp.boss = r.str();
    rp.screen = r.str();
    rp.launchTicks = r.u();
    // Playback makes an offscreen target of this size: no more than the command line allows.
    const uint64_t width = r.u(), height = r.u();
    if (!plausibleScreen(width, height)) r.invalidate();
    rp.screenWidth = static_cast<int>(width);
    rp.screenHeight = static_cast<int>(height);
    // Every entry takes at least a byte: a damaged count cannot ask for more than the file holds.
    auto count = [&] {
        const uint64_t n = r.u();
        return n <= in.size() ? n : (r.invalidate(), 0);
    };
    for (uint64_t n = count(), i = 0; r.ok() && i < n; ++i) {
        StoredValue v;
        v.key = r.str();
        v.text = r.u() != 0;
        if (v.text) v.string = r.str(); else v.number = static_cast<int32_t>(r.s());
        rp.storedBefore.push_back(std::move(v));
    }
    for (uint64_t n = count(), i = 0; r.ok() && i < n; ++i) {
        std::string k = r.str();
        rp.sets.emplace_back(std::move(k), static_cast<int32_t>(r.s()));
    }
    for (uint64_t n = count(), i = 0; r.ok() && i < n; ++i) {
        std::string k = r.str();
        rp.textSets.emplace_back(std::move(k), r.str());
    }
    rp.frames = r.u();
    if (rp.frames > kMostRunFrames) r.invalidate();
    const uint64_t eventCount = count();
    const bool modelled = format == kModelFormat;
    const bool onGrids = format == kGridFormat || modelled;
    const uint64_t shift = onGrids ? r.u() : 0;
    if (shift > kFinestGrid) r.invalidate();
    const std::string headBytes = r.str(), restBytes = r.str(), xBytes = r.str(), yBytes = r.str();
    const std::string xLowBytes = onGrids ? r.str() : std::string(), yLowBytes = onGrids ? r.str() : std::string();
    const std::string fingerBytes = modelled ? r.str() : std::string();
    Reader heads(headBytes), rest(restBytes), xs(xBytes), ys(yBytes);  // formats 1 and 2
    FingerStepsReader fingerSteps(fingerBytes);
    FingerStepsReader* steps = modelled ? &fingerSteps : nullptr;
    TouchAxisReader gridXs(xBytes, xLowBytes, static_cast<int>(shift), 0, steps), gridYs(yBytes, yLowBytes, static_cast<int>(shift), 1, steps);
    auto touchesOk = [&] { return onGrids ? gridXs.steps.ok() && gridYs.steps.ok() : xs.ok() && ys.ok(); };
    uint64_t frame = 0;
    Track x, y, stickX, stickY;
    for (uint64_t i = 0; r.ok() && heads.ok() && rest.ok() && touchesOk() && i < eventCount; ++i) {
        const uint8_t head = heads.byte();
        const uint8_t code = head & 0x0f;
        uint64_t step = head >> 4;
        if (step == 15) step += rest.u();
        frame += step;
        ReplayEvent e;
        e.frame = frame;
        if (code == kClick) {
            e.kind = ReplayEvent::Kind::Click;
            e.button = rest.str();
        } else if (code == kScreen && modelled) {
            e.kind = ReplayEvent::Kind::Screen;
            const uint64_t width = rest.u(), height = rest.u();
            if (!plausibleScreen(width, height)) rest.invalidate();
            e.width = static_cast<int>(width);
            e.height = static_cast<int>(height);
        } else if (code == kFocusLost || code == kFocusGained) {
            e.kind = ReplayEvent::Kind::Focus;
            e.hasFocus = code == kFocusGained;
        } else if (code >= 1 && code <= static_cast<uint8_t>(Feed::Clear)) {
            e.feed.kind = static_cast<Feed>(code);
            switch (e.feed.kind) {
                case Feed::TouchDown: case Feed::TouchMove: case Feed::TouchUp:
                    e.feed.fingerId = static_cast<int>(rest.s());
                    e.feed.value.x = onGrids ? gridXs.get() : xs.f(x);
                    e.feed.value.y = onGrids ? gridYs.get() : ys.f(y);
                    break;
                case Feed::KeyDown: case Feed::KeyUp:
                    e.feed.code = static_cast<uint8_t>(rest.u());
                    if (e.feed.code >= static_cast<uint8_t>(engine::Key::Count)) rest.invalidate();
                    break;
                case Feed::ButtonDown: case Feed::ButtonUp:
                    e.feed.code = static_cast<uint8_t>(rest.u());
                    if (e.feed.code >= static_cast<uint8_t>(engine::GamepadButton::Count)) rest.invalidate();
                    break;
                case Feed::Stick:
                    e.feed.value.x = rest.f(stickX);
                    e.feed.value.y = rest.f(stickY);
                    break;
                case Feed::FrameBegin: case Feed::Clear: break;
            }
        } else {
            rest.invalidate();
        }
        rp.events.push_back(std::move(e));
    }
    const bool touchesWhole = (onGrids ? gridXs.whole() && gridYs.whole() : xs.ok() && ys.ok() && xs.atEnd() && ys.atEnd()) &&
                              (!modelled || fingerSteps.coder.ok());
    const bool streamsWhole = heads.ok() && rest.ok() && heads.atEnd() && rest.atEnd() && touchesWhole;
    if (!streamsWhole) r.invalidate();
    uint64_t last = 0;
    for (uint64_t n = count(), i = 0; r.ok() && i < n; ++i) {
        ReplayCheckpoint c;
        last += r.u();
        c.frame = last;
        c.tally = readTally(r);
        c.objects = r.s();
        rp.checkpoints.push_back(c);
    }
    rp.outcome = readTally(r);
    if (format != kMark[7]) readTail(r, rp, count);
    if (!r.ok() || !r.atEnd()) return std::nullopt;
    return rp;
}

}  // namespace

bool ReplayEvent::operator==(const ReplayEvent& o) const {
    if (kind != o.kind || frame != o.frame) return false;
    if (kind == Kind::Click) return button == o.button;
    if (kind == Kind::Focus) return hasFocus == o.hasFocus;
    if (kind == Kind::Screen) return width == o.width && height == o.height;
    return feed.kind == o.feed.kind && feed.fingerId == o.feed.fingerId && feed.code == o.feed.code &&
           bitsOf(feed.value.x) == bitsOf(o.feed.value.x) && bitsOf(feed.value.y) == bitsOf(o.feed.value.y);
}

bool ReplayRunStart::operator==(const ReplayRunStart& o) const {
    auto sameFeed = [](const engine::InputFeed& a, const engine::InputFeed& b) {
        return a.kind == b.kind && a.fingerId == b.fingerId && a.code == b.code && bitsOf(a.value.x) == bitsOf(b.value.x) &&
               bitsOf(a.value.y) == bitsOf(b.value.y);
    };
    return time == o.time && fixedTime == o.fixedTime && realTime == o.realTime && fixedAccumulator == o.fixedAccumulator &&
           timeScale == o.timeScale && frameDelta == o.frameDelta && unscaledDelta == o.unscaledDelta &&
           frameCount == o.frameCount && std::equal(held.begin(), held.end(), o.held.begin(), o.held.end(), sameFeed);
}

float replayFrameSeconds(const Replay& replay, uint64_t frame, size_t& next) {
    while (next < replay.frameSeconds.size() && replay.frameSeconds[next].first < frame) ++next;
    if (next < replay.frameSeconds.size() && replay.frameSeconds[next].first == frame) return replay.frameSeconds[next].second;
    return 1.0f / 60.0f;
}

std::string encodeReplay(const Replay& replay) {
    const std::string raw = body(replay);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string out(kMark, sizeof kMark);
    out[7] = kModelFormat;
    put32(out, static_cast<uint32_t>(raw.size()));
    const size_t at = out.size();
    out.resize(at + packedSize);
    compress2(reinterpret_cast<Bytef*>(out.data() + at), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    out.resize(at + packedSize);
    put32(out, crcOf(out, out.size()));
    return out;
}

std::optional<Replay> decodeReplay(const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < sizeof kMark + 8 || std::memcmp(bytes.data(), kMark, 7) != 0) return fail("not a replay file");
    if (bytes[7] != kMark[7] && bytes[7] != kRunFormat && bytes[7] != kGridFormat && bytes[7] != kModelFormat) return fail("a replay of a newer file format than this game reads");
    if (crcOf(bytes, bytes.size() - 4) != get32(bytes, bytes.size() - 4))
        return fail("the replay is damaged (its checksum does not match)");
    const uint32_t rawSize = get32(bytes, sizeof kMark);
    if (rawSize > kLargestBody) return fail("the replay is damaged (it claims an impossible size)");
    std::string raw(rawSize, '\0');
    uLongf size = rawSize;
    const size_t at = sizeof kMark + 4;
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(bytes.data() + at),
                   static_cast<uLong>(bytes.size() - at - 4)) != Z_OK ||
        size != rawSize)
        return fail("the replay is damaged (it does not unpack)");
    auto replay = parseBody(raw, bytes[7]);
    if (!replay) return fail("the replay is damaged (its contents do not read)");
    if (error) error->clear();
    return replay;
}

bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error) {
    const std::string bytes = encodeReplay(replay);
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            if (error) *error = "cannot write the replay to " + temporary;
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        if (error) *error = "cannot put the replay in place at " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<Replay> readReplayFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto replay = decodeReplay(bytes.str(), error);
    if (!replay && error) *error = path + ": " + *error;
    return replay;
}

}  // namespace app
