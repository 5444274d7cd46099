// ShopControll's shop screen: the exchange tab and the video tab, the three currency
// exchanges with their warnings, the diamond warning's way to more diamonds, the two diamond
// purchase panels (they grant at once: no payment step exists) and the four rewarded videos.
#include <cctype>
#include <functional>
#include <string>

#include "collection/pet_shop_controll.h"
#include "menus/diamond_reward.h"
#include "menus/eggs_reward.h"
#include "menus/food_reward.h"
#include "menus/money_reward.h"
#include "menus/refusal_warning.h"
#include "menus/shop_controll.h"
#include "menus/shortage_warning.h"
#include "menus/ui_controll.h"
#include "platform/hud_text.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "services/tarvo_sdk.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

// Where the tabs and the purchase boxes wait when out of sight (local ui px of their holder).
constexpr float kShopTabAsideX = 700;
constexpr float kVideoTabAsideX = -700;
constexpr float kPurchaseBoxHiddenY = 1190;


void setInteractable(const ObjectRef& o, bool on) {
    if (auto* b = o ? o->getComponent<UiButton>() : nullptr) b->interactable = on;
}

bool iapUsing() { return UIControll::instance && UIControll::instance->isIapUsing; }

void showHeroAndPets(bool on) {
    if (ShopControll* shop = ShopControll::instance) on ? shop->FadeInCharacterAnimation() : shop->FadeOutCharacterAnimation();
    if (PetShopControll* pets = PetShopControll::instance) on ? pets->FadeInPetAnm() : pets->FadeOutPetAnm();
}

// The main menu's start button and the light behind the hero, which the menu's purchase panel
// covers.
void showMenuExtras(bool on) {
    if (UIControll* ui = UIControll::instance) {
        hud::setActive(ui->btStart, on);
        hud::setActive(ui->characterShopEffects, on);
    }
}

// Shows a rewarded video; `pay` runs if it was watched to the end, `refusal` is logged if not.
// The answer may come after the menu has gone (a scene change), so it names no controller.
void rewardedVideo(World& world, std::function<void()> pay, std::string refusal) {
    if (!TarvoSDK::instance) return;
    TarvoSDK::instance->ShowVideoReward([&world, pay = std::move(pay), refusal = std::move(refusal)](bool earned) {
        if (earned) pay();
        else world.log().write(refusal);
    });
}

}  // namespace

// --- tabs ---------------------------------------------------------------------------------

void ShopControll::ButtonOpenVideoRewwardTab() {
    sfx::play("click");
    showVideoTab();
    checkVideoReward();
}

void ShopControll::showVideoTab() {
    if (auto* tweens = world().system<TweenSystem>(); tweens && ShopTab) tweens->moveLocalX(*ShopTab.get(), kShopTabAsideX, 0.3f);
    hud::setActive(VideoRewardTab, true);
    setInteractable(btnVideoRewardTab, false);
    setInteractable(btnShopTab, true);
    startCoroutine(slideAfter(VideoRewardTab, {.delay = 0.1f, .to = 0, .seconds = 0.3f}));
}

void ShopControll::ButtonOpenShopTab() {
    sfx::play("click");
    if (auto* tweens = world().system<TweenSystem>(); tweens && VideoRewardTab)
        tweens->moveLocalX(*VideoRewardTab.get(), kVideoTabAsideX, 0.3f);
    hud::setActive(ShopTab, true);
    setInteractable(btnShopTab, false);
    setInteractable(btnVideoRewardTab, true);
    startCoroutine(slideAfter(ShopTab, {.delay = 0.1f, .to = 0, .seconds = 0.2f}));
}

void ShopControll::checkVideoReward() {
    if (TarvoSDK::instance && TarvoSDK::instance->IsVideoRewardReady()) return;
    for (const ObjectRef& b : btnVideoList) hud::setActive(b, false);
}

Task ShopControll::slideAfter(ObjectRef box, Slide slide) {
    co_await WaitSeconds{slide.delay};
    auto* tweens = world().system<TweenSystem>();
    GameObject* o = box.get();
    if (!o || !tweens) co_return;
    if (slide.vertical) tweens->moveLocalY(*o, slide.to, slide.seconds);
    else tweens->moveLocalX(*o, slide.to, slide.seconds);
}

// --- exchanges ----------------------------------------------------------------------------
// Each tests the whole price first, then that the goods fit under the top of their balance,
// then takes the price and adds the goods in the same frame: the frame's one commit saves both
// or neither. A row of the table is one exchange; the handlers are its entry points.

namespace {

// What an exchange pays with, and where a shortage or a full balance is told.
struct PayingCurrency {
    int32_t (GameData::*balance)();
    void (GameData::*take)(int32_t);
    const char* fullElement;  // the warning a "... IS FULL!" refusal is shown in
};
// What it buys.
struct GoodsCurrency {
    const char* name;  // "food": the refusal's "FOOD IS FULL!"
    bool (GameData::*hasRoom)(int32_t);
    void (GameData::*add)(int32_t);
};

constexpr PayingCurrency kPayDiamonds{&GameData::GetMyDiamond, &GameData::MinusDiamond, "WarningUIInShop"};
constexpr PayingCurrency kPayMoney{&GameData::GetMyMoney, &GameData::MinusMoney, "WarningUI"};
constexpr GoodsCurrency kFood{"food", &GameData::HasRoomForFood, &GameData::PlusFood};
constexpr GoodsCurrency kMoney{"money", &GameData::HasRoomForMoney, &GameData::PlusMoney};

struct ExchangeRow {
    const PayingCurrency* pays;
    int32_t price;
    const GoodsCurrency* gets;
    int32_t amount;
};

constexpr ExchangeRow kFoodByDiamond{&kPayDiamonds, 300, &kFood, 1000};
constexpr ExchangeRow kMoneyByDiamond{&kPayDiamonds, 300, &kMoney, 5000};
constexpr ExchangeRow kFoodByMoney{&kPayMoney, 1000, &kFood, 500};

void refuseFull(World& world, const char* element, const std::string& goods) {
    std::string shout = goods;
    for (char& c : shout) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    menus::showRefusal(world, element, shout + " IS FULL!", "You hold as much " + goods + " as can be counted: spend some first.");
}

// Too few diamonds opens the shop's own warning with its way to more; too little money the
// shortage warning with the sum missing.
void refuseShort(World& world, const ExchangeRow& row, int32_t held) {
    if (row.pays == &kPayDiamonds) UiElements::show(world, "WarningUIInShop", "Uncategorized");
    else showShortageWarning(world, Shortfall::Money, row.price, held);
}

void exchange(World& world, const ExchangeRow& row) {
    GameData* data = GameData::Instance;
    if (!data) return;
    const int32_t held = (data->*row.pays->balance)();
    if (held < row.price) return refuseShort(world, row, held);
    if (!(data->*row.gets->hasRoom)(row.amount)) return refuseFull(world, row.pays->fullElement, row.gets->name);
    sfx::play("coinCollect");
    (data->*row.pays->take)(row.price);
    (data->*row.gets->add)(row.amount);
}

}  // namespace

void ShopControll::ButtonBuyFoodByDiamond() { exchange(world(), kFoodByDiamond); }

void ShopControll::ButtonBuyMoneyByDiamond() { exchange(world(), kMoneyByDiamond); }

void ShopControll::ButtonBuyFoodByMoney() { exchange(world(), kFoodByMoney); }

// --- the diamond warning and the purchase panels --------------------------------------------

void ShopControll::ButtonExitWariningUIInShop() {
    sfx::play("click");
    UiElements::hide(world(), "WarningUIInShop");
}

void ShopControll::OpenPanelInAppPurchaseInShop() {
    const bool purchases = iapUsing();
    sfx::play("click");
    UiElements::hide(world(), "WarningUIInShop");
    if (purchases) {
        hud::setActive(pnInAppPurchase2, true);
        startCoroutine(slideAfter(boxInAppPurchase2, {.delay = 0.1f, .vertical = true, .to = 0, .seconds = 0.25f}));
        return;
    }
    // No purchases in this build: free diamonds are on the video tab.
    showVideoTab();
}

void ShopControll::CloseInAppPurchaseInShop() {
    sfx::play("click");
    if (auto* tweens = world().system<TweenSystem>(); tweens && boxInAppPurchase2)
        tweens->moveLocalY(*boxInAppPurchase2.get(), kPurchaseBoxHiddenY, 0.25f);
    startCoroutine(hideAfter(pnInAppPurchase2, 0.3f));
}

void ShopControll::ButtonOpenInAppPurchase() {
    if (!iapUsing()) return;
    sfx::play("click");
    showMenuExtras(false);
    hud::setActive(pnInAppPurchase, true);
    showHeroAndPets(false);
    startCoroutine(slideAfter(boxInAppPurchase, {.delay = 0.1f, .vertical = true, .to = 0, .seconds = 0.25f}));
}

void ShopControll::ButtonCloseInAppPurchase() {
    sfx::play("click");
    if (auto* tweens = world().system<TweenSystem>(); tweens && boxInAppPurchase)
        tweens->moveLocalY(*boxInAppPurchase.get(), kPurchaseBoxHiddenY, 0.25f);
    showMenuExtras(true);
    showHeroAndPets(true);
    startCoroutine(hideAfter(pnInAppPurchase, 0.3f));
}

namespace {

void grantDiamonds(World& world, int32_t diamonds, const char* priceLabel) {
    if (GameData::Instance) GameData::Instance->PlusDiamond(diamonds);
    world.log().write(priceLabel);
}

}  // namespace

void ShopControll::FirstBuyDiamond() { grantDiamonds(world(), 200, "-$0.99"); }
void ShopControll::SecondBuyDiamond() { grantDiamonds(world(), 400, "-$2.99"); }
void ShopControll::ThirdBuyDiamond() { grantDiamonds(world(), 1000, "-$8.99"); }
void ShopControll::FourthBuyDiamond() { grantDiamonds(world(), 1900, "-$15.99"); }
void ShopControll::FifthBuyDiamond() { grantDiamonds(world(), 5000, "-$30.99"); }

// --- the video rewards --------------------------------------------------------------------

void ShopControll::YesVideoRewardMoney() {
    rewardedVideo(world(), [] { if (MoneyReward::instance) MoneyReward::instance->ButtonVideoRewardMoney(); }, "CAN'T GET MONEY");
}

void ShopControll::YesVideoRewardDiamond() {
    rewardedVideo(world(), [] { if (DiamondReward::instance) DiamondReward::instance->ButtonRewardVideoDiamond(); }, "CAN'T GET DIAMOND");
}

void ShopControll::YesVideoRewardFood() {
    rewardedVideo(world(), [] { if (FoodReward::instance) FoodReward::instance->ButtonVideoRewardFood(); }, "CAN'T GET FOOD");
}

void ShopControll::YesVideoRewardEgg() {
    rewardedVideo(world(), [] { if (EggsReward::instance) EggsReward::instance->ButtonVideoRewardEggs(); }, "CAN'T GET EGG");
}
