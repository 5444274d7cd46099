// How well the autopilot flies: a player model. Each is a set of limits on the steering of
// autopilot_steering.h, so that the journey can be measured as a new player, a casual one or
// a practised one would play it. The menu policy is the same for all three.
//
// - reaction: the pilot makes up its mind only this often; between, it keeps flying to its
//   last goal, blind to shots fired since (seconds of game time);
// - aim noise: each new goal is off by up to this, across and along (world units);
// - steering noise: the finger's speed wavers by up to this share, and it wobbles by up to
//   this share of a step sideways;
// - look-ahead: how far ahead it sees a shot's path when dodging (seconds, at most 0.35);
// - hyper: the chance that it thinks of the hyper button in a second where it would help.
//
// The expert is the pilot as it was tuned (no limits); the others were calibrated on the
// first five runs after the lessons (seeds 1 to 5): a novice's end within 1 to 3 minutes at
// stage 1 or 2 (median 89 s, stage 2), a casual player's within 3 to 8 (281 s, stage 4).
// On today's levels and build: 81 s, stage 2 and 232 s, stage 3.
#pragma once

#include <optional>
#include <string>

namespace app {

struct PilotSkill {
    const char* name = "expert";
    float reactionSeconds = 0;
    float aimNoise = 0;
    float steeringNoise = 0;
    float lookAheadSeconds = 0.35f;
    float hyperChance = 1;
};

PilotSkill noviceSkill();
PilotSkill casualSkill();
PilotSkill expertSkill();

// "novice", "casual" or "expert"; nothing for any other name.
std::optional<PilotSkill> pilotSkillNamed(const std::string& name);

}  // namespace app
