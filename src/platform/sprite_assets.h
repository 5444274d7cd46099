// Sprite pictures by name: `<assetRoot>/sprites/<name>.svg`, rasterised with librsvg into SDL
// textures with straight (non-premultiplied) alpha and alpha blending.
//
// Start-up: preloadAll() rasterises every picture at once, on worker threads, at the largest
// size the size table (sprite_size_table.h) says it is drawn on this target, and uploads the
// textures on the calling thread (SDL renderers are not thread-safe). Pixels come from the
// disk cache (sprite_disk_cache.h) when it has them and are stored there otherwise.
//
// A name not preloaded is rasterised on its first request, for the drawn size given (any unit
// times the screen pixels one unit covers). A later request more than kGrowthLimit times
// bigger on either side than the raster re-rasterises that sprite once, at the new size, and
// logs it so the size table can be fixed; after that it stays. A side is capped at kMaxSide
// pixels. A texture keeps the picture's own aspect (from its size, else its viewBox); quads
// stretch it to theirs.
//
// Every sprite also gets a white silhouette (same alpha, white colour) for the hit flash.
// A missing or unreadable file is logged once and drawn as a magenta/black checker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/sprite_disk_cache.h"
#include "platform/sprite_size_table.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _RsvgHandle RsvgHandle;

namespace engine {

// Where the graphics layer reports problems (the app points it at the world's log).
using LogSink = std::function<void(const std::string&)>;

struct Sprite {
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;  // white, same alpha
    int width = 0, height = 0;          // texture pixels
    bool placeholder = false;           // the checker standing in for a missing file
    // The texture's pixels (straight 0xAARRGGBB, width x height), kept only when keepPixels()
    // was asked for (the offscreen software renderer blits them itself); else null.
    const uint32_t* pixels = nullptr;
};

class SpriteAssets {
public:
    static constexpr int kMaxSide = 1024;
    static constexpr double kGrowthLimit = 1.5;

    // `assetRoot` holds sprites/ (e.g. contentPath("assets")). Without a log sink,
    // problems go to stderr. No size table and no disk cache until they are set.
    SpriteAssets(SDL_Renderer* renderer, std::string assetRoot, LogSink log = {});
    ~SpriteAssets();
    SpriteAssets(const SpriteAssets&) = delete;
    SpriteAssets& operator=(const SpriteAssets&) = delete;

    void setSizeTable(SpriteSizeTable table) { sizes_ = std::move(table); }
    void setDiskCache(SpriteDiskCache cache) { cache_ = std::move(cache); }
    // Keep a CPU copy of every sprite's pixels (Sprite::pixels). Set before loading.
    void keepPixels(bool keep) { keepPixels_ = keep; }
    // The pixel size preloadAll() sizes for; default: the renderer's output size.
    void setTargetSize(int width, int height) { targetW_ = width, targetH_ = height; }

    // The sprite `name` for `drawnSize` units at `pixelsPerUnit` (see above for when that
    // rasterises). Never fails: a missing picture returns the placeholder. The reference
    // stays valid for the life of this object; its texture may change after a re-rasterise.
    const Sprite& get(const std::string& name, Vec2 drawnSize, float pixelsPerUnit);

    // Reads and rasterises every svg in sprites/ that is not loaded yet.
    struct PreloadReport {
        int parsed = 0;      // pictures loaded
        int failed = 0;      // missing or broken
        int fromCache = 0;   // of `parsed`, pixels read from the disk cache
        int threads = 0;
        double milliseconds = 0;
    };
    PreloadReport preloadAll();

    struct Stats {
        size_t count = 0;  // rasterised sprites (placeholders excluded)
        size_t bytes = 0;  // texture memory of those, silhouettes included
        size_t missing = 0;
        size_t reRasterised = 0;  // grown past their first raster
    };
    Stats stats() const;

    std::string pathFor(const std::string& name) const;

private:
    struct Entry {
        RsvgHandle* document = nullptr;  // kept for a later re-rasterise
        double pictureW = 0, pictureH = 0;
        Sprite sprite;
        std::vector<uint32_t> pixels;    // when keepPixels_
        bool rasterised = false;
        bool failed = false;
        bool grown = false;              // re-rasterised once already
    };
    struct Loaded;
    bool parse(const std::string& name, Entry& entry);
    void rasterise(const std::string& name, Entry& entry, Vec2 drawnSize, float pixelsPerUnit);
    void install(const std::string& name, Entry& entry, RasterImage image);
    void releaseTextures(Entry& entry);
    Loaded loadForStartUp(const std::string& name, int targetW, int targetH) const;
    const Sprite& placeholder();
    void report(const std::string& line);

    SDL_Renderer* renderer_;
    std::string root_;
    LogSink log_;
    SpriteSizeTable sizes_;
    SpriteDiskCache cache_;
    bool keepPixels_ = false;
    int targetW_ = 0, targetH_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    Sprite placeholder_;
    std::vector<uint32_t> placeholderPixels_;
};

}  // namespace engine
