#include "services/url_opener.h"

#include <SDL.h>

#include <cstring>

#include "platform/world.h"

namespace services {

bool isAllowedUrl(const std::string& url) {
    for (const char* scheme : {"https://", "market://"}) {
        const size_t n = std::strlen(scheme);
        if (url.size() > n && url.compare(0, n, scheme) == 0) {
            // No spaces or control characters: the link goes to the system as one argument.
            for (unsigned char c : url)
                if (c <= ' ' || c == 0x7f) return false;
            return true;
        }
    }
    return false;
}

bool windowExists() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return false;
    // Window ids start at 1; the game opens at most a few windows.
    for (Uint32 id = 1; id <= 8; ++id)
        if (SDL_GetWindowFromID(id)) return true;
    return false;
}

UrlOpener defaultUrlOpener(engine::World& world) {
    return [&world](const std::string& url) {
        if (windowExists() && SDL_OpenURL(url.c_str()) == 0) return;
        world.log().write("Open URL " + url);
    };
}

void openUrl(engine::World& world, const std::string& url, const UrlOpener& opener) {
    if (!isAllowedUrl(url)) {
        world.log().write("Open URL refused: " + url);
        return;
    }
    if (opener) {
        opener(url);
        return;
    }
    defaultUrlOpener(world)(url);
}

}  // namespace services
