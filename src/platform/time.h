// Game time, frame time, time scale and real time of one world.
// Game logic reads only this (never the wall clock), so pause and slow motion work everywhere.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;  // one physics step of scaled time
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // a long stall is not replayed in full

    float timeScale = 1;     // 0 pauses, 0.5 slows to half speed
    double time = 0;         // scaled seconds since the world started (frame time)
    double fixedTime = 0;    // scaled seconds of physics steps taken
    double realTime = 0;     // unscaled seconds since launch
    float frameDelta = 0;    // scaled seconds of this frame
    float unscaledDelta = 0; // unscaled seconds of this frame
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;

    // The step time of whatever is running: a physics step inside fixedUpdate, else the frame.
    double now() const { return inFixedStep ? fixedTime : time; }
    float deltaTime() const { return inFixedStep ? kFixedDeltaTime * (timeScale > 0 ? 1.0f : 0.0f) : frameDelta; }
};

}  // namespace engine
