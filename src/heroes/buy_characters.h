// The buy buttons of heroes 2 to 9 in the character shop. Each buy button carries its own
// component: `price` is the balance its buyer must have and `index` the value stored in the
// hero's unlock key (hero N: N - 1, also its picture in ShopControll.listCharacterImgs).
// The amount taken is the hero's fixed price below, whatever `price` says. Storing the
// unlock and taking the price happen in one handler, so they land in the same frame's
// commit: a purchase is saved whole or not at all. The unlock scene then plays on the
// "OpenCharacter" panel, and 11 s later the hero's lock overlay lifts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/ui_binding.h"

class BuyCharacters : public engine::Behaviour<BuyCharacters> {
public:
    // The first buy button created; the menu's start-up reaches the lock overlays through it.
    static inline BuyCharacters* instance = nullptr;

    int32_t price = 0;
    int32_t index = 0;
    // The lock overlay of heroes 2 to 9 (its buy button sits on it) and the darkened picture.
    engine::ObjectRef panelBlockCharacter2, panelBlockCharacter3, panelBlockCharacter4, panelBlockCharacter5, panelBlockCharacte6,
        panelBlockCharacte7, panelBlockCharacte8, panelBlockCharacte9;
    engine::ObjectRef blackImg2, blackImg3, blackImg4, blackImg5, blackImg6, blackImg7, blackImg8, blackImg9;
    // The hero's picture on the unlock panel, from its last purchase.
    engine::ObjectRef clonePlayerImg2, clonePlayerImg3, clonePlayerImg4, clonePlayerImg5, clonePlayerImg6, clonePlayerImg7,
        clonePlayerImg8, clonePlayerImg9;

    void awake() override;
    void onDestroy() override;

    void BuyCharacter2();
    void BuyCharacter3();
    void BuyCharacter4();
    void BuyCharacter5();
    void BuyCharacter6();
    void BuyCharacter7();
    void BuyCharacter8();
    void BuyCharacter9();
    void setPriceIndex(int32_t Price, int32_t Index) {
        price = Price;
        index = Index;
    }

    // Hides hero `hero`'s (2..9) lock overlay and darkened picture.
    void hideLock(int hero);
    // Fills the overlay and picture fields from the objects of those names (the screens hold
    // one set for every buy button).
    void takeOverlays(const std::function<engine::GameObject*(const std::string&)>& find);

    // The fixed amount taken for hero 2..9, and whether it is paid in diamonds.
    static int32_t amountFor(int hero);
    static bool paidInDiamonds(int hero) { return hero == 4 || hero == 5; }

    static const engine::UiBindingTable& uiBindings();

private:
    void buy(int hero);
    engine::ObjectRef& overlay(int hero);
    engine::ObjectRef& blackImg(int hero);
    engine::ObjectRef& clonePicture(int hero);
    engine::Task revealPicture(engine::ObjectRef picture);
    engine::Task liftLock(int hero);
    engine::Task unlockSounds();
    engine::Task lateEffectSound();
};
