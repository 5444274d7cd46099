/*
 * Gathers the saved-progress keys declared in the header into one ordered table of pointers and
 * answers lookups over it. Callers walk the whole table, search it by stored name, or fetch a
 * gun-level key by hero index, and they get pointers to the same constant entries each way. Keys
 * built around a run-time part are kept in a separate list of families. Nothing here changes at
 * run time, so no call has to come before another.
 */
#include "progress/progress_keys.h"

#include <string_view>

namespace progress {

namespace {

// The hero's gun-level key is the hero's name followed by "Skill".
constexpr bool isHeroSkillName(std::string_view key, std::string_view hero) {
    // The length test comes first so that both substr calls stay within the key; 5 is the length
    // of "Skill", so "PlayerTwoSkill" passes with 14 = 9 + 5.
    return key.size() == hero.size() + 5 && key.substr(0, hero.size()) == hero && key.substr(hero.size()) == "Skill";
}

constexpr bool heroSkillKeysFollowTheHeroNames() {
    for (size_t i = 0; i < kHeroNames.size(); ++i)
        if (!isHeroSkillName(keys::HeroSkill[i].name, kHeroNames[i])) return false;
    return true;
}
static_assert(heroSkillKeysFollowTheHeroNames(), "each hero's gun-level key is its name + \"Skill\"");

using namespace keys;

// A key declared in the header is unknown to progressKeys and findKey until it is listed here.
constexpr const ProgressKey* kTable[] = {
    // Written by the first launch, in this order.
    &FirstTime, &Tutorial, &MyMoney, &MyFood, &MyDiamond, &LevelIndex, &PetLeftIndex, &PetRightIndex,
    &IndexSelected, &CharacterImg, &PetLeftImg, &PetRightImg, &CharacterMoney, &HeroSkill[0], &AddPet,
    &PetDetailImg, &PetDetailImg2,
    &UnlockCharacter[0], &UnlockCharacter[1], &UnlockCharacter[2], &UnlockCharacter[3],
    &UnlockCharacter[4], &UnlockCharacter[5], &UnlockCharacter[6], &UnlockCharacter[7],
    &DamageValue[0], &DamageValue[1], &DamageValue[2], &DamageValue[3], &DamageValue[4],
    &DamageValue[5], &DamageValue[6], &DamageValue[7], &DamageValue[8], &DamageValue[9],
    &DamageMoney[0], &DamageMoney[1], &DamageMoney[2], &DamageMoney[3], &DamageMoney[4],
    &DamageMoney[5], &DamageMoney[6], &DamageMoney[7], &DamageMoney[8], &DamageMoney[9],
    &LevelDamage[0], &LevelDamage[1], &LevelDamage[2], &LevelDamage[3], &LevelDamage[4],
    &DamagePlus[0], &DamagePlus[1], &DamagePlus[2], &DamagePlus[3], &DamagePlus[4],
    &EnoughMoney[0], &EnoughMoney[1], &EnoughMoney[2], &EnoughMoney[3], &EnoughMoney[4],
    &BGMusic, &EnemyKillAmount, &EnemyKillIndex, &ValueMusicBG, &ValueSoundEF, &ValueSensity, &ValueHyperPos,
    // Absent until written.
    &MyScore, &SpinTurnCost, &ScreenShake, &FlashLimit, &OwnShotOpacity,
    &HeroSkill[1], &HeroSkill[2], &HeroSkill[3], &HeroSkill[4], &HeroSkill[5], &HeroSkill[6], &HeroSkill[7],
    &HeroSkill[8],
    &PetLeftLevel, &PetRightLevel, &StorageData, &AddCollection, &AddImg, &IsWaitingSpinVideo,
    &LastSpinReward, &LastEggReward, &LastFoodReward, &LastMoneyReward, &LastDiamondReward,
    &OpenCount, &OpenApp, &GameStartCount, &GameOverCount, &GPSignInSilence, &LocalPlayerSignedIn, &Fullscreen,
};

constexpr const KeyFamily* kFamilies[] = {&LeaderboardBest, &LeaderboardTop};

}  // namespace

// For the part "x", LeaderboardBest gives "Leaderboard.x" and LeaderboardTop gives
// "Leaderboard.x.top".
std::string KeyFamily::keyFor(std::string_view part) const {
    std::string key = prefix;
    key += part;
    key += suffix;
    return key;
}

std::span<const ProgressKey* const> progressKeys() { return kTable; }
std::span<const KeyFamily* const> keyFamilies() { return kFamilies; }

// Matches the stored name, not the GameData constant. "IndexSelected" yields the INDEX_SELECTED
// entry, the first of its four, and a key formed by a family yields nullptr.
const ProgressKey* findKey(std::string_view name) {
    for (const ProgressKey* key : kTable)
        if (name == key->name) return key;
    return nullptr;
}

const ProgressKey* heroSkillKey(int heroIndex) {
    // Tested while still signed, because -1 cast to size_t would become a huge index.
    if (heroIndex < 0 || heroIndex >= static_cast<int>(HeroSkill.size())) return nullptr;
    return &HeroSkill[static_cast<size_t>(heroIndex)];
}

}  // namespace progress
