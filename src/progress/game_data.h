// The game's access to its saved progress and settings. It holds no values of its own:
// every operation reads or writes one key of the persisted store at once, so every scene
// and controller sees the same numbers. The keys, their first-launch values and their
// defaults come from the key table (progress_keys.h). A stored value outside its key's range
// reads as the first-launch value; sums stop at the ends of the range (spenders still test the
// balance before they spend).
#pragma once

#include <cstdint>
#include <string>

#include "platform/game_object.h"
#include "progress/progress_keys.h"

namespace engine {
// A forward declaration is enough here, since the class handles the store only by pointer and
// reference. Code that calls something on the result of store() needs the full header.
class KeyValueStore;
}

class GameData : public engine::Behaviour<GameData> {
public:
    // Null before the first awake() and again after the owning object is destroyed, so code that
    // may run at either end has to test it.
    static inline GameData* Instance = nullptr;

    // The constants name the entries of the key table (progress_keys.h).
    static constexpr const char* FIRST_TIME = progress::keys::FirstTime.name;
    // Holds the last stage saved by the three SaveTutorial methods, 1 to 3.
    static constexpr const char* TUTORIAL = progress::keys::Tutorial.name;
    static constexpr const char* MY_SCORE = progress::keys::MyScore.name;
    static constexpr const char* MY_MONEY = progress::keys::MyMoney.name;
    static constexpr const char* MY_FOOD = progress::keys::MyFood.name;
    static constexpr const char* MY_DIAMOND = progress::keys::MyDiamond.name;
    // Each constant takes its text from the key table, so a key is spelled in one place and a
    // rename there reaches direct users of these names too.
    static constexpr const char* LEVEL_INDEX = progress::keys::LevelIndex.name;
    static constexpr const char* PETLEFT_INDEX = progress::keys::PetLeftIndex.name;
    static constexpr const char* PETRIGHT_INDEX = progress::keys::PetRightIndex.name;
    // Four names, one stored value.
    static constexpr const char* INDEX_SELECTED = progress::keys::IndexSelected.name;
    // Names that share a stored value also share every write: changing one changes what the others
    // read.
    static constexpr const char* CHARACTER_IMG = progress::keys::CharacterImg.name;
    static constexpr const char* PETLEFT_IMG = progress::keys::PetLeftImg.name;
    static constexpr const char* PETRIGHT_IMG = progress::keys::PetRightImg.name;
    static constexpr const char* CHARACTER_MONEY = progress::keys::CharacterMoney.name;
    // Names only the first entry of the HeroSkill array; the class has no accessor for it.
    static constexpr const char* PLAYERONE_SKILL = progress::keys::HeroSkill[0].name;
    // Name only: reading or writing it goes through the store directly, not through a method of
    // this class.
    static constexpr const char* ADD_PET = progress::keys::AddPet.name;
    static constexpr const char* PET_DETAIL_IMG = progress::keys::PetDetailImg.name;
    static constexpr const char* PET_DETAIL_IMG2 = progress::keys::PetDetailImg2.name;
    // 0 means the music plays, 1 that it is stopped.
    static constexpr const char* BGMUSIC = progress::keys::BGMusic.name;
    // Grows in steps of 500 through SetAmountEnemy, while the index below is replaced outright by
    // SetCountEnemy.
    static constexpr const char* ENEMYKILL_AMOUNT = progress::keys::EnemyKillAmount.name;
    static constexpr const char* ENEMYKILL_INDEX = progress::keys::EnemyKillIndex.name;
    static constexpr const char* VALUE_MUSICBG = progress::keys::ValueMusicBG.name;
    static constexpr const char* VALUE_SOUNDEF = progress::keys::ValueSoundEF.name;
    static constexpr const char* VALUE_SENSITY = progress::keys::ValueSensity.name;
    static constexpr const char* VALUE_HYPERPOS = progress::keys::ValueHyperPos.name;
    static constexpr const char* SPIN_TURN_COST = progress::keys::SpinTurnCost.name;  // named, never used
    // Character numbers here run two ahead of the array index, because the first slot belongs to
    // character 2.
    static constexpr const char* UNLOCK_CHARACTER2 = progress::keys::UnlockCharacter[0].name;
    static constexpr const char* UNLOCK_CHARACTER3 = progress::keys::UnlockCharacter[1].name;
    static constexpr const char* UNLOCK_CHARACTER4 = progress::keys::UnlockCharacter[2].name;
    static constexpr const char* UNLOCK_CHARACTER5 = progress::keys::UnlockCharacter[3].name;
    static constexpr const char* UNLOCK_CHARACTER6 = progress::keys::UnlockCharacter[4].name;
    static constexpr const char* UNLOCK_CHARACTER7 = progress::keys::UnlockCharacter[5].name;
    static constexpr const char* UNLOCK_CHARACTER8 = progress::keys::UnlockCharacter[6].name;
    static constexpr const char* UNLOCK_CHARACTER9 = progress::keys::UnlockCharacter[7].name;

    // Comfort settings, beside the keys above; absent reads as on.
    static constexpr const char* SCREEN_SHAKE = progress::keys::ScreenShake.name;  // 1 = the camera shakes on hits
    static constexpr const char* FLASH_LIMIT = progress::keys::FlashLimit.name;    // 1 = under three full-screen flashes a second
    // The comfort accessors convert between bool and the stored integer, so callers never handle
    // the 1 and 0 themselves.
    bool GetScreenShake() const;
    void SetScreenShake(bool on);
    bool GetFlashLimit() const;
    void SetFlashLimit(bool on);

    // Keys that their owners read and write directly.
    static constexpr const char* PET_LEFT_LEVEL = progress::keys::PetLeftLevel.name;
    // The owners of these keys bypass get, set and add, so a rule put into those helpers would not
    // reach them.
    static constexpr const char* PET_RIGHT_LEVEL = progress::keys::PetRightLevel.name;
    static constexpr const char* STORAGE_DATA = progress::keys::StorageData.name;
    static constexpr const char* ADD_COLLECTION = progress::keys::AddCollection.name;

    // The store this reads and writes; the world's store unless set (tests).
    void useStore(engine::KeyValueStore* store) { store_ = store; }
    // Const concerns this object alone: the returned store can still be written through. The
    // reference should be asked for again when needed, because useStore can change the answer.
    engine::KeyValueStore& store() const;

    void awake() override;
    // Gives up Instance only when this object holds it.
    void onDestroy() override;

    // Does nothing once the first-launch marker is in the store, so repeated calls are harmless to
    // progress after that. It uses store(), so a store set through useStore has to be in place
    // before the call.
    void IsGameStartedFirstTime();
    // May destroy the game object this component sits on, when another instance is already
    // registered.
    void MakeSingleInstance();

    void PlusMoney(int32_t money);
    void MinusMoney(int32_t money);
    int32_t GetMyMoney();
    void PlusFood(int32_t food);
    void MinusFood(int32_t food);
    int32_t GetMyFood();
    void PlusDiamond(int32_t diamond);
    void MinusDiamond(int32_t diamond);
    int32_t GetMyDiamond();
    // Whether the balance can take that much more without stopping at the top of its range:
    // goods that would not fit are not bought, or the price would pay for less.
    bool HasRoomForMoney(int32_t money);
    bool HasRoomForFood(int32_t food);
    // `diamond` may be negative: a price taken in the same frame as the goods.
    bool HasRoomForDiamond(int64_t diamond);
    void SaveScore(int32_t score);
    int32_t GetScore();
    void SaveTutorial();
    void SaveTutorialBuyEggs();
    void SaveTutorialSetPet();
    int32_t GetTutorial();
    void SetValueMUSICBG(int32_t value);
    int32_t GetValueMUSICBG();
    void SetValueSOUNDEF(int32_t value);
    int32_t GetValueSOUNDEF();
    void SetValueSENSITY(int32_t value);
    int32_t GetValueSENSITY();
    void SetValueHYPERPOS(int32_t value);
    int32_t GetValueHYPERPOS();
    void PlayBGMusic();
    void StopBGMusic();
    int32_t GetBGMusic();
    void SetAmountEnemy();
    int32_t GetAmountEnemy();
    void SetCountEnemy(int32_t count);
    int32_t GetCountEnemy();
    void NextLevel(int32_t next);
    int32_t GetLevelIndex();
    void SelectPetLeft(int32_t select);
    int32_t GetPetIndexLeft();
    void SelectPetRight(int32_t select);
    int32_t GetPetIndexRight();
    void SetPetImage(int32_t index);
    int32_t GetPetImage();
    void SetPetImage2(int32_t index);
    int32_t GetPetImage2();
    void UnlockCharacterMoney(int32_t index);
    int32_t GetIndexCharacterMoney();
    void SetIndexCharacterChoose(int32_t index);
    int32_t GetIndexCharacterChoose();
    void SetIndexCharacterImage(int32_t index);
    int32_t GetIndexCharacterImage();
    void SetUnlockCharacater2(int32_t index);
    int32_t GetUnlockCharacater2();
    void SetUnlockCharacater3(int32_t index);
    int32_t GetUnlockCharacater3();
    void SetUnlockCharacater4(int32_t index);
    int32_t GetUnlockCharacater4();
    void SetUnlockCharacater5(int32_t index);
    int32_t GetUnlockCharacater5();
    void SetUnlockCharacater6(int32_t index);
    int32_t GetUnlockCharacater6();
    void SetUnlockCharacater7(int32_t index);
    int32_t GetUnlockCharacater7();
    void SetUnlockCharacater8(int32_t index);
    int32_t GetUnlockCharacater8();
    void SetUnlockCharacater9(int32_t index);
    int32_t GetUnlockCharacater9();
    void PlusDamageCharacter1(int32_t damage);
    int32_t GetDamageCharacter1();
    void PlusDamageCharacter2(int32_t damage);
    int32_t GetDamageCharacter2();
    void PlusDamageCharacter3(int32_t damage);
    int32_t GetDamageCharacter3();
    void PlusDamageCharacter4(int32_t damage);
    int32_t GetDamageCharacter4();
    void PlusDamageCharacter5(int32_t damage);
    int32_t GetDamageCharacter5();
    void PlusDamageCharacter6(int32_t damage);
    int32_t GetDamageCharacter6();
    void PlusDamageCharacter7(int32_t damage);
    int32_t GetDamageCharacter7();
    void PlusDamageCharacter8(int32_t damage);
    int32_t GetDamageCharacter8();
    void PlusDamageCharacter9(int32_t damage);
    int32_t GetDamageCharacter9();
    void PlusDamageCharacter10(int32_t damage);
    int32_t GetDamageCharacter10();
    void PlusDamageMoneyC1(int32_t money);
    int32_t GetDamageMoneyC1();
    void PlusDamageMoneyC2(int32_t money);
    int32_t GetDamageMoneyC2();
    void PlusDamageMoneyC3(int32_t money);
    int32_t GetDamageMoneyC3();
    void PlusDamageMoneyC4(int32_t money);
    int32_t GetDamageMoneyC4();
    void PlusDamageMoneyC5(int32_t money);
    int32_t GetDamageMoneyC5();
    void PlusDamageMoneyC6(int32_t money);
    int32_t GetDamageMoneyC6();
    void PlusDamageMoneyC7(int32_t money);
    int32_t GetDamageMoneyC7();
    void PlusDamageMoneyC8(int32_t money);
    int32_t GetDamageMoneyC8();
    void PlusDamageMoneyC9(int32_t money);
    int32_t GetDamageMoneyC9();
    void PlusDamageMoneyC10(int32_t money);
    int32_t GetDamageMoneyC10();
    void PlusDamageClick1(int32_t click);
    int32_t GetDamageClick1();
    void PlusDamageClick2(int32_t click);
    int32_t GetDamageClick2();
    void PlusDamageClick3(int32_t click);
    int32_t GetDamageClick3();
    void PlusDamageClick4(int32_t click);
    int32_t GetDamageClick4();
    void PlusDamageClick5(int32_t click);
    int32_t GetDamageClick5();
    void SetEnoughMoney1(int32_t index);
    int32_t GetEnoughMoney1();
    void SetEnoughMoney2(int32_t index);
    int32_t GetEnoughMoney2();
    void SetEnoughMoney3(int32_t index);
    int32_t GetEnoughMoney3();
    void SetEnoughMoney4(int32_t index);
    int32_t GetEnoughMoney4();
    void SetEnoughMoney5(int32_t index);
    int32_t GetEnoughMoney5();
    void PlusDamageLevel1(int32_t level);
    int32_t GetDamageLevel1();
    void PlusDamageLevel2(int32_t level);
    int32_t GetDamageLevel2();
    void PlusDamageLevel3(int32_t level);
    int32_t GetDamageLevel3();
    void PlusDamageLevel4(int32_t level);
    int32_t GetDamageLevel4();
    void PlusDamageLevel5(int32_t level);
    int32_t GetDamageLevel5();

private:
    int32_t get(const progress::ProgressKey& key) const;
    void set(const progress::ProgressKey& key, int32_t value);
    void add(const progress::ProgressKey& key, int64_t delta);
    engine::KeyValueStore* store_ = nullptr;
};
