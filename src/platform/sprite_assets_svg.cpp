// The desktop's pixel source for SpriteAssets: each picture is an SVG document rasterised with
// librsvg at the size it is drawn, on worker threads at start-up, with the disk cache between
// runs (sprite_assets.h says when). The table, textures and silhouettes are sprite_assets.cpp's.
#include "platform/sprite_assets.h"

#include <SDL.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/heap_tuning.h"
#include "platform/sprite_file.h"

namespace engine {

namespace {

// Without a drawn size (zero), rasterise at this many pixels on the long side.
constexpr int kDefaultSide = 128;
constexpr unsigned kMaxWorkers = 16;

std::string unreadableLine(const std::string& name, const std::string& path, const std::string& why) {
    return "sprite '" + name + "': " + path + " could not be read (" + why + "); fix or re-export the file";
}
std::string undrawableLine(const std::string& name, const std::string& path, const std::string& why) {
    return "sprite '" + name + "': " + path + " could not be drawn (" + why + "); fix or re-export the file";
}

// Owns a document for the length of one raster.
struct DocumentUnref {
    void operator()(RsvgHandle* document) const { g_object_unref(document); }
};
using Document = std::unique_ptr<RsvgHandle, DocumentUnref>;

}  // namespace

// One picture as a worker thread leaves it for the main thread.
struct SpriteAssets::Loaded {
    std::string name;
    double pictureW = 0, pictureH = 0;
    RasterImage image;
    uint64_t key = 0;     // the cache key of the file's bytes; 0 when it could not be read
    bool fromCache = false;
    bool waitsInCache = false;  // past the budget: no pixels, the disk cache holds them
    int width = 0, height = 0;
    std::string problem;  // a log line; the picture failed when set
    std::string note;     // a log line that does not fail it (cache trouble)
};

RsvgHandle* SpriteAssets::open(const std::string& name, Entry& e) {
    std::string path = pathFor(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        report(missingSpriteLine(name, path));
        e.failed = true;
        return nullptr;
    }
    GError* error = nullptr;
    RsvgHandle* document = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!document) {
        report(unreadableLine(name, path, error ? error->message : "unknown error"));
        if (error) g_error_free(error);
        e.failed = true;
    }
    return document;
}

RsvgHandle* SpriteAssets::parse(const std::string& name, Entry& e) {
    RsvgHandle* document = open(name, e);
    if (document && !svgPictureSize(document, e.pictureW, e.pictureH)) e.pictureW = e.pictureH = 0;
    return document;
}

void SpriteAssets::rasterise(const std::string& name, Entry& e, RsvgHandle* document, Vec2 drawnSize,
                             float pixelsPerUnit) {
    e.rasterised = true;
    if (!document) return;  // open() said why and failed the entry
    RasterSize size = rasterSizeFor(e.pictureW, e.pictureH, std::fabs(drawnSize.x) * pixelsPerUnit,
                                    std::fabs(drawnSize.y) * pixelsPerUnit, kMaxSide, kDefaultSide);
    RasterImage image;
    std::string error;
    if (!rasteriseSvg(document, size.width, size.height, image, error)) {
        report(undrawableLine(name, pathFor(name), error));
        e.failed = true;
        return;
    }
    install(name, e, std::move(image));
}

const Sprite& SpriteAssets::get(const std::string& name, Vec2 drawnSize, float pixelsPerUnit) {
    auto [it, fresh] = entries_.try_emplace(name);
    Entry& e = it->second;
    Document document(fresh ? parse(name, e) : nullptr);
    e.lastUse = frame_;
    if (!e.failed && e.released) bringBack(name, e);
    if (!e.failed && !e.rasterised) {
        if (!document) document.reset(open(name, e));
        rasterise(name, e, document.get(), drawnSize, pixelsPerUnit);
    } else if (!e.failed && !e.grown) {
        double w = std::fabs(drawnSize.x) * pixelsPerUnit, h = std::fabs(drawnSize.y) * pixelsPerUnit;
        if (w >= 1 && h >= 1) {
            RasterSize wanted = rasterSizeFor(e.pictureW, e.pictureH, w, h, kMaxSide, kDefaultSide);
            if (wanted.width > kGrowthLimit * e.sprite.width || wanted.height > kGrowthLimit * e.sprite.height) {
                report("sprite '" + name + "': drawn " + std::to_string(std::lround(w)) + " x " +
                       std::to_string(std::lround(h)) + " px, bigger than its " + std::to_string(e.sprite.width) +
                       " x " + std::to_string(e.sprite.height) + " raster; rasterised again (raise its size in " +
                       "data/sprite_sizes.json)");
                e.grown = true;
                if (!document) document.reset(open(name, e));
                rasterise(name, e, document.get(), drawnSize, pixelsPerUnit);
            }
        }
    }
    if (e.failed) {
        if (!e.sprite.placeholder) {
            releaseTextures(e);
            e.sprite = placeholder();
        }
    }
    return e.sprite;
}

// The same raster size as before: the pixels are the ones it had.
void SpriteAssets::bringBack(const std::string& name, Entry& e) {
    ++broughtBack_;
    e.released = false;
    std::string path = pathFor(name);
    if (e.key == 0 && cache_.enabled()) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in || !bytes.empty()) e.key = hashBytes(bytes.data(), bytes.size());
    }
    RasterImage image;
    if (e.key != 0 && cache_.load(e.key, e.rasterW, e.rasterH, image) == SpriteDiskCache::Lookup::Hit) {
        install(name, e, std::move(image));
        return;
    }
    Document document(open(name, e));
    if (!document) return;
    std::string error;
    if (!rasteriseSvg(document.get(), e.rasterW, e.rasterH, image, error)) {
        report(undrawableLine(name, path, error));
        e.failed = true;
        return;
    }
    if (e.key != 0 && cache_.enabled() && !cache_.store(e.key, image, &error)) report("sprite cache: " + error);
    install(name, e, std::move(image));
}

// Runs on a worker thread: touches nothing shared but the (thread-safe) disk cache.
namespace {

// Takes `bytes` out of `room` when it has them.
bool reserve(std::atomic<size_t>& room, size_t bytes) {
    size_t left = room.load();
    while (left >= bytes)
        if (room.compare_exchange_weak(left, left - bytes)) return true;
    return false;
}

}  // namespace

SpriteAssets::Loaded SpriteAssets::loadForStartUp(const std::string& name, int targetW, int targetH,
                                                  std::atomic<size_t>& room) const {
    Loaded out;
    out.name = name;
    std::string path = pathFor(name);
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        out.problem = missingSpriteLine(name, path);
        return out;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.key = hashBytes(bytes.data(), bytes.size());
    GError* error = nullptr;
    Document document(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
    if (!document) {
        out.problem = unreadableLine(name, path, error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return out;
    }
    std::string().swap(bytes);
    if (!svgPictureSize(document.get(), out.pictureW, out.pictureH)) out.pictureW = out.pictureH = 0;
    SpriteSizeTable::Pixels drawn = sizes_.pixelsFor(name, out.pictureW, out.pictureH, targetW, targetH);
    RasterSize size = rasterSizeFor(out.pictureW, out.pictureH, drawn.width, drawn.height, kMaxSide, kDefaultSide);

    uint64_t key = out.key;
    out.width = size.width;
    out.height = size.height;
    // Past the budget, a picture nobody has drawn yet waits in the disk cache (stored there
    // now when it is not yet); its first get() reads it back.
    size_t rasterBytes = static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4 * (keepPixels_ ? 1 : 2);
    bool fits = budget_ == 0 || !cache_.enabled() || reserve(room, rasterBytes);
    if (!fits && cache_.has(key, size.width, size.height)) {
        out.waitsInCache = out.fromCache = true;
        return out;
    }
    SpriteDiskCache::Lookup found = cache_.load(key, size.width, size.height, out.image);
    if (found == SpriteDiskCache::Lookup::Hit) {
        out.fromCache = true;
        return out;
    }
    std::string why;
    if (!rasteriseSvg(document.get(), size.width, size.height, out.image, why)) {
        out.problem = undrawableLine(name, path, why);
        return out;
    }
    if (cache_.enabled() && !cache_.store(key, out.image, &why)) {
        out.note = "sprite cache: " + why;
        return out;  // kept whatever the budget: it has nowhere to wait
    }
    if (found == SpriteDiskCache::Lookup::Damaged) out.note = "sprite cache: damaged entry for '" + name + "' replaced";
    if (!fits) {
        out.image = {};
        out.waitsInCache = true;
    }
    return out;
}

SpriteAssets::PreloadReport SpriteAssets::preloadAll() {
    auto t0 = std::chrono::steady_clock::now();
    PreloadReport r;
    std::error_code ec;
    std::vector<std::string> names;
    size_t pictures = 0;
    for (auto& f : std::filesystem::directory_iterator(root_ + "/sprites", ec))
        if (f.path().extension() == kSpriteExtension) {
            ++pictures;
            std::string name = f.path().stem().string();
            auto found = entries_.find(name);
            if (found == entries_.end() || (!found->second.rasterised && !found->second.failed)) names.push_back(name);
        }
    if (ec) report("sprites: cannot list " + root_ + "/sprites (" + ec.message() + "); check the asset root");
    std::sort(names.begin(), names.end());

    int targetW = targetW_, targetH = targetH_;
    if ((targetW <= 0 || targetH <= 0) && renderer_) SDL_GetRendererOutputSize(renderer_, &targetW, &targetH);
    if (targetW <= 0 || targetH <= 0) targetW = 1080, targetH = 1920;

    // Workers rasterise; this thread uploads what they finish while they go on.
    // One core is left to the music, whose first track the first frame waits for.
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, kMaxWorkers + 1) - 1;
    workers = std::min<unsigned>(workers, static_cast<unsigned>(std::max<size_t>(1, names.size())));
    size_t resident = 0;
    for (auto& [name, e] : entries_) resident += residentBytes(e);
    // Half the budget at most: the other half is room for the sprites the first frames bring
    // back from the disk cache, so the start does not overshoot the budget by a frame's worth.
    const size_t preloadBudget = budget_ / 2;
    std::atomic<size_t> room{preloadBudget > resident ? preloadBudget - resident : 0};
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Loaded> done;
    std::vector<std::thread> pool;
    if (!names.empty())
        for (unsigned i = 0; i < workers; ++i)
            pool.emplace_back([&] {
                for (size_t k; (k = next++) < names.size();) {
                    Loaded l = loadForStartUp(names[k], targetW, targetH, room);
                    std::lock_guard lock(mutex);
                    done.push_back(std::move(l));
                    ready.notify_one();
                }
            });
    r.threads = static_cast<int>(pool.size());
    std::unordered_set<uint64_t> liveKeys;
    for (size_t received = 0; received < names.size(); ++received) {
        Loaded l;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return !done.empty(); });
            l = std::move(done.front());
            done.pop_front();
        }
        if (l.key) liveKeys.insert(l.key);
        Entry& e = entries_[l.name];
        if (!l.note.empty()) report(l.note);
        if (!l.problem.empty()) {
            report(l.problem);
            e.failed = true;
            releaseTextures(e);
            e.sprite = placeholder();
            ++r.failed;
            continue;
        }
        e.pictureW = l.pictureW;
        e.pictureH = l.pictureH;
        e.key = l.key;
        if (l.waitsInCache) {
            e.rasterised = e.released = true;
            e.rasterW = l.width;
            e.rasterH = l.height;
            ++r.parsed;
            r.fromCache += l.fromCache;
            continue;
        }
        install(l.name, e, std::move(l.image));
        if (e.failed) {
            ++r.failed;
            continue;
        }
        ++r.parsed;
        r.fromCache += l.fromCache;
    }
    for (auto& t : pool) t.join();
    if (!pool.empty()) returnFreedHeap();
    // Only a load that saw every picture knows which entries belong to no picture of this build.
    bool sawEverything = !ec && names.size() == pictures;
    if (cache_.enabled()) cache_.trim(sawEverything ? &liveKeys : nullptr);
    r.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

}  // namespace engine
