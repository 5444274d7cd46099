// The sprite table both builds share: entries, their install as pixels or textures, the
// silhouettes, the placeholder, the resident budget and the figures. Where the pixels come from
// is the build's pixel source: sprite_assets_svg.cpp rasterises SVG on the desktop,
// sprite_assets_web.cpp takes the pictures the page decoded in the browser.
#include "platform/sprite_assets.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/sprite_file.h"

namespace engine {

namespace {

// Gives a board of 4 x 4 cells.
constexpr int kCheckerSide = 16, kCheckerCell = 4;

// Expects tightly packed rows, w * 4 bytes each. Returns null without a renderer or pixels, or
// when SDL refuses the texture, and callers take null as not made.
SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, const uint32_t* pixels) {
    if (!r || !pixels) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Linear filtering costs the software renderer a lot and textures are made close to
    // their drawn size anyway.
    SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

}  // namespace

SpriteAssets::SpriteAssets(SDL_Renderer* renderer, std::string assetRoot, LogSink log)
    : renderer_(renderer), root_(std::move(assetRoot)), log_(std::move(log)) {}

// Entries for missing pictures share the placeholder's textures, so releaseTextures() passes over
// them and they are destroyed once, here. The renderer is not owned.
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

// Built on first need. If no texture could be made, the next call builds it again, but the resize
// to the same length leaves the buffer in place, so pixel pointers in earlier copies still hold.
const Sprite& SpriteAssets::placeholder() {
    if (!placeholder_.texture) {
        placeholderPixels_.resize(kCheckerSide * kCheckerSide);
        // Cells alternate by the parity of their column plus row: pixel (5, 0) is in cell 1 + 0,
        // odd, so black, while (5, 5) is in cell 1 + 1, even, so magenta.
        for (int y = 0; y < kCheckerSide; ++y)
            for (int x = 0; x < kCheckerSide; ++x)
                placeholderPixels_[static_cast<size_t>(y * kCheckerSide + x)] =
                    ((x / kCheckerCell + y / kCheckerCell) % 2 == 0) ? 0xffff00ffu : 0xff000000u;
        placeholder_.texture = makeTexture(renderer_, kCheckerSide, kCheckerSide, placeholderPixels_.data());
        std::vector<uint32_t> white = whiteSilhouette(placeholderPixels_.data(), placeholderPixels_.size());
        placeholder_.silhouette = makeTexture(renderer_, kCheckerSide, kCheckerSide, white.data());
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
    // Kept apart from the sprite's own size because releaseTextures() resets that to 0 when the
    // budget lets the sprite go.
    e.rasterW = image.width;
    e.rasterH = image.height;
    e.sprite.width = image.width;
    e.sprite.height = image.height;
    if (keepPixels_) {
        // Textures come on first use (texture()).
        e.pixels = std::move(image.pixels);
        e.pixels.shrink_to_fit();
        // Taken after shrink_to_fit(), which may move the buffer.
        e.sprite.pixels = e.pixels.data();
        return;
    }
    e.pixels.clear();
    e.sprite.texture = makeTexture(renderer_, image.width, image.height, image.pixels.data());
    std::vector<uint32_t> white = whiteSilhouette(image.pixels.data(), image.pixels.size());
    e.sprite.silhouette = makeTexture(renderer_, image.width, image.height, white.data());
    // One missing texture fails the whole entry, which then counts as missing in stats() and as 0
    // bytes towards the budget.
    if (!e.sprite.texture || !e.sprite.silhouette) {
        report("sprite '" + name + "': no texture of " + std::to_string(image.width) + " x " +
               std::to_string(image.height) + " (" + SDL_GetError() + ")");
        e.failed = true;
    }
}

// Without kept pixels there is nothing to build from, so whatever install() made is returned.
// Making a texture here raises the entry's residentBytes(), which the next endFrame() sees.
SDL_Texture* SpriteAssets::texture(const Sprite& sprite) {
    if (sprite.texture || !sprite.pixels) return sprite.texture;
    // Only this object hands out sprites, so the one asked about is one of its own.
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

// Counts 4 bytes a pixel for each copy held: a 256 x 128 sprite with kept pixels and a texture but
// no silhouette is 256 * 128 * 4 * 2 = 262144 bytes.
size_t SpriteAssets::residentBytes(const Entry& e) {
    if (e.failed || !e.rasterised || e.released) return 0;
    size_t copies = (e.sprite.pixels != nullptr) + (e.sprite.texture != nullptr) + (e.sprite.silhouette != nullptr);
    return static_cast<size_t>(e.sprite.width) * static_cast<size_t>(e.sprite.height) * 4 * copies;
}

void SpriteAssets::endFrame() {
    // The counter moves on even without a budget. It starts at 1 and an entry's lastUse at 0, so a
    // preloaded sprite that was never asked for is idle from the first call.
    uint64_t ended = frame_++;
    if (budget_ == 0) return;
    size_t resident = 0;
    std::vector<std::pair<uint64_t, Entry*>> idle;  // not drawn in the frame that ended
    for (auto& [name, e] : entries_) {
        size_t bytes = residentBytes(e);
        resident += bytes;
        if (bytes > 0 && e.lastUse < ended) idle.push_back({e.lastUse, &e});
    }
    // The total includes sprites in use, which are never let go, so memory can stay above the
    // budget when they alone exceed it.
    if (resident <= budget_) return;
    // Oldest use first. With a budget of 100, 130 resident and idle sprites of 20, 25 and 10 in
    // that order, the first two go (110, then 85) and the third stays.
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, e] : idle) {
        if (resident <= budget_) break;
        // Must come before releaseTextures(), after which the entry would measure 0 bytes.
        resident -= residentBytes(*e);
        releaseTextures(*e);
        e->pixels.clear();
        // clear() alone would keep the buffer's memory.
        e->pixels.shrink_to_fit();
        // rasterised stays true, so the entry still counts in stats(), and this flag makes the
        // next get() load it again.
        e->released = true;
    }
}

// A failed entry counts only as missing, even if it was rasterised before. A released one still
// adds to count but brings 0 bytes.
SpriteAssets::Stats SpriteAssets::stats() const {
    Stats s;
    for (auto& [name, e] : entries_) {
        if (e.failed) {
            ++s.missing;
        } else if (e.rasterised) {
            ++s.count;
            s.bytes += residentBytes(e);
            s.reRasterised += e.grown;
            s.released += e.released;
        }
    }
    // A running total over the object's life, unlike the other figures, which are counted afresh
    // from the entries.
    s.broughtBack = broughtBack_;
    return s;
}

}  // namespace engine
