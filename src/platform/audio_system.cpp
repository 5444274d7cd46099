#include "platform/audio_system.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio_source.h"
#include "platform/music_synth.h"
#include "platform/synth.h"

namespace engine {

const SoundEntry* SoundCatalogue::find(const std::string& name) const {
    for (const SoundEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundCatalogue::clip(size_t index) const {
    if (index >= clips_.size()) return nullptr;
    return clips_[index].get();
}

std::shared_ptr<const AudioClip> SoundCatalogue::clip(const std::string& name) const {
    const SoundEntry* e = find(name);
    return e ? clip(static_cast<size_t>(e - entries_.data())) : nullptr;
}

bool SoundCatalogue::ready(size_t index) const {
    return index < clips_.size() && clips_[index].wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

SoundCatalogue::~SoundCatalogue() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

namespace {

std::string fileName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Parsed {
    SoundEntry entry;
    std::optional<synth::Sound> sound;
    std::optional<music::Track> track;
};

// Checks one entry; on failure the reason goes to *why.
std::optional<Parsed> parseEntry(const nlohmann::json& j, std::string* why) {
    if (!j.is_object()) {
        *why = "not an object";
        return std::nullopt;
    }
    Parsed p;
    auto need = [&](const char* key) {
        if (!j.contains(key)) *why = std::string("missing field \"") + key + "\"";
        return j.contains(key);
    };
    if (!need("name") || !need("loop") || !need("pitch") || !need("randomPitch") || !need("volume")) return std::nullopt;
    if (!j["name"].is_string() || j["name"].get<std::string>().empty()) {
        *why = "\"name\" is not a non-empty string";
        return std::nullopt;
    }
    p.entry.name = j["name"].get<std::string>();
    if (!j["loop"].is_boolean()) {
        *why = "\"loop\" is not true or false";
        return std::nullopt;
    }
    p.entry.loop = j["loop"].get<bool>();
    for (auto [key, field] : {std::pair{"pitch", &SoundEntry::pitch}, {"randomPitch", &SoundEntry::randomPitch}, {"volume", &SoundEntry::volume}}) {
        if (!j[key].is_number()) {
            *why = std::string("\"") + key + "\" is not a number";
            return std::nullopt;
        }
        p.entry.*field = j[key].get<float>();
    }
    if (p.entry.pitch <= 0 || p.entry.randomPitch < 0 || p.entry.randomPitch >= 1 || p.entry.volume < 0 || p.entry.volume > 1) {
        *why = "pitch, randomPitch or volume out of range";
        return std::nullopt;
    }
    bool hasSynth = j.contains("synth"), hasMusic = j.contains("music");
    if (hasSynth == hasMusic) {
        *why = hasSynth ? "both \"synth\" and \"music\"" : "missing field \"synth\" or \"music\"";
        return std::nullopt;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const std::set<std::string> kKnown = {"name", "loop", "pitch", "randomPitch", "volume", "synth", "music", "comment"};
        if (!kKnown.count(it.key())) {
            *why = "unknown field \"" + it.key() + "\"";
            return std::nullopt;
        }
    }
    if (hasSynth) {
        p.sound = synth::parseSound(j["synth"], why);
        if (!p.sound) return std::nullopt;
    } else {
        p.track = music::parseTrack(j["music"], why);
        if (!p.track) return std::nullopt;
        p.entry.music = true;
    }
    return p;
}

}  // namespace

std::unique_ptr<SoundCatalogue> SoundCatalogue::build(const std::string& text, const std::string& file, bool musicInBackground) {
    std::unique_ptr<SoundCatalogue> cat(new SoundCatalogue);
    const std::string shown = fileName(file);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded()) {
        cat->problems_.push_back(shown + ": not valid JSON; no sounds loaded");
        return cat;
    }
    if (!doc.is_array()) {
        cat->problems_.push_back(shown + ": expected an array of sound entries; no sounds loaded");
        return cat;
    }
    auto t0 = std::chrono::steady_clock::now();
    std::set<std::string> seen;
    struct Pending {
        music::Track track;
        std::string name;
        bool loop;
        std::promise<std::shared_ptr<const AudioClip>> promise;
    };
    std::vector<Pending> tracks;
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& j = doc[i];
        std::string label = "entry " + std::to_string(i);
        if (j.is_object() && j.contains("name") && j["name"].is_string()) label += " \"" + j["name"].get<std::string>() + "\"";
        std::string why;
        auto p = parseEntry(j, &why);
        if (p && !seen.insert(p->entry.name).second) {
            p.reset();
            why = "duplicate name";
        }
        if (!p) {
            cat->problems_.push_back(shown + ": " + label + ": " + why);
            continue;
        }
        if (p->sound) {
            std::promise<std::shared_ptr<const AudioClip>> done;
            done.set_value(std::make_shared<const AudioClip>(synth::render(*p->sound, p->entry.name)));
            cat->clips_.push_back(done.get_future().share());
        } else {
            tracks.push_back({std::move(*p->track), p->entry.name, p->entry.loop, {}});
            cat->clips_.push_back(tracks.back().promise.get_future().share());
        }
        cat->entries_.push_back(std::move(p->entry));
    }
    cat->effectSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    auto renderAll = [](std::vector<Pending> work, const std::atomic<bool>* cancel) {
        for (Pending& w : work) {
            if (cancel && *cancel) return;
            w.promise.set_value(std::make_shared<const AudioClip>(music::render(w.track, w.name, w.loop)));
        }
    };
    if (musicInBackground && !tracks.empty()) cat->worker_ = std::thread(renderAll, std::move(tracks), &cat->cancel_);
    else renderAll(std::move(tracks), nullptr);
    return cat;
}

AudioSystem::AudioSystem(AudioMixer::Mode mode, Log* log) : catalogue_(SoundCatalogue::build("[]", "none", false)) {
    mixer_.open(mode, log);
}

AudioSystem::~AudioSystem() { mixer_.close(); }

const SoundCatalogue& AudioSystem::loadCatalogue(const std::string& path, Log& log, bool musicInBackground) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    // An unreadable file reads as empty text, which the builder reports as broken.
    catalogue_ = SoundCatalogue::build(in ? ss.str() : std::string(), path, musicInBackground);
    if (!in) log.write(fileName(path) + ": cannot be read; no sounds loaded");
    else
        for (const std::string& line : catalogue_->problems()) log.write(line);
    size_t music = std::count_if(catalogue_->entries().begin(), catalogue_->entries().end(), [](const SoundEntry& e) { return e.music; });
    char buf[160];
    std::snprintf(buf, sizeof buf, "Audio: %zu effects synthesised in %.0f ms; %zu music tracks %s", catalogue_->size() - music,
                  catalogue_->effectSeconds() * 1000.0, music, musicInBackground ? "rendering in the background" : "rendered");
    log.write(buf);
    return *catalogue_;
}

AudioMixer::Voice AudioSystem::playSound(const std::string& name, float volumeScale) {
    const SoundEntry* e = catalogue_->find(name);
    if (!e) return {};
    AudioMixer::VoiceParams p;
    p.loop = e->loop;
    p.volume = std::clamp(e->volume * volumeScale, 0.0f, 1.0f);
    p.pitch = e->pitch * (e->randomPitch > 0 ? 1.0f + random_.range(-e->randomPitch, e->randomPitch) : 1.0f);
    return mixer_.play(catalogue_->clip(name), p);
}

void AudioSystem::track(AudioSource* source) {
    Ref<AudioSource> r(source);
    if (std::find(playing_.begin(), playing_.end(), r) == playing_.end()) playing_.push_back(r);
}

void AudioSystem::endFrame(World& world) {
    std::erase_if(playing_, [&](const Ref<AudioSource>& r) {
        AudioSource* s = r.get();
        if (!s || !mixer_.isPlaying(s->voice_)) return true;
        AudioMixer::VoiceParams now = s->params();
        const AudioMixer::VoiceParams& was = s->pushed_;
        if (now.pitch != was.pitch || now.volume != was.volume || now.pan != was.pan || now.loop != was.loop || now.mute != was.mute) {
            mixer_.update(s->voice_, now);
            s->pushed_ = now;
        }
        return false;
    });
    mixer_.advance(world.time().unscaledDelta);
}

}  // namespace engine
