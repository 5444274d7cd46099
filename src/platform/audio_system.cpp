#include "platform/audio_system.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/audio_source.h"
#include "platform/content_root.h"
#include "platform/json_reader.h"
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

struct Parsed {
    SoundEntry entry;
    std::optional<synth::Sound> sound;
    std::optional<music::Track> track;
};

// One entry; nullopt once any of its members has a problem.
std::optional<Parsed> parseEntry(const JsonNode& node) {
    JsonObjectReader r(node);
    Parsed p;
    r.nonEmptyText("name", p.entry.name, Need::Required);
    r.flag("loop", p.entry.loop, Need::Required);
    r.number("pitch", p.entry.pitch, Range::above(0, 8), Need::Required);
    r.number("randomPitch", p.entry.randomPitch, Range::between(0, 0.999), Need::Required);
    r.number("volume", p.entry.volume, Range::between(0, 1), Need::Required);
    r.allow("comment");
    auto synthNode = r.member("synth");
    auto musicNode = r.member("music");
    if (r.isObject() && !synthNode == !musicNode) {
        node.problem(synthNode ? "both \"synth\" and \"music\"" : "missing \"synth\" or \"music\"");
    } else if (synthNode) {
        p.sound = synth::readSound(*synthNode);
    } else if (musicNode) {
        p.track = music::readTrack(*musicNode);
        p.entry.music = true;
    }
    if (!r.finish()) return std::nullopt;
    return p;
}

}  // namespace

std::unique_ptr<SoundCatalogue> SoundCatalogue::build(const std::string& text, const std::string& file, bool musicInBackground) {
    std::unique_ptr<SoundCatalogue> cat(new SoundCatalogue);
    JsonFile json = JsonFile::fromText(text, file, cat->problems_);
    if (!json.ok()) return cat;
    const JsonNode root = json.root();
    if (!root.value().is_array()) {
        root.problem("must be a list of sound entries");
        return cat;
    }
    const nlohmann::json& doc = root.value();
auto t0 = std::chrono::steady_clock::now();
    std::set<std::string> seen;
    struct Pending {
        music::Track track;
        std::string name;
        bool loop;
        std::promise<std::shared_ptr<const AudioClip>> promise;
    };
    std::vector<Pending> tracks;
    struct Effect {
        synth::Sound sound;
        std::string name;
        std::promise<std::shared_ptr<const AudioClip>> promise;
    };
    std::vector<Effect> effects;
    for (size_t i = 0; i < doc.size(); ++i) {
        const JsonNode node = root.child(i);
        auto p = parseEntry(node);
        if (!p) continue;
        if (!seen.insert(p->entry.name).second) {
            node.child("name").problem("duplicate name \"" + p->entry.name + "\"");
            continue;
        }
        if (p->sound) {
            effects.push_back({std::move(*p->sound), p->entry.name, {}});
            cat->clips_.push_back(effects.back().promise.get_future().share());
        } else {
#ifdef __EMSCRIPTEN__
            // One thread: a track is rendered the first time it is asked for (the menu's own
            // at start-up), where a worker would render them all in the background.
            if (musicInBackground) {
                cat->clips_.push_back(std::async(std::launch::deferred, [t = std::move(*p->track), n = p->entry.name,
                                                                         l = p->entry.loop] {
                                          return std::make_shared<const AudioClip>(music::render(t, n, l));
                                      }).share());
                cat->entries_.push_back(std::move(p->entry));
                continue;
            }
#endif
            tracks.push_back({std::move(*p->track), p->entry.name, p->entry.loop, {}});
            cat->clips_.push_back(tracks.back().promise.get_future().share());
        }
        cat->entries_.push_back(std::move(p->entry));
    }
    auto renderAll = [](std::vector<Pending> work, const std::atomic<bool>* cancel) {
        for (Pending& w : work) {
            if (cancel && *cancel) return;
            w.promise.set_value(std::make_shared<const AudioClip>(music::render(w.track, w.name, w.loop)));
        }
    };
    // The first scene's first frame waits for its track: the music starts before the effects.
    if (musicInBackground && !tracks.empty()) cat->worker_ = std::thread(renderAll, std::move(tracks), &cat->cancel_);
    // The effects are on the start-up path: synthesise them on a few threads at once (each
    // clip depends on its own entry only, so the result is the same in any order).
    std::atomic<size_t> nextEffect{0};
    auto synthesise = [&effects, &nextEffect] {
        for (size_t k; (k = nextEffect++) < effects.size();)
            effects[k].promise.set_value(std::make_shared<const AudioClip>(synth::render(effects[k].sound, effects[k].name)));
    };
#ifdef __EMSCRIPTEN__
    const unsigned helpers = 0;  // the page runs on one thread
#else
    const unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1, 7);
#endif
    std::vector<std::thread> pool;
    for (unsigned h = 0; h < helpers && h + 1 < effects.size(); ++h) pool.emplace_back(synthesise);
    synthesise();
    for (std::thread& t : pool) t.join();
    cat->effectSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    if (!cat->worker_.joinable()) renderAll(std::move(tracks), nullptr);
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
    catalogue_ = SoundCatalogue::build(in ? ss.str() : std::string(), contentRelative(path), musicInBackground);
    if (!in) log.write(contentRelative(path) + ": cannot be read; no sounds loaded");
    else
        for (const std::string& line : catalogue_->problems()) log.write(line);
    size_t music = std::count_if(catalogue_->entries().begin(), catalogue_->entries().end(), [](const SoundEntry& e) { return e.music; });
    char buf[160];
    std::snprintf(buf, sizeof buf, "Audio: %zu effects synthesised in %.0f ms; %zu music tracks %s", catalogue_->size() - music,
                  catalogue_->effectSeconds() * 1000.0, music,
#ifdef __EMSCRIPTEN__
                  musicInBackground ? "rendered when first played" : "rendered");
#else
                  musicInBackground ? "rendering in the background" : "rendered");
#endif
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
