/*
 * Turns SDL events into watch commands and taps: two lookups map a key or pad button to a command,
 * or to nothing, and pump() hands the result to the controls. Pads are opened as SDL reports them
 * and stay open until the destructor closes them. pump() empties SDL's queue, so other code
 * polling it would miss those events.
 */
#include "app/replay_watch_input.h"

#include <SDL.h>

#include <optional>

namespace app {

namespace {

std::optional<WatchCommand> keyCommand(const SDL_KeyboardEvent& key) {
    // A held key sends repeated key-down events; dropping them makes one press move the focus one
    // step.
    if (key.repeat) return std::nullopt;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return WatchCommand::Leave;
        case SDLK_LEFT: case SDLK_a: return WatchCommand::FocusLeft;
        case SDLK_RIGHT: case SDLK_d: return WatchCommand::FocusRight;
        case SDLK_RETURN: case SDLK_KP_ENTER:
            // Alt+Enter is the fullscreen chord elsewhere, not a press.
            if (key.keysym.mod & KMOD_ALT) return std::nullopt;
            return WatchCommand::Press;
        case SDLK_SPACE: return WatchCommand::Press;
        case SDLK_1: case SDLK_KP_1: return WatchCommand::Speed1;
        case SDLK_2: case SDLK_KP_2: return WatchCommand::Speed2;
        case SDLK_4: case SDLK_KP_4: return WatchCommand::Speed4;
        default: return std::nullopt;
    }
}

std::optional<WatchCommand> padCommand(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return WatchCommand::FocusLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return WatchCommand::FocusRight;
        case SDL_CONTROLLER_BUTTON_A: return WatchCommand::Press;
        case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_BACK: return WatchCommand::Leave;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return WatchCommand::SlowerSpeed;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return WatchCommand::FasterSpeed;
        default: return std::nullopt;
    }
}

}  // namespace

WatchInput::WatchInput(const std::string& mappingFile) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
}

// The handles are kept as void pointers, so the header needs no SDL types. They are closed through
// SDL, so this object must go before SDL shuts down.
WatchInput::~WatchInput() {
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void WatchInput::pump(ReplayWatchControls& controls, engine::World& world, float pixelDensity) {
    const float height = static_cast<float>(world.screen().height);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: controls.command(WatchCommand::Leave); break;
            case SDL_KEYDOWN:
                if (auto c = keyCommand(e.key)) controls.command(*c);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // In an added event, which is a device index, the kind of number both of these
                // calls take, not an instance id.
                if (SDL_IsGameController(e.cdevice.which))
                    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (auto c = padCommand(e.cbutton.button)) controls.command(*c);
                break;
            case SDL_MOUSEBUTTONUP:
                // SDL can also make mouse events out of touches; skipping those keeps one finger
                // tap from pressing twice. The y is flipped because window points count down from
                // the top: at density 2 and height 1000, y 100 becomes 800.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    controls.tap(world, {static_cast<float>(e.button.x) * pixelDensity, height - static_cast<float>(e.button.y) * pixelDensity});
                break;
            case SDL_FINGERUP:
                // Finger positions are fractions of the window, so they need no pixel density: y
                // 0.25 at height 800 becomes 600 from the bottom.
                controls.tap(world, {e.tfinger.x * static_cast<float>(world.screen().width), (1 - e.tfinger.y) * height});
                break;
            default: break;
        }
    }
}

}  // namespace app
