/*
 * Sells gun upgrades for five hero slots and stages the pay-off on the effect panel. upgrade
 * checks the level and the money, raises the slot's saved values through a table of GameData
 * accessors, then shows bullets, lights, stars and sounds, some of them after a delay. The saved
 * upgrade count ties these together: showBullets uses it to pick a template and starsFor turns it
 * into stars, so both must run after the count has been raised.
 */
#include "heroes/up_grade.h"

#include <algorithm>

#include "menus/shop_controll.h"
#include "menus/shortage_warning.h"
#include "platform/hud_text.h"
#include "platform/key_value_store.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

constexpr float kNewBulletsOnPanel = 2.4f;  // the old bullets show first, then the new ones

// One slot's saved values, through GameData.
struct SlotKeys {
    int32_t (GameData::*enough)();
    void (GameData::*setEnough)(int32_t);
    int32_t (GameData::*price)();
    void (GameData::*addPrice)(int32_t);
    void (GameData::*addDamage)(int32_t);
    int32_t (GameData::*count)();
    void (GameData::*addCount)(int32_t);
    void (GameData::*addLevel)(int32_t);
};

// An object of the menu by name, shown or not.
GameObject* named(World& world, const std::string& name) {
    GameObject* found = nullptr;
    // The walk covers all objects, but the first match is kept when several share the name.
    world.forEachObject([&](GameObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

// The whole number a text shows ("Lv 12" reads 12); 0 when it shows none.
int32_t shownNumber(World& world, const std::string& name) {
    GameObject* o = named(world, name);
    auto* text = o ? o->getComponent<UiText>() : nullptr;
    // Digits are joined across the whole text, so "Lv 12" goes 0, 1, 12. The limit guards against
    // overflow: the largest value still extended is 99999999, which gives at most 999999999 and
    // fits an int32_t.
    int32_t value = 0;
    if (text)
        for (char c : text->text)
            if (c >= '0' && c <= '9' && value < 100000000) value = value * 10 + (c - '0');
    return value;
}

void setShownText(World& world, const std::string& name, const std::string& line) {
    GameObject* o = named(world, name);
    if (auto* text = o ? o->getComponent<UiText>() : nullptr) text->text = line;
}

// Slots count from 1 to 5 and are not checked, so slot 1 reads keys[0]. Each row must keep the
// field order of SlotKeys: the five setters have the same type, and two swapped entries would
// compile yet change the wrong saved value.
const SlotKeys& slotKeys(int slot) {
    static const SlotKeys keys[5] = {
        {&GameData::GetEnoughMoney1, &GameData::SetEnoughMoney1, &GameData::GetDamageMoneyC1, &GameData::PlusDamageMoneyC1,
         &GameData::PlusDamageCharacter1, &GameData::GetDamageClick1, &GameData::PlusDamageClick1, &GameData::PlusDamageLevel1},
        {&GameData::GetEnoughMoney2, &GameData::SetEnoughMoney2, &GameData::GetDamageMoneyC2, &GameData::PlusDamageMoneyC2,
         &GameData::PlusDamageCharacter2, &GameData::GetDamageClick2, &GameData::PlusDamageClick2, &GameData::PlusDamageLevel2},
        {&GameData::GetEnoughMoney3, &GameData::SetEnoughMoney3, &GameData::GetDamageMoneyC3, &GameData::PlusDamageMoneyC3,
         &GameData::PlusDamageCharacter3, &GameData::GetDamageClick3, &GameData::PlusDamageClick3, &GameData::PlusDamageLevel3},
        {&GameData::GetEnoughMoney4, &GameData::SetEnoughMoney4, &GameData::GetDamageMoneyC4, &GameData::PlusDamageMoneyC4,
         &GameData::PlusDamageCharacter4, &GameData::GetDamageClick4, &GameData::PlusDamageClick4, &GameData::PlusDamageLevel4},
        {&GameData::GetEnoughMoney5, &GameData::SetEnoughMoney5, &GameData::GetDamageMoneyC5, &GameData::PlusDamageMoneyC5,
         &GameData::PlusDamageCharacter5, &GameData::GetDamageClick5, &GameData::PlusDamageClick5, &GameData::PlusDamageLevel5},
    };
    return keys[slot - 1];
}

}  // namespace

void UpGrade::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The first star comes at 3 upgrades and another at every fourth after that: 3 to 6 give one, 7
// gives 1 + 4 / 4 = 2, and 19 gives 5. Counts below 3 or above kUpgrades give none.
int UpGrade::starsFor(int32_t count) {
    if (count < 3 || count > kUpgrades) return 0;
    return 1 + (count - 3) / 4;
}

void UpGrade::start() {
    if (ShopControll* shop = ShopControll::instance) shop->hideFinishedUpgrades(false);
    // Stars are derived from the saved count, so they have to be lit again whenever the menu
    // starts.
    for (int slot = 1; slot <= 5; ++slot) lightStars(slot);
}

void UpGrade::upgrade(int slot) {
    GameData* data = GameData::Instance;
    ShopControll* shop = ShopControll::instance;
    if (!data || !shop) return;
    const SlotKeys& k = slotKeys(slot);
    // The button hides 2.5 s after the last upgrade; a tap in between must not pass level 19.
    if ((data->*k.count)() >= kUpgrades) {
        world().log().write(nameCharacter + " gun is full");
        return;
    }
    // Both amounts are read before they are raised below, so this upgrade is charged at the old
    // price and the raise applies to the next one.
    const int32_t needed = (data->*k.enough)();
    const int32_t price = (data->*k.price)();
    const int32_t money = data->GetMyMoney();
    // An empty purse is refused even when needed is 0; the warning then asks for at least 1.
    if (money < needed || money <= 0) {
        showShortageWarning(world(), Shortfall::Money, std::max(needed, 1), money);
        return;
    }
    sfx::stop("menuMusic");
    // The numbers are read from the labels before any saved value changes, since the hint needs
    // them as the "before" half of its line.
    const int32_t damageBefore = shownNumber(world(), "txtDamageCharacter" + std::to_string(slot));
    const int32_t levelBefore = shownNumber(world(), "txtLevelDamagC" + std::to_string(slot));
    (data->*k.setEnough)(needed + kStep);
    // This level is keyed by nameCharacter while the values around it are keyed by slot, so a
    // button's name and slot must belong to the same hero. A key not yet stored counts as 0.
    const std::string gunKey = nameCharacter + "Skill";
    KeyValueStore& store = data->store();
    store.setInt(gunKey, store.getInt(gunKey, 0) + 1);
    (data->*k.addDamage)(kDamageStep);
    (data->*k.addPrice)(kStep);
    (data->*k.addCount)(1);
    (data->*k.addLevel)(1);

    // Comes after the count is raised, so the hero's page gets the new level's bullets at once.
    showBullets(slot, false);
    hud::setActive(*shop->upgradeSlot(slot).effectPos, true);
    startCoroutine(showNewBulletsLater(slot));
    UiElements::show(world(), "UpgradeBullet", "Uncategorized");
    // The pay-off says what changed, as the hero's page shows it.
    setShownText(world(), "UpgradeHint", "DAMAGE " + std::to_string(damageBefore) + " \u2192 " + std::to_string(damageBefore + kDamageStep) +
                                             "     LEVEL " + std::to_string(levelBefore) + " \u2192 " + std::to_string(levelBefore + 1));
    hud::setActive(shop->lightSwirlEffect, true);
    hud::setActive(shop->lightFallingDownEffect, true);
    hud::setActive(shop->bgEffect, true);
    if (GameObject* bg = shop->bgEffect.get()) {
        // A fade left over from an earlier upgrade would keep lowering the alpha, so the
        // background is made opaque and its running tweens are stopped.
        if (Ref<UiImage> image = bg->getComponent<UiImage>()) {
            auto* tweens = world().system<TweenSystem>();
            image->color.a = 1;
            if (tweens) tweens->killAll(*bg);
        }
    }
    shop->startCoroutine(shop->WaitForDestroyUpgradeBG());
    shop->startCoroutine(shop->WaitForFadeOutUpgradeBG());
    shop->startCoroutine(shop->WaitForEnableButtonCloseUpgrade());
    // Reads the raised count: going from 2 to 3 upgrades lights the first star here.
    lightStars(slot);
    data->MinusMoney(price);
    world().log().write(nameCharacter + " gun level " + std::to_string(store.getInt(gunKey, 0)));

    sfx::play("readyMusic");
    // Both delays count from now, not from one another; the second call also switches off the
    // falling light shown above.
    startCoroutine(playLater(1, "buy_egg1", false));
    startCoroutine(playLater(2, "c_upgrade_effect1", true));
}

// showBullets reads the count after the wait, so if another upgrade is bought within it, the panel
// shows the newer level.
Task UpGrade::showNewBulletsLater(int slot) {
    co_await WaitSeconds{kNewBulletsOnPanel};
    showBullets(slot, true);
}

// The pointer is kept across the wait without copying the text, so callers must pass a string that
// outlives it, as the literals in upgrade do.
Task UpGrade::playLater(float seconds, const char* sound, bool hideFallingLight) {
    co_await WaitSeconds{seconds};
    sfx::play(sound);
    if (hideFallingLight && ShopControll::instance) hud::setActive(ShopControll::instance->lightFallingDownEffect, false);
}

void UpGrade::lightStars(int slot) {
    GameData* data = GameData::Instance;
    ShopControll* shop = ShopControll::instance;
    if (!data || !shop) return;
    // The loop below is bounded by the star list as well, so a slot with fewer star objects lights
    // those it has.
    const int lit = starsFor((data->*slotKeys(slot).count)());
    const std::vector<ObjectRef>& stars = *shop->upgradeSlot(slot).stars;
    // Stars are only ever switched on.
    for (int i = 0; i < lit && static_cast<size_t>(i) < stars.size(); ++i) hud::setActive(stars[static_cast<size_t>(i)], true);
}

void UpGrade::showBullets(int slot, bool onEffectPanel) {
    GameData* data = GameData::Instance;
    ShopControll* shop = ShopControll::instance;
    if (!data || !shop) return;
    ShopControll::UpgradeSlot s = shop->upgradeSlot(slot);
    // Page and effect panel have separate anchors, so refilling one leaves the other's bullets in
    // place.
    GameObject* anchor = (onEffectPanel ? s.effectPos : s.pagePos)->get();
    if (!anchor) return;
    while (anchor->childCount() > 0) {
        GameObject* old = anchor->children().back();
        // The loop ends because detaching lowers childCount; it does not depend on when destroy
        // takes effect.
        old->setParent(nullptr, false);
        world().destroy(old);
    }
    const int32_t count = (data->*slotKeys(slot).count)();
    // The anchor is already cleared here, so a count without a template leaves it empty. Count 0
    // uses entry 0, which means a list needs kUpgrades + 1 entries to cover every level.
    if (count < 0 || static_cast<size_t>(count) >= s.bullets->size()) return;
    GameObject* templ = (*s.bullets)[static_cast<size_t>(count)].get();
    if (!templ) return;
    GameObject& copy = world().instantiate(*templ, anchor);
    copy.localScale = {1, 1, 1};
    copy.localPosition = {1, 1, 1};
    copy.setActive(true);
    // Both arrays follow slot order, with slot 1 at entry 0, and remember the latest copy for each
    // place.
    ObjectRef* clones[5] = {&cloneC1BulletImg, &cloneC2BulletImg, &cloneC3BulletImg, &cloneC4BulletImg, &cloneC5BulletImg};
    ObjectRef* panelClones[5] = {&cloneC1BulletImg2, &cloneC2BulletImg2, &cloneC3BulletImg2, &cloneC4BulletImg2, &cloneC5BulletImg2};
    *(onEffectPanel ? panelClones : clones)[slot - 1] = &copy;
}

const UiBindingTable& UpGrade::uiBindings() {
    using Self = UpGrade;
    static const UiBindingTable table = UiBindings<Self>()
        SKY_UI_HANDLERS(UpgradeSkillCharacter1, UpgradeSkillCharacter2, UpgradeSkillCharacter3, UpgradeSkillCharacter4,
                        UpgradeSkillCharacter5)
        .table();
    return table;
}
