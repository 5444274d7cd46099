// The file a sprite picture is read from: `<assetRoot>/sprites/<name><kSpriteExtension>`.
// The desktop rasterises the SVG documents itself; the browser has no SVG rasteriser: its file
// system holds an empty file of each name, and the pixels are the WebP files the page fetches
// (sprite_assets_web.cpp), made from what the desktop's rasteriser wrote (sprite_export.h).
#pragma once

#include <string>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kSpriteExtension = ".webp";
#else
inline constexpr const char* kSpriteExtension = ".svg";
#endif

// The log line for a picture whose file is not there, the same in both builds.
inline std::string missingSpriteLine(const std::string& name, const std::string& path) {
    return "sprite '" + name + "': " + path + " not found; add the file or fix the name";
}

}  // namespace engine
