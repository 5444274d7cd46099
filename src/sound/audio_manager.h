// Every sound of the game, music and effects, played by name.
//
// The catalogue (`sound`) is scene data, in a fixed order: entries 0 to 5 are the music group,
// 6 and later the effects group. Each entry gets its own child object with an AudioSource,
// so a sound playing on the persistent manager keeps playing across scene loads.
// Volume settings arrive as slider values 0..10 and become source volumes 0..1.
// No key plays a sound here: A is "left" on WASD, and flying must not sound like a pickup.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace engine {
class AudioSource;
class SoundCatalogue;
}  // namespace engine

// One catalogue entry.
struct Sound {
    std::string name;  // exact, case-sensitive
    std::shared_ptr<const engine::AudioClip> clip;
    bool loop = false;
    float pitch = 1;
    // Width of the random pitch spread: each play uses pitch * (1 + r), r in +-randomPitch/2.
    float randomPitch = 1;
    // The entry's own level in the mix (a laser is quieter than an explosion); the volume
    // settings scale it.
    float mixVolume = 1;
    engine::Ref<engine::AudioSource> source;
    // Music tracks are rendered in the background: until `clip` is set, the entry fetches it
    // from here the first time it plays (that one play may wait for the render to finish).
    const engine::SoundCatalogue* catalogue = nullptr;
    size_t catalogueIndex = 0;

    void SetSource(engine::AudioSource* s);
    void Play(engine::Random& random);
    void Stop();
};

class AudioManager : public engine::Behaviour<AudioManager> {
public:
    static constexpr size_t kMusicEntries = 6;  // entries 0..5

    static inline AudioManager* instance = nullptr;

    std::vector<Sound> sound;
    bool isPlayed = false;  // the menu's start screen was passed in this process
    int gameCount = 0;      // runs started since launch
    bool isStartGame = false;

    // The catalogue of the engine's synthesised sounds, as scene data for `sound`.
    static std::vector<Sound> fromCatalogue(const engine::SoundCatalogue& catalogue);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void PlaySound(const std::string& _name);
    void StopSound(const std::string& _name);
    void PlaySoundRand(const std::string& from, const std::string& to);
    void PlayBGmusic();
    void StopBGmusic();
    void SetVolumeMUSICBG(float volume);
    void SetVolumeSoundEffect(float volume);
    void SetSensitivity(float volume);
    void SetSensitivityMenu(float volume);
    void btStart() { isStartGame = true; }

    Sound* find(const std::string& name);

private:
    void setGroupVolume(size_t first, size_t last, float volume);
    // Pitch spreads draw from their own stream so that sounds never shift the game's.
    engine::Random pitchRandom_{0xa0d10};
    bool copy_ = false;  // a later copy that removed itself
};

// Shorthands for callers that may run without a manager (tests of one component).
namespace sfx {
void play(const std::string& name);
void stop(const std::string& name);
void playRand(const std::string& from, const std::string& to);
}  // namespace sfx
