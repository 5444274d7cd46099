#include "services/url_opener.h"

#include <SDL.h>

#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "services/services_settings.h"
#endif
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

std::string browserUrl(const std::string& url, const std::string& projectPage) {
    return url.compare(0, 9, "market://") == 0 ? projectPage : url;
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
#ifdef __EMSCRIPTEN__
        const std::string page = browserUrl(url, servicesSettings().socialPageUrl);
        if (windowExists() && isAllowedUrl(page) && page.compare(0, 8, "https://") == 0) {
            // noopener: the new tab is not tied to this page (SDL_OpenURL's window.open keeps
            // the link between them, and the game drew a few frames a second after it).
            EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, page.c_str());
            world.log().write("Open URL " + page + " in a new tab");
            return;
        }
#else
        if (windowExists() && SDL_OpenURL(url.c_str()) == 0) return;
#endif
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
