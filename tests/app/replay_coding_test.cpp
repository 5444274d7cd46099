// The replay file's coding: every field back as it went in, and damage refused, not misread.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zlib.h>

#include "app/replay.h"

namespace {

using app::Replay;
using app::ReplayEvent;
using Feed = engine::InputFeed::Kind;

ReplayEvent feed(uint64_t frame, Feed kind, float x = 0, float y = 0, int finger = 0, uint8_t code = 0) {
    return {.kind = ReplayEvent::Kind::Feed, .feed = {kind, finger, {x, y}, code}, .frame = frame};
}

// sample(), and sample() with a run start, as the game wrote them in formats 1 and 2.
constexpr const char* kFormat1File =
    "534b5952504c5931d800000078da63b5d4b3d0339ff1f5d337feff30c0c8e19e989b1a909358c9c6e919e4efa7e01ce4"
    "e8c4d0d07066ebabcd2bde72ece068e06762f7adf4cdcf4bad640069e0e72e2ec92f4a4c4f75492c4964e4a8564a54b2"
    "62a8a865e40829058a6726e6b03122ab6038d062cbc9c9f84898e53b0727178f1c2f2f2fdfc2165beec686861fec4d93"
    "567c66e7762a2d29c9cf0b2e492c2ae16e38b0e30007d3fffd40929bf1d3ffffe738969c3e7f9495690d13130b1bc709"
    "c6354c9c40c73534700831ac7871e2e574f6598c5c2c00a28454bae09a0df9";
constexpr const char* kFormat2File =
    "534b5952504c59322e01000078da63b5d4b3d0339ff1f5d337feff30c0c8e19e989b1a909358c9c6e919e4efa7e01ce4"
    "e8c4d0d07066ebabcd2bde72ece068e06762f7adf4cdcf4bad640069e0e72e2ec92f4a4c4f75492c4964e4a8564a54b2"
    "62a8a865e40829058a6726e6b03122ab6038d062cbc9c9f84898e53b0727178f1c2f2f2fdfc2165beec686861fec4d93"
    "567c66e7762a2d29c9cf0b2e492c2ae16e38b0e30007d3fffd40929bf1d3ffffe738969c3e7f9495690d13130b1bc709"
    "c6354c9c40c73534700831ac7871e2e574f6598c5c2c8c2f67bcdd7f60f9f6f50e77e675adeb6f0532beec7d3ca1a1e1"
    "c016878593beac99b0e8c8097ba0a61fcc9d13173d00114f98772630b13030307031b2351c98b380a5a16142170b0313"
    "c3d4d30b5f30b3ef9cd3779f19003d747f4e1554a461";
// The same run as format 3 wrote it (touch steps on their grid, deflated).
constexpr const char* kFormat3File =
    "534b5952504c59333201000078da63b5d4b3d0339ff1f5d337feff30c0c8e19e989b1a909358c9c6e919e4efa7e01ce4"
    "e8c4d0d07066ebabcd2bde72ece068e06762f7adf4cdcf4bad640069e0e72e2ec92f4a4c4f75492c4964e4a8564a54b2"
    "62a8a865e40829058a6726e6b03122ab6038d062cbc9c4c9f84898e53b0727178f1c2f2f2fdfc2165beec686861fec4d"
    "93567c66e7762a2d29c9cf0b2e492c2a613be2cc3877010b3be3fee52ccf1f31b13031fc97676364f8f47fc953a6354c"
    "4c2c6c1c2718d73071021dd8d0c021c4b0e2c58997d3d9673172b130be9cf176ff81e5dbd73bdc99d7b5aebf15c8f8b2"
    "f7f1848686035b1c164efab266c2a22327ec819a7e30774e5cf400443c61de99c0c4c2c0c0c0c5c8d67060ce02968686"
    "095d2c0c4c0c534f2f7cc1ccbe734edf7d6600d7e27c9cf6e181d6";

Replay sample() {
    Replay r;
    r.version = "9.8.7";
    r.contentDigest = 0xfedcba98u;
    r.seed = std::numeric_limits<uint64_t>::max();
    r.scene = "GamePlay";
    r.level = 3;
    r.boss = "IRON CRAB";
    r.launchTicks = 638'000'000'000'000'000ull;
    r.storedBefore = {{.key = "MyMoney", .number = std::numeric_limits<int32_t>::min()},
                      {.key = "storageData", .text = true, .string = std::string("{\"a\":\0x}", 8)}};
    r.sets = {{"Tutorial", 3}};
    r.textSets = {{"storageData", ""}};
    r.frames = 1'000'000;
    // Frame steps below and above the one that fits the event's first byte; floats of every kind.
    r.events = {feed(0, Feed::TouchDown, 540.25f, -0.0f, -7),
                feed(14, Feed::TouchMove, std::nextafter(540.25f, 1e9f), 1919.999f, -7),
                feed(15, Feed::TouchUp, std::numeric_limits<float>::denorm_min(), 1e30f, -7),
                feed(15, Feed::KeyDown, 0, 0, 0, static_cast<uint8_t>(engine::Key::P)),
                feed(999'999, Feed::ButtonUp, 0, 0, 0, static_cast<uint8_t>(engine::GamepadButton::RightShoulder)),
                feed(999'999, Feed::Stick, -1.0f, 0.7071f),
                feed(999'999, Feed::Clear),
                {.kind = ReplayEvent::Kind::Focus, .hasFocus = false, .frame = 999'999},
                {.kind = ReplayEvent::Kind::Click, .button = "ButtonStart", .frame = 999'999}};
    r.checkpoints = {{300, {1, 2, 3, 4}, 100}, {600, {-5, 0, 1 << 30, 9}, 0}};
    r.outcome = {123456789012, 77, 5, 2};
    return r;
}

TEST(ReplayCoding, EveryFieldComesBackExactly) {
    const Replay in = sample();
    std::string error;
    const auto out = app::decodeReplay(app::encodeReplay(in), &error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->version, in.version);
    EXPECT_EQ(out->contentDigest, in.contentDigest);
    EXPECT_EQ(out->seed, in.seed);
    EXPECT_EQ(out->scene, in.scene);
    EXPECT_EQ(out->level, in.level);
    EXPECT_EQ(out->boss, in.boss);
    EXPECT_EQ(out->launchTicks, in.launchTicks);
    EXPECT_EQ(out->storedBefore, in.storedBefore);
    EXPECT_EQ(out->sets, in.sets);
    EXPECT_EQ(out->textSets, in.textSets);
    EXPECT_EQ(out->frames, in.frames);
    EXPECT_EQ(out->events, in.events);  // floats compared bit for bit: -0 stays -0
    EXPECT_EQ(out->checkpoints, in.checkpoints);
    EXPECT_EQ(out->outcome, in.outcome);
}

// A run of a longer session: where it began (the clock's doubles and floats bit for bit, what
// was held), the frames of other lengths, as a window's late frames make them, and the sizes a
// resized window gave the screen.
TEST(ReplayCoding, ARunStartAndUnevenFramesComeBackExactly) {
    Replay in = sample();
    in.runStart = app::ReplayRunStart{.time = 123.456789012345, .fixedTime = 123.44, .realTime = 200.000001,
                                      .fixedAccumulator = 0.016666666, .timeScale = 0.5f, .frameDelta = 1.0f / 120,
                                      .unscaledDelta = 1.0f / 60, .frameCount = 12345,
                                      .held = {{Feed::KeyDown, 0, {}, static_cast<uint8_t>(engine::Key::Enter)},
                                               {Feed::ButtonDown, 0, {}, static_cast<uint8_t>(engine::GamepadButton::South)},
                                               {Feed::Stick, 0, {0.25f, -1.0f}, 0},
                                               {Feed::TouchDown, 3, {540.5f, 12.25f}, 0}}};
    in.frameSeconds = {{0, 0.0333f}, {7, 1.0f / 144}, {999'999, 0.3333f}};
    in.events.insert(in.events.begin() + 2, {.kind = ReplayEvent::Kind::Screen, .frame = 14, .width = 720, .height = 1280});
    in.events.push_back({.kind = ReplayEvent::Kind::Screen, .frame = 999'999, .width = 4320, .height = 90});
    std::string error;
    const std::string bytes = app::encodeReplay(in);
    EXPECT_EQ(bytes[7], '4');
    const auto out = app::decodeReplay(bytes, &error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(out->runStart);
    EXPECT_EQ(*out->runStart, *in.runStart);
    EXPECT_EQ(out->frameSeconds, in.frameSeconds);
    EXPECT_EQ(out->events, in.events);
    EXPECT_EQ(out->outcome, in.outcome);
    size_t next = 0;
    EXPECT_EQ(app::replayFrameSeconds(*out, 0, next), 0.0333f);
    EXPECT_EQ(app::replayFrameSeconds(*out, 1, next), 1.0f / 60);
    EXPECT_EQ(app::replayFrameSeconds(*out, 7, next), 1.0f / 144);
    EXPECT_EQ(app::replayFrameSeconds(*out, 999'999, next), 0.3333f);
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(app::decodeReplay(bytes.substr(0, length), &error)) << "length " << length;
}

// Files the game wrote before: format 1 (a session from launch), format 2 (a run start and
// uneven frames) and format 3 (touches on their grid, before the range coder).
TEST(ReplayCoding, OlderFormatsStillRead) {
    const Replay launch = sample();
    Replay run = sample();
    run.runStart = app::ReplayRunStart{.time = 123.456789012345, .fixedTime = 123.44, .realTime = 200.000001,
                                       .fixedAccumulator = 0.016666666, .timeScale = 0.5f, .frameDelta = 1.0f / 120,
                                       .unscaledDelta = 1.0f / 60, .frameCount = 12345,
                                       .held = {{Feed::KeyDown, 0, {}, static_cast<uint8_t>(engine::Key::Enter)},
                                                {Feed::TouchDown, 3, {540.5f, 12.25f}, 0}}};
    run.frameSeconds = {{0, 0.0333f}, {7, 1.0f / 144}};
    const struct {
        const char* hex;
        const Replay& expected;
    } files[] = {{kFormat1File, launch}, {kFormat2File, run}, {kFormat3File, run}};
    for (const auto& file : files) {
        std::string bytes;
        for (const char* at = file.hex; at[0] && at[1]; at += 2) bytes.push_back(static_cast<char>(std::stoi(std::string(at, 2), nullptr, 16)));
        std::string error;
        const auto out = app::decodeReplay(bytes, &error);
        ASSERT_TRUE(out) << error;
        EXPECT_EQ(out->storedBefore, file.expected.storedBefore);
        EXPECT_EQ(out->events, file.expected.events);
        EXPECT_EQ(out->checkpoints, file.expected.checkpoints);
        EXPECT_EQ(out->outcome, file.expected.outcome);
        EXPECT_EQ(out->runStart.has_value(), file.expected.runStart.has_value());
        if (out->runStart && file.expected.runStart) {
            EXPECT_EQ(*out->runStart, *file.expected.runStart);
        }
        EXPECT_EQ(out->frameSeconds, file.expected.frameSeconds);
        // Written again, it is the newest format and reads back the same.
        const auto again = app::decodeReplay(app::encodeReplay(*out), &error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again->events, out->events);
    }
}

// Touches on a pixel grid are coded in its units, any other float exactly; a file may mix
// them, and every value comes back bit for bit whatever the grid the file picked.
TEST(ReplayCoding, TouchesOnAndOffTheirGridComeBackExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> tracks = {
        {540, 541, 530, 1079, 0, 1, 1919},                     // whole pixels, as a mouse gives
        {540.5f, 541.25f, 12.75f, 0.125f, 1.015625f},          // grids down to 1/64
        {540.5f, 540.5078125f, 540.5f, 541},                   // 1/128 among coarser ones
        {-3, -0.0f, 0.0f, -1.5f, 1e30f, -1e30f, 16777216.0f},  // signs, zeros, past the grid's reach
        {nan, 3, inf, -inf, std::numeric_limits<float>::denorm_min(), 7, std::nextafter(7.0f, 8.0f)},
        {612.34567f, 612.9871f, 611.00012f, 640.0f, 639.99994f},  // a steered finger's floats
    };
    for (const auto& track : tracks) {
        Replay in;
        for (size_t i = 0; i < track.size(); ++i) {
            const Feed kind = i == 0 ? Feed::TouchDown : i + 1 == track.size() ? Feed::TouchUp : Feed::TouchMove;
            in.events.push_back(feed(i, kind, track[i], track[track.size() - 1 - i], static_cast<int>(i % 2)));
            if (i == 2) in.events.push_back(feed(i, Feed::Stick, track[i], -track[i]));
        }
        std::string error;
        const auto out = app::decodeReplay(app::encodeReplay(in), &error);
        ASSERT_TRUE(out) << error << " (track from " << track[0] << ")";
        EXPECT_EQ(out->events, in.events) << "track from " << track[0];
    }
}

// A finger on whole pixels costs a fraction of one off them: the grid is what keeps a long
// run's replay small.
TEST(ReplayCoding, AFingerOnWholePixelsCodesSmallerThanOneOffThem) {
    Replay onGrid, offGrid;
    float x = 540, y = 960;
    uint32_t noise = 7919;  // not a repeating pattern, which deflate would find in either
    for (uint64_t frame = 0; frame < 3000; ++frame) {
        noise = noise * 1664525u + 1013904223u;
        x += static_cast<float>(static_cast<int>((noise >> 20) % 13) - 6);
        y += static_cast<float>(static_cast<int>((noise >> 8) % 11) - 5);
        onGrid.events.push_back(feed(frame, Feed::TouchMove, x, y));
        offGrid.events.push_back(feed(frame, Feed::TouchMove, x + 0.001f * static_cast<float>(frame % 97), y + 0.0003f));
    }
    const size_t on = app::encodeReplay(onGrid).size(), off = app::encodeReplay(offGrid).size();
    EXPECT_LT(on * 3, off * 2) << on << " bytes on the grid, " << off << " off it";
    EXPECT_EQ(app::decodeReplay(app::encodeReplay(onGrid), nullptr)->events, onGrid.events);
    EXPECT_EQ(app::decodeReplay(app::encodeReplay(offGrid), nullptr)->events, offGrid.events);
}

// The range coder learns the finger's grid: a path in steps of 4 pixels (the autopilot's
// finger) costs about what the same path in steps of 1 pixel does, and a finger that keeps
// moving the way it moved costs less than one that turns at random.
TEST(ReplayCoding, TheFingerModelLearnsTheGridAndTheWayItMoves) {
    auto path = [](int spacing, bool steady) {
        Replay r;
        int x = 540, y = 960;
        uint32_t noise = 12345;
        for (uint64_t frame = 0; frame < 3000; ++frame) {
            noise = noise * 1664525u + 1013904223u;
            const int dx = steady ? 3 + static_cast<int>(noise >> 31) : static_cast<int>(noise >> 28) - 8;
            const int dy = steady ? -2 : static_cast<int>((noise >> 24) & 15) - 8;
            x = (x + dx + 1080) % 1080;
            y = (y + dy + 1920) % 1920;
            r.events.push_back(feed(frame, Feed::TouchMove, static_cast<float>(x * spacing), static_cast<float>(y * spacing)));
        }
        return r;
    };
    const struct {
        const char* name;
        int spacing;
        bool steady;
    } cases[] = {{"whole pixels, turning", 1, false}, {"4-pixel grid, turning", 4, false}, {"whole pixels, steady", 1, true}};
    size_t sizes[3];
    for (int i = 0; i < 3; ++i) {
        const Replay in = path(cases[i].spacing, cases[i].steady);
        const std::string bytes = app::encodeReplay(in);
        sizes[i] = bytes.size();
        const auto out = app::decodeReplay(bytes, nullptr);
        ASSERT_TRUE(out) << cases[i].name;
        EXPECT_EQ(out->events, in.events) << cases[i].name;
    }
    // 3000 frames of two uniform 4-bit steps: 3000 bytes of news, and what learning costs.
    EXPECT_LT(sizes[0], 3600u) << sizes[0];
    // Two even bits more a step would be some 1500 bytes more.
    EXPECT_LT(sizes[1], sizes[0] + sizes[0] / 5) << sizes[1] << " on the 4-pixel grid, " << sizes[0] << " on whole pixels";
    EXPECT_LT(sizes[2] * 4, sizes[0]) << sizes[2] << " steady, " << sizes[0] << " turning";
}

// Cut short anywhere, the file is refused with a reason and nothing is read past its end.
TEST(ReplayCoding, RefusesEveryTruncation) {
    const std::string bytes = app::encodeReplay(sample());
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::string error;
        EXPECT_FALSE(app::decodeReplay(bytes.substr(0, length), &error)) << "length " << length;
        EXPECT_FALSE(error.empty()) << "length " << length;
    }
}

// A body that unpacks and passes its checksum but lies about what it holds (a newer writer,
// a hand-made file) is refused rather than played with made-up input.
TEST(ReplayCoding, RefusesANewerFormatAndEventsItDoesNotKnow) {
    std::string newer = app::encodeReplay(sample());
    newer[7] = '5';
    std::string error;
    EXPECT_FALSE(app::decodeReplay(newer, &error));
    EXPECT_NE(error.find("newer file format"), std::string::npos) << error;

    Replay unknownKey = sample();
    unknownKey.events = {feed(0, Feed::KeyDown, 0, 0, 0, static_cast<uint8_t>(engine::Key::Count))};
    EXPECT_FALSE(app::decodeReplay(app::encodeReplay(unknownKey), &error));
    EXPECT_NE(error.find("do not read"), std::string::npos) << error;
}

// The file around a body, packed as the writer packs it, so a damaged body passes the
// checksum and reaches the parser.
std::string packed(const std::string& body) {
    std::string out = "SKYRPLY4";
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(body.size() >> (8 * i)));
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string deflated(size, '\0');
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
              static_cast<uLong>(body.size()), 9);
    out += deflated.substr(0, size);
    const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(crc >> (8 * i)));
    return out;
}

std::string bodyOf(const std::string& file) {
    const size_t size = static_cast<uint8_t>(file[8]) | static_cast<uint8_t>(file[9]) << 8 |
                        static_cast<uint8_t>(file[10]) << 16 | static_cast<size_t>(static_cast<uint8_t>(file[11])) << 24;
    std::string body(size, '\0');
    uLongf got = size;
    uncompress(reinterpret_cast<Bytef*>(body.data()), &got, reinterpret_cast<const Bytef*>(file.data() + 12),
               static_cast<uLong>(file.size() - 16));
    return body;
}

// Every byte of a body that passed its checksum changed in turn (a writer's bug, a hand-made
// file): it reads as a replay that codes back to itself, or is refused; never misread halfway.
TEST(ReplayCoding, AChangedBodyReadsWholeOrIsRefused) {
    const std::string body = bodyOf(app::encodeReplay(sample()));
    ASSERT_EQ(packed(body), app::encodeReplay(sample()));  // the test packs as the writer does
    int refused = 0;
    for (size_t at = 0; at < body.size(); ++at) {
        for (uint8_t flip : {0x01, 0x80, 0xff}) {
            std::string changed = body;
            changed[at] = static_cast<char>(changed[at] ^ flip);
            std::string error;
            const auto replay = app::decodeReplay(packed(changed), &error);
            if (!replay) {
                EXPECT_NE(error.find("damaged"), std::string::npos) << error;
                ++refused;
                continue;
            }
            const auto again = app::decodeReplay(app::encodeReplay(*replay), nullptr);
            ASSERT_TRUE(again) << "byte " << at;
            EXPECT_EQ(again->events, replay->events) << "byte " << at;
            EXPECT_EQ(again->storedBefore, replay->storedBefore) << "byte " << at;
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
