// The economy of a journey, one row a run: what the run brought, what the menu visit after it
// earned and spent, and where the collection stands then. Written as CSV and drawn as curves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Coins, food and diamonds, in that order.
enum Currency { kCoins = 0, kFood = 1, kDiamonds = 2 };
using Amounts = std::array<int64_t, 3>;

struct ReportRow {
    int run = 0;
    double playedSeconds = 0;  // game time since the journey began, at the row
    int levelReached = 0;      // the stage the run ended on, 1 the first of the run
    int kills = 0;
    Amounts earned{};    // in this run and the menu visit after it
    Amounts spent{};     // in the menu visit after it
    Amounts balance{};   // after spending
    int pets = 0;
    int bestForm = 0;    // 1 first, 2 second, 3 final; 0 without pets
    int bestPetLevel = 0;
    int hero = 1;        // 1 to 9
    std::string gunLevels;  // each owned hero's gun level, "1:12 2:3"
    int heroGunLevel = 0;   // the chosen hero's
    int rewardsClaimed = 0; // spins and videos in the visit
    int heroFire = 0;       // the chosen hero's opening fire: damage a second of its first volley
    std::string botSkill;   // the pilot's player model
    double runSeconds = 0;  // the run's own length, from take-off to the results (0: no run)
    int64_t coinsFromVideos = 0;  // of coins earned: paid by video rewards and the spin
};

// The pacing marks of a journey, each at the row (the end of the visit) where it is first
// seen: the first gun upgrade, a second hero, the first second-form and final-form pet.
// Those not reached are left out.
struct Milestone {
    const char* name;
    double seconds;
};
std::vector<Milestone> milestonesOf(const std::vector<ReportRow>& rows);

std::string reportHeader();
std::string reportLine(const ReportRow& row);
bool writeReportCsv(const std::string& path, const std::vector<ReportRow>& rows, std::string* error);
// One panel a curve on a shared time axis, each with its own scale: the balances, the chosen
// hero's opening fire, the best pet (its level plus ten a form past the first) and the stage
// reached; the player model in the title and the milestones marked across the panels.
bool writeReportPlot(const std::string& path, const std::vector<ReportRow>& rows, std::string* error);

}  // namespace app
