#include "app/autopilot_skill.h"

namespace app {

PilotSkill noviceSkill() {
    return {.name = "novice", .reactionSeconds = 0.35f, .aimNoise = 0.8f, .steeringNoise = 0.35f, .lookAheadSeconds = 0.12f, .hyperChance = 0.15f};
}

PilotSkill casualSkill() {
    return {.name = "casual", .reactionSeconds = 0.18f, .aimNoise = 0.4f, .steeringNoise = 0.2f, .lookAheadSeconds = 0.22f, .hyperChance = 0.5f};
}

PilotSkill expertSkill() { return {}; }

std::optional<PilotSkill> pilotSkillNamed(const std::string& name) {
    for (const PilotSkill& s : {noviceSkill(), casualSkill(), expertSkill()})
        if (name == s.name) return s;
    return std::nullopt;
}

}  // namespace app
