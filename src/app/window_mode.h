// Fullscreen on and off: F11 or Alt+Enter, remembered in the progress store as
// "Fullscreen" (1 on, 0 off; absent means windowed). Fullscreen is the desktop kind (no
// mode switch), and the frame stays letterboxed portrait at any size (see canvas_mapping.h).
#pragma once

#include <SDL.h>

#include "platform/input.h"
#include "platform/key_value_store.h"
#include "progress/progress_keys.h"

namespace app {

constexpr const char* kFullscreenKey = progress::keys::Fullscreen.name;

// True in the frame F11, or Enter while Alt is held, went down.
bool fullscreenChordPressed(const engine::Input& input);
bool rememberedFullscreen(const engine::KeyValueStore& store);
void rememberFullscreen(engine::KeyValueStore& store, bool on);

// Switches the window; false (SDL's reason in SDL_GetError) when it could not.
bool setFullscreen(SDL_Window* window, bool on);
bool isFullscreen(SDL_Window* window);

}  // namespace app
