/*
 * Wraps the fullscreen key chord, the stored preference and the SDL window calls, leaving the
 * caller to combine them.
 */
#include "app/window_mode.h"

#include "progress/key_access.h"

namespace app {

using engine::Key;

bool fullscreenChordPressed(const engine::Input& input) {
    // Enter must go down on this frame while Alt may already be held, so holding both does not
    // toggle repeatedly.
    return input.getKeyDown(Key::F11) || (input.getKeyDown(Key::Enter) && input.getKey(Key::Alt));
}

bool rememberedFullscreen(const engine::KeyValueStore& store) { return progress::readInt(store, progress::keys::Fullscreen) != 0; }

void rememberFullscreen(engine::KeyValueStore& store, bool on) { progress::writeInt(store, progress::keys::Fullscreen, on ? 1 : 0); }

bool setFullscreen(SDL_Window* window, bool on) {
    return window && SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool isFullscreen(SDL_Window* window) {
    // The desktop flag contains the plain fullscreen bit, so the whole mask is compared; a
    // non-zero test would also accept exclusive fullscreen.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace app
