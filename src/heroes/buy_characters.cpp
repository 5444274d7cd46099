/*
 * Sells heroes 2 to 9 and plays the unlock scene after a sale. The button handlers all lead to
 * buy, which refuses an unlocked hero or a short balance, then stores the unlock, takes the price
 * and puts a copy of the hero's picture on the panel. From that moment three coroutines run side
 * by side: one fades the picture in, one lifts the lock, one plays the later sounds. Overlays and
 * pictures are found by hero number through tables indexed with hero - 2.
 */
#include "heroes/buy_characters.h"

#include "menus/shop_controll.h"
#include "menus/shortage_warning.h"
#include "platform/hud_text.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

// The timings meet: the fade runs from 8.5 s to 8.5 + 2.5 = 11 s, just when the lock lifts, and
// the third effect sounds at 6 + 2.5 = 8.5 s, as the fade begins. Changing one value alone pulls
// them apart.
constexpr float kPictureHidden = 8.5f;   // the picture waits for the music's swell
constexpr float kPictureFadeIn = 2.5f;
constexpr float kLockLifts = 11.0f;
constexpr float kSecondEffect = 6.0f;
constexpr float kThirdEffect = 2.5f;  // after the second

int32_t storedUnlock(GameData& data, int hero) {
    switch (hero) {
        case 2: return data.GetUnlockCharacater2();
        case 3: return data.GetUnlockCharacater3();
        case 4: return data.GetUnlockCharacater4();
        case 5: return data.GetUnlockCharacater5();
        case 6: return data.GetUnlockCharacater6();
        case 7: return data.GetUnlockCharacater7();
        case 8: return data.GetUnlockCharacater8();
        default: return data.GetUnlockCharacater9();
    }
}

// The cases must match those of storedUnlock, because buy reads the value back after storing it.
void storeUnlock(GameData& data, int hero, int32_t value) {
    switch (hero) {
        case 2: data.SetUnlockCharacater2(value); break;
        case 3: data.SetUnlockCharacater3(value); break;
        case 4: data.SetUnlockCharacater4(value); break;
        case 5: data.SetUnlockCharacater5(value); break;
        case 6: data.SetUnlockCharacater6(value); break;
        case 7: data.SetUnlockCharacater7(value); break;
        case 8: data.SetUnlockCharacater8(value); break;
        default: data.SetUnlockCharacater9(value); break;
    }
}

// The unlock panel shows the later heroes' pictures larger.
float unlockScale(int hero) {
    if (hero <= 5) return 2.1f;
    return hero == 6 ? 3.1f : 3.0f;
}

void setAlpha(const ObjectRef& object, float alpha) {
    if (GameObject* o = object.get())
        if (auto* img = o->getComponentInChildren<UiImage>(true)) img->color.a = alpha;
}

}  // namespace

void BuyCharacters::awake() {
    if (!instance) instance = this;
}

void BuyCharacters::onDestroy() {
    // Buttons that are already awake do not take over; instance stays null until another one
    // wakes.
    if (instance == this) instance = nullptr;
}

int32_t BuyCharacters::amountFor(int hero) {
    // Entry 0 belongs to hero 2, so hero 4 costs amounts[2] = 300, taken in diamonds. A number
    // outside 2 to 9 gives 0.
    static constexpr int32_t amounts[8] = {1000, 2000, 300, 500, 5000, 6000, 7000, 8000};
    return hero >= 2 && hero <= 9 ? amounts[hero - 2] : 0;
}

void BuyCharacters::BuyCharacter2() { buy(2); }
void BuyCharacters::BuyCharacter3() { buy(3); }
void BuyCharacters::BuyCharacter4() { buy(4); }
void BuyCharacters::BuyCharacter5() { buy(5); }
void BuyCharacters::BuyCharacter6() { buy(6); }
void BuyCharacters::BuyCharacter7() { buy(7); }
void BuyCharacters::BuyCharacter8() { buy(8); }
void BuyCharacters::BuyCharacter9() { buy(9); }

void BuyCharacters::buy(int hero) {
    GameData* data = GameData::Instance;
    ShopControll* shop = ShopControll::instance;
    Log& log = world().log();
    if (!data || !shop) {
        log.write("The character shop is not ready; nothing was bought");
        return;
    }
    // A second press before the overlay lifts would charge again for nothing.
    if (storedUnlock(*data, hero) > shop->index) {
        log.write("Hero " + std::to_string(hero) + " is already unlocked");
        return;
    }
    // This one flag selects the balance checked, the warning shown and the currency taken, so the
    // three agree.
    const bool diamonds = paidInDiamonds(hero);
    const int32_t balance = diamonds ? data->GetMyDiamond() : data->GetMyMoney();
    if (balance < price) {
        log.write("NOT ENOUGH MONEY");
        showShortageWarning(world(), diamonds ? Shortfall::Diamond : Shortfall::Money, price, balance);
        return;
    }
    sfx::stop("menuMusic");
    // The stored value serves twice: it marks the hero as unlocked by being greater than
    // shop->index, and it is read back below as the picture's place in listCharacterImgs.
    storeUnlock(*data, hero, index);
    if (diamonds)
        data->MinusDiamond(amountFor(hero));
    else
        data->MinusMoney(amountFor(hero));
    log.write("Hero " + std::to_string(hero) + " unlocked");

    shop->startCoroutine(shop->WaitForEnableButtonClose());
    UiElements::show(world(), "OpenCharacter", "Uncategorized");
    ObjectRef& clone = clonePicture(hero);
    GameObject* pos = shop->characterUnlockImgPos.get();
    const int32_t picture = storedUnlock(*data, hero);
    // A missing anchor or an index outside the list skips only the picture. The hero is already
    // paid for by now, so the sounds and the lifting of the lock go ahead regardless.
    if (pos && picture >= 0 && static_cast<size_t>(picture) < shop->listCharacterImgs.size()) {
        while (pos->childCount() > 0) {
            GameObject* old = pos->children().back();
            // Detaching is what lowers childCount and ends the loop, whenever destroy takes
            // effect.
            old->setParent(nullptr, false);
            world().destroy(old);
        }
        if (GameObject* templ = shop->listCharacterImgs[static_cast<size_t>(picture)].get()) {
            GameObject& copy = world().instantiate(*templ, pos);
            const float s = unlockScale(hero);
            copy.localScale = {s, s, s};
            copy.localPosition = {1, 1, 1};
            copy.setActive(true);
            clone = &copy;
            setAlpha(clone, 0);  // it starts invisible
        }
    }
    startCoroutine(revealPicture(clone));
    startCoroutine(liftLock(hero));
    sfx::play("c_unlock_music");
    startCoroutine(unlockSounds());
}

// The reference is passed by value, so the coroutine stays with this purchase's picture even if
// the clone field is reassigned during the wait.
Task BuyCharacters::revealPicture(ObjectRef picture) {
    co_await WaitSeconds{kPictureHidden};
    // Looked up only after the wait, since another purchase may have cleared the panel and
    // destroyed this copy meanwhile.
    GameObject* o = picture.get();
    if (!o) co_return;
    Ref<UiImage> image = o->getComponentInChildren<UiImage>(true);
    auto* tweens = world().system<TweenSystem>();
    if (!image) co_return;
    // With no tween system the picture turns opaque at once; otherwise it would stay at the alpha
    // of 0 that buy gave it.
    if (!tweens) {
        image->color.a = 1;
        co_return;
    }
    // The callback holds a Ref and checks it at each step, because the image can disappear during
    // the fade.
    tweens->fade(*o, image->color.a, 1, kPictureFadeIn, [image](float a) {
        if (UiImage* i = image.get()) i->color.a = a;
    });
}

Task BuyCharacters::liftLock(int hero) {
    co_await WaitSeconds{kLockLifts};
    hideLock(hero);
}

Task BuyCharacters::unlockSounds() {
    co_await WaitSeconds{kSecondEffect};
    sfx::play("c_unlock_effect2");
    startCoroutine(lateEffectSound());
}

Task BuyCharacters::lateEffectSound() {
    co_await WaitSeconds{kThirdEffect};
    sfx::play("C_unlock_effect3");
}

void BuyCharacters::hideLock(int hero) {
    // overlay and blackImg index their tables unchecked, so an invalid hero number has to be
    // stopped here.
    if (hero < 2 || hero > 9) return;
    hud::setActive(overlay(hero), false);
    hud::setActive(blackImg(hero), false);
}

// Needs a hero from 2 to 9, giving entries 0 to 7. It returns the field itself, not a copy, which
// lets takeOverlays assign through it.
ObjectRef& BuyCharacters::overlay(int hero) {
    ObjectRef* all[8] = {&panelBlockCharacter2, &panelBlockCharacter3, &panelBlockCharacter4, &panelBlockCharacter5,
                         &panelBlockCharacte6,  &panelBlockCharacte7,  &panelBlockCharacte8,  &panelBlockCharacte9};
    return *all[hero - 2];
}

ObjectRef& BuyCharacters::blackImg(int hero) {
    ObjectRef* all[8] = {&blackImg2, &blackImg3, &blackImg4, &blackImg5, &blackImg6, &blackImg7, &blackImg8, &blackImg9};
    return *all[hero - 2];
}

// Same range and order as overlay; buy stores the new copy through the returned reference.
ObjectRef& BuyCharacters::clonePicture(int hero) {
    ObjectRef* all[8] = {&clonePlayerImg2, &clonePlayerImg3, &clonePlayerImg4, &clonePlayerImg5,
                         &clonePlayerImg6, &clonePlayerImg7, &clonePlayerImg8, &clonePlayerImg9};
    return *all[hero - 2];
}

void BuyCharacters::takeOverlays(const std::function<GameObject*(const std::string&)>& find) {
    for (int hero = 2; hero <= 9; ++hero) {
        const std::string n = std::to_string(hero);
        // From hero 6 on the prefix is one letter shorter: panelBlockCharacter5, but
        // panelBlockCharacte6. These strings are looked up as object names, so both spellings have
        // to stay as the screens have them.
        overlay(hero) = find((hero <= 5 ? "panelBlockCharacter" : "panelBlockCharacte") + n);
        blackImg(hero) = find("blackImg" + n);
    }
}

const UiBindingTable& BuyCharacters::uiBindings() {
    using Self = BuyCharacters;
    static const UiBindingTable table = UiBindings<Self>()
        SKY_UI_HANDLERS(BuyCharacter2, BuyCharacter3, BuyCharacter4, BuyCharacter5, BuyCharacter6, BuyCharacter7, BuyCharacter8,
                        BuyCharacter9)
        .table();
    return table;
}
