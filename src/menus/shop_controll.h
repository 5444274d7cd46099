// The menu scene's shop controller: the menu's start-up (which screen shows first, the hero
// on display, the counters), the counters' refresh each frame, the back key's exit prompt,
// the ways back to the main menu, and the egg shop's panels. The shop's exchange, rewards,
// heroes and upgrades screens build on it. Fields left unset are skipped.
#pragma once

#include <vector>

#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/ui_binding.h"

class ShopControll : public engine::Behaviour<ShopControll> {
public:
    static inline ShopControll* instance = nullptr;

    // Counters (UiText objects), rewritten every frame from the stored balances.
    engine::ObjectRef txtMoneyInShop, txtDiamondInShop, txtFoodInShop, txtMoney, txtDiamond, txtFood;
    // The hero on display: a copy of characterChoosingAnmList[hero] under
    // CharacterChoosingAnimationPos (world objects), and the hero's picture in the character
    // shop, a copy of listCharacterImgs[hero] under CharacterImgPos (UI).
    std::vector<engine::ObjectRef> characterChoosingAnmList, listCharacterImgs;  // templates, by hero index
    engine::ObjectRef CharacterChoosingAnimationPos, characterchooisngAnmMovingPos, leftPetAnmMovingPos, rightPetAnmMovingPos;
    engine::ObjectRef CharacterImgPos, clonePlayerImg, clonePlayerAnm;
    // The damage upgrade screen's texts and buttons, filled at start-up (by hero 1..5).
    engine::ObjectRef txtDamageCharacter1, txtDamageCharacter2, txtDamageCharacter3, txtDamageCharacter4, txtDamageCharacter5;
    engine::ObjectRef txtUpgradeMoneyC1, txtUpgradeMoneyC2, txtUpgradeMoneyC3, txtUpgradeMoneyC4, txtUpgradeMoneyC5;
    engine::ObjectRef txtLevelDamagC1, txtLevelDamagC2, txtLevelDamagC3, txtLevelDamagC4, txtLevelDamagC5;
    engine::ObjectRef btnUpgradeC1, btnUpgradeC2, btnUpgradeC3, btnUpgradeC4, btnUpgradeC5;
    std::vector<engine::ObjectRef> listFullLevelEffect;
    // The character shop.
    engine::ObjectRef fillUpEffects;
    std::vector<engine::ObjectRef> listCharacterEffects;
    float fillingTime = 0;
    bool isClickToFill = false;
    int index = 0;
    // Menu and pet shop buttons the menu lesson locks and unlocks.
    engine::ObjectRef btnFoodPlus, btnDiamondPlus, btnMoneyPlus, btnLuckySpin, btnRate;
    engine::ObjectRef btnShopTab, btnVideoRewardTab;
    engine::ObjectRef btnExitPetShop, btnShopEggs, btnPetList, btnExitPanelEggs, btnExitOpenEggs;
    std::vector<engine::ObjectRef> btnOtherPanelEggs;
    // The pointing hand of the menu lesson, when one is up.
    engine::ObjectRef clonecursor;
    // The egg shop's six detail boxes (they slide in over their panels).
    engine::ObjectRef boxDetailCommonEggs, boxDetailBronzeEggs, boxDetailSilverEggs, boxDetailGoldenEggs, boxDetailPlatinumEggs,
        boxDetailDiamondEggs;

    static const engine::UiBindingTable& uiBindings();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void InitCharacterChoosingAnimationMenu();
    void InitPlayerImg();
    void ShowPanelExitGame();
    void HidePanelExitGame();
    void ButtonYesExitGame();
    void ButtonNoExitGame();
    void ButtonExitCharacterShop();
    void ButtonExitShop();
    void ButtonAddMoneyAndAddFood();
    void FadeOutCharacterAnimation();
    void FadeInCharacterAnimation();
    void ButtonRate();
    std::string checkSceenName() const;
    void setPriceIndex(int Index) { index = Index; }

    // The egg shop panel and its six detail boxes (shop_controll_eggs.cpp).
    void ButtonOpenShopEgg();
    void ButtonCloseShopEgg();
    void ButtonDetailCommonEgg();
    void ButtonCloseDetailCommonEgg();
    void ButtonDetailBronzeEgg();
    void ButtonCloseDetailBronzeEgg();
    void ButtonDetailSilverEgg();
    void ButtonCloseDetailSilverEgg();
    void ButtonDetailGoldenEgg();
    void ButtonCloseDetailGoldenEgg();
    void ButtonDetailPlatinumEgg();
    void ButtonCloseDetailPlatinumEgg();
    void ButtonDetailDiamondEgg();
    void ButtonCloseDetailDiamondEgg();
    // The not-enough-money warning's way to the shop.
    void ButtonGoShoppingInWarningUI();

    // The character shop's fill-up: the nine hero pictures fill from empty in 2/3 s.
    void EnableFillUpEffects();
    void FillUpCharacter();
    engine::ObjectRef character1Img, character2Img, character2blackImg, character3Img, character3blackImg, character4Img,
        character4blackImg, character5Img, character5blackImg;  // UiImage objects with a fill

    // --- The menu lesson (shop_controll_tutorial.cpp): a pointing hand beside the one control
    // the new player may press, from Play to the first pet equipped on the right. ---
    // The hand's templates (cursor2 for the equip step) and the markers it is shown beside.
    engine::ObjectRef cursor, cursor2;
    engine::ObjectRef buttonPlay, buttonPetShop, buttonEggsShop, buttonPanelEggs, buttonOpenEggs;
    engine::ObjectRef btnSellEggs, btnUpgradePets, btnEquipLeft, btnExitPetDetail, btnGoShopping;
    void TutorialMenu();
    void TutorialOpenPetShop();
    void TutorialOpenEggsShop();
    void TutorialOpenPanelEggs();
    void TutorialOpenEggs();
    void ExitTutorialOpenEggs();
    void ExitTutorialOpenPanelEggs();
    void ExitTutorialOpenEggsShop();
    // The timed steps run on their caller's component (startCoroutine there).
    engine::Task TutorialSetPetLeftOrRight();
    engine::Task TutorialExitPetShop();
    engine::Task ExitTutorialPetShop();
    void ExitTutorialPopUpEffects();
    void deleteMouseCurs();
    // A copy of `hand` beside `anchor`, nudged by (dx, dy) world units (y up); it becomes clonecursor.
    void showHand(const engine::ObjectRef& hand, engine::GameObject* anchor, float dx, float dy);

    // --- The shop screen: its two tabs, the exchanges, the diamond warning, the purchase
    // panels and the video rewards' entry points (shop_controll_shop.cpp). ---
    // The sliding tabs, the video tab's buttons (hidden for good when no video is ready), and
    // the two diamond purchase panels with their sliding boxes (pnInAppPurchase over the main
    // menu, pnInAppPurchase2 from the shop's warning).
    engine::ObjectRef ShopTab, VideoRewardTab;
    std::vector<engine::ObjectRef> btnVideoList;
    engine::ObjectRef pnInAppPurchase, boxInAppPurchase, pnInAppPurchase2, boxInAppPurchase2;
    void ButtonOpenShopTab();
    void ButtonOpenVideoRewwardTab();
    void checkVideoReward();
    void ButtonBuyFoodByDiamond();
    void ButtonBuyMoneyByDiamond();
    void ButtonBuyFoodByMoney();
    void ButtonExitWariningUIInShop();
    void OpenPanelInAppPurchaseInShop();
    void CloseInAppPurchaseInShop();
    void ButtonOpenInAppPurchase();
    void ButtonCloseInAppPurchase();
    void FirstBuyDiamond();
    void SecondBuyDiamond();
    void ThirdBuyDiamond();
    void FourthBuyDiamond();
    void FifthBuyDiamond();
    void YesVideoRewardMoney();
    void YesVideoRewardDiamond();
    void YesVideoRewardFood();
    void YesVideoRewardEgg();

    // --- Heroes and their gun upgrades (shop_controll_heroes.cpp) ---
    // The choice particles flashed when a hero is chosen.
    engine::ObjectRef choosingParticle, choosingParticle2;
    // The unlock scene: where the bought hero's picture appears, and its close button.
    engine::ObjectRef characterUnlockImgPos, btnClose;
    // Per upgrade slot 1..5: one bullet picture template per upgrade count (0..19), the
    // page's anchor for it and the upgrade effect's anchor, and the slot's five stars.
    std::vector<engine::ObjectRef> c1BulletsList, c2BulletsList, c3BulletsList, c4BulletsList, c5BulletsList;
    engine::ObjectRef c1BulletsPos, c2BulletsPos, c3BulletsPos, c4BulletsPos, c5BulletsPos;
    engine::ObjectRef UpgradeBulletPosC1, UpgradeBulletPosC2, UpgradeBulletPosC3, UpgradeBulletPosC4, UpgradeBulletPosC5;
    std::vector<engine::ObjectRef> listStarLv1, listStarLv2, listStarLv3, listStarLv4, listStarLv5;
    // The upgrade effect panel's pieces.
    engine::ObjectRef bgEffect, lightSwirlEffect, lightFallingDownEffect, btnExitUpgradeEffect;

    void EnableChoosingParticle();
    void EnableChoosingParticle2();
    engine::Task WaitForEnableButtonClose();
    void ButtonCloseUnlockCharacter();
    engine::Task WaitForDestroyUpgradeBG();
    engine::Task WaitForFadeOutUpgradeBG();
    engine::Task WaitForEnableButtonCloseUpgrade();
    void ExitUpgradeEffect();
    // Start-up: the bought heroes lose their lock overlays, the upgrade slots show their
    // bullet pictures.
    void initHeroScreens();
    // Slot n's (1..5) pieces, for the code that treats the five slots alike.
    struct UpgradeSlot {
        std::vector<engine::ObjectRef>* bullets;
        engine::ObjectRef* pagePos;
        engine::ObjectRef* effectPos;
        std::vector<engine::ObjectRef>* stars;
        engine::ObjectRef* button;
    };
    UpgradeSlot upgradeSlot(int n);
    // Swaps the upgrade button of every slot whose upgrades are complete (its price above
    // 5700) for the slot's full-level effect; `logFull` logs "FULL" for each.
    void hideFinishedUpgrades(bool logFull);

private:
    void refreshCounters();
    engine::Task hideAfter(engine::ObjectRef object, float seconds);
    void openDetail(engine::ObjectRef panel, engine::ObjectRef box);
    void closeDetail(engine::ObjectRef panel, engine::ObjectRef box, float slideSeconds);
    engine::Task slideIn(engine::ObjectRef box, float delay, bool vertical);
    // The shop screen's slides.
    void showVideoTab();
    struct Slide {
        float delay = 0;  // before the slide starts
        bool vertical = false;
        float to = 0;  // the local x (or y) it ends at
        float seconds = 0;
    };
    // Taken by value: the coroutine outlives the caller's arguments.
    engine::Task slideAfter(engine::ObjectRef box, Slide slide);
};
