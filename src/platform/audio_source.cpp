/*
 * Lets a component drive one mixer voice. play replaces the current voice, remembers the settings
 * it sent in pushed_ and registers with the AudioSystem, whose endFrame compares params() with
 * pushed_ and sends on differences. Enabling may start the sound, while disabling and destroying
 * both go through stop.
 */
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/audio_system.h"
#include "platform/world.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour<AudioSource>(o),
      clip(o.clip),
      loop(o.loop),
      pitch(o.pitch),
      volume(o.volume),
      mute(o.mute),
      pan(o.pan),
      playOnEnable(o.playOnEnable) {}

AudioSystem* AudioSource::audio() const { return world().system<AudioSystem>(); }

AudioMixer::VoiceParams AudioSource::params() const {
    AudioMixer::VoiceParams p;
    p.pitch = std::max(pitch, 0.0f);
    p.volume = std::clamp(volume, 0.0f, 1.0f);
    p.pan = pan;
    p.loop = loop;
    p.mute = mute;
    return p;
}

void AudioSource::play() {
    AudioSystem* a = audio();
    if (!a) return;
    // A restart gets a fresh voice, so the old one fades out while the new one begins.
    a->mixer().stop(voice_);
    pushed_ = params();
    voice_ = a->mixer().play(clip, pushed_);
    if (voice_) a->track(this);
}

void AudioSource::stop() {
    if (!voice_) return;
    if (AudioSystem* a = audio()) a->mixer().stop(voice_);
    // Dropping the handle makes a repeated stop, such as onDestroy after onDisable, do nothing.
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    AudioSystem* a = voice_ ? audio() : nullptr;
    return a && a->mixer().isPlaying(voice_);
}

float AudioSource::time() const {
    AudioSystem* a = voice_ ? audio() : nullptr;
    return a ? static_cast<float>(a->mixer().time(voice_)) : 0.0f;
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}
void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

}  // namespace engine
