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

constexpr int32_t kExchangeDiamonds = 300;
constexpr int32_t kFoodForDiamonds = 1000;
constexpr int32_t kMoneyForDiamonds = 5000;
constexpr int32_t kExchangeMoney = 1000;
constexpr int32_t kFoodForMoney = 500;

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
    startCoroutine(slideAfter(VideoRewardTab, 0.1f, false, 0, 0.3f));
}

void ShopControll::ButtonOpenShopTab() {
    sfx::play("click");
    if (auto* tweens = world().system<TweenSystem>(); tweens && VideoRewardTab)
        tweens->moveLocalX(*VideoRewardTab.get(), kVideoTabAsideX, 0.3f);
    hud::setActive(ShopTab, true);
    setInteractable(btnShopTab, false);
    setInteractable(btnVideoRewardTab, true);
    startCoroutine(slideAfter(ShopTab, 0.1f, false, 0, 0.2f));
}

void ShopControll::checkVideoReward() {
    if (TarvoSDK::instance && TarvoSDK::instance->IsVideoRewardReady()) return;
    for (const ObjectRef& b : btnVideoList) hud::setActive(b, false);
}

Task ShopControll::slideAfter(ObjectRef box, float delay, bool vertical, float to, float seconds) {
    co_await WaitSeconds{delay};
    auto* tweens = world().system<TweenSystem>();
    GameObject* o = box.get();
    if (!o || !tweens) co_return;
    if (vertical) tweens->moveLocalY(*o, to, seconds);
    else tweens->moveLocalX(*o, to, seconds);
}

// --- exchanges ----------------------------------------------------------------------------
// Each tests the whole price first, then that the goods fit under the top of their balance,
// then takes the price and adds the goods in the same frame: the frame's one commit saves both
// or neither.

namespace {

void refuseFull(World& world, const char* element, const std::string& goods) {
    std::string shout = goods;
    for (char& c : shout) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    menus::showRefusal(world, element, shout + " IS FULL!", "You hold as much " + goods + " as can be counted: spend some first.");
}

}  // namespace

void ShopControll::ButtonBuyFoodByDiamond() {
    GameData* data = GameData::Instance;
    if (!data) return;
    if (data->GetMyDiamond() < kExchangeDiamonds) {
        UiElements::show(world(), "WarningUIInShop", "Uncategorized");
        return;
    }
    if (!data->HasRoomForFood(kFoodForDiamonds)) return refuseFull(world(), "WarningUIInShop", "food");
    sfx::play("coinCollect");
    data->MinusDiamond(kExchangeDiamonds);
    data->PlusFood(kFoodForDiamonds);
}

void ShopControll::ButtonBuyMoneyByDiamond() {
    GameData* data = GameData::Instance;
    if (!data) return;
    if (data->GetMyDiamond() < kExchangeDiamonds) {
        UiElements::show(world(), "WarningUIInShop", "Uncategorized");
        return;
    }
    if (!data->HasRoomForMoney(kMoneyForDiamonds)) return refuseFull(world(), "WarningUIInShop", "money");
    sfx::play("coinCollect");
    data->MinusDiamond(kExchangeDiamonds);
    data->PlusMoney(kMoneyForDiamonds);
}

void ShopControll::ButtonBuyFoodByMoney() {
    GameData* data = GameData::Instance;
    if (!data) return;
    if (data->GetMyMoney() < kExchangeMoney) {
        showShortageWarning(world(), Shortfall::Money, kExchangeMoney, data->GetMyMoney());
        return;
    }
    if (!data->HasRoomForFood(kFoodForMoney)) return refuseFull(world(), "WarningUI", "food");
    sfx::play("coinCollect");
    data->MinusMoney(kExchangeMoney);
    data->PlusFood(kFoodForMoney);
}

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
        startCoroutine(slideAfter(boxInAppPurchase2, 0.1f, true, 0, 0.25f));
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
    startCoroutine(slideAfter(boxInAppPurchase, 0.1f, true, 0, 0.25f));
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
