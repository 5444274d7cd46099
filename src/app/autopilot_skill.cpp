/*
 * Builds three presets of pilot limits and looks one up by exact, case-sensitive name.
 */
#include "app/autopilot_skill.h"

namespace app {

PilotSkill noviceSkill() {
    return {.name = "novice", .reactionSeconds = 0.3f, .aimNoise = 0.7f, .steeringNoise = 0.3f, .lookAheadSeconds = 0.15f, .hyperChance = 0.25f};
}

PilotSkill casualSkill() {
    return {.name = "casual", .reactionSeconds = 0.18f, .aimNoise = 0.4f, .steeringNoise = 0.2f, .lookAheadSeconds = 0.22f, .hyperChance = 0.5f};
}

// Empty braces take PilotSkill's default member values, so editing those defaults changes this
// pilot alone.
PilotSkill expertSkill() { return {}; }

std::optional<PilotSkill> pilotSkillNamed(const std::string& name) {
    // The list is temporary; returning copies the match out.
    for (const PilotSkill& s : {noviceSkill(), casualSkill(), expertSkill()})
        if (name == s.name) return s;
    return std::nullopt;
}

}  // namespace app
