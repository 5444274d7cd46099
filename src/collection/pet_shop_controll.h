// The pet shop controller of the menu scene: the hatching of eggs (the "OpenEgg" panel), the
// collection record of kinds ever owned, the storage grid of owned pets and the two equipped
// slots, equipping and selling, the animated pets beside the hero on the main menu, the pet
// list and the shop's counters. Fields left unset are skipped.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui_binding.h"
#include "progress/pet_records.h"

class PetShopControll : public engine::Behaviour<PetShopControll> {
public:
    static inline PetShopControll* instance = nullptr;

    // Hatching scene data.
    std::vector<engine::ObjectRef> petStorage;  // pet picture templates by kind index (a UiButton on each)
    engine::ObjectRef PetBornPos, PetBornPosBronze, PetBornPosSilver, PetBornPosGolden, PetBornPosPlatinum,
        PetBornPosDiamond, PetBornPosRandom;
    engine::ObjectRef openCommonEggsEffect1, openCommonEggsEffect2;
    engine::ObjectRef openBronzeEggsEffect1, openBronzeEggsEffect2;
    engine::ObjectRef openSilverEggsEffect1, openSilverEggsEffect2;
    engine::ObjectRef openGoldenEggsEffect1, openGoldenEggsEffect2;
    engine::ObjectRef openPlatinumEggsEffect1, openPlatinumEggsEffect2;
    engine::ObjectRef openDiamondEggsEffect1, openDiamondEggsEffect2;
    engine::ObjectRef openRandomEggsEffect1, openRandomEggsEffect2;
    engine::ObjectRef explodeParticle;
    engine::ObjectRef btnExitOpenEggs;  // a UiButton with its UiImage picture
    engine::ObjectRef hatchCard;        // a PetCard: the new pet's name, grade and damage
    // True from an egg's purchase (or win) until 3 s after it opened; the evolve partner
    // buttons wait for it.
    bool isPetBornActivateAnimation = false;

    // The animated pets beside the hero on the main menu.
    engine::ObjectRef leftPetAnmPos, rightPetAnmPos;
    engine::ObjectRef clonePetLeftAnm, clonePetRightAnm;

    // The collection record in memory, read from "ADD_COLLECTION" before its first use.
    PetCollectionsData listPetCollect;
    // The kinds ever owned, as ShowPetCollectionsList last found them: the pictures the pet
    // list lights.
    std::set<int32_t> kindsEverOwned;

    // The pet shop screen: the storage grid and the two equipped slots, the menu pets, the
    // pet list, the counters (pet_shop_controll_storage.cpp).
    std::vector<engine::ObjectRef> listEggs;         // pet button templates by kind index (a ButtonShop on each)
    std::vector<engine::ObjectRef> listPetsAnmMenu;  // the animated menu pet of each kind (templates)
    std::vector<engine::ObjectRef> listPetCollection;  // the pet list's pictures by kind index; 0 unused
    engine::ObjectRef petLeftPos, petRightPos;
    engine::ObjectRef petSetEffectLeft, petSetEffectRight;
    engine::ObjectRef btnEquipLeft, btnEquipRight;
    engine::ObjectRef pnPetStorage, pnPetList, pnPetListBox, listPetCollectionPos;
    engine::ObjectRef txtFood, txtFoodEggShop, txtMoneyggShop, txtDiamondggShop;
    engine::ObjectRef foodBarInPetDetail, DiamondsPetEffects;
    int32_t select = 0, select2 = 0;  // kind stored as the left / right kind when the detail panel's pet is equipped
    engine::ObjectRef cloneEgg, petImgGOLeft, petImgGORight, allPets;

    void InitLeftPetImage();
    void InitRightPetImage();
    void InitPetLeftAnm();
    void InitPetRightAnm();
    void setPetIndexLeft(int32_t Index) { select = Index; }
    void setPetIndexRight(int32_t Index2) { select2 = Index2; }
    void ButtonEquipPetLeft();
    void ButtonEquipPetRight();
    void ButtonShowPanelSellPet();
    void ButtonYesSellPet();
    void ButtonNoSellPet();
    void ButtonSellPets();
    void ButtonOpenPetList();
    void ButtonClosePetList();
    void ButtonPetLeftDetail();
    void ButtonPetRightDetail();
    void ButtonClosePetDetail();
    void ButtonAddFoodInPetDetail();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Each ignores its argument.
    void OpenCommonEggs(int32_t GetPet);
    void OpenBronzeEggs(int32_t GetPet);
    void OpenSilverEggs(int32_t GetPet);
    void OpenGoldenEggs(int32_t GetPet);
    void OpenPlatinumEggs(int32_t GetPet);
    void OpenDiamondEggs(int32_t GetPet);
    void OpenRandomEggs(int32_t GetPet);
    // Hatches a pet of a kind from min to max - 1 and starts the scene's timed steps.
    void OpenEggs(int32_t min, int32_t max);
    void ExitOpenEggs();

    void AddPetCollectionsList();
    void ShowPetCollectionsList();

    void RemovePetLeftAnm();
    void RemovePetRighttAnm();
    void FadeOutPetAnm();
    void FadeInPetAnm();

    // Rebuilds the storage grid and the equipped slots after every stored change and whenever
    // the pet shop opens.
    void InitStorage();

    // The pet shop screen's panels: the egg shop panel with its sliding list and the six
    // detail backdrops, and the storage grid's container (pet_shop_controll_menu.cpp).
    engine::ObjectRef pnBuyEggs, pnListEggs;
    engine::ObjectRef pnDetailCommonEggs, pnDetailBronzeEggs, pnDetailSilverEggs, pnDetailGoldenEggs, pnDetailPlatinumEggs,
        pnDetailDiamondEggs;
    engine::ObjectRef PetStoragePos;
    void ButtonExitPetShopLeft();
    void ExitWarningUI();

    static const engine::UiBindingTable& uiBindings();

    int32_t hatchedKind() const { return getPet; }
    engine::GameObject* hatchedPicture() const { return babyPet.get(); }

private:
    // An egg grade: the kinds it hatches (min and max as OpenEggs draws them) and the parts its
    // opening shows.
    struct EggGrade {
        int32_t min;
        int32_t max;
        const engine::ObjectRef& effect1;
        const engine::ObjectRef& effect2;
        const engine::ObjectRef& anchor;  // where the hatched pet appears
    };
    void openGrade(const EggGrade& grade);
    void ensureCollectionLoaded();
    void setMenuPetAlpha(float alpha);
    engine::Task showExitButton();
    engine::Task playHatchSound();
    engine::Task showExplosion();

    // The pet shop screen (pet_shop_controll_storage.cpp).
    void showCounters();
    PetData* chosenLivePet() const;
    void equipChosenPet(bool onLeft);
    engine::GameObject* spawnPetButton(PetData& pet, engine::GameObject& parent);
    void fillEquippedSlot(int32_t petId, const engine::ObjectRef& slot, engine::ObjectRef& picture);
    void buildMenuPet(int32_t kind, const engine::ObjectRef& anchor, engine::ObjectRef& clone);
    void slideLocalY(const engine::ObjectRef& panel, float y, float seconds);
    engine::Task hideAfter(engine::ObjectRef object, float seconds);
    engine::Task slideInPetListBox();
    engine::Task parkPetList();
    engine::CoroutineId setEffectLeftSequence_ = 0, setEffectRightSequence_ = 0, petListSequence_ = 0;

    int32_t getPet = 0;
    engine::ObjectRef babyPet;
    bool collectionLoaded_ = false;
};
