/*
 * Sells eggs: six handlers each name a currency, a fixed amount and the shop call that opens their
 * egg, and one shared routine does the rest. That routine makes its refusals first (shop not
 * ready, balance too low, collection full), then takes the amount and opens the egg.
 */
#include "collection/buy_eggs.h"

#include <string>

#include "collection/pet_shop_controll.h"
#include "menus/refusal_warning.h"
#include "menus/shop_controll.h"
#include "menus/shortage_warning.h"
#include "platform/ui_elements.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/storage_controller.h"
#include "sound/audio_manager.h"

// The only handler that passes true for commonEgg, so no other egg can advance the tutorial. The
// lambdas here capture nothing, which lets them convert to the plain function pointer OpenEgg.
void BuyEggs::BuyCommonEggs() {
    buy(Currency::Money, kCommonMoney, [](PetShopControll& shop, int32_t pet) { shop.OpenCommonEggs(pet); }, true);
}
void BuyEggs::BuyBronzeEggs() {
    buy(Currency::Money, kBronzeMoney, [](PetShopControll& shop, int32_t pet) { shop.OpenBronzeEggs(pet); }, false);
}
void BuyEggs::BuySilverEggs() {
    buy(Currency::Money, kSilverMoney, [](PetShopControll& shop, int32_t pet) { shop.OpenSilverEggs(pet); }, false);
}
void BuyEggs::BuyGoldenEggs() {
    buy(Currency::Money, kGoldenMoney, [](PetShopControll& shop, int32_t pet) { shop.OpenGoldenEggs(pet); }, false);
}
void BuyEggs::BuyPlatinumEggs() {
    buy(Currency::Diamonds, kPlatinumDiamonds,
        [](PetShopControll& shop, int32_t pet) { shop.OpenPlatinumEggs(pet); }, false);
}
void BuyEggs::BuyDiamondEggs() {
    buy(Currency::Diamonds, kDiamondDiamonds,
        [](PetShopControll& shop, int32_t pet) { shop.OpenDiamondEggs(pet); }, false);
}

void BuyEggs::buy(Currency currency, int32_t amount, OpenEgg open, bool commonEgg) {
    GameData* data = GameData::Instance;
    PetShopControll* shop = PetShopControll::instance;
    engine::Log& log = world().log();
    // Without the shop the egg could not hatch: keep the balance rather than sell nothing.
    if (!data || !shop) {
        log.write("The egg shop is not ready; nothing was bought");
        return;
    }
    const int32_t balance = currency == Currency::Money ? data->GetMyMoney() : data->GetMyDiamond();
    if (balance < price) {
        log.write("NOT ENOUGH MONEY");
        showShortageWarning(world(), currency == Currency::Money ? Shortfall::Money : Shortfall::Diamond, price, balance);
        return;
    }
    // An egg whose pet the collection cannot store is not sold.
    if (StorageController::instance && !StorageController::instance->hasRoomForAPet()) {
        menus::showRefusal(world(), "WarningUI", "NEST FULL!", "The collection cannot take another pet.");
        return;
    }
    // Every refusal has returned by now, so a refused purchase leaves the music, the tutorial
    // stage and the balance untouched.
    sfx::stop("menuMusic");
    // The lesson moves on only from stage 1. The stage is read again for the log after the save,
    // so the line shows it as it stands then.
    if (commonEgg && data->GetTutorial() == 1) {
        if (ShopControll::instance) ShopControll::instance->deleteMouseCurs();
        data->SaveTutorialBuyEggs();
        log.write("Tutorial stage " + std::to_string(data->GetTutorial()));
    }
    log.write("OK! CAN BUY");
    if (currency == Currency::Money)
        data->MinusMoney(amount);
    else
        data->MinusDiamond(amount);
    open(*shop, getPet);
    engine::UiElements::hide(world(), "ShopPetLeft");
    // ButtonShopEvolve::update polls this flag and enables the Animator of its picture while it is
    // set.
    shop->isPetBornActivateAnimation = true;
}
