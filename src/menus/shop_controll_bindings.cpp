// What the menu's screens may bind on ShopControll, by name.
#include "menus/shop_controll.h"

// A screen can use a member through this table only if it is listed here, so a new button or text
// needs its entry as well as its declaration. The hero and bullet templates
// (characterChoosingAnmList, listCharacterImgs, c1BulletsList to c5BulletsList), the live copies
// (clonePlayerAnm, clonePlayerImg, clonecursor) and the plain values fillingTime, isClickToFill
// and index are left out. Of the menu lesson's methods, ExitTutorialPopUpEffects alone is a
// handler.
const engine::UiBindingTable& ShopControll::uiBindings() {
    using Self = ShopControll;
    // Built on the first call and kept for later ones; C++ runs this initialisation once even if
    // several threads arrive together. The field and handler groups all add to one builder, and
    // table() comes last to yield the result. Names are the link to the screens, so spellings such
    // as ButtonOpenVideoRewwardTab and ButtonExitWariningUIInShop must match the class, and
    // renaming a member also means changing the screens that bind it.
    static const engine::UiBindingTable table = engine::UiBindings<Self>()
        SKY_UI_FIELDS(txtMoneyInShop, txtDiamondInShop, txtFoodInShop, txtMoney, txtDiamond, txtFood, CharacterImgPos, fillUpEffects,
                      listCharacterEffects, btnFoodPlus, btnDiamondPlus, btnMoneyPlus, btnLuckySpin, btnRate, btnExitPetShop, btnShopEggs,
                      btnExitPanelEggs, btnOtherPanelEggs, btnExitOpenEggs, btnPetList, boxDetailCommonEggs, boxDetailBronzeEggs, boxDetailSilverEggs,
                      boxDetailGoldenEggs, boxDetailPlatinumEggs, boxDetailDiamondEggs)
        SKY_UI_HANDLERS(ShowPanelExitGame, HidePanelExitGame, ButtonYesExitGame, ButtonNoExitGame, ButtonExitCharacterShop, ButtonExitShop,
                        ButtonAddMoneyAndAddFood, ButtonRate, ButtonGoShoppingInWarningUI, ButtonOpenShopEgg, ButtonCloseShopEgg)
        SKY_UI_HANDLERS(ButtonDetailCommonEgg, ButtonCloseDetailCommonEgg, ButtonDetailBronzeEgg, ButtonCloseDetailBronzeEgg,
                        ButtonDetailSilverEgg, ButtonCloseDetailSilverEgg, ButtonDetailGoldenEgg, ButtonCloseDetailGoldenEgg,
                        ButtonDetailPlatinumEgg, ButtonCloseDetailPlatinumEgg, ButtonDetailDiamondEgg, ButtonCloseDetailDiamondEgg)
        // The shop screen.
        SKY_UI_FIELDS(btnShopTab, btnVideoRewardTab, ShopTab, VideoRewardTab, btnVideoList, pnInAppPurchase, boxInAppPurchase,
                      pnInAppPurchase2, boxInAppPurchase2)
        SKY_UI_HANDLERS(ButtonOpenShopTab, ButtonOpenVideoRewwardTab, ButtonBuyFoodByDiamond, ButtonBuyMoneyByDiamond, ButtonBuyFoodByMoney,
                        ButtonExitWariningUIInShop, OpenPanelInAppPurchaseInShop, CloseInAppPurchaseInShop, ButtonOpenInAppPurchase,
                        ButtonCloseInAppPurchase, FirstBuyDiamond, SecondBuyDiamond, ThirdBuyDiamond, FourthBuyDiamond, FifthBuyDiamond,
                        YesVideoRewardMoney, YesVideoRewardDiamond, YesVideoRewardFood, YesVideoRewardEgg)
        // The heroes' pages, their upgrade slots, the unlock scene and the upgrade effect.
        SKY_UI_FIELDS(choosingParticle, choosingParticle2, characterUnlockImgPos, btnClose, c1BulletsPos, c2BulletsPos, c3BulletsPos,
                      c4BulletsPos, c5BulletsPos, UpgradeBulletPosC1, UpgradeBulletPosC2, UpgradeBulletPosC3, UpgradeBulletPosC4,
                      UpgradeBulletPosC5, listStarLv1, listStarLv2, listStarLv3, listStarLv4, listStarLv5, bgEffect, lightSwirlEffect,
                      lightFallingDownEffect, btnExitUpgradeEffect, listFullLevelEffect)
        SKY_UI_FIELDS(txtDamageCharacter1, txtDamageCharacter2, txtDamageCharacter3, txtDamageCharacter4, txtDamageCharacter5,
                      txtUpgradeMoneyC1, txtUpgradeMoneyC2, txtUpgradeMoneyC3, txtUpgradeMoneyC4, txtUpgradeMoneyC5, txtLevelDamagC1,
                      txtLevelDamagC2, txtLevelDamagC3, txtLevelDamagC4, txtLevelDamagC5, btnUpgradeC1, btnUpgradeC2, btnUpgradeC3,
                      btnUpgradeC4, btnUpgradeC5, character1Img, character2Img, character2blackImg, character3Img, character3blackImg,
                      character4Img, character4blackImg, character5Img, character5blackImg)
        SKY_UI_HANDLERS(ButtonCloseUnlockCharacter, ExitUpgradeEffect)
        // The menu lesson's hands, their markers, the buttons it locks and its closing pop-up.
        SKY_UI_FIELDS(cursor, cursor2, buttonPlay, buttonPetShop, buttonEggsShop, buttonPanelEggs, buttonOpenEggs, btnSellEggs,
                      btnUpgradePets, btnEquipLeft, btnExitPetDetail, btnGoShopping)
        SKY_UI_HANDLERS(ExitTutorialPopUpEffects)
        .table();
    // The reference stays valid until the program shuts down because the table is static, so a
    // caller may hold on to it without copying.
    return table;
}
