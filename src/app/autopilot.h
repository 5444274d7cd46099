// A pilot for headless runs: plays the run scene through the same touch input a player uses,
// so the real drag code flies the hero.
//
// Each frame it looks at the sky (enemy shots, enemies, coins and gifts, their velocities from
// their bodies or, for things moved by hand, from how far they went since the last frame),
// picks where the hero should be (autopilot_steering.h) and slides its one finger there at a
// finger's speed. The finger goes down on the hero and stays down for the whole run: the drag
// is relative, so the hero keeps the offset it had from the finger, and the pilot moves the
// finger by the step it wants the hero to take. It presses the first run's start button and
// spends hyper charges through the HUD's button, both found by object name.
//
// How well it flies is a player model (autopilot_skill.h): how often it makes up its mind, how
// far its goals and its finger stray, how far ahead it dodges and how often it remembers the
// hyper. Outside the run scene it lifts its finger and waits. Its choices depend on the world
// alone, plus seeded draws (a drift for quiet moments, the model's noise), so a seed gives
// the same run every time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "app/autopilot_skill.h"
#include "app/autopilot_steering.h"
#include "platform/object_ref.h"
#include "platform/random.h"
#include "platform/world.h"

class AirControll;

namespace engine {
class Camera;
}

namespace app {

class Autopilot : public engine::System {
public:
    // Clicks the active, interactable button object of that name; true when one was found.
    using ClickHandler = std::function<bool(engine::World&, const std::string&)>;
    static constexpr const char* kStartButton = "btTutorialUp";
    static constexpr const char* kHyperButton = "ButtonHyberSkill";
    static constexpr float kFingerSpeed = 18;  // units per second of game time
    static constexpr float kFingerGridPixels = 4;
    static engine::Vec2 onFingerGrid(engine::Vec2 pixel);

    Autopilot(uint64_t seed, ClickHandler click, PilotSkill skill = expertSkill());
    void beginFrame(engine::World& world) override;

    bool fingerDown() const { return fingerDown_; }
    const SteeringChoice& lastChoice() const { return choice_; }
    int startPresses() const { return startPresses_; }
    int hyperPresses() const { return hyperPresses_; }
    const PilotSkill& skill() const { return skill_; }

private:
    struct Seen {
        engine::Vec2 position;
        double at = 0;
    };
    void newRun(engine::World& world, AirControll& air);
    SteeringPicture look(engine::World& world, engine::Vec2 heroCentre, float heroRadius);
    engine::Vec2 velocityOf(engine::GameObject& object, engine::Vec2 position, double now);
    void pressButtons(engine::World& world, const SteeringPicture& picture);
    void moveFinger(engine::World& world, engine::Camera& camera, engine::Vec2 anchor, engine::Vec2 anchorGoal, bool steering);
    void liftFinger(engine::World& world);
    void updateWander(engine::World& world, const SteeringPicture& picture);
    // The model's limits on a fresh choice: when the next comes, how far off it is, how fast.
    void decide(engine::World& world, const SteeringPicture& picture);

    ClickHandler click_;
    PilotSkill skill_;
    double nextDecision_ = 0;
    float speedShare_ = 1;  // of the finger's full speed, for the current choice
    engine::Random random_;
    engine::ObjectRef anchor_;
    bool fingerDown_ = false;
    engine::Vec2 finger_;  // world point under the finger
    SteeringChoice choice_;
    bool hasChoice_ = false;
    engine::Vec2 wander_;
    double nextWander_ = 0;
    double nextStartPress_ = 0, nextHyperPress_ = 0;
    int startPresses_ = 0, hyperPresses_ = 0;
    // Where each moving thing was last frame, by object table slot and generation.
    std::unordered_map<uint64_t, Seen> seen_, seenNow_;
};

}  // namespace app
