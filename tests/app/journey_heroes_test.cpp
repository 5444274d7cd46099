// The player bot's choices on the heroes screen, on the shipped guns and prices.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "app/journey_heroes.h"
#include "app/world_setup.h"
#include "weapons/weapon_tuning.h"

namespace {

const WeaponTuning& shippedGuns() {
    static const WeaponTuning tuning = loadWeaponTuning(app::dataFile("weapons.json")).tuning;
    return tuning;
}

// Owned heroes with their gun levels; the rest locked.
app::HeroesSeen owning(std::initializer_list<std::pair<int, int>> heroes, int32_t coins, int32_t runPay, int stages) {
    app::HeroesSeen seen;
    for (const auto& [hero, gun] : heroes) {
        seen.owned[static_cast<size_t>(hero - 1)] = true;
        seen.gunLevel[static_cast<size_t>(hero - 1)] = gun;
        if (hero <= 5) seen.upgradePrice[static_cast<size_t>(hero - 1)] = 300 * (gun + 1);
    }
    seen.coins = coins;
    seen.runPay = runPay;
    seen.stages = stages;
    return seen;
}

// Heavy darts that hardly grow (heroes 6 and 7 at gun 0) against a hero raised far (hero 2 at
// gun 8): the runs the bot flies decide which one is stronger for it.
TEST(JourneyHeroes, FliesTheHeroStrongestOverItsOwnRuns) {
    struct Case {
        const char* what;
        int stages;
        int flown;
    };
    const Case cases[] = {
        {"a novice's runs of two stages: the raised gun", 2, 2},
        {"before any run: the opening fire", 1, 2},
        {"runs of twenty stages: the heavy darts' streams win", 20, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plan = app::planHeroes(owning({{1, 3}, {2, 8}, {3, 0}, {6, 0}, {7, 0}}, 0, 100, c.stages), shippedGuns());
        EXPECT_EQ(plan.flown, c.flown);
    }
}

// Saving for hero 2 (1000 coins) holds back only the upgrades that would put it out of reach
// of three runs' pay; with no hero in reach every affordable upgrade is made (three at most).
TEST(JourneyHeroes, KeepsUpgradingWhatTheSavingsLeaveRoomFor) {
    struct Case {
        const char* what;
        int32_t coins, runPay;
        int gun;
        int upgrades, buyForCoins;
    };
    const Case cases[] = {
        {"in reach: the 300 upgrade leaves 400 and 600 to come", 700, 200, 0, 1, 0},
        {"in reach, a dearer upgrade (600) would put it out", 700, 200, 1, 0, 0},
        {"out of reach of three runs: not saving, all it can pay", 650, 100, 0, 1, 0},
        {"affordable: bought, and the rest upgrades", 2000, 200, 0, 2, 2},
        {"rich: three upgrades a visit", 5000, 200, 0, 3, 2},
        {"nothing to spend", 100, 200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plan = app::planHeroes(owning({{1, c.gun}}, c.coins, c.runPay, 2), shippedGuns());
        EXPECT_EQ(plan.upgrades, c.upgrades);
        EXPECT_EQ(plan.buyForCoins, c.buyForCoins);
        EXPECT_EQ(plan.raised, 1);
    }
}

}  // namespace
