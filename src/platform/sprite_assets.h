// Sprite pictures by name: `<assetRoot>/sprites/<name>.svg`, rasterised with librsvg into SDL
// textures with straight (non-premultiplied) alpha and alpha blending.
//
// Resolution: the first request of a name decides. The caller passes how big the sprite is
// drawn (any unit) and how many screen pixels one such unit covers, so a bullet gets a small
// texture and a boss a large one; a side is capped at kMaxSide pixels. A sprite later drawn
// much bigger than its first request looks soft. A texture keeps the picture's own aspect
// (from its size, else its viewBox); quads stretch it to theirs.
//
// Every sprite also gets a white silhouette (same alpha, white colour) for the hit flash.
// A missing or unreadable file is logged once and drawn as a magenta/black checker.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/math.h"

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
};

class SpriteAssets {
public:
    static constexpr int kMaxSide = 1024;

    // `assetRoot` holds sprites/ (e.g. SKYGUARD_SOURCE_ROOT "/assets"). Without a log sink,
    // problems go to stderr.
    SpriteAssets(SDL_Renderer* renderer, std::string assetRoot, LogSink log = {});
    ~SpriteAssets();
    SpriteAssets(const SpriteAssets&) = delete;
    SpriteAssets& operator=(const SpriteAssets&) = delete;

    // The sprite `name`, rasterised on first use for `drawnSize` units at `pixelsPerUnit`.
    // Never fails: a missing picture returns the placeholder.
    const Sprite& get(const std::string& name, Vec2 drawnSize, float pixelsPerUnit);

    // Reads and parses every svg in sprites/ so start-up reports broken files and the first
    // frames do not touch the disk; textures are still made on first use (at the drawn size).
    struct PreloadReport {
        int parsed = 0;
        int failed = 0;
        double milliseconds = 0;
    };
    PreloadReport preloadAll();

    struct Stats {
        size_t count = 0;  // rasterised sprites (placeholders excluded)
        size_t bytes = 0;  // texture memory of those, silhouettes included
        size_t missing = 0;
    };
    Stats stats() const;

    std::string pathFor(const std::string& name) const;

private:
    struct Entry {
        RsvgHandle* document = nullptr;  // parsed, waiting for its first request
        Sprite sprite;
        bool rasterised = false;
        bool failed = false;
    };
    bool parse(const std::string& name, Entry& entry);
    void rasterise(const std::string& name, Entry& entry, Vec2 drawnSize, float pixelsPerUnit);
    const Sprite& placeholder();
    void report(const std::string& line);

    SDL_Renderer* renderer_;
    std::string root_;
    LogSink log_;
    std::unordered_map<std::string, Entry> entries_;
    Sprite placeholder_;
};

}  // namespace engine
