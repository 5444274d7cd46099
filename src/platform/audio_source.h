// A sound player on a game object.
//
// play() starts the clip from its beginning (restarting it if it was playing); the sound goes
// on while its object lives and is active: objects kept across scene loads keep their sound,
// and destroying or deactivating the object stops it. Changes to loop, pitch, volume, mute
// and pan of a playing source reach the mixer at the end of the frame (AudioSystem).
// Needs an AudioSystem in the world; without one nothing plays and isPlaying() is false.
#pragma once

#include <memory>

#include "platform/audio_clip.h"
#include "platform/audio_mixer.h"
#include "platform/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float pitch = 1;     // 2 = an octave up, twice as fast
    float volume = 1;    // 0..1
    bool mute = false;
    float pan = 0;       // -1 left .. 1 right
    bool playOnEnable = false;

    AudioSource() = default;
    // A template copy takes the settings, not the playing sound.
    AudioSource(const AudioSource& o);

    void play();
    void stop();
    bool isPlaying() const;
    float time() const;  // seconds into the clip

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem* audio() const;
    AudioMixer::VoiceParams params() const;
    AudioMixer::Voice voice_;
    AudioMixer::VoiceParams pushed_;
};

}  // namespace engine
