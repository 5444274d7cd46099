// What the menu's screens may bind on ShopControll, by name.
#include "menus/shop_controll.h"

const engine::UiBindingTable& ShopControll::uiBindings() {
    using Self = ShopControll;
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
        .table();
    return table;
}
