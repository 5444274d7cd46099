// The browser's pixel source for SpriteAssets. The page has no SVG rasteriser: each picture is
// the desktop rasteriser's start-up raster for the 1080 x 1920 target (sprite_export.h), sent
// as a lossless WebP file beside the page and decoded by the browser itself, which decodes only
// asynchronously (tools/web/sprite_loader.js). The page's file system holds an empty file per
// sprite, so the names are listed and checked as on the desktop; the pixels come from the page.
//
// get() copies a decoded picture in when the page has it. When it has not, the sprite is drawn
// as nothing for that frame and the page fetches or decodes it first; the page holds the game's
// frames until it is there (browser_page_web.cpp). A picture is never rasterised again at
// another size (the GPU scales it), and there is no disk cache. The resident budget works as
// on the desktop (sprite_assets.cpp): a released sprite is decoded again from the kept file.
// One thread: nothing here runs on workers.
#include "platform/sprite_assets.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/sprite_file.h"

namespace engine {

namespace {

// The page's decoded size of `name` as width * 65536 + height; 0 when it has no pixels yet
// (it then fetches or decodes them first).
int decodedSize(const std::string& name) {
    return EM_ASM_INT({ return Module.skyguardSprites ? Module.skyguardSprites.size(UTF8ToString($0)) : 0; }, name.c_str());
}

// The page's RGBA bytes of `name` as straight 0xAARRGGBB words: red and blue change places.
RasterImage takeDecoded(const std::string& name, int packedSize) {
    RasterImage image;
    image.width = packedSize / 65536;
    image.height = packedSize % 65536;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    EM_ASM({ Module.skyguardSprites.copy(UTF8ToString($0), $1); }, name.c_str(), image.pixels.data());
    for (uint32_t& p : image.pixels) p = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
    return image;
}

}  // namespace

// Installs `name`'s pixels when the page has them decoded; a missing file fails the entry and
// says so once.
void SpriteAssets::bringBack(const std::string& name, Entry& e) {
    std::string path = pathFor(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        report(missingSpriteLine(name, path));
        e.failed = true;
        return;
    }
    const int size = decodedSize(name);
    if (size == 0) return;  // on its way: drawn as nothing until then
    if (e.released) ++broughtBack_;
    install(name, e, takeDecoded(name, size));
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

// Installs the pictures the page has already decoded while they fit in the budget (in a
// headless page that is all of them; in a shown page none yet, and the first frames ask).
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
        const bool ready = EM_ASM_INT({ var s = Module.skyguardSprites; return s && s.state.decoded[UTF8ToString($0)] ? 1 : 0; },
                                      name.c_str());
        if (!ready) continue;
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
