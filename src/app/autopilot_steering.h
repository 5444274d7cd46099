// Where the autopilot wants the hero to be, given one frame's picture of the sky.
//
// Candidate spots (a fine grid around the hero and a coarse one over its whole rectangle) are
// scored by the danger met on the way there over the next few tenths of a second (every
// shot and enemy body moved ahead along its velocity; the hero moves towards the spot at
// its finger speed), minus the pull of coins and gifts, minus a bonus for sitting low under
// an enemy so the guns hit it. The best spot wins; ties keep the earlier candidate, so the
// result depends on the picture alone. World units, seconds.
#pragma once

#include <vector>

#include "platform/math.h"

namespace app {

// A thing that moves in a straight line: a capsule from `a` to `b` (equal for a round
// thing) of `radius`, both ends moving at `velocity`.
struct Mover {
    engine::Vec2 a, b;
    float radius = 0.15f;
    engine::Vec2 velocity;  // units per second
    float weight = 1;       // a pickup's worth, a target's priority
};

struct SteeringPicture {
    engine::Vec2 hero;           // the hero's hit box centre
    float heroRadius = 0.3f;
    engine::Vec2 boundsMin, boundsMax;  // where the hero's centre may go
    float heroSpeed = 18;        // how fast the finger carries the hero, units per second
    float lookAhead = 0.35f;     // seconds ahead it follows the threats' paths (at most 0.35)
    std::vector<Mover> shots;    // enemy bullets, fireballs, beams
    std::vector<Mover> bodies;   // enemies and bosses: touching them hurts
    std::vector<Mover> pickups;  // coins and gifts
    engine::Vec2 previousGoal;   // last frame's choice, to keep a steady course
    bool hasPreviousGoal = false;
    engine::Vec2 wander;         // a quiet-time spot to drift to
};

struct SteeringChoice {
    engine::Vec2 goal;
    float score = 0;   // lower is better
    float danger = 0;  // the danger part of the score (0: nothing near)
};

// Danger above this means a hit is likely whatever the hero does: the autopilot then spends
// a hyper charge if it has one.
inline constexpr float kDesperateDanger = 60;

SteeringChoice chooseGoal(const SteeringPicture& picture);

// The danger one spot carries (the path there included), as chooseGoal scores it.
float dangerAt(const SteeringPicture& picture, engine::Vec2 spot);

}  // namespace app
