/*
 * Drains SDL's event queue once a frame and turns it into touches, keys and application focus for
 * the World. beginFrame() opens the new Input frame, passes each queued event to handle() and then
 * to onEvent, and polls the gamepad last. The mouse acts as a finger only while mouseDown_ is set,
 * which is also how loseFocus() knows a touch must be ended. Both focus flags last until the next
 * beginFrame(), and both can be set when focus goes and returns between two frames.
 */
#include "platform/sdl_input.h"

#include <SDL.h>

namespace engine {

namespace {
constexpr int kMouseFinger = 0;

// In the browser a hidden tab (another tab shown, the phone locked) is a focus loss, and the
// tab shown again a focus gain. (The page's window is made for OpenGL from the start, so SDL
// never hides and shows it to remake it: these come from the page's visibility alone.)
bool hiddenTab(Uint8 windowEvent) {
#ifdef __EMSCRIPTEN__
    return windowEvent == SDL_WINDOWEVENT_HIDDEN;
#else
    (void)windowEvent;
    return false;
#endif
}
bool shownTab(Uint8 windowEvent) {
#ifdef __EMSCRIPTEN__
    return windowEvent == SDL_WINDOWEVENT_SHOWN;
#else
    (void)windowEvent;
    return false;
#endif
}

// `out` is written only when this returns true, so callers must test the result before reading it.
// Scancodes name key positions, so W, A, S and D keep their places on other keyboard layouts.
bool keyFromScancode(SDL_Scancode sc, Key& out) {
    switch (sc) {
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: out = Key::Escape; return true;
        case SDL_SCANCODE_A: out = Key::A; return true;
        case SDL_SCANCODE_D: out = Key::D; return true;
        case SDL_SCANCODE_S: out = Key::S; return true;
        case SDL_SCANCODE_W: out = Key::W; return true;
        case SDL_SCANCODE_H: out = Key::H; return true;
        case SDL_SCANCODE_P: out = Key::P; return true;
        case SDL_SCANCODE_LEFT: out = Key::Left; return true;
        case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
        case SDL_SCANCODE_UP: out = Key::Up; return true;
        case SDL_SCANCODE_DOWN: out = Key::Down; return true;
        case SDL_SCANCODE_SPACE: out = Key::Space; return true;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: out = Key::Enter; return true;
        case SDL_SCANCODE_F11: out = Key::F11; return true;
        case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: out = Key::Alt; return true;
        default: return false;
    }
}
}  // namespace

void SdlInput::beginFrame(World& world) {
    focusLost_ = focusGained_ = false;
    world.input().beginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(world, e);
        if (onEvent) onEvent(e);
    }
    gamepad_.poll(world.input());
}

// The button may be released outside the window, where no button-up arrives, so a held mouse touch
// is ended here. Clearing mouseDown_ first means a second call, as when a minimise and a focus
// loss both arrive, sends no second touchUp.
void SdlInput::loseFocus(World& world) {
    focusLost_ = true;
    Input& input = world.input();
    if (mouseDown_) {
        mouseDown_ = false;
        input.touchUp(kMouseFinger, {});
    }
    input.releaseGamepad();
    world.setApplicationFocus(false);
}

void SdlInput::handle(World& world, const SDL_Event& e) {
    Input& input = world.input();
    const Screen& screen = world.screen();
    // SDL positions have a top-left origin; Input's have a bottom-left one.
    auto fromPoints = [&](int x, int y) {
        // With pixelScale_ 2 and a screen 1920 high, the point (100, 200) becomes (200, 1520).
        return Vec2{static_cast<float>(x) * pixelScale_, static_cast<float>(screen.height) - static_cast<float>(y) * pixelScale_};
    };
    auto fromNormalized = [&](float x, float y) {
        // Finger positions are fractions of the window, so pixelScale_ plays no part: (0.25, 0.25)
        // on 1080 x 1920 gives (270, 1440).
        return Vec2{x * static_cast<float>(screen.width), (1 - y) * static_cast<float>(screen.height)};
    };
    switch (e.type) {
        case SDL_QUIT: world.quit(); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse; taking those events too would count one
            // finger twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            input.touchDown(kMouseFinger, fromPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.touchMove(kMouseFinger, fromPoints(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            input.touchUp(kMouseFinger, fromPoints(e.button.x, e.button.y));
            break;
        // Real fingers get ids after the mouse's.
        case SDL_FINGERDOWN:
            // The mask keeps the low 16 bits, giving ids 1 to 65536, so finger 0 becomes 1 and
            // cannot clash with kMouseFinger. Down, move and up must use the same formula to stay
            // one touch.
            input.touchDown(1 + static_cast<int>(e.tfinger.fingerId & 0xffff), fromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.touchMove(1 + static_cast<int>(e.tfinger.fingerId & 0xffff), fromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.touchUp(1 + static_cast<int>(e.tfinger.fingerId & 0xffff), fromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN: {
            Key k;
            // A held key sends repeats, which would otherwise look like new presses.
            if (!e.key.repeat && keyFromScancode(e.key.keysym.scancode, k)) input.keyDown(k);
            break;
        }
        case SDL_KEYUP: {
            Key k;
            if (keyFromScancode(e.key.keysym.scancode, k)) input.keyUp(k);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                hiddenTab(e.window.event)) {
                loseFocus(world);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || shownTab(e.window.event)) {
                focusGained_ = true;
                world.setApplicationFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                // Some window managers restore a window without a new focus event.
                SDL_Window* window = SDL_GetWindowFromID(e.window.windowID);
                // Being restored does not prove the window has focus, so its flags are asked; the
                // window is null when the id no longer exists.
                if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) {
                    focusGained_ = true;
                    world.setApplicationFocus(true);
                }
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: loseFocus(world); break;
        case SDL_APP_DIDENTERFOREGROUND:
            focusGained_ = true;
            world.setApplicationFocus(true);
            break;
        // Only event types without a case above reach the gamepad.
        default: gamepad_.handle(e, input); break;
    }
}

}  // namespace engine
