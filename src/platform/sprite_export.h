// Every sprite rasterised once, as the desktop's start-up load would for a target of
// `targetW` x `targetH` pixels (the size table's sizes, the same rasteriser), and written to
// `outDir/<name>.png` with straight alpha. The browser build packs these files instead of the
// SVG documents, so its pictures are the desktop's pixel for pixel.
#pragma once

#include <string>

namespace engine {

struct SpriteExportReport {
    int written = 0;
    std::string error;  // the first problem; nothing more is written after it
};

SpriteExportReport exportSprites(const std::string& assetRoot, const std::string& sizeTablePath, int targetW,
                                 int targetH, const std::string& outDir);

}  // namespace engine
