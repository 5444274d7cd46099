// Writes 32-bit pixels to a PNG file through cairo (already linked for the SVG sprites).
// Pixels are packed 0xAARRGGBB words (SDL_PIXELFORMAT_ARGB8888 / cairo's native order),
// rows top to bottom; alpha is ignored: screenshots are opaque.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// `pitchBytes` is the distance between rows. Returns false and fills `error` (if given)
// when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint32_t* pixels, int pitchBytes,
              std::string* error = nullptr);

}  // namespace engine
