// Feeds Input from SDL events in a window: touches, the mouse as one finger, keys, the
// gamepad, window focus (World::setApplicationFocus) and the close button. Headless runs use
// the input script instead.
#pragma once

#include <functional>
#include <string>

#include "platform/gamepad.h"
#include "platform/world.h"

union SDL_Event;

namespace engine {

class SdlInput : public System {
public:
    // pixelScale: drawable pixels per window point (mouse positions come in points).
    explicit SdlInput(float pixelScale = 1) : pixelScale_(pixelScale) {}
    void beginFrame(World& world) override;
    void setPixelScale(float s) { pixelScale_ = s; }
    // Starts gamepad support (see gamepad.h); without this call pads are ignored.
    bool openGamepad(const std::string& mappingFile) { return gamepad_.open(mappingFile); }
    const Gamepad& gamepad() const { return gamepad_; }
    // Called for every event after Input has seen it (the app watches resizes and focus).
    std::function<void(const SDL_Event&)> onEvent;
    bool focusLostThisFrame() const { return focusLost_; }
    bool focusGainedThisFrame() const { return focusGained_; }

private:
    void handle(World& world, const SDL_Event& e);
    void loseFocus(World& world);
    float pixelScale_;
    Gamepad gamepad_;
    bool mouseDown_ = false;
    bool focusLost_ = false, focusGained_ = false;
};

}  // namespace engine
