/*
 * Checks the game's sound from the bottom up: the mixer, the sources that drive it from a world's
 * frames, the catalogue of sounds read from JSON, and the 16-bit clips with their WAV form. A
 * mixer is opened in a mode before it plays. Offline produces samples when mix is called, Silent
 * keeps the timetable through advance, and Device runs on a thread of its own. Most tests feed it
 * generated sine waves, whose pitch, peak and steepest step can be worked out beforehand and
 * compared with what comes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/audio_system.h"
#include "platform/content_root.h"
#include "platform/music_synth.h"
#include "platform/synth.h"
#include "platform/wav_writer.h"
#include "platform/world.h"
#include "support/param_names.h"

using namespace engine;

namespace {

// One frame at 60 a second, about 16.7 ms. Several time tolerances below are given in frames,
// because a world's sounds move on once per frame.
constexpr float kFrame = 1.0f / 60.0f;

// Makes a mono sine that starts at 0. The length is rounded to the nearest frame, not cut off, so
// a product that lands just under a whole number loses none: 0.05 s at 48000 gives 2400 frames.
std::shared_ptr<const AudioClip> sineClip(double freq, double seconds, float amplitude = 0.5f) {
    auto c = std::make_shared<AudioClip>("sine", 1, static_cast<size_t>(std::llround(seconds * kAudioSampleRate)));
    for (size_t i = 0; i < c->frames(); ++i)
        c->set(i, 0, amplitude * static_cast<float>(std::sin(2 * 3.141592653589793 * freq * static_cast<double>(i) / kAudioSampleRate)));
    return c;
}

// The mixer writes interleaved stereo, two floats a frame, so 480 frames fill 960 floats and stand
// for 10 ms.
std::vector<float> pull(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    m.mix(out.data(), frames);
    return out;
}

// Rising zero crossings per second of the left channel of an interleaved buffer.
double leftFrequency(const std::vector<float>& s, size_t fromFrame, size_t toFrame) {
    int n = 0;
    // Starts one frame in because each step looks back at the one before. Counting only the change
    // from below zero to zero or above finds each cycle once.
    for (size_t i = fromFrame + 1; i < toFrame; ++i)
        if (s[2 * (i - 1)] < 0 && s[2 * i] >= 0) ++n;
    // For example, 400 crossings in 9600 frames (0.2 s) give 2000 Hz. One crossing more or less in
    // that span moves the result by 5 Hz.
    return n / (static_cast<double>(toFrame - fromFrame) / kAudioSampleRate);
}

}  // namespace

// --- the mixer ------------------------------------------------------------------------------

struct PitchCase {
    float pitch;
};
class AudioMixerPitch : public ::testing::TestWithParam<PitchCase> {};

// Pitch works like tape speed: at 2 the 1000 Hz clip of 0.5 s sounds at 2000 Hz and ends after
// 0.25 s, at 0.5 it sounds at 500 Hz and lasts 1 s.
TEST_P(AudioMixerPitch, ScalesFrequencyAndPlayingTime) {
    const float pitch = GetParam().pitch;
    const double freq = 1000, length = 0.5;
    AudioMixer m;
    m.open(AudioMixer::Mode::Offline);
    // The settings go by position here and below: pitch first, volume second, loop fourth and mute
    // fifth.
    auto v = m.play(sineClip(freq, length), {pitch, 1, 0, false, false});
    std::vector<float> all;
    int blocks = 0;
    // The cap of 1000 blocks, 10 s of sound, ends the loop if the voice never stops.
    while (m.isPlaying(v) && blocks < 1000) {
        auto b = pull(m, 480);
        all.insert(all.end(), b.begin(), b.end());
        ++blocks;
    }
    const double expectSeconds = length / pitch;
    // The end is noticed only after a whole 10 ms block, so the measured time can be up to a block
    // late; 0.011 allows for that and 1 ms more.
    EXPECT_NEAR(blocks * 480.0 / kAudioSampleRate, expectSeconds, 0.011);
    // Measures the first 0.2 s only, as the shortest case, pitch 2, is over after 0.25 s. Later
    // frames would be silence and lower the count.
    EXPECT_NEAR(leftFrequency(all, 0, static_cast<size_t>(0.2 * kAudioSampleRate)), freq * pitch, freq * pitch * 0.02);

    // A silent mixer answers "is it playing" on the same timetable, frame by frame.
    AudioMixer silent;
    silent.open(AudioMixer::Mode::Silent);
    auto sv = silent.play(sineClip(freq, length), {pitch, 1, 0, false, false});
    double t = 0;
    while (silent.isPlaying(sv) && t < 5) {
        silent.advance(kFrame);
        t += kFrame;
    }
    // Time moves in whole frames, so the end can be seen up to one frame late; the tiny extra
    // covers rounding in the sum.
    EXPECT_NEAR(t, expectSeconds, kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioMixerPitch, ::testing::Values(PitchCase{2.0f}, PitchCase{0.5f}, PitchCase{1.0f}),
                         [](const auto& info) { return "pitch" + testsupport::numberName(info.param.pitch); });

TEST(AudioMixer, LoopWrapsWithoutADiscontinuity) {
    AudioMixer m;
    m.open(AudioMixer::Mode::Offline);
    // Whole cycles matter: with part of a cycle left over, the clip's end would not lead into its
    // start, and the test would find a jump that belongs to the clip and not to the mixer.
    const double freq = 480;  // 48 whole cycles in the 0.1 s clip
    const float amp = 0.5f;
    // At pitch 1.3 the reading position falls between stored samples, so the wrap has to blend
    // across the seam and not merely step from the last frame to the first.
    auto v = m.play(sineClip(freq, 0.1, amp), {1.3f, 1, 0, true, false});
    auto out = pull(m, 48000);
    EXPECT_TRUE(m.isPlaying(v));
    // A sine never moves more than 2 pi f A / rate between samples; a seam would jump.
    const double maxStep = 2 * 3.14159265 * freq * 1.3 * amp / kAudioSampleRate * 1.05;
    double worst = 0;
    for (size_t i = 1; i < 48000; ++i) worst = std::max(worst, static_cast<double>(std::fabs(out[2 * i] - out[2 * (i - 1)])));
    // The bound is about 0.043: the steepest step, 2 pi * 480 * 1.3 * 0.5 / 48000, is 0.0408, and
    // 5 percent is added.
    EXPECT_LE(worst, maxStep);
    // One second at pitch 1.3 covers thirteen rounds of 0.1 s, so the position lies right at the
    // wrap. In doubles fmod(1.3, 0.1) comes out just below 0.1, not 0, and 1.3f is slightly less
    // than 1.3, which puts the voice just short of the clip's end as well.
    EXPECT_NEAR(m.time(v), std::fmod(1.3, 0.1), 1e-3);
}

TEST(AudioMixer, VolumeAndMuteRampWithoutClicks) {
    AudioMixer m;
    m.open(AudioMixer::Mode::Offline);
    // A clip peak of 0.5 at volume 0.5 should reach 0.25 on the left channel.
    auto v = m.play(sineClip(500, 2.0, 0.5f), {1, 0.5f, 0, false, false});
    auto a = pull(m, 4800);
    float peakA = 0;
    for (size_t i = 0; i < a.size(); i += 2) peakA = std::max(peakA, std::fabs(a[i]));
    EXPECT_NEAR(peakA, 0.25f, 0.01f);

    m.update(v, {1, 0.5f, 0, false, true});  // mute
    auto b = pull(m, 4800);
    float tail = 0, worstStep = 0;
    // The steepest step of this wave is 2 pi * 500 * 0.25 / 48000, about 0.0164, so the limit of
    // 0.02 leaves little room. Cutting from the peak straight to 0 would be a step of 0.25.
    for (size_t i = 2; i < b.size(); i += 2) worstStep = std::max(worstStep, std::fabs(b[i] - b[i - 2]));
    // Skips 480 frames, 10 ms, which is twice the ramp.
    for (size_t i = 2 * 480; i < b.size(); i += 2) tail = std::max(tail, std::fabs(b[i]));
    EXPECT_EQ(tail, 0.0f);  // silent once the 5 ms ramp is over
    EXPECT_LT(worstStep, 0.02f);  // the sine's own slope, no jump
    EXPECT_TRUE(m.isPlaying(v));  // muted is still playing

    // Lifts the mute and doubles the volume in one update. The voice was still playing, so the
    // sound returns without another play, now with a peak of 0.5.
    m.update(v, {1, 1.0f, 0, false, false});
    auto c = pull(m, 4800);
    float peakC = 0;
    for (size_t i = 2 * 480; i < c.size(); i += 2) peakC = std::max(peakC, std::fabs(c[i]));
    EXPECT_NEAR(peakC, 0.5f, 0.01f);

    // A switch of its own: the voice's settings stay unmuted at full volume, and yet the output
    // must go silent.
    m.setMasterMute(true);
    auto d = pull(m, 4800);
    EXPECT_EQ(*std::max_element(d.begin() + 2 * 480, d.end()), 0.0f);
    EXPECT_TRUE(m.masterMute());
}

// Forty sines of 0.95 could add up to 38 if all sounded and their peaks met, so a plain sum would
// leave the range by far. Their different frequencies make the peaks drift in and out of line over
// the half second.
TEST(AudioMixer, ManyLoudVoicesStayWithinFullScale) {
    AudioMixer m;
    m.open(AudioMixer::Mode::Offline);
    for (int i = 0; i < 40; ++i) m.play(sineClip(200 + 37 * i, 1.0, 0.95f), {1, 1, (i % 3) - 1.0f, false, false});
    auto out = pull(m, 24000);
    for (float s : out) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(std::fabs(s), 1.0f);
    }
}

// The looping voice starts first and is the oldest, yet it must survive: the new sound takes the
// place of the oldest voice that does not loop. No time is advanced, so no voice ends by itself
// and a missing one was pushed out.
TEST(AudioMixer, BusyVoicesGiveWayOldestOneShotFirst) {
    AudioMixer m;
    m.open(AudioMixer::Mode::Silent);
    auto clip = sineClip(300, 1.0);
    auto music = m.play(clip, {1, 1, 0, true, false});
    std::vector<AudioMixer::Voice> shots;
    // One voice fewer than the limit, as the loop already holds a place.
    for (int i = 0; i < AudioMixer::kMaxVoices - 1; ++i) shots.push_back(m.play(clip, {}));
    EXPECT_EQ(m.playingCount(), AudioMixer::kMaxVoices);
    auto extra = m.play(clip, {});
    EXPECT_TRUE(m.isPlaying(extra));
    EXPECT_FALSE(m.isPlaying(shots[0]));
    EXPECT_TRUE(m.isPlaying(music));
    // A null clip starts nothing and gives back a voice that tests as false.
    EXPECT_FALSE(m.play(nullptr, {}));
}

TEST(AudioMixer, DeviceThreadPlaysAClipToItsEnd) {
    // The last argument 0 keeps a driver the environment has already chosen; otherwise SDL's dummy
    // driver is used, which needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioMixer m;
    Log log;
    log.setEcho(false);
    // open returns the mode it really reached, so any answer but Device means there is nothing to
    // test on this machine.
    if (m.open(AudioMixer::Mode::Device, &log) != AudioMixer::Mode::Device) GTEST_SKIP() << "no audio device here";
    auto v = m.play(sineClip(440, 0.05), {});
    // Must hold directly after play, whether or not the device thread has picked the voice up yet.
    EXPECT_TRUE(m.isPlaying(v));
    // The device thread drains the command and ends the voice; wait generously for it.
    for (int i = 0; i < 300 && m.isPlaying(v); ++i) {
        // At most 300 waits of 10 ms, 3 s for a clip of 0.05 s, so a slow machine still passes and
        // a stuck voice still fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m.advance(0.01);
    }
    EXPECT_FALSE(m.isPlaying(v));
    m.close();
    EXPECT_EQ(m.mode(), AudioMixer::Mode::Silent);
}

// --- sources in a world ---------------------------------------------------------------------

class AudioSourceWorld : public ::testing::Test {
protected:
    // The world has to be declared before audio: members are initialised in this order, and audio
    // refers to the system the world has just added. In Silent mode no device is needed, and sound
    // time moves only with the world's frames.
    World world;
    AudioSystem& audio = world.addSystem<AudioSystem>(AudioMixer::Mode::Silent);

    // Leaves the source stopped; a test calls play itself.
    AudioSource& makeSource(const char* name, double seconds, bool loop) {
        auto& go = world.create(name);
        auto& s = go.addComponent<AudioSource>();
        s.clip = sineClip(440, seconds);
        s.loop = loop;
        return s;
    }
    void run(float seconds) {
        // The sum of float frames can end a hair below the goal, which would add a frame. The
        // margin of 1e-4 prevents that: 0.5 s runs 30 frames.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.frame(kFrame);
    }
};

TEST_F(AudioSourceWorld, PlayRestartsFromTheBeginning) {
    auto& s = makeSource("a", 2.0, false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    run(0.5f);
    EXPECT_NEAR(s.time(), 0.5f, kFrame);
    s.play();
    EXPECT_EQ(s.time(), 0.0f);
    run(0.25f);
    EXPECT_NEAR(s.time(), 0.25f, kFrame);
    // A restart replaces the source's earlier voice and does not lay a second one over it.
    EXPECT_EQ(audio.mixer().playingCount(), 1);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceWorld, OneShotEndsAfterItsLengthEvenWhilePaused) {
    auto& s = makeSource("a", 0.5, false);
    world.time().timeScale = 0;  // paused: sound still runs on real time
    s.play();
    // 0.45 s is still inside the 0.5 s clip; the 0.1 s after it passes the end.
    run(0.45f);
    EXPECT_TRUE(s.isPlaying());
    run(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceWorld, SettingChangesReachTheMixerAtTheEndOfTheFrame) {
    auto& s = makeSource("a", 10.0, false);
    s.play();
    run(0.5f);
    s.pitch = 2;
    run(0.5f);
    // Half a second at pitch 1 and half at pitch 2 make 0.5 + 1.0 = 1.5 s of the clip. The second
    // frame of tolerance covers the frame in which the change takes effect.
    EXPECT_NEAR(s.time(), 1.5f, 2 * kFrame);
    s.loop = true;
    run(5.0f);
    EXPECT_TRUE(s.isPlaying());  // 11.5 s into a 10 s clip: looping now
}

// Both clips loop, so neither can run out by itself and only the destroying or deactivating can
// end them.
TEST_F(AudioSourceWorld, DestroyingOrDeactivatingTheObjectStopsItsSound) {
    auto& a = makeSource("a", 1.0, true);
    auto& b = makeSource("b", 1.0, true);
    a.play();
    b.play();
    run(0.1f);
    world.destroy(&a.gameObject());
    b.gameObject().setActive(false);
    world.frame(kFrame);
    EXPECT_FALSE(b.isPlaying());
    // After the destroy a must not be touched again, so its end is read from the mixer's count.
    EXPECT_EQ(audio.mixer().playingCount(), 0);
}

// Both sources loop, so only the scene change can silence one. The reference lost is not used
// after the load; a count of one, with kept playing, shows that its voice is gone.
TEST_F(AudioSourceWorld, PersistentSourcesPlayOnAcrossSceneLoads) {
    world.registerScene("next", [](World&) {});
    auto& kept = makeSource("music", 1.0, true);
    auto& lost = makeSource("shot", 1.0, true);
    world.dontDestroyOnLoad(&kept.gameObject());
    kept.play();
    lost.play();
    world.loadScene("next");
    run(0.5f);
    EXPECT_TRUE(kept.isPlaying());
    EXPECT_EQ(audio.mixer().playingCount(), 1);
}

TEST_F(AudioSourceWorld, TemplateCopiesTakeSettingsNotThePlaying) {
    auto& s = makeSource("templ", 1.0, true);
    s.volume = 0.3f;
    s.play();
    auto& copy = world.instantiate(s.gameObject());
    auto* cs = copy.getComponent<AudioSource>();
    ASSERT_NE(cs, nullptr);
    EXPECT_FALSE(cs->isPlaying());
    EXPECT_EQ(cs->volume, 0.3f);
    // The copy shares the same clip object; the samples are not duplicated.
    EXPECT_EQ(cs->clip, s.clip);
}

// --- the catalogue --------------------------------------------------------------------------

TEST(AudioCatalogue, HoldsEveryGameSoundWithMusicFirst) {
    // A lower bound, not the full list: the catalogue may hold more sounds, such as HeroShot,
    // which a test below uses.
    const std::vector<std::string> names = {
        "menuMusic", "introMusic", "gameplayMusic1", "gameplayMusic2", "Boss1", "Boss2", "BossWarning", "InitCloud",
        "BossHeal", "BossAttack", "BossAura", "BossHeat", "BossInit", "BossJump", "MonsterAttack", "BossFire", "BossEx",
        "BossExxx", "BossExxxx", "HyperSkill", "EnemyDie", "enemyHit", "PlayerHit", "PlayerDie", "PlayerReSpawn",
        "CoinHit_1", "CoinHit_2", "ItemTwo", "Item", "ItemThree", "ShootLaser", "ShootLight", "ShootPower", "Wing",
        "GiftPanel", "GiftBox", "GiftShow", "ProgressTick", "ButtonClick", "click", "coinCollect", "readyMusic",
        "c_upgrade_effect1", "buy_egg1", "c_unlock_music", "c_unlock_effect2", "C_unlock_effect3", "c_equip",
        "c_upgrade_music", "buy_egg2", "p_equip", "evolve_process", "evolve_done", "lucky_spin5s", "lucky_spin6s",
        "lucky_spin7s", "lucky_spin8s"};
    Log log;
    log.setEcho(false);
    AudioSystem audio;
    const SoundCatalogue& cat = audio.loadCatalogue(engine::contentPath("data/sounds.json"), log);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(cat.problems().empty()) << cat.problems().front();
    ASSERT_GE(cat.size(), 6u);
    const char* music[] = {"menuMusic", "introMusic", "gameplayMusic1", "gameplayMusic2", "Boss1", "Boss2"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cat.entries()[i].name, music[i]);
        EXPECT_TRUE(cat.entries()[i].music);
        // Of these six, only introMusic, at index 1, plays once.
        EXPECT_EQ(cat.entries()[i].loop, i != 1) << music[i];
    }
    for (const std::string& n : names) EXPECT_NE(cat.find(n), nullptr) << n;

    for (size_t i = 0; i < cat.size(); ++i) {
        const SoundEntry& e = cat.entries()[i];
        auto clip = cat.clip(i);  // waits for music still rendering
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_TRUE(cat.ready(i));
        EXPECT_GT(clip->frames(), 0u) << e.name;
        // Under the synthesisers' own ceilings, so nothing was clamped on the way to 16 bits.
        EXPECT_LE(clip->peak(), (e.music ? music::kPeak : synth::kMaxPeak) + 0.5f / AudioClip::kFullScale) << e.name;
        EXPECT_GT(clip->peak(), 0.1f) << e.name << " is nearly silent";
        if (e.music && e.loop) {
            EXPECT_GE(clip->length(), 20.0) << e.name;
            EXPECT_LE(clip->length(), 40.0) << e.name;
            // The loop point: the join is an ordinary step of the wave, not a jump.
            std::vector<float> steps;
            for (size_t f = 1; f < clip->frames(); ++f) steps.push_back(std::fabs(clip->at(f, 0) - clip->at(f - 1, 0)));
            // Puts the 99th percentile step in its place without a full sort. A loop of 20 s has
            // 960000 frames and 959999 steps, so it lands at index 950399. The largest step would
            // be a weaker bound, since a single sharp attack would set it.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            float p99 = steps[steps.size() * 99 / 100];
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_LE(std::fabs(clip->at(0, ch) - clip->at(clip->frames() - 1, ch)), p99) << e.name;
        }
    }
    EXPECT_NEAR(cat.clip("introMusic")->length(), 2.0, 0.6);
    // The digit in the name is the length in seconds: lucky_spin5s must last 5 s to within 1 ms.
    for (int s = 5; s <= 8; ++s) EXPECT_NEAR(cat.clip("lucky_spin" + std::to_string(s) + "s")->length(), s, 1e-3);
    EXPECT_TRUE(cat.find("BossAura")->loop);
    EXPECT_TRUE(audio.playSound("ShootLaser"));
    EXPECT_FALSE(audio.playSound("NoSuchSound"));
}


namespace {
// dBFS of a sound as the game plays it (catalogue volume applied), over its active span: from the
// first to the last 10 ms window within 30 dB of the loudest, so a short hit is not averaged with
// its silent tail (the same measure as bench/loudness_table.py).
double playedRmsDb(const SoundCatalogue& cat, const std::string& name) {
    auto clip = cat.clip(name);
    const SoundEntry* entry = cat.find(name);
    // An unknown or empty sound gets -120, the same floor that the 1e-6 limit at the end gives a
    // silent one.
    if (!clip || !entry || clip->frames() == 0) return -120;
    const size_t win = kAudioSampleRate / 100;
    std::vector<double> energy;
    for (size_t f = 0; f < clip->frames(); f += win) {
        double e = 0;
        // The last window may be shorter than 480 frames; dividing by its own length keeps its
        // mean comparable with the others.
        size_t n = std::min(win, clip->frames() - f);
        for (size_t i = 0; i < n; ++i)
            for (int ch = 0; ch < clip->channels; ++ch) e += double(clip->at(f + i, ch)) * clip->at(f + i, ch);
        energy.push_back(e / double(n * static_cast<size_t>(clip->channels)));
    }
    // The values are mean squares, so 30 dB below the loudest is a factor of 1e-3, where for
    // amplitudes it would be about 0.032.
    const double top = *std::max_element(energy.begin(), energy.end());
    size_t first = energy.size(), last = 0;
    for (size_t w = 0; w < energy.size(); ++w)
        if (energy[w] >= top * 1e-3) first = std::min(first, w), last = w;
    double sum = 0;
    // Quiet windows inside the span count too; only the edges are trimmed. The loudest window
    // always meets the threshold, so first is never after last.
    for (size_t w = first; w <= last; ++w) sum += energy[w];
    double rms = std::sqrt(sum / double(last - first + 1));
    // The volume scales amplitude, so it multiplies the root mean square and not the energy: a
    // volume of 0.5 lowers the result by about 6 dB.
    return 20 * std::log10(std::max(rms * entry->volume, 1e-6));
}
}  // namespace

TEST(AudioCatalogue, CombatSoundsSitOverTheMusicAndNoBossAttackTowersOverAKill) {
    Log log;
    log.setEcho(false);
    AudioSystem audio;
    const SoundCatalogue& cat = audio.loadCatalogue(engine::contentPath("data/sounds.json"), log);
    double loudestMusic = -120;
    // The loudest of the four tracks is the bar, so a sound that clears it clears the others too.
    for (const char* m : {"gameplayMusic1", "gameplayMusic2", "Boss1", "Boss2"}) loudestMusic = std::max(loudestMusic, playedRmsDb(cat, m));
    // The hero's fire, the hit tick, a kill and a hurt must cut through any gameplay track.
    for (const char* s : {"ShootLight", "ShootLaser", "ShootPower", "enemyHit", "EnemyDie", "PlayerHit"})
        EXPECT_GE(playedRmsDb(cat, s), loudestMusic + 3) << s << " against music at " << loudestMusic << " dBFS";
    // The kill is the yardstick for boss and monster attacks: 4 dB either way, so they may be
    // neither much louder nor much weaker.
    const double kill = playedRmsDb(cat, "EnemyDie");
    for (const char* s : {"BossAttack", "MonsterAttack", "BossJump", "BossFire", "BossEx"})
        EXPECT_NEAR(playedRmsDb(cat, s), kill, 4.0) << s << " against a kill at " << kill << " dBFS";
    // The ordinary gun plays all run long: a bed under what it hits, never silent under the music.
    const double fire = playedRmsDb(cat, "HeroShot");
    // The gun must fit between two limits. If the quieter of kill and hit lies 3 dB over the
    // loudest music, the least allowed above, the gun has to be 3 to 6 dB below that music.
    EXPECT_LE(fire, std::min(kill, playedRmsDb(cat, "enemyHit")) - 6) << "the gun at " << fire << " dBFS";
    EXPECT_GE(fire, loudestMusic - 6) << "the gun at " << fire << " dBFS against music at " << loudestMusic;
}

// An error inside one entry costs that entry alone, and of two entries with the same name the
// first stays. Broken JSON or a top level that is not a list loads nothing. Indexes in the
// messages count from 0.
TEST(AudioCatalogue, ProblemsAreNamedAndTheRestStillLoads) {
    // A complete, valid entry that most rows place beside a faulty one. Changing its length moves
    // the column quoted in the syntax error row.
    const std::string good = R"({"name": "ok", "loop": false, "pitch": 1, "randomPitch": 0, "volume": 1, "synth": {"layers": [{"wave": "sine"}]}})";
    struct Case {
        std::string text;
        std::string problem;
        size_t loaded;
    };
    const std::vector<Case> cases = {
        {"[" + good + "," + good + "]", "sounds.json: [1].name: duplicate name \"ok\"", 1},
        {R"([{"name": "bad", "loop": false, "pitch": 1, "randomPitch": 0, "volume": 1, "synth": {"layers": [{"wave": "sqare"}]}},)" + good + "]",
         "sounds.json: [0].synth.layers[0].wave: unknown wave \"sqare\"", 1},
        {"[" + good + R"(, {"name": "quiet", "loop": false, "pitch": 1, "randomPitch": 0, "synth": {"layers": [{"wave": "sine"}]}}])",
         "sounds.json: [1]: missing \"volume\"", 1},
        {"[" + good + R"(, {"name": "tune", "loop": true, "pitch": 1, "randomPitch": 0, "volume": 1, "music": {"tempo": 100, "bars": 1, "instruments": {"pad": {"layers": [{"wave": "sine"}]}}}}])",
         "sounds.json: [1].music: missing \"channels\"", 1},
        {"[" + good + ", {\"name\": ", "sounds.json: line 1, column 126: not valid JSON (syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)", 0},
        {good, "sounds.json: must be a list of sound entries", 0},
    };
    for (const Case& c : cases) {
        auto cat = SoundCatalogue::build(c.text, "sounds.json");
        // Stops the test here if there is no problem, since the next line reads the first one.
        ASSERT_EQ(cat->problems().size(), 1u) << c.text;
        EXPECT_EQ(cat->problems()[0], c.problem);
        EXPECT_EQ(cat->size(), c.loaded);
    }
    Log log;
    log.setEcho(false);
    AudioSystem audio;
    // An unreadable file is not fatal: the log names it and the catalogue stays empty.
    audio.loadCatalogue("/no/such/sounds.json", log);
    EXPECT_TRUE(log.contains("/no/such/sounds.json: cannot be read; no sounds loaded"));
    EXPECT_EQ(audio.catalogue().size(), 0u);
}

// --- 16-bit clips ---------------------------------------------------------------------------

TEST(AudioClip16, RenderedFloatsReadBackWithinHalfAStep) {
    std::vector<float> values;
    // 2001 values from -0.999 to 0.999. The factor keeps them inside full scale, so rounding is
    // the only error, at most half a step.
    for (int i = -1000; i <= 1000; ++i) values.push_back(static_cast<float>(i) / 1000.0f * 0.999f);
    AudioClip c("ramp", 1, values);
    ASSERT_EQ(c.frames(), values.size());
    for (size_t i = 0; i < values.size(); ++i) ASSERT_NEAR(c.at(i, 0), values[i], 0.5f / AudioClip::kFullScale) << i;
    EXPECT_NEAR(c.peak(), 0.999f, 0.5f / AudioClip::kFullScale);
}

TEST(AudioClip16, OutOfRangeClampsAndNanIsSilence) {
    struct Case {
        float in;
        int16_t stored;
    };
    // The scale is 32767 on both sides, so -1 gives -32767 and not -32768. Values round to the
    // nearest step: 0.5 is 16383.5 and becomes 16384, -0.25 is -8191.75 and becomes -8192.
    for (Case k : {Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{1.5f, 32767}, Case{-7.0f, -32767}, Case{0.0f, 0},
                   Case{std::nanf(""), 0}, Case{0.5f, 16384}, Case{-0.25f, -8192}})
        EXPECT_EQ(AudioClip::quantise(k.in), k.stored) << k.in;
}

// --- WAV files ------------------------------------------------------------------------------

TEST(AudioWav, HeaderAndSamplesAreStandardPcm) {
    // Six values in two channels are three frames, 12 bytes of data after the 44-byte header.
    AudioClip c("t", 2, std::vector<float>{0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f});
    auto b = encodeWav(c);
    ASSERT_EQ(b.size(), 44u + 12u);
    // WAV numbers are little-endian, so they are put together byte by byte whatever the machine's
    // own order. The top byte is widened to unsigned first, because shifting it by 24 as an int
    // could reach the sign bit.
    auto u32 = [&](size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24); };
    auto i16 = [&](size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 56 - 8 = 48.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(i16(20), 1);      // PCM
    EXPECT_EQ(i16(22), 2);      // channels
    EXPECT_EQ(u32(24), 48000u);
    // Bytes per second: 48000 frames of two channels with two bytes each, 192000.
    EXPECT_EQ(u32(28), 48000u * 4);
    EXPECT_EQ(i16(32), 4);      // block align
    EXPECT_EQ(i16(34), 16);     // bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(u32(40), 12u);
    EXPECT_EQ(i16(44), 0);
    EXPECT_EQ(i16(46), 32767);
    EXPECT_EQ(i16(48), -32767);
    EXPECT_EQ(i16(50), 16384);
    EXPECT_EQ(i16(52), 32767);   // clamped
    EXPECT_EQ(i16(54), -32767);

    std::string error;
    // A failed write returns false and names the path in the error text.
    EXPECT_FALSE(writeWav(c, "/no/such/dir/x.wav", &error));
    EXPECT_NE(error.find("/no/such/dir/x.wav"), std::string::npos);
}
