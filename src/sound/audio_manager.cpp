/*
 * Plays sounds by name, each through its own AudioSource on a child object, and turns slider
 * settings into volume and mute. The entries must be in `sound` before awake() runs, because the
 * sources are made there; an entry without a source stays silent. Unknown names are ignored. The
 * sfx functions go through the static instance and do nothing without one.
 */
#include "sound/audio_manager.h"

#include <string>

#include "platform/audio_source.h"
#include "platform/audio_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/sound_events.h"

void Sound::SetSource(engine::AudioSource* s) {
    source = s;
    if (!s) return;
    s->clip = clip;
    s->loop = loop;
    s->volume = mixVolume;
}

void Sound::Play(engine::Random& random) {
    engine::AudioSource* s = source.get();
    if (!s) return;
    // A track whose clip was not ready in fromCatalogue is fetched here once and kept. The source
    // needs it too, since SetSource gave it the empty clip.
    if (!clip && catalogue) {
        clip = catalogue->clip(catalogueIndex);
        s->clip = clip;
    }
    // With pitch 1 and randomPitch 0.2, r lies between -0.1 and 0.1, so the sound plays at 0.9 to
    // 1.1.
    float r = random.range(-randomPitch / 2, randomPitch / 2);
    s->pitch = pitch * (1 + r);
    s->play();
}

void Sound::Stop() {
    if (engine::AudioSource* s = source.get()) s->stop();
}

std::vector<Sound> AudioManager::fromCatalogue(const engine::SoundCatalogue& catalogue) {
    std::vector<Sound> out;
    const auto& entries = catalogue.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        Sound s;
        s.name = entries[i].name;
        s.loop = entries[i].loop;
        s.pitch = entries[i].pitch;
        // The catalogue states its spread as "up to +-x"; ours is the full width.
        s.randomPitch = entries[i].randomPitch * 2;
        s.mixVolume = entries[i].volume;
        // Only the address is kept, so the catalogue must outlive the entries.
        s.catalogue = &catalogue;
        s.catalogueIndex = i;
        if (catalogue.ready(i)) s.clip = catalogue.clip(i);
        out.push_back(std::move(s));
    }
    return out;
}

void AudioManager::awake() {
    if (instance && instance != this) {
        copy_ = true;
        // The first manager stays in `instance`; this one leaves before it makes any sources, and
        // touches nothing of itself after the destruction.
        world().destroyImmediate(&gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(&gameObject());
    for (size_t i = 0; i < sound.size(); ++i) {
        engine::GameObject& child = world().create("Sound" + std::to_string(i) + "_" + sound[i].name, &gameObject());
        sound[i].SetSource(&child.addComponent<engine::AudioSource>());
    }
}

void AudioManager::start() {
    PlaySound("menuMusic");
    gameCount = 0;
}

void AudioManager::onDestroy() {
    // A duplicate removing itself must not clear the pointer to the first manager.
    if (instance == this) instance = nullptr;
}

// The first entry wins if a name occurs twice. The pointer goes stale when `sound` grows or is
// reassigned.
Sound* AudioManager::find(const std::string& name) {
    for (Sound& s : sound)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::PlaySound(const std::string& _name) {
    if (Sound* s = find(_name)) s->Play(pitchRandom_);
}

void AudioManager::StopSound(const std::string& _name) {
    if (Sound* s = find(_name)) s->Stop();
}

// Four outcomes, two for each name: an even split.
void AudioManager::PlaySoundRand(const std::string& from, const std::string& to) {
    int n = world().random().range(0, 4);
    world().log().write("RandMusic" + std::to_string(n));
    PlaySound(n <= 1 ? from : to);
}

// Unmutes every entry, effects included, and starts nothing. Unlike setGroupVolume it looks at
// neither the volume nor the saved sound switch.
void AudioManager::PlayBGmusic() {
    for (Sound& s : sound)
        if (auto* src = s.source.get()) src->mute = false;
}

// Mutes every entry, effects included, without stopping playback.
void AudioManager::StopBGmusic() {
    for (Sound& s : sound)
        if (auto* src = s.source.get()) src->mute = true;
}

void AudioManager::setGroupVolume(size_t first, size_t last, float volume) {
    // The sound switch ("BGMusic" 1) keeps everything muted whatever the volumes say, so a
    // run started with the sound off stays silent.
    const bool switchedOff = GameData::Instance && GameData::Instance->GetBGMusic() == 1;
    for (size_t i = first; i < last && i < sound.size(); ++i) {
        auto* src = sound[i].source.get();
        if (!src) continue;
        // Slider 5 on an entry with mixVolume 0.8 gives 5 / 10 * 0.8 = 0.4.
        src->volume = volume > 0 ? volume / 10 * sound[i].mixVolume : 0;
        src->mute = switchedOff || volume <= 0;
    }
}

void AudioManager::SetVolumeMUSICBG(float volume) { setGroupVolume(0, kMusicEntries, volume); }
void AudioManager::SetVolumeSoundEffect(float volume) { setGroupVolume(kMusicEntries, sound.size(), volume); }

void AudioManager::SetSensitivity(float volume) {
    // Values up to 0.5 are not announced, so listeners keep the last sensitivity they were sent.
    if (volume <= 0.5f) return;
    world().events().publish(SensitivityChanged{volume});
}

void AudioManager::SetSensitivityMenu(float volume) {
    if (!GameData::Instance) return;
    GameData::Instance->SetValueSENSITY(volume <= 0.5f ? 1 : static_cast<int32_t>(volume));
}

namespace sfx {
void play(const std::string& name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}
void stop(const std::string& name) {
    if (AudioManager::instance) AudioManager::instance->StopSound(name);
}
void playRand(const std::string& from, const std::string& to) {
    if (AudioManager::instance) AudioManager::instance->PlaySoundRand(from, to);
}
}  // namespace sfx
