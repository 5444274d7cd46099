// Every key of the saved progress store, in one table: its name, its type, the value the first
// launch writes (or that it stays absent until something writes it), what a read gives while it
// is absent, and who writes it. The first-launch writer, GameData's accessors and every other
// reader take names and defaults from here, so no key is spelt anywhere else.
//
// Four entries share the name "IndexSelected": GameData has four constants for the one chosen
// hero, and the first launch writes it once per constant.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace progress {

enum class KeyType { Integer, String };

// The values an integer key may hold. readInt (key_access.h) checks every read against it: a
// stored value outside reads as the key's first-launch value, and the log says so once.
struct IntRange {
    int32_t min;
    int32_t max;
    constexpr bool holds(int64_t value) const { return value >= min && value <= max; }
};

struct ProgressKey {
    const char* name;
    const char* constant;  // GameData's constant for the key; "" when it has none
    KeyType type;
    bool atFirstLaunch;  // written by the first launch
    // Integer keys: the first-launch value, or what a read gives while the key is absent.
    // Readers pass it as their default, so a key that went missing reads as on a fresh install.
    int32_t initial;
    const char* initialText;  // string keys: what a read gives while the key is absent
    const char* owner;        // the class or subsystem that writes it
    std::optional<IntRange> range;
};

constexpr ProgressKey firstLaunchInt(const char* name, const char* constant, int32_t value, const char* owner,
                                     std::optional<IntRange> range = std::nullopt) {
    return {name, constant, KeyType::Integer, true, value, "", owner, range};
}
constexpr ProgressKey absentInt(const char* name, const char* constant, int32_t absent, const char* owner,
                                std::optional<IntRange> range = std::nullopt) {
    return {name, constant, KeyType::Integer, false, absent, "", owner, range};
}
constexpr ProgressKey absentString(const char* name, const char* absent, const char* owner) {
    return {name, "", KeyType::String, false, 0, absent, owner, std::nullopt};
}

// Keys formed at run time from a name the data chooses (a leaderboard id): prefix, part, suffix.
struct KeyFamily {
    const char* prefix;
    const char* suffix;
    KeyType type;
    int32_t initial;
    const char* initialText;
    const char* owner;

    std::string keyFor(std::string_view part) const;
};

namespace owner {
inline constexpr const char* GameData = "GameData";
inline constexpr const char* UpGrade = "UpGrade";
inline constexpr const char* PetShop = "PetShopControll, PetDetail";
inline constexpr const char* StorageController = "StorageController";
inline constexpr const char* LuckySpin = "LuckySpin";
inline constexpr const char* VideoRewards = "timed video rewards";
inline constexpr const char* AnalyticsManager = "AnalyticsManager";
inline constexpr const char* AndroidLeaderboard = "AndroidLeaderboard";
inline constexpr const char* LocalGameServices = "LocalGameServices";
inline constexpr const char* WindowMode = "app window mode";
}  // namespace owner

inline constexpr std::array<const char*, 9> kHeroNames = {"PlayerOne", "PlayerTwo",   "PlayerThree",
                                                          "PlayerFour", "PlayerFive", "PlayerSix",
                                                          "PlayerSeven", "PlayerEight", "PlayerNine"};

namespace keys {

inline constexpr IntRange kSwitch{0, 1};
// Balances, prices, upgrade values and counters: never negative.
inline constexpr IntRange kCount{0, INT32_MAX};
// Kills per reward box and the kills still missing to the next one: a box needs at least one.
inline constexpr IntRange kKills{1, INT32_MAX};
// The settings sliders: volumes 0 to 10, the drag sensitivity 0 to 6.
inline constexpr IntRange kVolume{0, 10};
inline constexpr IntRange kSensitivity{0, 6};
// One of the 46 pet kinds of the catalogue.
inline constexpr IntRange kPetKind{0, 45};
// One of the nine heroes.
inline constexpr IntRange kHero{0, 8};

// GameData's keys, in the order the first launch writes them.
inline constexpr ProgressKey FirstTime = firstLaunchInt("IsGameStartedFirstTime", "FIRST_TIME", 0, owner::GameData, kSwitch);
inline constexpr ProgressKey Tutorial = firstLaunchInt("Tutorial", "TUTORIAL", 0, owner::GameData, IntRange{0, 3});
inline constexpr ProgressKey MyMoney = firstLaunchInt("MyMoney", "MY_MONEY", 700, owner::GameData, kCount);
inline constexpr ProgressKey MyFood = firstLaunchInt("MyFood", "MY_FOOD", 0, owner::GameData, kCount);
inline constexpr ProgressKey MyDiamond = firstLaunchInt("MyDiamond", "MY_DIAMOND", 0, owner::GameData, kCount);
inline constexpr ProgressKey LevelIndex = firstLaunchInt("LevelIndex", "LEVEL_INDEX", 0, owner::GameData, kCount);
inline constexpr ProgressKey PetLeftIndex = firstLaunchInt("PetLeftIndex", "PETLEFT_INDEX", 0, owner::GameData, kPetKind);
inline constexpr ProgressKey PetRightIndex = firstLaunchInt("PetRightIndex", "PETRIGHT_INDEX", 0, owner::GameData, kPetKind);
inline constexpr ProgressKey IndexSelected = firstLaunchInt("IndexSelected", "INDEX_SELECTED", 0, owner::GameData, kHero);
inline constexpr ProgressKey CharacterImg = firstLaunchInt("IndexSelected", "CHARACTER_IMG", 0, owner::GameData, kHero);
inline constexpr ProgressKey PetLeftImg = firstLaunchInt("IndexSelected", "PETLEFT_IMG", 0, owner::GameData, kHero);
inline constexpr ProgressKey PetRightImg = firstLaunchInt("IndexSelected", "PETRIGHT_IMG", 0, owner::GameData, kHero);
inline constexpr ProgressKey CharacterMoney = firstLaunchInt("CharacterMoney", "CHARACTER_MONEY", 0, owner::GameData, kCount);

// The hero gun levels, by hero index; only the first hero's is written at first launch.
inline constexpr IntRange kGunLevels{0, 19};
inline constexpr std::array<ProgressKey, 9> HeroSkill = {
    firstLaunchInt("PlayerOneSkill", "PLAYERONE_SKILL", 0, owner::UpGrade, kGunLevels),
    absentInt("PlayerTwoSkill", "", 0, owner::UpGrade, kGunLevels),
    absentInt("PlayerThreeSkill", "", 0, owner::UpGrade, kGunLevels),
    absentInt("PlayerFourSkill", "", 0, owner::UpGrade, kGunLevels),
    absentInt("PlayerFiveSkill", "", 0, owner::UpGrade, kGunLevels),
    absentInt("PlayerSixSkill", "", 0, owner::UpGrade, kGunLevels),
    absentInt("PlayerSevenSkill", "", 0, owner::UpGrade, kGunLevels),
    absentInt("PlayerEightSkill", "", 0, owner::UpGrade, kGunLevels),
    absentInt("PlayerNineSkill", "", 0, owner::UpGrade, kGunLevels),
};

inline constexpr ProgressKey AddPet = firstLaunchInt("AddPet", "ADD_PET", 0, owner::GameData, kCount);
inline constexpr ProgressKey PetDetailImg = firstLaunchInt("PetDetailImg", "PET_DETAIL_IMG", 0, owner::GameData, kPetKind);
inline constexpr ProgressKey PetDetailImg2 = firstLaunchInt("PetDetailImg2", "PET_DETAIL_IMG2", 0, owner::GameData, kPetKind);

// Heroes 2 to 9: UnlockCharacter[n - 2] is "UnlockCharacter"n. It holds 0 while the hero is locked
// and, once bought, the buyer's index (the hero's own index 1..8).
inline constexpr IntRange kUnlock{0, 8};
inline constexpr std::array<ProgressKey, 8> UnlockCharacter = {
    firstLaunchInt("UnlockCharacter2", "UNLOCK_CHARACTER2", 0, owner::GameData, kUnlock),
    firstLaunchInt("UnlockCharacter3", "UNLOCK_CHARACTER3", 0, owner::GameData, kUnlock),
    firstLaunchInt("UnlockCharacter4", "UNLOCK_CHARACTER4", 0, owner::GameData, kUnlock),
    firstLaunchInt("UnlockCharacter5", "UNLOCK_CHARACTER5", 0, owner::GameData, kUnlock),
    firstLaunchInt("UnlockCharacter6", "UNLOCK_CHARACTER6", 0, owner::GameData, kUnlock),
    firstLaunchInt("UnlockCharacter7", "UNLOCK_CHARACTER7", 0, owner::GameData, kUnlock),
    firstLaunchInt("UnlockCharacter8", "UNLOCK_CHARACTER8", 0, owner::GameData, kUnlock),
    firstLaunchInt("UnlockCharacter9", "UNLOCK_CHARACTER9", 0, owner::GameData, kUnlock),
};

// Damage upgrades by hero slot: DamageValue[n - 1] is "DamageValue"n, and so on.
inline constexpr std::array<ProgressKey, 10> DamageValue = {
    firstLaunchInt("DamageValue1", "", 50, owner::GameData, kCount),   firstLaunchInt("DamageValue2", "", 100, owner::GameData, kCount),
    firstLaunchInt("DamageValue3", "", 300, owner::GameData, kCount),  firstLaunchInt("DamageValue4", "", 800, owner::GameData, kCount),
    firstLaunchInt("DamageValue5", "", 1000, owner::GameData, kCount), firstLaunchInt("DamageValue6", "", 50, owner::GameData, kCount),
    firstLaunchInt("DamageValue7", "", 50, owner::GameData, kCount),   firstLaunchInt("DamageValue8", "", 50, owner::GameData, kCount),
    firstLaunchInt("DamageValue9", "", 50, owner::GameData, kCount),   firstLaunchInt("DamageValue10", "", 50, owner::GameData, kCount),
};
inline constexpr std::array<ProgressKey, 10> DamageMoney = {
    firstLaunchInt("DamageMoney1", "", 300, owner::GameData, kCount), firstLaunchInt("DamageMoney2", "", 300, owner::GameData, kCount),
    firstLaunchInt("DamageMoney3", "", 300, owner::GameData, kCount), firstLaunchInt("DamageMoney4", "", 300, owner::GameData, kCount),
    firstLaunchInt("DamageMoney5", "", 300, owner::GameData, kCount), firstLaunchInt("DamageMoney6", "", 300, owner::GameData, kCount),
    firstLaunchInt("DamageMoney7", "", 300, owner::GameData, kCount), firstLaunchInt("DamageMoney8", "", 300, owner::GameData, kCount),
    firstLaunchInt("DamageMoney9", "", 300, owner::GameData, kCount), firstLaunchInt("DamageMoney10", "", 300, owner::GameData, kCount),
};
inline constexpr std::array<ProgressKey, 5> LevelDamage = {
    firstLaunchInt("LevelDamage1", "", 1, owner::GameData, kCount), firstLaunchInt("LevelDamage2", "", 1, owner::GameData, kCount),
    firstLaunchInt("LevelDamage3", "", 1, owner::GameData, kCount), firstLaunchInt("LevelDamage4", "", 1, owner::GameData, kCount),
    firstLaunchInt("LevelDamage5", "", 1, owner::GameData, kCount),
};
inline constexpr std::array<ProgressKey, 5> DamagePlus = {
    firstLaunchInt("DamagePlus1", "", 0, owner::GameData, kCount), firstLaunchInt("DamagePlus2", "", 0, owner::GameData, kCount),
    firstLaunchInt("DamagePlus3", "", 0, owner::GameData, kCount), firstLaunchInt("DamagePlus4", "", 0, owner::GameData, kCount),
    firstLaunchInt("DamagePlus5", "", 0, owner::GameData, kCount),
};
inline constexpr std::array<ProgressKey, 5> EnoughMoney = {
    firstLaunchInt("EnoughMoney1", "", 300, owner::GameData, kCount), firstLaunchInt("EnoughMoney2", "", 300, owner::GameData, kCount),
    firstLaunchInt("EnoughMoney3", "", 300, owner::GameData, kCount), firstLaunchInt("EnoughMoney4", "", 300, owner::GameData, kCount),
    firstLaunchInt("EnoughMoney5", "", 300, owner::GameData, kCount),
};

inline constexpr ProgressKey BGMusic = firstLaunchInt("BGMusic", "BGMUSIC", 0, owner::GameData, kSwitch);
inline constexpr ProgressKey EnemyKillAmount = firstLaunchInt("EnemySkillAmount", "ENEMYKILL_AMOUNT", 1000, owner::GameData, kKills);
inline constexpr ProgressKey EnemyKillIndex = firstLaunchInt("EnemyKillIndex", "ENEMYKILL_INDEX", 1000, owner::GameData, kKills);
inline constexpr ProgressKey ValueMusicBG = firstLaunchInt("ValueMusicBG", "VALUE_MUSICBG", 10, owner::GameData, kVolume);
inline constexpr ProgressKey ValueSoundEF = firstLaunchInt("ValueSoundEF", "VALUE_SOUNDEF", 10, owner::GameData, kVolume);
inline constexpr ProgressKey ValueSensity = firstLaunchInt("ValueSensity", "VALUE_SENSITY", 3, owner::GameData, kSensitivity);
inline constexpr ProgressKey ValueHyperPos = firstLaunchInt("ValueHyperPos", "VALUE_HYPERPOS", 0, owner::GameData, kSwitch);

// GameData's keys that the first launch leaves absent.
inline constexpr ProgressKey MyScore = absentInt("MyScore", "MY_SCORE", 0, owner::GameData, kCount);
inline constexpr ProgressKey SpinTurnCost = absentInt("SpinTurnCost", "SPIN_TURN_COST", 0, "nobody (named, never used)", kCount);
// Comfort settings; both start on.
inline constexpr ProgressKey ScreenShake = absentInt("ScreenShake", "SCREEN_SHAKE", 1, owner::GameData, kSwitch);
inline constexpr ProgressKey FlashLimit = absentInt("FlashLimit", "FLASH_LIMIT", 1, owner::GameData, kSwitch);
// How opaque the hero's and pets' shots are drawn, in percent: a wide volley thinned so enemy
// fire reads on top of it. The settings offer 45, 70 and 100.
inline constexpr IntRange kOwnShotPercent{45, 100};
inline constexpr ProgressKey OwnShotOpacity = absentInt("OwnShotOpacity", "", 70, "UIControll (settings)", kOwnShotPercent);

// Keys their owners read and write directly.
inline constexpr ProgressKey PetLeftLevel = absentInt("PetLeftLevel", "PET_LEFT_LEVEL", 0, owner::PetShop, IntRange{0, 10});
inline constexpr ProgressKey PetRightLevel = absentInt("PetRightLevel", "PET_RIGHT_LEVEL", 0, owner::PetShop, IntRange{0, 10});
inline constexpr ProgressKey StorageData = absentString("storageData", "", owner::StorageController);
inline constexpr ProgressKey AddCollection = absentString("ADD_COLLECTION", "", "PetShopControll");
inline constexpr ProgressKey AddImg = absentInt("ADD_IMG", "", 0, "nobody (read by PetShopControll)", kCount);
inline constexpr ProgressKey IsWaitingSpinVideo = absentInt("IS_WAITING_SPIN_VIDEO", "", 0, owner::LuckySpin, kSwitch);
// Reward clocks: device ticks of 100 ns as unsigned decimal text.
inline constexpr ProgressKey LastSpinReward = absentString("LastSpinReward", "0", owner::LuckySpin);
inline constexpr ProgressKey LastEggReward = absentString("LastEggReward", "0", owner::VideoRewards);
inline constexpr ProgressKey LastFoodReward = absentString("LastFoodReward", "0", owner::VideoRewards);
inline constexpr ProgressKey LastMoneyReward = absentString("LastMoneyReward", "0", owner::VideoRewards);
inline constexpr ProgressKey LastDiamondReward = absentString("LastDiamondReward", "0", owner::VideoRewards);
inline constexpr ProgressKey OpenCount = absentInt("openCount", "", 0, owner::AnalyticsManager, kCount);
inline constexpr ProgressKey OpenApp = absentInt("openApp", "", 0, owner::AnalyticsManager, kCount);
inline constexpr ProgressKey GameStartCount = absentInt("gameStartCount", "", 0, owner::AnalyticsManager, kCount);
inline constexpr ProgressKey GameOverCount = absentInt("gameOverCount", "", 0, owner::AnalyticsManager, kCount);
inline constexpr ProgressKey GPSignInSilence = absentInt("GPSignInSilence", "", 1, owner::AndroidLeaderboard, kSwitch);
inline constexpr ProgressKey LocalPlayerSignedIn = absentInt("LocalPlayerSignedIn", "", 0, owner::LocalGameServices, kSwitch);
inline constexpr ProgressKey Fullscreen = absentInt("Fullscreen", "", 0, owner::WindowMode, kSwitch);

// Per leaderboard of the local game services: the best score (clamped to 32 bits) and the ten
// best entries as compact JSON.
inline constexpr KeyFamily LeaderboardBest{"Leaderboard.", "", KeyType::Integer, 0, "", owner::LocalGameServices};
inline constexpr KeyFamily LeaderboardTop{"Leaderboard.", ".top", KeyType::String, 0, "[]", owner::LocalGameServices};

}  // namespace keys

// Every entry, first-launch keys first in the order the first launch writes them.
std::span<const ProgressKey* const> progressKeys();
std::span<const KeyFamily* const> keyFamilies();

// The first entry of that name, or nullptr.
const ProgressKey* findKey(std::string_view name);

// The gun-level key of the hero at that index of kHeroNames, or nullptr outside 0..8.
const ProgressKey* heroSkillKey(int heroIndex);

}  // namespace progress
