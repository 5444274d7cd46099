// The player bot's choices on the heroes screen, from what it reads there: which hero to buy
// with each currency, whose gun to raise and how often, and which hero flies.
//
// Guns: the newest hero that takes upgrades is raised, so that a hero just bought catches up
// while the one that flies stays the strongest. Flying: the owned hero whose fire over one of
// the bot's own runs (its gun rising a level a stage, for as many stages as its runs reach) is
// strongest, the newer on a tie: a hero that hits hard at gun 0 but hardly grows is worth it
// only to a pilot whose runs last. Buying: in order, the next hero of each currency, when the
// balance covers it. A coin hero that three runs' pay would reach is saved for: an upgrade is
// still made while the coins left and three runs' pay reach it.
#pragma once

#include <array>
#include <cstdint>

struct WeaponTuning;

namespace app {

struct HeroesSeen {
    std::array<bool, 9> owned{true};   // hero 1 is always owned
    std::array<int, 9> gunLevel{};
    std::array<int32_t, 5> upgradePrice{300, 300, 300, 300, 300};  // each upgradable hero's next, as its page asks
    int chosen = 1;                    // 1 to 9
    int32_t coins = 0, diamonds = 0;
    int32_t runPay = 0;                // coins the last run paid
    int stages = 1;                    // how far the bot's runs go (the median of its last ones)
};

struct HeroPlan {
    int buyForCoins = 0, buyForDiamonds = 0;  // 0: none this visit
    int raised = 1;
    int upgrades = 0;  // of the raised hero's gun
    int flown = 1;
};

inline constexpr int kUpgradableHeroes = 5;  // heroes 6 to 9 fly at gun level 0
inline constexpr int32_t kRunsToSaveForAHero = 3;
inline constexpr int kMostUpgradesAVisit = 3;

HeroPlan planHeroes(const HeroesSeen& seen, const WeaponTuning& weapons);

// The price of the next coin hero (0: none left), and whether the bot is saving for it.
int32_t nextCoinHeroPrice(const HeroesSeen& seen);
bool savingForAHero(const HeroesSeen& seen);

// What a hero fires at a gun level: damage a second of its volleys, as its page shows.
float fireAt(const WeaponTuning& weapons, int hero, int gunLevel);

}  // namespace app
