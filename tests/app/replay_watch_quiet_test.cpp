// The hidden game behind a replay window: what its mixer puts out while the watch runs and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/replay_watch_quiet.h"
#include "platform/audio_system.h"

using namespace engine;

namespace {

// A loud looping tone, standing for the menu's music.
std::shared_ptr<const AudioClip> music() {
    auto clip = std::make_shared<AudioClip>("music", 1, size_t{4800});
    for (size_t i = 0; i < clip->frames(); ++i) clip->set(i, 0, 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i))));
    return clip;
}

// The loudest sample of the next 1024 frames, after 1024 frames that let any ramp finish.
float loudnessNow(AudioMixer& mixer) {
    std::vector<float> out(2048 * 2);
    mixer.mix(out.data(), 1024);
    mixer.mix(out.data(), 1024);
    float peak = 0;
    for (size_t i = 0; i < 2048; ++i) peak = std::max(peak, std::fabs(out[i]));
    return peak;
}

struct QuietCase {
    const char* name;
    bool focusLostBefore;  // the window had lost focus, so the game was silent already
};

class ReplayWatchQuiet : public testing::TestWithParam<QuietCase> {};

TEST_P(ReplayWatchQuiet, SilentWhileWatchingThenAsBefore) {
    AudioSystem audio(AudioMixer::Mode::Offline);
    World world;
    audio.mixer().play(music(), {.loop = true});
    if (GetParam().focusLostBefore) audio.applicationFocusChanged(world, false);
    const float before = loudnessNow(audio.mixer());
    EXPECT_EQ(before > 0.1f, !GetParam().focusLostBefore);

    float during = -1;
    const int exitCode = app::whileQuiet(&audio, [&] {
        during = loudnessNow(audio.mixer());
        return 7;
    });
    EXPECT_EQ(exitCode, 7);  // the watch's own answer comes through
    EXPECT_EQ(during, 0.0f);
    EXPECT_NEAR(loudnessNow(audio.mixer()), before, 1e-6f);
    EXPECT_EQ(audio.masterMute(), GetParam().focusLostBefore);
}

INSTANTIATE_TEST_SUITE_P(Focus, ReplayWatchQuiet,
                         testing::Values(QuietCase{"Playing", false}, QuietCase{"FocusLostBefore", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No sound layer (a world built without audio): the watch still runs.
TEST(ReplayWatchQuietNoAudio, WatchRunsWithoutASoundLayer) {
    bool ran = false;
    app::whileQuiet(nullptr, [&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
