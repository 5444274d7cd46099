// The browser's pixel source for SpriteAssets: no SVG rasteriser there, so each picture is the
// PNG file that the desktop's rasteriser wrote at build time (sprite_export.h), decoded by
// SDL2_image. The PNG is the start-up raster the desktop would make for the 1080 x 1920 target;
// it is never rasterised again at another size (the GPU scales it), and there is no disk cache:
// the page's packed files are already in memory. The resident budget works as on the desktop
// (sprite_assets.cpp), bringing a released sprite back from its PNG. One thread: nothing here
// runs on workers.
#include "platform/sprite_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/sprite_file.h"

namespace engine {

namespace {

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

// Reads the PNG into `e`; on failure the entry fails and says why once.
void SpriteAssets::bringBack(const std::string& name, Entry& e) {
    if (e.released) ++broughtBack_;
    e.released = false;
    std::string path = pathFor(name), why;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        report(missingSpriteLine(name, path));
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

}  // namespace engine
