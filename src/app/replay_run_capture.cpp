/*
 * Notes the state of the world as a scene unloads, and puts a fresh world into such a state for
 * playback. sceneUnloading gathers the clock, held input and saved values and reseeds the live
 * world; the note then waits in captured_ for a single take. applyRunStart writes the same things
 * back, so a value added to one side must be added to the other, or playback starts from a
 * different state.
 */
#include "app/replay_run_capture.h"

#include "app/replay_stored_values.h"
#include "platform/store_system.h"

namespace app {

namespace {

using Feed = engine::InputFeed::Kind;

// 64 bits from the one random source, so a seeded session still replays the same.
uint64_t drawSeed(engine::Random& random) {
    uint64_t seed = 0;
    for (int i = 0; i < 4; ++i) seed = (seed << 16) | static_cast<uint64_t>(random.range(0, 1 << 16));
    return seed;
}

// Expresses what is held as the presses that would bring it about. A key pressed before the load
// has no KeyDown in the run's own events, only its later KeyUp, so playback needs the press given
// separately.
std::vector<engine::InputFeed> heldInput(const engine::Input& input) {
    std::vector<engine::InputFeed> held;
    for (uint8_t k = 0; k < static_cast<uint8_t>(engine::Key::Count); ++k)
        if (input.getKey(static_cast<engine::Key>(k))) held.push_back({Feed::KeyDown, 0, {}, k});
    for (uint8_t b = 0; b < static_cast<uint8_t>(engine::GamepadButton::Count); ++b)
        if (input.getButton(static_cast<engine::GamepadButton>(b))) held.push_back({Feed::ButtonDown, 0, {}, b});
    if (const engine::Vec2 stick = input.rawGamepadStick(); stick.x != 0 || stick.y != 0) held.push_back({Feed::Stick, 0, stick, 0});
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& t = input.getTouch(i);
        // A finger already lifted is left out: played back as a TouchDown it would have no TouchUp
        // to follow.
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            held.push_back({Feed::TouchDown, t.fingerId, t.position, 0});
    }
    return held;
}

}  // namespace

void RunStartCapture::sceneUnloading(engine::World& world) {
    CapturedRunStart c;
    const engine::Time& t = world.time();
    c.start = {.time = t.time, .fixedTime = t.fixedTime, .realTime = t.realTime, .fixedAccumulator = t.fixedAccumulator,
               .timeScale = t.timeScale, .frameDelta = t.frameDelta, .unscaledDelta = t.unscaledDelta,
               .frameCount = t.frameCount, .held = heldInput(world.input())};
    if (auto* store = world.system<engine::StoreSystem>()) c.stored = storedValues(store->store());
    c.seed = drawSeed(world.random());
    // The live session switches to the new seed as well. What follows then depends on c.seed
    // alone, and playback can reach the same random state without repeating the draws made before
    // it.
    world.random().reseed(c.seed);
    // Replaces a note nobody took, so take gives the latest load.
    captured_ = std::move(c);
}

void applyRunStart(engine::World& world, const Replay& replay) {
    if (auto* store = world.system<engine::StoreSystem>()) seedStoredValues(store->store(), replay.storedBefore);
    // Without a run start only the saved values are applied; the clock, seed and input stay as
    // they are.
    if (!replay.runStart) return;
    const ReplayRunStart& s = *replay.runStart;
    engine::Time& t = world.time();
    t.time = s.time;
    t.fixedTime = s.fixedTime;
    t.realTime = s.realTime;
    t.fixedAccumulator = s.fixedAccumulator;
    t.timeScale = s.timeScale;
    t.frameDelta = s.frameDelta;
    t.unscaledDelta = s.unscaledDelta;
    t.frameCount = s.frameCount;
    // Discards the effect of draws made before this point, matching the reseed in sceneUnloading.
    world.random().reseed(replay.seed);
    engine::Input& input = world.input();
    for (const engine::InputFeed& f : s.held) {
        switch (f.kind) {
            case Feed::KeyDown: input.keyDown(static_cast<engine::Key>(f.code)); break;
            case Feed::ButtonDown: input.buttonDown(static_cast<engine::GamepadButton>(f.code)); break;
            case Feed::Stick: input.setGamepadStick(f.value); break;
            case Feed::TouchDown: input.touchDown(f.fingerId, f.value); break;
            default: break;
        }
    }
}

}  // namespace app
