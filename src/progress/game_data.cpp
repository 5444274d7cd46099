#include "progress/game_data.h"

#include <string>

#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"

engine::KeyValueStore& GameData::store() const {
    if (store_) return *store_;
    return world().system<engine::StoreSystem>()->store();
}

int32_t GameData::get(const char* key) const { return store().getInt(key, 0); }
void GameData::set(const char* key, int32_t value) { store().setInt(key, value); }
// Sums wrap like the 32-bit integers they are stored as, instead of overflowing.
void GameData::add(const char* key, int32_t delta) {
    set(key, static_cast<int32_t>(static_cast<uint32_t>(get(key)) + static_cast<uint32_t>(delta)));
}

bool GameData::GetScreenShake() const { return store().getInt(SCREEN_SHAKE, 1) != 0; }
void GameData::SetScreenShake(bool on) { set(SCREEN_SHAKE, on ? 1 : 0); }
bool GameData::GetFlashLimit() const { return store().getInt(FLASH_LIMIT, 1) != 0; }
void GameData::SetFlashLimit(bool on) { set(FLASH_LIMIT, on ? 1 : 0); }

void GameData::awake() {
    MakeSingleInstance();
    IsGameStartedFirstTime();
}

void GameData::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A later copy (brought by a reloaded scene) removes itself; the first one lives on.
void GameData::MakeSingleInstance() {
    if (Instance && Instance != this) {
        world().destroyImmediate(&gameObject());
        return;
    }
    Instance = this;
    world().dontDestroyOnLoad(&gameObject());
}

void GameData::IsGameStartedFirstTime() {
    engine::KeyValueStore& s = store();
    if (s.hasKey(FIRST_TIME)) return;
    s.setInt(FIRST_TIME, 0);
    s.setInt(TUTORIAL, 0);
    s.setInt(MY_MONEY, 700);
    s.setInt(MY_FOOD, 0);
    s.setInt(MY_DIAMOND, 0);
    s.setInt(LEVEL_INDEX, 0);
    s.setInt(PETLEFT_INDEX, 0);
    s.setInt(PETRIGHT_INDEX, 0);
    for (const char* k : {INDEX_SELECTED, CHARACTER_IMG, PETLEFT_IMG, PETRIGHT_IMG}) s.setInt(k, 0);
    s.setInt(CHARACTER_MONEY, 0);
    s.setInt(PLAYERONE_SKILL, 0);
    s.setInt(ADD_PET, 0);
    s.setInt(PET_DETAIL_IMG, 0);
    s.setInt(PET_DETAIL_IMG2, 0);
    for (int n = 2; n <= 9; ++n) s.setInt("UnlockCharacter" + std::to_string(n), 0);
    const int32_t damage[10] = {50, 100, 300, 800, 1000, 50, 50, 50, 50, 50};
    for (int n = 1; n <= 10; ++n) s.setInt("DamageValue" + std::to_string(n), damage[n - 1]);
    for (int n = 1; n <= 10; ++n) s.setInt("DamageMoney" + std::to_string(n), 300);
    for (int n = 1; n <= 5; ++n) s.setInt("LevelDamage" + std::to_string(n), 1);
    for (int n = 1; n <= 5; ++n) s.setInt("DamagePlus" + std::to_string(n), 0);
    for (int n = 1; n <= 5; ++n) s.setInt("EnoughMoney" + std::to_string(n), 300);
    s.setInt(BGMUSIC, 0);
    s.setInt(ENEMYKILL_AMOUNT, 1000);
    s.setInt(ENEMYKILL_INDEX, 1000);
    s.setInt(VALUE_MUSICBG, 10);
    s.setInt(VALUE_SOUNDEF, 10);
    s.setInt(VALUE_SENSITY, 3);
    s.setInt(VALUE_HYPERPOS, 0);
}

void GameData::PlusMoney(int32_t money) { add(MY_MONEY, money); }
void GameData::MinusMoney(int32_t money) { add(MY_MONEY, -money); }
int32_t GameData::GetMyMoney() { return get(MY_MONEY); }
void GameData::PlusFood(int32_t food) { add(MY_FOOD, food); }
void GameData::MinusFood(int32_t food) { add(MY_FOOD, -food); }
int32_t GameData::GetMyFood() { return get(MY_FOOD); }
void GameData::PlusDiamond(int32_t diamond) { add(MY_DIAMOND, diamond); }
void GameData::MinusDiamond(int32_t diamond) { add(MY_DIAMOND, -diamond); }
int32_t GameData::GetMyDiamond() { return get(MY_DIAMOND); }
void GameData::SaveScore(int32_t score) { set(MY_SCORE, score); }
int32_t GameData::GetScore() { return get(MY_SCORE); }
void GameData::SaveTutorial() { set(TUTORIAL, 1); }
void GameData::SaveTutorialBuyEggs() { set(TUTORIAL, 2); }
void GameData::SaveTutorialSetPet() { set(TUTORIAL, 3); }
int32_t GameData::GetTutorial() { return get(TUTORIAL); }
void GameData::SetValueMUSICBG(int32_t value) { set(VALUE_MUSICBG, value); }
int32_t GameData::GetValueMUSICBG() { return get(VALUE_MUSICBG); }
void GameData::SetValueSOUNDEF(int32_t value) { set(VALUE_SOUNDEF, value); }
int32_t GameData::GetValueSOUNDEF() { return get(VALUE_SOUNDEF); }
void GameData::SetValueSENSITY(int32_t value) { set(VALUE_SENSITY, value); }
int32_t GameData::GetValueSENSITY() { return get(VALUE_SENSITY); }
void GameData::SetValueHYPERPOS(int32_t value) { set(VALUE_HYPERPOS, value); }
int32_t GameData::GetValueHYPERPOS() { return get(VALUE_HYPERPOS); }
void GameData::PlayBGMusic() { set(BGMUSIC, 0); }
void GameData::StopBGMusic() { set(BGMUSIC, 1); }
int32_t GameData::GetBGMusic() { return get(BGMUSIC); }
void GameData::SetAmountEnemy() { add(ENEMYKILL_AMOUNT, 500); }
int32_t GameData::GetAmountEnemy() { return get(ENEMYKILL_AMOUNT); }
void GameData::SetCountEnemy(int32_t count) { set(ENEMYKILL_INDEX, count); }
int32_t GameData::GetCountEnemy() { return get(ENEMYKILL_INDEX); }
void GameData::NextLevel(int32_t next) { set(LEVEL_INDEX, next); }
int32_t GameData::GetLevelIndex() { return get(LEVEL_INDEX); }
void GameData::SelectPetLeft(int32_t select) { set(PETLEFT_INDEX, select); }
int32_t GameData::GetPetIndexLeft() { return get(PETLEFT_INDEX); }
void GameData::SelectPetRight(int32_t select) { set(PETRIGHT_INDEX, select); }
int32_t GameData::GetPetIndexRight() { return get(PETRIGHT_INDEX); }
void GameData::SetPetImage(int32_t index) { set(PET_DETAIL_IMG, index); }
int32_t GameData::GetPetImage() { return get(PET_DETAIL_IMG); }
void GameData::SetPetImage2(int32_t index) { set(PET_DETAIL_IMG2, index); }
int32_t GameData::GetPetImage2() { return get(PET_DETAIL_IMG2); }
void GameData::UnlockCharacterMoney(int32_t index) { set(CHARACTER_MONEY, index); }
int32_t GameData::GetIndexCharacterMoney() { return get(CHARACTER_MONEY); }
void GameData::SetIndexCharacterChoose(int32_t index) { set(INDEX_SELECTED, index); }
int32_t GameData::GetIndexCharacterChoose() { return get(INDEX_SELECTED); }
void GameData::SetIndexCharacterImage(int32_t index) { set(CHARACTER_IMG, index); }
int32_t GameData::GetIndexCharacterImage() { return get(CHARACTER_IMG); }
void GameData::SetUnlockCharacater2(int32_t index) { set(UNLOCK_CHARACTER2, index); }
int32_t GameData::GetUnlockCharacater2() { return get(UNLOCK_CHARACTER2); }
void GameData::SetUnlockCharacater3(int32_t index) { set(UNLOCK_CHARACTER3, index); }
int32_t GameData::GetUnlockCharacater3() { return get(UNLOCK_CHARACTER3); }
void GameData::SetUnlockCharacater4(int32_t index) { set(UNLOCK_CHARACTER4, index); }
int32_t GameData::GetUnlockCharacater4() { return get(UNLOCK_CHARACTER4); }
void GameData::SetUnlockCharacater5(int32_t index) { set(UNLOCK_CHARACTER5, index); }
int32_t GameData::GetUnlockCharacater5() { return get(UNLOCK_CHARACTER5); }
void GameData::SetUnlockCharacater6(int32_t index) { set(UNLOCK_CHARACTER6, index); }
int32_t GameData::GetUnlockCharacater6() { return get(UNLOCK_CHARACTER6); }
void GameData::SetUnlockCharacater7(int32_t index) { set(UNLOCK_CHARACTER7, index); }
int32_t GameData::GetUnlockCharacater7() { return get(UNLOCK_CHARACTER7); }
void GameData::SetUnlockCharacater8(int32_t index) { set(UNLOCK_CHARACTER8, index); }
int32_t GameData::GetUnlockCharacater8() { return get(UNLOCK_CHARACTER8); }
void GameData::SetUnlockCharacater9(int32_t index) { set(UNLOCK_CHARACTER9, index); }
int32_t GameData::GetUnlockCharacater9() { return get(UNLOCK_CHARACTER9); }
void GameData::PlusDamageCharacter1(int32_t damage) { add("DamageValue1", damage); }
int32_t GameData::GetDamageCharacter1() { return get("DamageValue1"); }
void GameData::PlusDamageCharacter2(int32_t damage) { add("DamageValue2", damage); }
int32_t GameData::GetDamageCharacter2() { return get("DamageValue2"); }
void GameData::PlusDamageCharacter3(int32_t damage) { add("DamageValue3", damage); }
int32_t GameData::GetDamageCharacter3() { return get("DamageValue3"); }
void GameData::PlusDamageCharacter4(int32_t damage) { add("DamageValue4", damage); }
int32_t GameData::GetDamageCharacter4() { return get("DamageValue4"); }
void GameData::PlusDamageCharacter5(int32_t damage) { add("DamageValue5", damage); }
int32_t GameData::GetDamageCharacter5() { return get("DamageValue5"); }
void GameData::PlusDamageCharacter6(int32_t damage) { add("DamageValue6", damage); }
int32_t GameData::GetDamageCharacter6() { return get("DamageValue6"); }
void GameData::PlusDamageCharacter7(int32_t damage) { add("DamageValue7", damage); }
int32_t GameData::GetDamageCharacter7() { return get("DamageValue7"); }
void GameData::PlusDamageCharacter8(int32_t damage) { add("DamageValue8", damage); }
int32_t GameData::GetDamageCharacter8() { return get("DamageValue8"); }
void GameData::PlusDamageCharacter9(int32_t damage) { add("DamageValue9", damage); }
int32_t GameData::GetDamageCharacter9() { return get("DamageValue9"); }
void GameData::PlusDamageCharacter10(int32_t damage) { add("DamageValue10", damage); }
int32_t GameData::GetDamageCharacter10() { return get("DamageValue10"); }
void GameData::PlusDamageMoneyC1(int32_t money) { add("DamageMoney1", money); }
int32_t GameData::GetDamageMoneyC1() { return get("DamageMoney1"); }
void GameData::PlusDamageMoneyC2(int32_t money) { add("DamageMoney2", money); }
int32_t GameData::GetDamageMoneyC2() { return get("DamageMoney2"); }
void GameData::PlusDamageMoneyC3(int32_t money) { add("DamageMoney3", money); }
int32_t GameData::GetDamageMoneyC3() { return get("DamageMoney3"); }
void GameData::PlusDamageMoneyC4(int32_t money) { add("DamageMoney4", money); }
int32_t GameData::GetDamageMoneyC4() { return get("DamageMoney4"); }
void GameData::PlusDamageMoneyC5(int32_t money) { add("DamageMoney5", money); }
int32_t GameData::GetDamageMoneyC5() { return get("DamageMoney5"); }
void GameData::PlusDamageMoneyC6(int32_t money) { add("DamageMoney6", money); }
int32_t GameData::GetDamageMoneyC6() { return get("DamageMoney6"); }
void GameData::PlusDamageMoneyC7(int32_t money) { add("DamageMoney7", money); }
int32_t GameData::GetDamageMoneyC7() { return get("DamageMoney7"); }
void GameData::PlusDamageMoneyC8(int32_t money) { add("DamageMoney8", money); }
int32_t GameData::GetDamageMoneyC8() { return get("DamageMoney8"); }
void GameData::PlusDamageMoneyC9(int32_t money) { add("DamageMoney9", money); }
int32_t GameData::GetDamageMoneyC9() { return get("DamageMoney9"); }
void GameData::PlusDamageMoneyC10(int32_t money) { add("DamageMoney10", money); }
int32_t GameData::GetDamageMoneyC10() { return get("DamageMoney10"); }
void GameData::PlusDamageClick1(int32_t click) { add("DamagePlus1", click); }
int32_t GameData::GetDamageClick1() { return get("DamagePlus1"); }
void GameData::PlusDamageClick2(int32_t click) { add("DamagePlus2", click); }
int32_t GameData::GetDamageClick2() { return get("DamagePlus2"); }
void GameData::PlusDamageClick3(int32_t click) { add("DamagePlus3", click); }
int32_t GameData::GetDamageClick3() { return get("DamagePlus3"); }
void GameData::PlusDamageClick4(int32_t click) { add("DamagePlus4", click); }
int32_t GameData::GetDamageClick4() { return get("DamagePlus4"); }
void GameData::PlusDamageClick5(int32_t click) { add("DamagePlus5", click); }
int32_t GameData::GetDamageClick5() { return get("DamagePlus5"); }
void GameData::SetEnoughMoney1(int32_t index) { set("EnoughMoney1", index); }
int32_t GameData::GetEnoughMoney1() { return get("EnoughMoney1"); }
void GameData::SetEnoughMoney2(int32_t index) { set("EnoughMoney2", index); }
int32_t GameData::GetEnoughMoney2() { return get("EnoughMoney2"); }
void GameData::SetEnoughMoney3(int32_t index) { set("EnoughMoney3", index); }
int32_t GameData::GetEnoughMoney3() { return get("EnoughMoney3"); }
void GameData::SetEnoughMoney4(int32_t index) { set("EnoughMoney4", index); }
int32_t GameData::GetEnoughMoney4() { return get("EnoughMoney4"); }
void GameData::SetEnoughMoney5(int32_t index) { set("EnoughMoney5", index); }
int32_t GameData::GetEnoughMoney5() { return get("EnoughMoney5"); }
void GameData::PlusDamageLevel1(int32_t level) { add("LevelDamage1", level); }
int32_t GameData::GetDamageLevel1() { return get("LevelDamage1"); }
void GameData::PlusDamageLevel2(int32_t level) { add("LevelDamage2", level); }
int32_t GameData::GetDamageLevel2() { return get("LevelDamage2"); }
void GameData::PlusDamageLevel3(int32_t level) { add("LevelDamage3", level); }
int32_t GameData::GetDamageLevel3() { return get("LevelDamage3"); }
void GameData::PlusDamageLevel4(int32_t level) { add("LevelDamage4", level); }
int32_t GameData::GetDamageLevel4() { return get("LevelDamage4"); }
void GameData::PlusDamageLevel5(int32_t level) { add("LevelDamage5", level); }
int32_t GameData::GetDamageLevel5() { return get("LevelDamage5"); }
