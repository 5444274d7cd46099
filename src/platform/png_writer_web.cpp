// writePng in the browser: SDL2_image's writer (no cairo there).
#include "platform/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool writePng(const std::string& path, int width, int height, const uint32_t* pixels, int pitchBytes,
              std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (width <= 0 || height <= 0 || !pixels) return fail("empty image");
    // Opaque, as on the desktop: the pixels' alpha is ignored.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              pitchBytes, SDL_PIXELFORMAT_RGB888);
    if (!surface) return fail(path + ": " + SDL_GetError());
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) return fail(path + ": " + IMG_GetError());
    return true;
}

}  // namespace engine
