/*
 * Gives the rest of the game named access to saved progress and settings. Each accessor names one
 * key and goes through get, set or add, which work directly on the key-value store, so the
 * accessors keep no copy that could go stale. Waking settles which object is the single Instance
 * and writes the first-launch values if the marker key is absent. When changing an accessor, check
 * whether it overwrites or adds, as the names don't always tell.
 */
#include "progress/game_data.h"

#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/key_access.h"

namespace keys = progress::keys;

// An explicitly set store_ takes precedence over the world's. Without one, the world must have a
// StoreSystem, because its pointer is used unchecked.
engine::KeyValueStore& GameData::store() const {
    if (store_) return *store_;
    return world().system<engine::StoreSystem>()->store();
}

int32_t GameData::get(const progress::ProgressKey& key) const { return progress::readInt(store(), key); }
void GameData::set(const progress::ProgressKey& key, int32_t value) { progress::writeInt(store(), key, value); }
// Sums stop at the ends of the key's range: a balance neither wraps at the top nor goes below 0.
void GameData::add(const progress::ProgressKey& key, int64_t delta) { progress::addInt(store(), key, delta); }

// Switches are stored as integers: they are written as 0 or 1, and a nonzero value reads as on.
bool GameData::GetScreenShake() const { return get(keys::ScreenShake) != 0; }
void GameData::SetScreenShake(bool on) { set(keys::ScreenShake, on ? 1 : 0); }
bool GameData::GetFlashLimit() const { return get(keys::FlashLimit) != 0; }
void GameData::SetFlashLimit(bool on) { set(keys::FlashLimit, on ? 1 : 0); }

void GameData::awake() {
    MakeSingleInstance();
    IsGameStartedFirstTime();
}

void GameData::onDestroy() {
    // A surplus copy removed by MakeSingleInstance also ends up here; the check keeps it from
    // clearing the pointer to the surviving one.
    if (Instance == this) Instance = nullptr;
}

// A later copy (brought by a reloaded scene) removes itself; the first one lives on.
void GameData::MakeSingleInstance() {
    if (Instance && Instance != this) {
        world().destroyImmediate(&gameObject());
        return;
    }
    Instance = this;
    // The whole game object outlives scene loads, along with whatever else is attached to it.
    world().dontDestroyOnLoad(&gameObject());
}

// Once per install: the marker's presence means the first-launch values were written, so a
// key lost later is never filled in again.
void GameData::IsGameStartedFirstTime() {
    engine::KeyValueStore& s = store();
    if (progress::isWritten(s, keys::FirstTime)) return;
    // Keys without atFirstLaunch stay unwritten. This function writes the marker nowhere else, so
    // FirstTime has to be in this list with atFirstLaunch set, or the values would be written
    // again at each start.
    for (const progress::ProgressKey* key : progress::progressKeys())
        if (key->atFirstLaunch) progress::writeInt(s, *key, key->initial);
}

void GameData::PlusMoney(int32_t money) { add(keys::MyMoney, money); }
// The amount is widened before the minus sign because the lowest 32-bit value has no positive
// 32-bit counterpart. Taking 50 from a balance of 30 leaves 0 and reports nothing, so a caller
// must compare price and balance first.
void GameData::MinusMoney(int32_t money) { add(keys::MyMoney, -static_cast<int64_t>(money)); }
int32_t GameData::GetMyMoney() { return get(keys::MyMoney); }
void GameData::PlusFood(int32_t food) { add(keys::MyFood, food); }
void GameData::MinusFood(int32_t food) { add(keys::MyFood, -static_cast<int64_t>(food)); }
int32_t GameData::GetMyFood() { return get(keys::MyFood); }
void GameData::PlusDiamond(int32_t diamond) { add(keys::MyDiamond, diamond); }
void GameData::MinusDiamond(int32_t diamond) { add(keys::MyDiamond, -static_cast<int64_t>(diamond)); }
int32_t GameData::GetMyDiamond() { return get(keys::MyDiamond); }
// The sum is made in 64 bits: 2,000,000,000 + 500,000,000 would overflow 32 bits and could look
// like free room. Asking first matters because PlusMoney drops whatever exceeds the maximum
// without telling the caller. The key must have a range, as the pointer is followed unchecked.
bool GameData::HasRoomForMoney(int32_t money) { return static_cast<int64_t>(GetMyMoney()) + money <= keys::MyMoney.range->max; }
bool GameData::HasRoomForFood(int32_t food) { return static_cast<int64_t>(GetMyFood()) + food <= keys::MyFood.range->max; }
// No cast is needed here: the 64-bit parameter already widens the sum.
bool GameData::HasRoomForDiamond(int64_t diamond) { return GetMyDiamond() + diamond <= keys::MyDiamond.range->max; }
// Overwrites the stored score without comparing, so a caller that wants to keep the best one must
// check GetScore first.
void GameData::SaveScore(int32_t score) { set(keys::MyScore, score); }
int32_t GameData::GetScore() { return get(keys::MyScore); }
// The three tutorial setters share one key holding 1, 2 or 3. The last write wins, so calling an
// earlier one again moves the progress back. AirControll::flyOut saves the 1 once the hero has
// left over the top.
void GameData::SaveTutorial() { set(keys::Tutorial, 1); }
void GameData::SaveTutorialBuyEggs() { set(keys::Tutorial, 2); }
void GameData::SaveTutorialSetPet() { set(keys::Tutorial, 3); }
int32_t GameData::GetTutorial() { return get(keys::Tutorial); }
void GameData::SetValueMUSICBG(int32_t value) { set(keys::ValueMusicBG, value); }
int32_t GameData::GetValueMUSICBG() { return get(keys::ValueMusicBG); }
void GameData::SetValueSOUNDEF(int32_t value) { set(keys::ValueSoundEF, value); }
int32_t GameData::GetValueSOUNDEF() { return get(keys::ValueSoundEF); }
// This stores the setting and doesn't touch a running hero; the drag speed changes through
// AirControll::SetSensitivity.
void GameData::SetValueSENSITY(int32_t value) { set(keys::ValueSensity, value); }
int32_t GameData::GetValueSENSITY() { return get(keys::ValueSensity); }
void GameData::SetValueHYPERPOS(int32_t value) { set(keys::ValueHyperPos, value); }
int32_t GameData::GetValueHYPERPOS() { return get(keys::ValueHyperPos); }
// The stored flag is inverted: 0 means music plays and 1 means it is stopped, so GetBGMusic must
// not be read as "is on". These two record the choice and start or stop no sound themselves.
void GameData::PlayBGMusic() { set(keys::BGMusic, 0); }
void GameData::StopBGMusic() { set(keys::BGMusic, 1); }
int32_t GameData::GetBGMusic() { return get(keys::BGMusic); }
// Adds a fixed 500 to the stored amount despite its name: 500 becomes 1000 on the next call. It
// isn't safe to repeat as a plain setter would be.
void GameData::SetAmountEnemy() { add(keys::EnemyKillAmount, 500); }
int32_t GameData::GetAmountEnemy() { return get(keys::EnemyKillAmount); }
// Unlike SetAmountEnemy, this replaces the stored number with the one given.
void GameData::SetCountEnemy(int32_t count) { set(keys::EnemyKillIndex, count); }
int32_t GameData::GetCountEnemy() { return get(keys::EnemyKillIndex); }
// Stores the number it is given and doesn't count up by itself: NextLevel(4) makes the level index
// 4 whatever it was before.
void GameData::NextLevel(int32_t next) { set(keys::LevelIndex, next); }
int32_t GameData::GetLevelIndex() { return get(keys::LevelIndex); }
// Left and right are independent keys, and nothing here stops both from holding the same pet
// index.
void GameData::SelectPetLeft(int32_t select) { set(keys::PetLeftIndex, select); }
int32_t GameData::GetPetIndexLeft() { return get(keys::PetLeftIndex); }
void GameData::SelectPetRight(int32_t select) { set(keys::PetRightIndex, select); }
int32_t GameData::GetPetIndexRight() { return get(keys::PetRightIndex); }
// The image indexes have their own keys, so selecting a pet doesn't change them; a caller that
// wants them to agree must write both.
void GameData::SetPetImage(int32_t index) { set(keys::PetDetailImg, index); }
int32_t GameData::GetPetImage() { return get(keys::PetDetailImg); }
void GameData::SetPetImage2(int32_t index) { set(keys::PetDetailImg2, index); }
int32_t GameData::GetPetImage2() { return get(keys::PetDetailImg2); }
// One key serves all characters here, so each call replaces the index stored by the call before.
void GameData::UnlockCharacterMoney(int32_t index) { set(keys::CharacterMoney, index); }
int32_t GameData::GetIndexCharacterMoney() { return get(keys::CharacterMoney); }
// The chosen character and the character image are separate keys as well, and setting one leaves
// the other as it was.
void GameData::SetIndexCharacterChoose(int32_t index) { set(keys::IndexSelected, index); }
int32_t GameData::GetIndexCharacterChoose() { return get(keys::IndexSelected); }
void GameData::SetIndexCharacterImage(int32_t index) { set(keys::CharacterImg, index); }
int32_t GameData::GetIndexCharacterImage() { return get(keys::CharacterImg); }
// The unlock array starts at character 2, so character n sits at index n - 2: character 2 at 0 and
// character 9 at 7. The value is stored as given.
void GameData::SetUnlockCharacater2(int32_t index) { set(keys::UnlockCharacter[0], index); }
int32_t GameData::GetUnlockCharacater2() { return get(keys::UnlockCharacter[0]); }
void GameData::SetUnlockCharacater3(int32_t index) { set(keys::UnlockCharacter[1], index); }
int32_t GameData::GetUnlockCharacater3() { return get(keys::UnlockCharacter[1]); }
void GameData::SetUnlockCharacater4(int32_t index) { set(keys::UnlockCharacter[2], index); }
int32_t GameData::GetUnlockCharacater4() { return get(keys::UnlockCharacter[2]); }
void GameData::SetUnlockCharacater5(int32_t index) { set(keys::UnlockCharacter[3], index); }
int32_t GameData::GetUnlockCharacater5() { return get(keys::UnlockCharacter[3]); }
void GameData::SetUnlockCharacater6(int32_t index) { set(keys::UnlockCharacter[4], index); }
int32_t GameData::GetUnlockCharacater6() { return get(keys::UnlockCharacter[4]); }
void GameData::SetUnlockCharacater7(int32_t index) { set(keys::UnlockCharacter[5], index); }
int32_t GameData::GetUnlockCharacater7() { return get(keys::UnlockCharacter[5]); }
void GameData::SetUnlockCharacater8(int32_t index) { set(keys::UnlockCharacter[6], index); }
int32_t GameData::GetUnlockCharacater8() { return get(keys::UnlockCharacter[6]); }
void GameData::SetUnlockCharacater9(int32_t index) { set(keys::UnlockCharacter[7], index); }
int32_t GameData::GetUnlockCharacater9() { return get(keys::UnlockCharacter[7]); }
// Here the array starts at character 1, so character n sits at index n - 1, one off from the
// unlock array. The argument is an amount to add, not a new total: 20 on a stored 100 gives 120.
void GameData::PlusDamageCharacter1(int32_t damage) { add(keys::DamageValue[0], damage); }
int32_t GameData::GetDamageCharacter1() { return get(keys::DamageValue[0]); }
void GameData::PlusDamageCharacter2(int32_t damage) { add(keys::DamageValue[1], damage); }
int32_t GameData::GetDamageCharacter2() { return get(keys::DamageValue[1]); }
void GameData::PlusDamageCharacter3(int32_t damage) { add(keys::DamageValue[2], damage); }
int32_t GameData::GetDamageCharacter3() { return get(keys::DamageValue[2]); }
void GameData::PlusDamageCharacter4(int32_t damage) { add(keys::DamageValue[3], damage); }
int32_t GameData::GetDamageCharacter4() { return get(keys::DamageValue[3]); }
void GameData::PlusDamageCharacter5(int32_t damage) { add(keys::DamageValue[4], damage); }
int32_t GameData::GetDamageCharacter5() { return get(keys::DamageValue[4]); }
void GameData::PlusDamageCharacter6(int32_t damage) { add(keys::DamageValue[5], damage); }
int32_t GameData::GetDamageCharacter6() { return get(keys::DamageValue[5]); }
void GameData::PlusDamageCharacter7(int32_t damage) { add(keys::DamageValue[6], damage); }
int32_t GameData::GetDamageCharacter7() { return get(keys::DamageValue[6]); }
void GameData::PlusDamageCharacter8(int32_t damage) { add(keys::DamageValue[7], damage); }
int32_t GameData::GetDamageCharacter8() { return get(keys::DamageValue[7]); }
void GameData::PlusDamageCharacter9(int32_t damage) { add(keys::DamageValue[8], damage); }
int32_t GameData::GetDamageCharacter9() { return get(keys::DamageValue[8]); }
// The damage and damage money arrays run to index 9 for character 10, while the unlock accessors
// above end with character 9.
void GameData::PlusDamageCharacter10(int32_t damage) { add(keys::DamageValue[9], damage); }
int32_t GameData::GetDamageCharacter10() { return get(keys::DamageValue[9]); }
// Follows the same n - 1 indexing as the damage values but is a separate array; raising one
// doesn't move the other, so an upgrade that changes both needs two calls.
void GameData::PlusDamageMoneyC1(int32_t money) { add(keys::DamageMoney[0], money); }
int32_t GameData::GetDamageMoneyC1() { return get(keys::DamageMoney[0]); }
void GameData::PlusDamageMoneyC2(int32_t money) { add(keys::DamageMoney[1], money); }
int32_t GameData::GetDamageMoneyC2() { return get(keys::DamageMoney[1]); }
void GameData::PlusDamageMoneyC3(int32_t money) { add(keys::DamageMoney[2], money); }
int32_t GameData::GetDamageMoneyC3() { return get(keys::DamageMoney[2]); }
void GameData::PlusDamageMoneyC4(int32_t money) { add(keys::DamageMoney[3], money); }
int32_t GameData::GetDamageMoneyC4() { return get(keys::DamageMoney[3]); }
void GameData::PlusDamageMoneyC5(int32_t money) { add(keys::DamageMoney[4], money); }
int32_t GameData::GetDamageMoneyC5() { return get(keys::DamageMoney[4]); }
void GameData::PlusDamageMoneyC6(int32_t money) { add(keys::DamageMoney[5], money); }
int32_t GameData::GetDamageMoneyC6() { return get(keys::DamageMoney[5]); }
void GameData::PlusDamageMoneyC7(int32_t money) { add(keys::DamageMoney[6], money); }
int32_t GameData::GetDamageMoneyC7() { return get(keys::DamageMoney[6]); }
void GameData::PlusDamageMoneyC8(int32_t money) { add(keys::DamageMoney[7], money); }
int32_t GameData::GetDamageMoneyC8() { return get(keys::DamageMoney[7]); }
void GameData::PlusDamageMoneyC9(int32_t money) { add(keys::DamageMoney[8], money); }
int32_t GameData::GetDamageMoneyC9() { return get(keys::DamageMoney[8]); }
void GameData::PlusDamageMoneyC10(int32_t money) { add(keys::DamageMoney[9], money); }
int32_t GameData::GetDamageMoneyC10() { return get(keys::DamageMoney[9]); }
// From here on the groups have five entries, numbered 1 to 5 in the names and 0 to 4 in the
// arrays. The click values add up over calls.
void GameData::PlusDamageClick1(int32_t click) { add(keys::DamagePlus[0], click); }
int32_t GameData::GetDamageClick1() { return get(keys::DamagePlus[0]); }
void GameData::PlusDamageClick2(int32_t click) { add(keys::DamagePlus[1], click); }
int32_t GameData::GetDamageClick2() { return get(keys::DamagePlus[1]); }
void GameData::PlusDamageClick3(int32_t click) { add(keys::DamagePlus[2], click); }
int32_t GameData::GetDamageClick3() { return get(keys::DamagePlus[2]); }
void GameData::PlusDamageClick4(int32_t click) { add(keys::DamagePlus[3], click); }
int32_t GameData::GetDamageClick4() { return get(keys::DamagePlus[3]); }
void GameData::PlusDamageClick5(int32_t click) { add(keys::DamagePlus[4], click); }
int32_t GameData::GetDamageClick5() { return get(keys::DamagePlus[4]); }
// These overwrite, unlike the Plus groups before and after them, so repeating a call with the same
// value changes nothing.
void GameData::SetEnoughMoney1(int32_t index) { set(keys::EnoughMoney[0], index); }
int32_t GameData::GetEnoughMoney1() { return get(keys::EnoughMoney[0]); }
void GameData::SetEnoughMoney2(int32_t index) { set(keys::EnoughMoney[1], index); }
int32_t GameData::GetEnoughMoney2() { return get(keys::EnoughMoney[1]); }
void GameData::SetEnoughMoney3(int32_t index) { set(keys::EnoughMoney[2], index); }
int32_t GameData::GetEnoughMoney3() { return get(keys::EnoughMoney[2]); }
void GameData::SetEnoughMoney4(int32_t index) { set(keys::EnoughMoney[3], index); }
int32_t GameData::GetEnoughMoney4() { return get(keys::EnoughMoney[3]); }
void GameData::SetEnoughMoney5(int32_t index) { set(keys::EnoughMoney[4], index); }
int32_t GameData::GetEnoughMoney5() { return get(keys::EnoughMoney[4]); }
// Adds to the stored level: passing 1 raises a level of 3 to 4, and passing the wanted level
// itself would overshoot.
void GameData::PlusDamageLevel1(int32_t level) { add(keys::LevelDamage[0], level); }
int32_t GameData::GetDamageLevel1() { return get(keys::LevelDamage[0]); }
void GameData::PlusDamageLevel2(int32_t level) { add(keys::LevelDamage[1], level); }
int32_t GameData::GetDamageLevel2() { return get(keys::LevelDamage[1]); }
void GameData::PlusDamageLevel3(int32_t level) { add(keys::LevelDamage[2], level); }
int32_t GameData::GetDamageLevel3() { return get(keys::LevelDamage[2]); }
void GameData::PlusDamageLevel4(int32_t level) { add(keys::LevelDamage[3], level); }
int32_t GameData::GetDamageLevel4() { return get(keys::LevelDamage[3]); }
void GameData::PlusDamageLevel5(int32_t level) { add(keys::LevelDamage[4], level); }
int32_t GameData::GetDamageLevel5() { return get(keys::LevelDamage[4]); }
