// PetShopControll on the menu's screens: leaving the pet shop, closing the warning, and what
// the screens may bind.
#include "collection/anchor_children.h"
#include "collection/buy_eggs.h"
#include "collection/pet_shop_controll.h"
#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/hud_text.h"
#include "platform/ui_elements.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/audio_manager.h"

using namespace engine;

// Leaves the pet shop for the main menu. The grid's buttons can be thrown away because InitStorage
// builds them afresh whenever the shop opens; cloneEgg is reset with them so that it does not go
// on naming a removed button.
void PetShopControll::ButtonExitPetShopLeft() {
    collection::removeChildren(PetStoragePos);
    cloneEgg.reset();
    sfx::play("click");
    if (ShopControll::instance) ShopControll::instance->FadeInCharacterAnimation();
    // Sets the menu pets back to full alpha, undoing FadeOutPetAnm.
    FadeInPetAnm();
    if (UIControll::instance) hud::setActive(UIControll::instance->btStart, true);
    UiElements::show(world(), "MainMenu", "Uncategorized");
    UiElements::hide(world(), "ShopPetLeft");
    // The same tutorial stage is also handled in ExitOpenEggs, so a change to the stage number has
    // to be made in both places.
    if (GameData::Instance && GameData::Instance->GetTutorial() == 2 && ShopControll::instance) {
        ShopControll::instance->deleteMouseCurs();
        // ExitTutorialPetShop is a coroutine, so it must be started and not merely called; it is
        // started on this controller, not on ShopControll.
        startCoroutine(ShopControll::instance->ExitTutorialPetShop());
    }
}

void PetShopControll::ExitWarningUI() {
    sfx::play("click");
    UiElements::hide(world(), "WarningUI");
}

const UiBindingTable& PetShopControll::uiBindings() {
    using Self = PetShopControll;
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // new field or handler that the screens should reach has to be added here as well as in the
    // class. The template lists, the menu pet anchors and the Open…Eggs methods are not in the
    // table.
    static const UiBindingTable table = UiBindings<Self>()
        SKY_UI_FIELDS(PetBornPos, PetBornPosBronze, PetBornPosSilver, PetBornPosGolden, PetBornPosPlatinum, PetBornPosDiamond,
                      PetBornPosRandom, openCommonEggsEffect1, openCommonEggsEffect2, openBronzeEggsEffect1, openBronzeEggsEffect2,
                      openSilverEggsEffect1, openSilverEggsEffect2, openGoldenEggsEffect1, openGoldenEggsEffect2, openPlatinumEggsEffect1,
                      openPlatinumEggsEffect2, openDiamondEggsEffect1, openDiamondEggsEffect2, openRandomEggsEffect1, openRandomEggsEffect2,
                      explodeParticle, btnExitOpenEggs, hatchCard)
        SKY_UI_FIELDS(pnBuyEggs, pnListEggs, pnDetailCommonEggs, pnDetailBronzeEggs, pnDetailSilverEggs, pnDetailGoldenEggs,
                      pnDetailPlatinumEggs, pnDetailDiamondEggs, PetStoragePos)
        SKY_UI_HANDLERS(ExitOpenEggs, ButtonExitPetShopLeft, ExitWarningUI)
        SKY_UI_FIELDS(petLeftPos, petRightPos, petSetEffectLeft, petSetEffectRight, btnEquipLeft, btnEquipRight, pnPetStorage,
                      pnPetList, pnPetListBox, listPetCollectionPos, txtFood, txtFoodEggShop, txtMoneyggShop, txtDiamondggShop,
                      foodBarInPetDetail, DiamondsPetEffects)
        SKY_UI_HANDLERS(ButtonEquipPetLeft, ButtonEquipPetRight, ButtonShowPanelSellPet, ButtonYesSellPet, ButtonNoSellPet,
                        ButtonSellPets, ButtonOpenPetList, ButtonClosePetList, ButtonPetLeftDetail, ButtonPetRightDetail,
                        ButtonClosePetDetail, ButtonAddFoodInPetDetail)
        .table();
    return table;
}

const UiBindingTable& BuyEggs::uiBindings() {
    using Self = BuyEggs;
    // Lists the six priced grades only; the random egg has no buying handler here.
    static const UiBindingTable table =
        UiBindings<Self>() SKY_UI_HANDLERS(BuyCommonEggs, BuyBronzeEggs, BuySilverEggs, BuyGoldenEggs, BuyPlatinumEggs, BuyDiamondEggs).table();
    return table;
}
