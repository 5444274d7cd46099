// The sound catalogue as the game drives it: one persistent manager, play and stop by name,
// the two volume groups, the random pair and the sensitivity setting.
#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <memory>

#include "app/world_setup.h"
#include "platform/audio_source.h"
#include "platform/world.h"
#include "player/air_controll.h"
#include "sound/audio_manager.h"
#include "../run/run_fixture.h"

using namespace engine;

namespace {

// Two seconds outlast the longest stretch any test here lets a clip run, 30 frames or half a
// second, so a clip found silent was stopped and did not simply run out.
std::shared_ptr<const AudioClip> tone(const std::string& name) {
    auto clip = std::make_shared<AudioClip>(name, 1, kAudioSampleRate * 2);  // two seconds of silence is enough
    return clip;
}

// Every test gets its own world, whose "Sounds" scene builds a manager when it loads. The tests
// address entries by their place in makeManager's list: 0 to 5 are music, 6 and 7 the two "Dup", 8
// is "coinCollect".
class AudioManagerTest : public testing::Test {
protected:
    testsupport::TempDir temp_{"skyguard-audio"};
    void SetUp() override {
        // The instance is static and outlives the world of the test before. Left set, it would
        // make the new manager take itself for a later copy and remove itself, and `manager` would
        // stay null.
        AudioManager::instance = nullptr;
        app::WorldSetup setup;
        setup.dataDir = temp_.path().string();
        world = app::makeWorld(setup);
        world->registerScene("Sounds", [this](World& w) {
            AudioManager* made = makeManager(w);
            // The scene function runs again on a reload, when makeManager returns null; the check
            // keeps the pointer to the first manager.
            if (!manager) manager = made;
        });
        world->loadSceneNow("Sounds");
    }
    void TearDown() override {
        // `manager` points into this world and must not be used after this line.
        world.reset();
    }

    // Six music entries, then effects; "Dup" twice.
    // Null when the new copy removed itself.
    AudioManager* makeManager(World& w) {
        GameObject& o = w.create("AudioManager");
        // The object stays inactive while the list is filled, because the component wakes as soon
        // as its object is active and would find no entries.
        o.setActive(false);
        auto& m = o.addComponent<AudioManager>();
        const char* names[] = {"menuMusic", "introMusic", "gameplayMusic1", "gameplayMusic2", "Boss1", "Boss2", "Dup", "Dup", "coinCollect"};
        for (const char* n : names) {
            Sound s;
            s.name = n;
            s.clip = tone(n);
            s.randomPitch = 0.2f;
            m.sound.push_back(s);
        }
        o.setActive(true);
        // Waking has already settled who holds the instance, so comparing addresses is enough and
        // nothing is read from a copy that removed itself.
        return AudioManager::instance == &m ? &m : nullptr;
    }
    AudioSource& source(size_t i) { return *manager->sound[i].source.get(); }

    std::unique_ptr<World> world;
    AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, EachEntryGetsANamedChildAndALaterManagerRemovesItself) {
    GameObject& self = manager->gameObject();
    ASSERT_EQ(self.childCount(), manager->sound.size());
    EXPECT_EQ(self.child(0)->name, "Sound0_menuMusic");
    EXPECT_EQ(self.child(7)->name, "Sound7_Dup");
    world->frame(1.0f / 60);
    EXPECT_TRUE(source(0).isPlaying()) << "the manager starts the menu music";

    // This object is active, so the copy wakes inside addComponent and is already gone at the
    // checks, with no frame between.
    GameObject& copy = world->create("AudioManager2");
    copy.addComponent<AudioManager>();
    EXPECT_EQ(AudioManager::instance, manager);
    EXPECT_TRUE(copy.destroyed());
    world->loadSceneNow("Sounds");  // a reload brings another copy
    EXPECT_EQ(AudioManager::instance, manager) << "the first manager survives scene loads";
    EXPECT_TRUE(source(0).isPlaying()) << "and its music plays on";
}

TEST_F(AudioManagerTest, OnlyTheFirstOfTwoEqualNamesIsPlayedAndStopped) {
    manager->PlaySound("Dup");
    EXPECT_TRUE(source(6).isPlaying());
    EXPECT_FALSE(source(7).isPlaying());
    // Started directly, since its name only reaches entry 6; otherwise its playing after StopSound
    // would show nothing.
    source(7).play();
    manager->StopSound("Dup");
    EXPECT_FALSE(source(6).isPlaying());
    EXPECT_TRUE(source(7).isPlaying());
    manager->PlaySound("NoSuchSound");  // ignored
    manager->StopSound("NoSuchSound");
}

TEST_F(AudioManagerTest, PlayingAgainRestartsFromTheStartWithANewPitch) {
    manager->PlaySound("coinCollect");
    const float first = source(8).pitch;
    for (int i = 0; i < 30; ++i) world->frame(1.0f / 60);
    // Half a second has passed; the limit of 0.3 leaves room for a low pitch.
    EXPECT_GT(source(8).time(), 0.3f);
    manager->PlaySound("coinCollect");
    EXPECT_LT(source(8).time(), 0.05f);
    EXPECT_NE(source(8).pitch, first);
    EXPECT_GE(source(8).pitch, 0.9f);  // pitch 1 with a spread of 0.2: 0.9 .. 1.1
    EXPECT_LE(source(8).pitch, 1.1f);
}

TEST_F(AudioManagerTest, VolumeZeroMutesItsGroupAndAnyOtherValueUnmutesEvenAfterTheMusicSwitch) {
    manager->SetVolumeMUSICBG(0);
    for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(source(i).mute) << i;
    for (size_t i = 6; i < 9; ++i) EXPECT_FALSE(source(i).mute) << "effects untouched " << i;
    manager->SetVolumeSoundEffect(5);
    // Settings count in tenths: 5 gives a volume of 0.5, and 3 below gives 0.3.
    EXPECT_FLOAT_EQ(source(8).volume, 0.5f);
    manager->StopBGmusic();
    // Despite its name, StopBGmusic mutes the effects as well as the music.
    for (size_t i = 0; i < 9; ++i) EXPECT_TRUE(source(i).mute) << i;
    manager->SetVolumeMUSICBG(3);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(source(i).mute);
        EXPECT_FLOAT_EQ(source(i).volume, 0.3f);
    }
    EXPECT_TRUE(source(8).mute) << "the effects stay muted until their own setting comes";
    manager->PlayBGmusic();
    EXPECT_FALSE(source(8).mute);
}

TEST_F(AudioManagerTest, TheRandomPairPicksEachNameAboutHalfTheTime) {
    int first = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        manager->PlaySoundRand("Boss1", "Boss2");
        if (source(4).isPlaying()) ++first;
        EXPECT_NE(source(4).isPlaying(), source(5).isPlaying());
        // Both are stopped because either may have been drawn; one left playing would spoil the
        // next draw's check.
        manager->StopSound("Boss1");
        manager->StopSound("Boss2");
    }
    // For a fair pick the share's standard deviation over 4000 draws is about 0.008, so 0.04 is
    // five of them and chance alone hardly ever fails this.
    EXPECT_NEAR(first / static_cast<double>(draws), 0.5, 0.04);
}

class SensitivityTest : public RunFixture {};

TEST_F(SensitivityTest, HalfOrLessLeavesTheDragSpeedAndMoreSetsFiveTimesIt) {
    launch(1);
    frames(1);
    ASSERT_NE(AirControll::instance, nullptr);
    ASSERT_NE(AudioManager::instance, nullptr);
    EXPECT_FLOAT_EQ(AirControll::instance->speedMove, 15) << "stored sensitivity 3, times 5";
    // 0.5 is the limit itself and still counts as too small, so the 15 stays.
    AudioManager::instance->SetSensitivity(0.5f);
    EXPECT_FLOAT_EQ(AirControll::instance->speedMove, 15);
    AudioManager::instance->SetSensitivity(2);
    EXPECT_FLOAT_EQ(AirControll::instance->speedMove, 10);
    // The menu stores a whole number: 0.4 is raised to 1, while 2.9 loses its fraction and becomes
    // 2.
    AudioManager::instance->SetSensitivityMenu(0.4f);
    EXPECT_EQ(GameData::Instance->GetValueSENSITY(), 1);
    AudioManager::instance->SetSensitivityMenu(2.9f);
    EXPECT_EQ(GameData::Instance->GetValueSENSITY(), 2);
}
