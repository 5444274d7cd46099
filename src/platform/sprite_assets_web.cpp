// SpriteAssets in the browser: no SVG rasteriser there, so each picture is the PNG file that the
// desktop's rasteriser wrote at build time (sprite_export.h), decoded by SDL2_image. The PNG is
// the start-up raster the desktop would make for the 1080 x 1920 target; it is never rasterised
// again at another size (the GPU scales it), and there is no disk cache: the page's packed files
// are already in memory. The resident budget works as on the desktop, bringing a released
// sprite back from its PNG. One thread: nothing here runs on workers.
#include "platform/sprite_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/sprite_file.h"

namespace engine {

namespace {

constexpr int kCheckerSide = 16, kCheckerCell = 4;

SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, const uint32_t* pixels) {
    if (!r || !pixels) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

// The PNG as straight 0xAARRGGBB words; false and `why` when it cannot be read.
bool readPng(const std::string& path, RasterImage& out, std::string& why) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        why = IMG_GetError();
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        why = SDL_GetError();
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w),
                    static_cast<const char*>(argb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                    static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace

struct SpriteAssets::Loaded {};

SpriteAssets::SpriteAssets(SDL_Renderer* renderer, std::string assetRoot, LogSink log)
    : renderer_(renderer), root_(std::move(assetRoot)), log_(std::move(log)) {}

SpriteAssets::~SpriteAssets() {
    for (auto& [name, e] : entries_) releaseTextures(e);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    if (placeholder_.silhouette) SDL_DestroyTexture(placeholder_.silhouette);
}

std::string SpriteAssets::pathFor(const std::string& name) const { return root_ + "/sprites/" + name + kSpriteExtension; }

void SpriteAssets::report(const std::string& line) {
    if (log_) log_(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void SpriteAssets::releaseTextures(Entry& e) {
    if (!e.sprite.placeholder) {
        if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
        if (e.sprite.silhouette) SDL_DestroyTexture(e.sprite.silhouette);
    }
    e.sprite = {};
}

const Sprite& SpriteAssets::placeholder() {
    if (!placeholder_.texture && placeholderPixels_.empty()) {
        placeholderPixels_.resize(kCheckerSide * kCheckerSide);
        for (int y = 0; y < kCheckerSide; ++y)
            for (int x = 0; x < kCheckerSide; ++x)
                placeholderPixels_[static_cast<size_t>(y * kCheckerSide + x)] =
                    ((x / kCheckerCell + y / kCheckerCell) % 2 == 0) ? 0xffff00ffu : 0xff000000u;
        placeholder_.texture = makeTexture(renderer_, kCheckerSide, kCheckerSide, placeholderPixels_.data());
        placeholder_.silhouette =
            makeTexture(renderer_, kCheckerSide, kCheckerSide, whiteSilhouette(placeholderPixels_.data(), placeholderPixels_.size()).data());
        placeholder_.width = placeholder_.height = kCheckerSide;
        placeholder_.placeholder = true;
        placeholder_.pixels = keepPixels_ ? placeholderPixels_.data() : nullptr;
    }
    return placeholder_;
}

void SpriteAssets::install(const std::string& name, Entry& e, RasterImage image) {
    releaseTextures(e);
    e.rasterised = true;
    e.released = false;
    e.rasterW = image.width;
    e.rasterH = image.height;
    e.sprite.width = image.width;
    e.sprite.height = image.height;
    if (keepPixels_) {
        e.pixels = std::move(image.pixels);
        e.pixels.shrink_to_fit();
        e.sprite.pixels = e.pixels.data();
        return;
    }
    e.pixels.clear();
    e.sprite.texture = makeTexture(renderer_, image.width, image.height, image.pixels.data());
    e.sprite.silhouette = makeTexture(renderer_, image.width, image.height, whiteSilhouette(image.pixels.data(), image.pixels.size()).data());
    if (!e.sprite.texture || !e.sprite.silhouette) {
        report("sprite '" + name + "': no texture of " + std::to_string(image.width) + " x " +
               std::to_string(image.height) + " (" + SDL_GetError() + ")");
        e.failed = true;
    }
}

// Reads the PNG into `e`; on failure the entry fails and says why once.
void SpriteAssets::bringBack(const std::string& name, Entry& e) {
    if (e.released) ++broughtBack_;
    e.released = false;
    std::string path = pathFor(name), why;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        report("sprite '" + name + "': " + path + " not found; add the file or fix the name");
        e.failed = true;
        return;
    }
    RasterImage image;
    if (!readPng(path, image, why)) {
        report("sprite '" + name + "': " + path + " could not be read (" + why + "); build the page again");
        e.failed = true;
        return;
    }
    install(name, e, std::move(image));
}

const Sprite& SpriteAssets::get(const std::string& name, Vec2, float) {
    Entry& e = entries_[name];
    e.lastUse = frame_;
    if (!e.failed && (!e.rasterised || e.released)) bringBack(name, e);
    if (e.failed && !e.sprite.placeholder) {
        releaseTextures(e);
        e.sprite = placeholder();
    }
    return e.sprite;
}

SDL_Texture* SpriteAssets::texture(const Sprite& sprite) {
    if (sprite.texture || !sprite.pixels) return sprite.texture;
    Sprite& own = const_cast<Sprite&>(sprite);
    own.texture = makeTexture(renderer_, own.width, own.height, own.pixels);
    if (!own.texture && renderer_)
        report("sprite: no texture of " + std::to_string(own.width) + " x " + std::to_string(own.height) + " (" +
               SDL_GetError() + ")");
    return own.texture;
}

SDL_Texture* SpriteAssets::silhouette(const Sprite& sprite) {
    if (sprite.silhouette || !sprite.pixels) return sprite.silhouette;
    Sprite& own = const_cast<Sprite&>(sprite);
    size_t count = static_cast<size_t>(own.width) * static_cast<size_t>(own.height);
    std::vector<uint32_t> white = whiteSilhouette(own.pixels, count);
    own.silhouette = makeTexture(renderer_, own.width, own.height, white.data());
    return own.silhouette;
}

size_t SpriteAssets::residentBytes(const Entry& e) {
    if (e.failed || !e.rasterised || e.released) return 0;
    size_t copies = (e.sprite.pixels != nullptr) + (e.sprite.texture != nullptr) + (e.sprite.silhouette != nullptr);
    return static_cast<size_t>(e.sprite.width) * static_cast<size_t>(e.sprite.height) * 4 * copies;
}

void SpriteAssets::endFrame() {
    uint64_t ended = frame_++;
    if (budget_ == 0) return;
    size_t resident = 0;
    std::vector<std::pair<uint64_t, Entry*>> idle;
    for (auto& [name, e] : entries_) {
        size_t bytes = residentBytes(e);
        resident += bytes;
        if (bytes > 0 && e.lastUse < ended) idle.push_back({e.lastUse, &e});
    }
    if (resident <= budget_) return;
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, e] : idle) {
        if (resident <= budget_) break;
        resident -= residentBytes(*e);
        releaseTextures(*e);
        e->pixels.clear();
        e->pixels.shrink_to_fit();
        e->released = true;
    }
}

// Decodes the pictures while they fit in the budget; the rest are read on their first get().
SpriteAssets::PreloadReport SpriteAssets::preloadAll() {
    auto t0 = std::chrono::steady_clock::now();
    PreloadReport r;
    r.threads = 1;
    std::error_code ec;
    std::vector<std::string> names;
    for (auto& f : std::filesystem::directory_iterator(root_ + "/sprites", ec))
        if (f.path().extension() == kSpriteExtension) names.push_back(f.path().stem().string());
    if (ec) report("sprites: cannot list " + root_ + "/sprites (" + ec.message() + "); check the asset root");
    std::sort(names.begin(), names.end());
    size_t resident = 0;
    for (auto& [name, e] : entries_) resident += residentBytes(e);
    for (const std::string& name : names) {
        if (budget_ != 0 && resident >= budget_) break;
        Entry& e = entries_[name];
        if (e.rasterised || e.failed) continue;
        bringBack(name, e);
        if (e.failed) {
            ++r.failed;
            continue;
        }
        ++r.parsed;
        resident += residentBytes(e);
    }
    r.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

SpriteAssets::Stats SpriteAssets::stats() const {
    Stats s;
    for (auto& [name, e] : entries_) {
        if (e.failed) {
            ++s.missing;
        } else if (e.rasterised) {
            ++s.count;
            s.bytes += residentBytes(e);
            s.released += e.released;
        }
    }
    s.broughtBack = broughtBack_;
    return s;
}

}  // namespace engine
