// The replay file's coding: every field back as it went in, and damage refused, not misread.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <zlib.h>

#include "app/replay.h"

namespace {

using app::Replay;
using app::ReplayEvent;
using Feed = engine::InputFeed::Kind;

ReplayEvent feed(uint64_t frame, Feed kind, float x = 0, float y = 0, int finger = 0, uint8_t code = 0) {
    return {.kind = ReplayEvent::Kind::Feed, .feed = {kind, finger, {x, y}, code}, .frame = frame};
}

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
// was held) and the frames of other lengths, as a window's late frames make them.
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
    std::string error;
    const std::string bytes = app::encodeReplay(in);
    EXPECT_EQ(bytes[7], '2');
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
    // A session recorded from launch stays in the first format, as the golden replays are.
    EXPECT_EQ(app::encodeReplay(sample())[7], '1');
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
    newer[7] = '3';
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
    std::string out = "SKYRPLY1";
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
