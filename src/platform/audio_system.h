// The engine's audio: owns the mixer, keeps playing sources in step with their settings, and
// loads the sound catalogue (data/sounds.json), synthesising every sound of the game.
//
// Frame: at endFrame the settings of every playing AudioSource are pushed to the mixer, then a
// silent mixer advances by the frame's unscaled time (sound goes on during pause).
//
// Catalogue file: an array of entries, in order,
//   {"name": "...", "loop": bool, "pitch": 1, "randomPitch": 0.05, "volume": 0.8,
//    "synth": {...} | "music": {...}}
// Every problem of an entry that cannot be used (duplicate name, unknown wave, missing
// member...) is one log line with the member's path ("data/sounds.json: [7].synth: layer 0:
// unknown wave \"sqare\"") and the entry is left out; a broken file leaves the catalogue
// empty. Nothing here throws.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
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
};

// The game's sounds, in file order. Effects are synthesised while it is built; music tracks
// take longer and are rendered one after another on a worker thread, in file order. Asking for
// a track that is not finished yet waits for it, so every caller gets the same complete clip
// whatever the timing (the output never depends on threads). Game thread only.
class SoundCatalogue {
public:
    // Reads JSON text; `file` only names it in problems (as given: "data/sounds.json"). musicInBackground = false renders
    // the tracks before returning.
    static std::unique_ptr<SoundCatalogue> build(const std::string& text, const std::string& file, bool musicInBackground = true);
    ~SoundCatalogue();
    SoundCatalogue(const SoundCatalogue&) = delete;
    SoundCatalogue& operator=(const SoundCatalogue&) = delete;

    const std::vector<SoundEntry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    const SoundEntry* find(const std::string& name) const;
    // Null for an unknown name.
    std::shared_ptr<const AudioClip> clip(const std::string& name) const;
    std::shared_ptr<const AudioClip> clip(size_t index) const;
    bool ready(size_t index) const;  // true once clip(index) would not wait
    const std::vector<std::string>& problems() const { return problems_; }
    double effectSeconds() const { return effectSeconds_; }  // wall time synthesising the effects

private:
    SoundCatalogue() = default;
    std::vector<SoundEntry> entries_;
    std::vector<std::shared_future<std::shared_ptr<const AudioClip>>> clips_;
    std::vector<std::string> problems_;
    double effectSeconds_ = 0;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
};

class AudioSystem : public System {
public:
    explicit AudioSystem(AudioMixer::Mode mode = AudioMixer::Mode::Silent, Log* log = nullptr);
    ~AudioSystem() override;

    AudioMixer& mixer() { return mixer_; }
    void setMasterMute(bool mute) { mixer_.setMasterMute(mute); }
    bool masterMute() const { return mixer_.masterMute(); }
    // The game goes quiet while the window has no focus: focus owns the master mute.
    void applicationFocusChanged(World&, bool hasFocus) override { setMasterMute(!hasFocus); }

    // Loads, validates and synthesises (music in the background); problems and the time the
    // effects took go to `log`. A file that cannot be read gives an empty catalogue.
    const SoundCatalogue& loadCatalogue(const std::string& path, Log& log, bool musicInBackground = true);
    const SoundCatalogue& catalogue() const { return *catalogue_; }

    // A fire-and-forget play of a catalogue sound with its own pitch, random pitch and volume.
    AudioMixer::Voice playSound(const std::string& name, float volumeScale = 1);

    void endFrame(World& world) override;

private:
    friend class AudioSource;
    void track(AudioSource* source);
    AudioMixer mixer_;
    std::unique_ptr<SoundCatalogue> catalogue_;
    std::vector<Ref<AudioSource>> playing_;
    Random random_{0x5eed};  // its own, so sounds never shift the game's random sequence
};

}  // namespace engine
