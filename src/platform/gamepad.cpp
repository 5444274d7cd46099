/*
 * Feeds one SDL game controller at a time into Input. open starts the subsystem and takes the
 * first usable device; after that handle follows connections and forwards buttons, while poll
 * reads the left stick on demand. The stored instance id decides which events belong to the held
 * controller, and every change of controller calls releaseGamepad.
 */
#include "platform/gamepad.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

namespace {
// SDL axes span -32768..32767, so the lowest reading lands just below -1 and poll has to clamp it.
constexpr float kAxisMax = 32767.0f;
}

Gamepad::~Gamepad() { close(); }

// Buttons with no counterpart here, such as the guide button, return false and leave out
// untouched.
bool Gamepad::buttonFromSdl(int sdlButton, GamepadButton& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        default: return false;
    }
}

bool Gamepad::open(const std::string& mappingFile) {
    // SDL counts subsystem starts and close() quits only once, so a repeated open must not start
    // it again.
    if (!subsystemStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        subsystemStarted_ = true;
    }
    std::error_code ec;
    // Mappings load before the device scan, so a controller known only from this file is
    // recognised. A missing file is no failure, and the error code keeps exists from throwing.
    if (!mappingFile.empty() && std::filesystem::exists(mappingFile, ec)) {
        int added = SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
        // SDL returns -1 on failure, which must not lower the count.
        if (added > 0) mappingsAdded_ += added;
    }
    Input unused;  // nothing is held yet
    attachFirstAvailable(unused);
    // Succeeds even with nothing plugged in; handle attaches a controller that arrives later.
    return true;
}

void Gamepad::close() {
    // The device is closed before its subsystem. Resetting every field lets close() run again from
    // the destructor.
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    instanceId_ = -1;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    subsystemStarted_ = false;
}

std::string Gamepad::name() const {
    const char* n = controller_ ? SDL_GameControllerName(controller_) : nullptr;
    // SDL may have no name for a device, and building a string from null is undefined.
    return n ? n : "";
}

void Gamepad::attachFirstAvailable(Input& input) {
    if (controller_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joysticks without a controller mapping are passed over, and a device that fails to open
        // does not end the search.
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            controller_ = c;
            // The index i is only a position in the current device list; later button and removal
            // events carry the instance id.
            instanceId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            input.releaseGamepad();
            return;
        }
    }
}

void Gamepad::detach(Input& input) {
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    instanceId_ = -1;
    input.releaseGamepad();
}

bool Gamepad::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // This event carries a device index, not an instance id, so the list is scanned again;
            // a controller already held is kept.
            attachFirstAvailable(input);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == instanceId_) {
                detach(input);
                // Another controller that is already connected takes over at once.
                attachFirstAvailable(input);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            // Other controllers' buttons and unmapped ones are consumed without reaching Input.
            if (e.cbutton.which != instanceId_ || !buttonFromSdl(e.cbutton.button, b)) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) input.buttonDown(b);
            else input.buttonUp(b);
            return true;
        }
        default: return false;
    }
}

void Gamepad::poll(Input& input) const {
    if (!controller_) return;
    float x = static_cast<float>(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX)) / kAxisMax;
    float y = static_cast<float>(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY)) / kAxisMax;
    // SDL's y grows downwards, so it is negated: a stick pushed fully up reads -32768, clamps to
    // -1 and becomes +1.
    input.setGamepadStick({std::clamp(x, -1.0f, 1.0f), -std::clamp(y, -1.0f, 1.0f)});
}

}  // namespace engine
