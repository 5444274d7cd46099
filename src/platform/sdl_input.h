// Feeds Input from SDL events in a window: touches, the mouse as one finger, keys, window
// size changes and the close button. Headless runs use the input script instead.
#pragma once

#include <functional>

#include "platform/world.h"

union SDL_Event;

namespace engine {

class SdlInput : public System {
public:
    // pixelScale: drawable pixels per window point (mouse positions come in points).
    explicit SdlInput(float pixelScale = 1) : pixelScale_(pixelScale) {}
    void beginFrame(World& world) override;
    void setPixelScale(float s) { pixelScale_ = s; }
    // Called for every event after Input has seen it (the app watches resizes and focus).
    std::function<void(const SDL_Event&)> onEvent;
    bool focusLostThisFrame() const { return focusLost_; }
    bool focusGainedThisFrame() const { return focusGained_; }

private:
    void handle(World& world, const SDL_Event& e);
    float pixelScale_;
    bool mouseDown_ = false;
    bool focusLost_ = false, focusGained_ = false;
};

}  // namespace engine
