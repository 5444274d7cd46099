// What a run sounds like from the player's seat: the ordinary gun has its own steady sound,
// one a volley, and the keys that fly the hero sound like nothing.
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/input.h"
#include "player/air_controll.h"
#include "run/game_controll.h"
#include "weapons/gun_player.h"
#include "../run/run_fixture.h"

using namespace engine;

namespace {

class RunSounds : public RunFixture {
protected:
    AudioSource& sourceOf(const std::string& name) {
        Sound* s = AudioManager::instance ? AudioManager::instance->find(name) : nullptr;
        EXPECT_NE(s, nullptr) << name << " is in the catalogue";
        return *s->source.get();
    }
    GunPlayer* heroGun() { return AirControll::instance ? AirControll::instance->heroGun() : nullptr; }

    // Starts of the sound over `frameCount` frames: a play restarts the clip, so its time falls.
    int startsOver(AudioSource& s, int frameCount) {
        int starts = 0;
        bool wasPlaying = s.isPlaying();
        float last = s.time();
        for (int i = 0; i < frameCount; ++i) {
            frames(1);
            if (s.isPlaying() && (!wasPlaying || s.time() < last)) ++starts;
            wasPlaying = s.isPlaying();
            last = s.time();
        }
        return starts;
    }
};

TEST_F(RunSounds, TheOrdinaryGunSoundsOnceAVolleyAndStopsWithTheGun) {
    launch(1);
    seconds(3);  // the fly-in ends and the guns start
    GunPlayer* gun = heroGun();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->StartGame && gun->loop) << "the hero fires after the fly-in";
    AudioSource& shot = sourceOf(GunPlayer::kShotSound);

    const float seconds = 2;
    const int starts = startsOver(shot, static_cast<int>(seconds * 60));
    const float volleys = seconds / gun->starttimeDelay;
    // Frames round the cadence up to whole frames, so a few volleys fewer than the interval says.
    EXPECT_GE(starts, static_cast<int>(volleys * 0.8f)) << "about one sound a volley";
    EXPECT_LE(starts, static_cast<int>(volleys) + 1) << "never more than one a volley";

    gun->useSkilld();  // every muzzle fires at once: still one sound a volley
    const int spreadStarts = startsOver(shot, static_cast<int>(seconds * 60));
    EXPECT_LE(spreadStarts, static_cast<int>(volleys) + 1);

    gun->StartGame = false;
    frames(6);  // the last sound dies away
    EXPECT_EQ(startsOver(shot, 60), 0) << "a gun that does not fire is silent";
}

TEST_F(RunSounds, KeysThatFlyTheHeroPlayNoSound) {
    launch(1);
    seconds(3);
    ASSERT_TRUE(AirControll::instance && AirControll::instance->Intro) << "the hero is under control";
    heroGun()->StartGame = false;  // only what the keys might start
    frames(30);
    const std::vector<std::string> quiet = {"coinCollect", "CoinHit_1", "CoinHit_2", "click", "ButtonClick", "ItemTwo"};
    for (Key key : {Key::A, Key::D, Key::W, Key::S, Key::Left, Key::Right, Key::Up, Key::Down}) {
        SCOPED_TRACE(static_cast<int>(key));
        const float x = AirControll::instance->gameObject().position().x;
        world->input().keyDown(key);
        frames(10);
        world->input().keyUp(key);
        frames(1);
        if (key == Key::A || key == Key::Left) {
            EXPECT_LT(AirControll::instance->gameObject().position().x, x) << "the key flies left";
        }
        for (const std::string& name : quiet) EXPECT_FALSE(sourceOf(name).isPlaying()) << name;
    }
}

}  // namespace
