#include "app/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace app::browser {

namespace {

std::function<bool()>& pageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void onAnimationFrame() {
    if (pageFrame()()) return;
    emscripten_cancel_main_loop();
    // A page cannot close itself: say how to play again over the last frame.
    EM_ASM({ if (Module.setStatus) Module.setStatus('Skyguard has quit. Reload the page to play again.'); });
}

}  // namespace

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
