/*
 * Plans one visit to the heroes screen for the bot from a snapshot of what it saw. planHeroes
 * first picks the heroes to fly and to raise among those already owned, then the purchases, and
 * last the gun upgrades paid from the coins left over. A hero bought in the plan is not yet a
 * candidate to fly or be raised, since the snapshot itself is never updated.
 */
#include "app/journey_heroes.h"

#include <algorithm>

#include "heroes/buy_characters.h"
#include "heroes/up_grade.h"
#include "progress/saturating.h"
#include "weapons/weapon_tuning.h"

namespace app {

namespace {

// Mean of fireAt over the levels gunLevel to gunLevel + stages - 1. It divides by stages, so the
// caller must pass at least 1; planHeroes raises a lower count to 1.
float fireOverARun(const WeaponTuning& weapons, int hero, int gunLevel, int stages) {
    float sum = 0;
    for (int stage = 0; stage < stages; ++stage) sum += fireAt(weapons, hero, gunLevel + stage);
    return sum / static_cast<float>(stages);
}

// Lowest-numbered hero not yet owned that is sold in the given currency, or 0. Hero 1 is skipped
// because it is always owned.
int nextHero(const HeroesSeen& seen, bool forDiamonds) {
    for (int h = 2; h <= 9; ++h)
        if (!seen.owned[static_cast<size_t>(h - 1)] && BuyCharacters::paidInDiamonds(h) == forDiamonds) return h;
    return 0;
}

}  // namespace

float fireAt(const WeaponTuning& weapons, int hero, int gunLevel) {
    const HeroWeapon& w = weapons.heroes[static_cast<size_t>(hero - 1)];
    // Levels past the end of the volley table reuse its last entry, which fireOverARun relies on
    // when a long run climbs beyond it.
    const int level = std::clamp(gunLevel, 0, static_cast<int>(weapons.volley.size()) - 1);
    return w.damageAt(level) * static_cast<float>(weapons.volley[static_cast<size_t>(level)].streams) /
           std::max(w.starttimeDelay, 0.01f);
}

int32_t nextCoinHeroPrice(const HeroesSeen& seen) {
    const int next = nextHero(seen, false);
    return next ? BuyCharacters::amountFor(next) : 0;
}

bool savingForAHero(const HeroesSeen& seen) {
    const int32_t price = nextCoinHeroPrice(seen);
    return price > seen.coins && price <= progress::saturatingAdd(seen.coins, kRunsToSaveForAHero * seen.runPay);
}

HeroPlan planHeroes(const HeroesSeen& seen, const WeaponTuning& weapons) {
    HeroPlan plan;
    // Below any fire of zero or more, so hero 1 is accepted even if it deals no damage.
    float strongest = -1;
    const int stages = std::max(seen.stages, 1);
    for (int h = 1; h <= 9; ++h) {
        if (!seen.owned[static_cast<size_t>(h - 1)]) continue;
        if (h <= kUpgradableHeroes) plan.raised = h;
        // The loop goes up through the heroes, so >= hands a tie to the newer one.
        if (const float fire = fireOverARun(weapons, h, seen.gunLevel[static_cast<size_t>(h - 1)], stages); fire >= strongest) {
            strongest = fire;
            plan.flown = h;
        }
    }
    // Only what the balances cover: a player reads the prices first.
    int32_t coins = seen.coins;
    if (const int h = nextHero(seen, false); h && BuyCharacters::amountFor(h) <= coins) {
        plan.buyForCoins = h;
        coins -= BuyCharacters::amountFor(h);
    }
    if (const int h = nextHero(seen, true); h && BuyCharacters::amountFor(h) <= seen.diamonds) plan.buyForDiamonds = h;
    // Coins that must remain for three runs' pay to still reach the hero. With a price of 2000,
    // 1000 coins and 500 a run, keep is 2000 - 1500 = 500: a 300 upgrade leaves 700 and is made,
    // the next at 600 would leave 100 and is not.
    const int32_t keep = !plan.buyForCoins && savingForAHero(seen) ? nextCoinHeroPrice(seen) - kRunsToSaveForAHero * seen.runPay : 0;
    // Each upgrade asks 300 more than the one before.
    int32_t price = seen.upgradePrice[static_cast<size_t>(plan.raised - 1)];
    for (int level = seen.gunLevel[static_cast<size_t>(plan.raised - 1)];
         plan.upgrades < kMostUpgradesAVisit && level < UpGrade::kUpgrades; ++level, ++plan.upgrades, price += UpGrade::kStep) {
        if (coins - price < std::max(keep, 0)) break;
        coins -= price;
    }
    return plan;
}

}  // namespace app
