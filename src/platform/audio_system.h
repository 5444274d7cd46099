// The engine's audio: owns the mixer, keeps playing sources in step with their settings, and
// loads the sound catalogue (data/sounds.json), synthesising every sound of the game.
//
// Frame: at endFrame the settings of every playing AudioSource are pushed to the mixer, then a
// silent mixer advances by the frame's unscaled time (sound goes on during pause).
//
// Catalogue file: an array of entries, in order,
//   {"name": "...", "loop": bool, "pitch": 1, "randomPitch": 0.05, "volume": 0.8,
//    "synth": {...} | "music": {...}}
// An entry that cannot be used (duplicate name, unknown wave, missing field...) is named in one
// log line ("sounds.json: entry 7 \"BossFire\": ...") and left out; a broken file leaves the
// catalogue empty. Nothing here throws.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/audio_mixer.h"
#include "platform/random.h"
#include "platform/world.h"

namespace engine {

class AudioSource;

struct SoundEntry {
    std::string name;
    bool loop = false;
    float pitch = 1;
    float randomPitch = 0;  // each one-shot plays at pitch * (1 +- up to this)
    float volume = 1;
    bool music = false;
    std::shared_ptr<const AudioClip> clip;
};

struct SoundCatalogue {
    std::vector<SoundEntry> entries;        // file order
    std::vector<std::string> problems;      // the lines that were logged
    double synthSeconds = 0;                // wall time spent synthesising

    const SoundEntry* find(const std::string& name) const;
    std::shared_ptr<const AudioClip> clip(const std::string& name) const;
};

// Reads and synthesises a catalogue from JSON text; `file` only names it in problems.
SoundCatalogue buildCatalogue(const std::string& text, const std::string& file);

class AudioSystem : public System {
public:
    explicit AudioSystem(AudioMixer::Mode mode = AudioMixer::Mode::Silent, Log* log = nullptr);
    ~AudioSystem() override;

    AudioMixer& mixer() { return mixer_; }
    void setMasterMute(bool mute) { mixer_.setMasterMute(mute); }
    bool masterMute() const { return mixer_.masterMute(); }

    // Loads, validates and synthesises; problems and the time taken go to `log`.
    const SoundCatalogue& loadCatalogue(const std::string& path, Log& log);
    const SoundCatalogue& catalogue() const { return catalogue_; }

    // A fire-and-forget play of a catalogue sound with its own pitch, random pitch and volume.
    AudioMixer::Voice playSound(const std::string& name, float volumeScale = 1);

    void endFrame(World& world) override;

private:
    friend class AudioSource;
    void track(AudioSource* source);
    AudioMixer mixer_;
    SoundCatalogue catalogue_;
    std::vector<Ref<AudioSource>> playing_;
    Random random_{0x5eed};  // its own, so sounds never shift the game's random sequence
};

}  // namespace engine
