// Sprite pictures by name: `<assetRoot>/sprites/<name>.svg`, rasterised with librsvg into SDL
// textures with straight (non-premultiplied) alpha and alpha blending. The browser build has no
// SVG rasteriser and takes the pictures the page fetched and decoded (sprite_assets_web.cpp).
//
// Start-up: preloadAll() rasterises every picture at once, on worker threads, at the largest
// size the size table (sprite_size_table.h) says it is drawn on this target, and uploads the
// textures on the calling thread (SDL renderers are not thread-safe). Pixels come from the
// disk cache (sprite_disk_cache.h) when it has them and are stored there otherwise.
//
// A parsed document is not kept once its pixels are made (its tree holds about as much as the
// pixels of a sprite): a later raster (a re-rasterise, or a released sprite the disk cache has
// lost) reads the file again.
//
// A name not preloaded is rasterised on its first request, for the drawn size given (any unit
// times the screen pixels one unit covers). A later request more than kGrowthLimit times
// bigger on either side than the raster re-rasterises that sprite once, at the new size, and
// logs it so the size table can be fixed; after that it stays. A side is capped at kMaxSide
// pixels. A texture keeps the picture's own aspect (from its size, else its viewBox); quads
// stretch it to theirs.
//
// Every sprite also gets a white silhouette (same alpha, white colour) for the hit flash.
// When the pixels are kept (keepPixels(), the offscreen target, whose blitter draws most quads
// from them), a sprite's texture and silhouette are only made when a quad first needs them
// (texture(), silhouette()): most sprites then never hold more than their one copy of pixels.
// A missing or unreadable file is logged once and drawn as a magenta/black checker.
//
// With a resident budget (setResidentBudget()), preloadAll() fills half of it and leaves the
// rest of the pictures waiting in the disk cache (the other half is room for what the first
// frames bring back); endFrame() lets go of the pixels and textures of the sprites drawn least
// recently, never one drawn in the frame just ended, until the rest fit; a later get() brings
// such a sprite back at the same raster size, from the disk cache when it has it, else
// rasterised again: the same pixels, so the picture looks the same.
#pragma once

#include <atomic>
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
    // Null until made when the pixels are kept: ask SpriteAssets::texture() / silhouette().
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
    // Pixel memory (Stats::bytes) that endFrame() brings the sprites back under; 0: no limit.
    void setResidentBudget(size_t bytes) { budget_ = bytes; }
    // The end of a drawn frame: the sprites asked for since the last call count as in use.
    void endFrame();
    // The pixel size preloadAll() sizes for; default: the renderer's output size.
    void setTargetSize(int width, int height) { targetW_ = width, targetH_ = height; }

    // The sprite `name` for `drawnSize` units at `pixelsPerUnit` (see above for when that
    // rasterises). Never fails: a missing picture returns the placeholder. The reference
    // stays valid for the life of this object; its texture may change after a re-rasterise.
    const Sprite& get(const std::string& name, Vec2 drawnSize, float pixelsPerUnit);
    // The SDL textures of a sprite from get(), made now if they are not yet; null when SDL
    // cannot make them (said once in the log).
    SDL_Texture* texture(const Sprite& sprite);
    SDL_Texture* silhouette(const Sprite& sprite);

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
        size_t bytes = 0;  // pixel memory of those: kept pixels and the textures made so far
        size_t missing = 0;
        size_t reRasterised = 0;  // grown past their first raster
        size_t released = 0;      // of `count`, pixels let go of for the budget just now
        size_t broughtBack = 0;   // times a released sprite was loaded again
    };
    Stats stats() const;

    std::string pathFor(const std::string& name) const;

private:
    struct Entry {
        double pictureW = 0, pictureH = 0;
        Sprite sprite;
        PageVector<uint32_t> pixels;     // when keepPixels_
        bool rasterised = false;
        bool failed = false;
        bool grown = false;              // re-rasterised once already
        bool released = false;           // pixels let go of for the budget (rasterW x rasterH)
        int rasterW = 0, rasterH = 0;
        uint64_t key = 0;                // disk cache key of the file's bytes; 0: not read yet
        uint64_t lastUse = 0;            // frame of the last get()
    };
    // Both builds (sprite_assets.cpp): the table, the textures and silhouettes, the placeholder.
    void install(const std::string& name, Entry& entry, RasterImage image);
    void releaseTextures(Entry& entry);
    static size_t residentBytes(const Entry& entry);
    const Sprite& placeholder();
    void report(const std::string& line);

    // The build's pixel source defines get(), preloadAll() and these: sprite_assets_svg.cpp on
    // the desktop, sprite_assets_web.cpp in the browser (which has no use for the SVG ones).
    // bringBack() installs `name`'s pixels again after the budget let them go.
    void bringBack(const std::string& name, Entry& entry);
    // The document of `name`, owned by the caller (g_object_unref); null, logged and the entry
    // failed when the file is missing or unreadable. parse() also reads the picture's size.
    RsvgHandle* open(const std::string& name, Entry& entry);
    RsvgHandle* parse(const std::string& name, Entry& entry);
    void rasterise(const std::string& name, Entry& entry, RsvgHandle* document, Vec2 drawnSize, float pixelsPerUnit);
    struct Loaded;
    Loaded loadForStartUp(const std::string& name, int targetW, int targetH, std::atomic<size_t>& room) const;

    SDL_Renderer* renderer_;
    std::string root_;
    LogSink log_;
    SpriteSizeTable sizes_;
    SpriteDiskCache cache_;
    bool keepPixels_ = false;
    int targetW_ = 0, targetH_ = 0;
    size_t budget_ = 0;
    uint64_t frame_ = 1;
    size_t broughtBack_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    Sprite placeholder_;
    std::vector<uint32_t> placeholderPixels_;
};

}  // namespace engine
