// The buy buttons of the six egg detail boxes of the egg shop. Each button's component tests
// the balance against its own `price` (scene data), then takes the grade's fixed amount and
// hands the egg to PetShopControll to hatch. Taking the price and storing the new pet happen
// in one call, so they land in the same frame's commit: a purchase is saved whole or not at all.
#pragma once

#include <cstdint>

#include "platform/game_object.h"
#include "platform/ui_binding.h"

class PetShopControll;

class BuyEggs : public engine::Behaviour<BuyEggs> {
public:
    // The amounts taken, whatever `price` says.
    static constexpr int32_t kCommonMoney = 640;
    static constexpr int32_t kBronzeMoney = 3200;
    static constexpr int32_t kSilverMoney = 16000;
    static constexpr int32_t kGoldenMoney = 32000;
    static constexpr int32_t kPlatinumDiamonds = 300;
    static constexpr int32_t kDiamondDiamonds = 500;

    int32_t price = 0;  // the balance a buyer must have

    void BuyCommonEggs();
    void BuyBronzeEggs();
    void BuySilverEggs();
    void BuyGoldenEggs();
    void BuyPlatinumEggs();
    void BuyDiamondEggs();
    void setPriceIndex(int32_t Price) { price = Price; }

    static const engine::UiBindingTable& uiBindings();

private:
    enum class Currency { Money, Diamonds };
    using OpenEgg = void (*)(PetShopControll& shop, int32_t getPet);
    void buy(Currency currency, int32_t amount, OpenEgg open, bool commonEgg);

    int32_t getPet = 0;  // never set; the open operations ignore it
};
