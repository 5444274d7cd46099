// ShopControll's menu lesson: a new player is led from Play, through the first run, into the
// pet shop, the egg shop, the COMMON egg and its purchase, back out, onto the new pet, onto
// equipping it on the right and out of the pet shop, where "TutorialDone" ends it. At each
// step a hand points at the one control left interactable. The stored "Tutorial" value says
// how far the player has come (0 first run ahead, 1 lesson under way, 2 egg bought, 3 done);
// the hand and the locks are rebuilt from it when the menu starts.
#include <vector>

#include "collection/pet_shop_controll.h"
#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/hud_text.h"
#include "platform/ui_elements.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

// The camera is 10 world units tall over the 1920 px canvas.
constexpr float kUiPxPerWorldUnit = 192;

void setInteractable(GameObject* o, bool on) {
    if (auto* b = o ? o->getComponent<UiButton>() : nullptr) b->interactable = on;
}
void setInteractable(const ObjectRef& o, bool on) { setInteractable(o.get(), on); }

// All of `buttons` but the last, when `butLast`.
void setInteractable(const std::vector<ObjectRef>& buttons, bool on, bool butLast) {
    const size_t n = butLast && !buttons.empty() ? buttons.size() - 1 : buttons.size();
    for (size_t i = 0; i < n; ++i) setInteractable(buttons[i], on);
}

int tutorial() { return GameData::Instance ? GameData::Instance->GetTutorial() : 3; }

// Every other control of the main menu too (the counters' "+" buttons, the leaderboard,
// rate, the sound switch): while the hand points at one control, only that one answers, by
// touch and by keys alike.
void lockMainMenuBut(World& world, GameObject* keep, bool locked) {
    GameObject* menu = UiElements::find(world, "MainMenu");
    if (!menu) return;
    std::vector<UiButton*> buttons;
    menu->getComponentsInChildren(buttons, true);
    for (UiButton* b : buttons)
        if (&b->gameObject() != keep) b->interactable = !locked;
}

// Keyboard and pad focus lands on the control the hand points at.
void focusNear(World& world, GameObject* hand) {
    if (auto* ui = world.system<UiSystem>()) ui->focus().setLandmark(hand);
}

UIControll* menu() { return UIControll::instance; }
PetShopControll* pets() { return PetShopControll::instance; }

}  // namespace

void ShopControll::showHand(const ObjectRef& hand, GameObject* anchor, float dx, float dy) {
    GameObject* templ = hand.get();
    if (!templ || !anchor) return;
    // A child of its marker, so it rides the panels that slide in.
    GameObject& copy = world().instantiate(*templ, anchor);
    copy.localPosition = {dx * kUiPxPerWorldUnit, -dy * kUiPxPerWorldUnit, 0};
    copy.setActive(true);
    clonecursor = &copy;
    focusNear(world(), &copy);
}

void ShopControll::deleteMouseCurs() {
    if (GameObject* hand = clonecursor.get()) world().destroy(hand);
    clonecursor.reset();
    focusNear(world(), nullptr);
}

void ShopControll::TutorialMenu() {
    UIControll* ui = menu();
    if (tutorial() != 0) {
        if (ui) setInteractable(ui->blockButton, true, false);
        return;
    }
    if (ui) setInteractable(ui->blockButton, false, false);
    lockMainMenuBut(world(), ui ? ui->btStart.get() : nullptr, true);
    // Only the first pet's picture in colour: the rest are still to be found. The list is by
    // kind, and its unused slot 0 is not the first picture.
    if (PetShopControll* p = pets()) {
        bool first = true;
        for (const ObjectRef& picture : p->listPetCollection) {
            auto* img = picture ? picture->getComponent<UiImage>() : nullptr;
            if (!img) continue;
            if (!first) img->color = Color{0, 0, 0, 1};
            first = false;
        }
    }
    if (!clonecursor) showHand(cursor, buttonPlay.get(), 0, -0.3f);
}

void ShopControll::TutorialOpenPetShop() {
    const int stage = tutorial();
    UIControll* ui = menu();
    if (stage == 1 || stage == 2) {
        if (ui) setInteractable(ui->blockButton, false, true);
        setInteractable(btnOtherPanelEggs, false, true);
        if (ui) setInteractable(ui->btStart, false);
        lockMainMenuBut(world(), ui && !ui->blockButton.empty() ? ui->blockButton.back().get() : nullptr, true);
        if (!clonecursor) showHand(cursor, buttonPetShop.get(), 0, -0.3f);
        setInteractable(btnExitPetShop, false);
        setInteractable(btnPetList, false);
    } else if (stage >= 3) {
        lockMainMenuBut(world(), nullptr, false);
        if (ui) setInteractable(ui->blockButton, true, true);
        setInteractable(btnOtherPanelEggs, true, false);
        if (ui) setInteractable(ui->btStart, true);
        // Equip-left too: the equip step locked it, and nothing else would free it before the
        // next menu load.
        for (const ObjectRef* b :
             {&btnExitPetShop, &btnShopEggs, &btnPetList, &btnUpgradePets, &btnSellEggs, &btnExitPetDetail, &btnGoShopping, &btnEquipLeft})
            setInteractable(*b, true);
        hud::setActive(btnFoodPlus, true);
        if (ui && ui->isIapUsing) hud::setActive(btnDiamondPlus, true);
        hud::setActive(btnMoneyPlus, true);
        hud::setActive(btnLuckySpin, true);
        hud::setActive(btnRate, true);
    }
}

void ShopControll::TutorialOpenEggsShop() { showHand(cursor, buttonEggsShop.get(), 0, -0.2f); }

void ShopControll::TutorialOpenPanelEggs() { showHand(cursor, buttonPanelEggs.get(), 0, -9.4f); }

void ShopControll::TutorialOpenEggs() { showHand(cursor, buttonOpenEggs.get(), -5.7f, -0.1f); }

void ShopControll::ExitTutorialOpenEggs() {
    setInteractable(btnGoShopping, false);
    showHand(cursor, btnExitOpenEggs.get(), 0.1f, -0.15f);
    // The COMMON egg's card: one egg is the lesson's, a second would be bought by mistake.
    if (btnOtherPanelEggs.size() > 5) setInteractable(btnOtherPanelEggs[5], false);
    setInteractable(btnExitOpenEggs, true);
}

void ShopControll::ExitTutorialOpenPanelEggs() {
    showHand(cursor, btnExitPanelEggs.get(), 0.1f, -0.15f);
    setInteractable(btnExitPanelEggs, true);
}

void ShopControll::ExitTutorialOpenEggsShop() {
    setInteractable(btnShopEggs, false);
    // On the new pet itself: an offset from the eggs button misses the nest's first cell when
    // the grid's layout changes, and a child of a locked button is drawn dimmed. Below it, the
    // fingertip on the cell's lower edge, so the new pet stays in sight.
    if (PetShopControll* p = pets(); p && p->cloneEgg) showHand(cursor, p->cloneEgg.get(), 0.32f, -0.61f);
    else showHand(cursor, btnShopEggs.get(), -0.15f, 4.17f);
}

Task ShopControll::TutorialSetPetLeftOrRight() {
    co_await WaitSeconds{0.085f};
    setInteractable(btnEquipLeft, false);
    co_await WaitSeconds{0.1f};
    // The detail panel came up with the same press; its equip-right button carries this name.
    deleteMouseCurs();
    showHand(cursor2, world().find("btnEquipR"), 0.2f, -0.3f);
}

Task ShopControll::TutorialExitPetShop() {
    co_await WaitSeconds{0.09f};
    showHand(cursor, btnExitPetShop.get(), 0, -0.2f);
    setInteractable(btnExitPetShop, true);
}

Task ShopControll::ExitTutorialPetShop() {
    co_await WaitSeconds{0.5f};
    if (PetShopControll* p = pets(); p && p->petRightPos) {
        std::vector<GameObject*> slot = p->petRightPos->children();
        if (!slot.empty()) setInteractable(slot.front(), true);
    }
    if (GameData::Instance) GameData::Instance->SaveTutorialSetPet();
    UiElements::show(world(), "TutorialDone", "Uncategorized");
    sfx::play("evolve_done");
}

void ShopControll::ExitTutorialPopUpEffects() {
    sfx::play("click");
    UiElements::hide(world(), "TutorialDone");
    setInteractable(btnExitPetShop, true);
    TutorialOpenPetShop();
}
