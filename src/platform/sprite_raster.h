// Turning one SVG document into pixels, with no SDL involved, so it can run on any thread:
// librsvg handles and cairo surfaces are independent per thread as long as one handle is used
// by one thread at a time.
//
// Pixels are 0xAARRGGBB words with straight (non-premultiplied) alpha, rows top to bottom,
// which is what the SDL textures take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/page_allocator.h"

typedef struct _RsvgHandle RsvgHandle;

namespace engine {

struct RasterImage {
    int width = 0, height = 0;
    PageVector<uint32_t> pixels;
    bool empty() const { return pixels.empty(); }
};

// The picture's width and height in its own units (only the ratio and the fallback size
// matter): its size if it has one, else its viewBox. False when it has neither.
bool svgPictureSize(RsvgHandle* document, double& width, double& height);

// Raster pixels for a picture of `pictureW` x `pictureH` that is drawn `drawnW` x `drawnH`
// screen pixels: the picture's own aspect, at least the drawn number of pixels along both
// sides, the long side capped at `maxSide`. A drawn size below one pixel on either side
// falls back to `defaultSide` on the long side.
struct RasterSize {
    int width = 0, height = 0;
    bool operator==(const RasterSize&) const = default;
};
RasterSize rasterSizeFor(double pictureW, double pictureH, double drawnW, double drawnH, int maxSide, int defaultSide);

// Renders `document` into `width` x `height` pixels; false with `error` filled on failure.
bool rasteriseSvg(RsvgHandle* document, int width, int height, RasterImage& out, std::string& error);

// The hit-flash silhouette: white with the picture's alpha.
std::vector<uint32_t> whiteSilhouette(const uint32_t* pixels, size_t count);

}  // namespace engine
