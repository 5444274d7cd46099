// The first connected game controller, fed into Input: buttons by position, the left stick.
//
// Uses SDL's game controller layer, so any pad in SDL's built-in mapping database (plus the
// optional data/gamecontrollerdb.txt) reads the same. Pads may come and go while the game
// runs: the first one plugged in is used; when it leaves, the next connected one takes over
// and every button it held is released. Needs SDL_INIT_GAMECONTROLLER (open() asks for it).
#pragma once

#include <string>

#include "platform/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Gamepad {
public:
    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Starts the controller subsystem, reads extra mappings from `mappingFile` when it exists
    // (a missing file is fine) and opens a pad already plugged in. False when SDL has no
    // controller support here; the game then simply has none.
    bool open(const std::string& mappingFile);
    void close();

    // Hot-plug and button events; returns true when the event was a controller's.
    bool handle(const SDL_Event& e, Input& input);
    // The stick, read once a frame after the events.
    void poll(Input& input) const;

    bool connected() const { return controller_ != nullptr; }
    std::string name() const;
    int mappingsAdded() const { return mappingsAdded_; }

    // Our button for an SDL_GameControllerButton; false for the ones the game does not use.
    static bool buttonFromSdl(int sdlButton, GamepadButton& out);

private:
    void attachFirstAvailable(Input& input);
    void detach(Input& input);
    _SDL_GameController* controller_ = nullptr;
    int instanceId_ = -1;
    bool subsystemStarted_ = false;
    int mappingsAdded_ = 0;
};

}  // namespace engine
