#include "app/browser_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace app::browser {

namespace {

std::function<bool()>& pageFrame() {
    static std::function<bool()> frame;
    return frame;
}

// The phone's back key as SDL reports it on a phone: down now, up at the next frame.
bool& backKeyHeld() {
    static bool held = false;
    return held;
}

void pushBackKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

// Sprites the last frame looked up and did not have are on their way (sprite_loader.js): the
// game waits for them rather than play on without them.
bool waitingForSprites() {
    return EM_ASM_INT({ return Module.skyguardSpritesHold ? Module.skyguardSpritesHold() : 0; }) != 0;
}

void onAnimationFrame() {
    if (waitingForSprites()) return;
    const bool backSeen = backKeyHeld();  // this frame reads the key's press
    const bool goOn = pageFrame()();
    // The game's frames and a replay's alike: the first one that had all its pictures takes the
    // loading screen away (page_options.js).
    EM_ASM({ if (Module.skyguardFrameDrawn) Module.skyguardFrameDrawn(); });
    if (backSeen) {
        backKeyHeld() = false;
        pushBackKey(SDL_KEYUP);
    }
    if (goOn) return;
    emscripten_cancel_main_loop();
    // A page cannot close itself: say how to play again over the last frame.
    EM_ASM({ if (Module.skyguardQuit) Module.skyguardQuit('Skyguard has quit. Reload the page to play again.'); });
}

}  // namespace

// The page's Back (the phone's back gesture, the browser's Back button): shell.html calls it.
extern "C" EMSCRIPTEN_KEEPALIVE void skyguard_page_back() {
    if (backKeyHeld()) return;
    backKeyHeld() = true;
    pushBackKey(SDL_KEYDOWN);
}

void viewportSize(int& width, int& height) {
    // The canvas's box: the page less the safe-area insets (shell.html).
    width = EM_ASM_INT({ return Math.round(Module.canvas.getBoundingClientRect().width) || window.innerWidth; });
    height = EM_ASM_INT({ return Math.round(Module.canvas.getBoundingClientRect().height) || window.innerHeight; });
}

void runFrames(std::function<bool()> frame) {
    pageFrame() = std::move(frame);
    // 0 frames a second: the browser's own refresh (requestAnimationFrame) paces it.
    emscripten_set_main_loop(onAnimationFrame, 0, 1);
    __builtin_unreachable();
}

void persistSaves() {
    EM_ASM({ if (Module.skyguardPersistSaves) Module.skyguardPersistSaves(); });
}

void noteFirstFrame() {
    EM_ASM({ if (Module.skyguardFirstFrame) Module.skyguardFirstFrame(); });
}

void noteFrame(double milliseconds, float timeScale) {
    EM_ASM({ if (Module.skyguardFrameTime) Module.skyguardFrameTime(arguments[0], arguments[1]); }, milliseconds,
           static_cast<double>(timeScale));
}

void watchReplay(const std::string& path) {
    EM_ASM({ if (typeof skyguardWatchReplay === 'function') skyguardWatchReplay(UTF8ToString($0)); }, path.c_str());
}

void leaveReplay() {
    EM_ASM({ location.reload(); });
}

}  // namespace app::browser
