// ShopControll's part in the heroes screen: the choice particles, the unlock scene's close
// button, the upgrade effect's timing, and the start-up that shows what was bought before.
#include <string>

#include "heroes/buy_characters.h"
#include "heroes/up_grade.h"
#include "menus/shop_controll.h"
#include "platform/hud_text.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

constexpr int32_t kFullUpgradePrice = 5700;  // above this a hero's upgrades are complete
constexpr float kUnlockCloseDelay = 11.0f;   // the unlock scene plays out before it may close
// These three waits each count from the start of their own coroutine. Started together, they end
// the swirl first, then the backdrop, and bring the exit button last.
constexpr float kUpgradeSwirlEnd = 2.25f;
constexpr float kUpgradeBackdropEnd = 2.35f;
constexpr float kUpgradeCloseDelay = 2.5f;

// Fades from the alpha the image has now, so an interrupted fade goes on without a jump. With no
// tween system the final alpha is set at once.
void fadeImage(const ObjectRef& object, float to, float seconds) {
    GameObject* o = object.get();
    if (!o) return;
    Ref<UiImage> image = o->getComponent<UiImage>();
    if (!image) return;
    auto* tweens = o->world().system<TweenSystem>();
    if (!tweens) {
        image->color.a = to;
        return;
    }
    // Stops every tween on the object, not just fades; an older fade would otherwise go on writing
    // the same alpha.
    tweens->killAll(*o);
    // The callback holds a Ref and checks it at each step, since the image may be gone before the
    // fade ends.
    tweens->fade(*o, image->color.a, to, seconds, [image](float a) {
        if (UiImage* i = image.get()) i->color.a = a;
    });
}

}  // namespace

void ShopControll::EnableChoosingParticle() {
    hud::setActive(choosingParticle, true);
    startCoroutine(hideAfter(choosingParticle, 0.9f));
}

void ShopControll::EnableChoosingParticle2() {
    hud::setActive(choosingParticle2, true);
    startCoroutine(hideAfter(choosingParticle2, 1.5f));
}

// Brings back the button that ButtonCloseUnlockCharacter hides, so the scene can't be closed
// through it during the wait.
Task ShopControll::WaitForEnableButtonClose() {
    co_await WaitSeconds{kUnlockCloseDelay};
    hud::setActive(btnClose, true);
}

void ShopControll::ButtonCloseUnlockCharacter() {
    sfx::play("menuMusic");
    sfx::play("click");
    UiElements::hide(world(), "OpenCharacter");
    hud::setActive(btnClose, false);
}

Task ShopControll::WaitForFadeOutUpgradeBG() {
    co_await WaitSeconds{kUpgradeSwirlEnd};
    hud::setActive(lightSwirlEffect, false);
    fadeImage(bgEffect, 0, 0.2f);
}

Task ShopControll::WaitForDestroyUpgradeBG() {
    co_await WaitSeconds{kUpgradeBackdropEnd};
    hud::setActive(bgEffect, false);
}

// The button is switched on first and then faded up to full alpha over one second. Finished heroes
// are swept here too, so an upgrade that was the last one loses its button as the effect ends.
Task ShopControll::WaitForEnableButtonCloseUpgrade() {
    co_await WaitSeconds{kUpgradeCloseDelay};
    hud::setActive(btnExitUpgradeEffect, true);
    fadeImage(btnExitUpgradeEffect, 1, 1);
    hideFinishedUpgrades(true);
}

void ShopControll::ExitUpgradeEffect() {
    sfx::play("menuMusic");
    sfx::play("click");
    UiElements::hide(world(), "UpgradeBullet");
    hud::setActive(btnExitUpgradeEffect, false);
    // Nothing here records which hero was upgraded, so all five effects are switched off.
    for (int n = 1; n <= 5; ++n) hud::setActive(*upgradeSlot(n).effectPos, false);
}

// Gives pointers to ShopControll's own fields, so callers work on the live lists and refs and need
// no null check. Slots count from 1; a number outside 1 to 4 gets hero 5's.
ShopControll::UpgradeSlot ShopControll::upgradeSlot(int n) {
    switch (n) {
        case 1: return {&c1BulletsList, &c1BulletsPos, &UpgradeBulletPosC1, &listStarLv1, &btnUpgradeC1};
        case 2: return {&c2BulletsList, &c2BulletsPos, &UpgradeBulletPosC2, &listStarLv2, &btnUpgradeC2};
        case 3: return {&c3BulletsList, &c3BulletsPos, &UpgradeBulletPosC3, &listStarLv3, &btnUpgradeC3};
        case 4: return {&c4BulletsList, &c4BulletsPos, &UpgradeBulletPosC4, &listStarLv4, &btnUpgradeC4};
        default: return {&c5BulletsList, &c5BulletsPos, &UpgradeBulletPosC5, &listStarLv5, &btnUpgradeC5};
    }
}

// Uses the price of a hero's next damage upgrade as the sign of completion, with no separate flag.
// It only hides buttons and shows full-level effects, never the reverse, so repeated calls are
// harmless.
void ShopControll::hideFinishedUpgrades(bool logFull) {
    GameData* data = GameData::Instance;
    if (!data) return;
    const int32_t prices[5] = {data->GetDamageMoneyC1(), data->GetDamageMoneyC2(), data->GetDamageMoneyC3(), data->GetDamageMoneyC4(),
                               data->GetDamageMoneyC5()};
    for (int k = 0; k < 5; ++k) {
        // At exactly 5700 the button stays; at 5701 it goes. Here k counts from 0 and slots from
        // 1, so prices[2] belongs to slot 3.
        if (prices[k] <= kFullUpgradePrice) continue;
        hud::setActive(*upgradeSlot(k + 1).button, false);
        // The effect list may hold fewer than five entries; a hero beyond its end just loses the
        // button.
        if (static_cast<size_t>(k) < listFullLevelEffect.size()) hud::setActive(listFullLevelEffect[static_cast<size_t>(k)], true);
        if (logFull) world().log().write("FULL");
    }
}

void ShopControll::initHeroScreens() {
    GameData* data = GameData::Instance;
    if (BuyCharacters* buy = BuyCharacters::instance; buy && data) {
        // Every bought hero, 6 to 9 as well: an overlay that came back after a restart would
        // hide a hero the player paid for.
        const int32_t unlocked[8] = {data->GetUnlockCharacater2(), data->GetUnlockCharacater3(), data->GetUnlockCharacater4(),
                                     data->GetUnlockCharacater5(), data->GetUnlockCharacater6(), data->GetUnlockCharacater7(),
                                     data->GetUnlockCharacater8(), data->GetUnlockCharacater9()};
        // The array starts at hero 2, so hero 9 reads unlocked[7]. A lock is lifted when the
        // stored value is greater than index.
        for (int hero = 2; hero <= 9; ++hero)
            if (index < unlocked[hero - 2]) buy->hideLock(hero);
    }
    // Independent of the block above: the bullet pictures are set up even when BuyCharacters or
    // GameData is absent.
    if (UpGrade* up = UpGrade::instance) {
        up->InitC1BulletImg();
        up->InitC1BulletImgLv1();
        up->InitC2BulletImg();
        up->InitC2BulletImgLv1();
        up->InitC3BulletImg();
        up->InitC3BulletImgLv1();
        up->InitC4BulletImg();
        up->InitC4BulletImgLv1();
        up->InitC5BulletImg();
        up->InitC5BulletImgLv1();
    }
}
