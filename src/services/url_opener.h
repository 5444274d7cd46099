// Opening store and social pages. Only https:// and market:// links pass; anything else is
// refused with a log line. The default opener hands the link to the system browser
// (SDL_OpenURL) only when a real window exists; headless runs, and runs on SDL's dummy
// or offscreen video drivers, just log "Open URL <url>". In the browser build it opens the
// link in a new tab, and a store link, which no browser opens, as the game's page (the
// social page setting of data/services.json).
#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace services {

using UrlOpener = std::function<void(const std::string& url)>;

bool isAllowedUrl(const std::string& url);
// What a browser tab opens for `url`: `projectPage` instead of a market:// store link.
std::string browserUrl(const std::string& url, const std::string& projectPage);
// True when an SDL window exists on a real video driver.
bool windowExists();
UrlOpener defaultUrlOpener(engine::World& world);
// Checks the scheme, then calls `opener` (the default one when empty).
void openUrl(engine::World& world, const std::string& url, const UrlOpener& opener);

}  // namespace services
