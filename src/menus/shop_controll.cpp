/*
 * Prepares the menu scene and moves the player between its screens. On start it stops the gameplay
 * music, picks the opening screen, puts copies of the chosen hero on display and fills the
 * counters, which are then rewritten from GameData on every update. Screen changes show and hide
 * UI elements by name, and fade the hero and pets and toggle the start button where the menu is
 * left or reached again. Other controllers are reached through their instance pointers, tested
 * before use because each may be null.
 */
#include "menus/shop_controll.h"

#include <string>

#include "collection/pet_shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/hud_text.h"
#include "platform/input.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "services/service_overlay.h"
#include "services/tarvo_sdk.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

// Detaches every child of `anchor`, then destroys it.
void clearChildren(World& world, const ObjectRef& anchor) {
    GameObject* a = anchor.get();
    if (!a) return;
    // Works on a copy of the list, since detaching a child changes the anchor's own children
    // during the loop.
    std::vector<GameObject*> children = a->children();
    for (GameObject* c : children) {
        // Detaching first empties the anchor at once, whenever the destruction itself takes
        // effect.
        c->setParent(nullptr, false);
        world.destroy(c);
    }
}

// Every sprite of the hero on display, tinted white at `alpha`.
void tintHero(const ObjectRef& hero, float alpha) {
    GameObject* o = hero.get();
    if (!o) return;
    std::vector<SpriteRenderer*> sprites;
    o->getComponentsInChildren(sprites, true);
    for (SpriteRenderer* s : sprites) s->color = Color(1, 1, 1, alpha);
}

}  // namespace

void ShopControll::awake() {
    instance = this;
    world().targetFrameRate = 60;
}

void ShopControll::onDestroy() {
    // If another controller has already taken over instance, destroying this one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void ShopControll::start() {
    sfx::stop("gameplayMusic1");
    sfx::stop("gameplayMusic2");
    if (UIControll::instance) UIControll::instance->LoadInforSetting();
    world().input().multiTouchEnabled = false;
    if (auto* tab = btnShopTab ? btnShopTab->getComponent<UiButton>() : nullptr) tab->interactable = false;
    TutorialOpenPetShop();
    GameData* data = GameData::Instance;
    world().log().write(std::to_string(data ? data->GetTutorial() : 0));

    UIControll* ui = UIControll::instance;
    // isPlayed tells a return from a run from a first opening. Without it, or without an
    // AudioManager, the start screen is left as it is.
    if (AudioManager::instance && AudioManager::instance->isPlayed) {
        // Back from a run: straight to the main menu, its clouds parting at once.
        UiElements::hide(world(), "StartScreen");
        UiElements::show(world(), "MainMenu", "Uncategorized");
        if (ui) {
            auto* tweens = world().system<TweenSystem>();
            if (tweens && ui->cloudLeftEffectMenu) tweens->moveLocalX(*ui->cloudLeftEffectMenu.get(), -1200, 2.5f);
            if (tweens && ui->cloudRightEffectMenu) tweens->moveLocalX(*ui->cloudRightEffectMenu.get(), 1200, 2.5f);
            // Both coroutines are started on the UIControll, so they belong to that component and
            // not to this one.
            ui->startCoroutine(ui->waitForRemoveOpenMenuEffect());
            ui->startCoroutine(ui->waitForEnableButtonStart());
        }
    }

    InitCharacterChoosingAnimationMenu();
    InitPlayerImg();
    refreshCounters();
    // The heroes bought before lose their lock overlays; the upgrade slots show their bullets.
    initHeroScreens();
    hideFinishedUpgrades(false);
    // The button is only ever switched on here; without in-app purchases it keeps the state it had
    // in the scene.
    if (ui && ui->isIapUsing) hud::setActive(btnDiamondPlus, true);
}

void ShopControll::InitCharacterChoosingAnimationMenu() {
    GameObject* pos = CharacterChoosingAnimationPos.get();
    if (!pos) return;
    clearChildren(world(), CharacterChoosingAnimationPos);
    // Without GameData the first hero, index 0, is shown.
    const int hero = GameData::Instance ? GameData::Instance->GetIndexCharacterChoose() : 0;
    // The old copy has already been cleared, so an index outside the list or an unset template
    // leaves the anchor empty.
    if (hero < 0 || static_cast<size_t>(hero) >= characterChoosingAnmList.size() || !characterChoosingAnmList[static_cast<size_t>(hero)]) return;
    GameObject& copy = world().instantiate(*characterChoosingAnmList[static_cast<size_t>(hero)].get(), pos->localPosition, 0);
    clonePlayerAnm = &copy;
    copy.setParent(pos, false);
    // Set after parenting, so the copy sits exactly on its anchor; this replaces the position
    // passed to instantiate.
    copy.localPosition = {0, 0, 0};
    // Needed when the template itself is kept inactive.
    copy.setActive(true);
}

// Works like the animated hero above, with its own template list and anchor; the picture is
// enlarged by 1.2 and set slightly off the anchor.
void ShopControll::InitPlayerImg() {
    GameObject* pos = CharacterImgPos.get();
    if (!pos) return;
    clearChildren(world(), CharacterImgPos);
    const int hero = GameData::Instance ? GameData::Instance->GetIndexCharacterChoose() : 0;
    if (hero < 0 || static_cast<size_t>(hero) >= listCharacterImgs.size() || !listCharacterImgs[static_cast<size_t>(hero)]) return;
    GameObject& copy = world().instantiate(*listCharacterImgs[static_cast<size_t>(hero)].get(), {}, 0);
    clonePlayerImg = &copy;
    copy.setParent(pos, false);
    copy.localScale = {1.2f, 1.2f, 1.2f};
    copy.localPosition = {1, 1, 1};
    copy.setActive(true);
}

// Polls the stored values, so code that changes a balance or an upgrade need not notify this
// controller. Without GameData the texts keep what they last showed.
void ShopControll::refreshCounters() {
    GameData* data = GameData::Instance;
    if (!data) return;
    auto show = [](const ObjectRef& text, int32_t value) { hud::setText(text, std::to_string(value)); };
    show(txtFood, data->GetMyFood());
    show(txtFoodInShop, data->GetMyFood());
    show(txtMoney, data->GetMyMoney());
    show(txtMoneyInShop, data->GetMyMoney());
    show(txtDiamond, data->GetMyDiamond());
    show(txtDiamondInShop, data->GetMyDiamond());
    show(txtDamageCharacter1, data->GetDamageCharacter1());
    show(txtDamageCharacter2, data->GetDamageCharacter2());
    show(txtDamageCharacter3, data->GetDamageCharacter3());
    show(txtDamageCharacter4, data->GetDamageCharacter4());
    show(txtDamageCharacter5, data->GetDamageCharacter5());
    show(txtUpgradeMoneyC1, data->GetDamageMoneyC1());
    show(txtUpgradeMoneyC2, data->GetDamageMoneyC2());
    show(txtUpgradeMoneyC3, data->GetDamageMoneyC3());
    show(txtUpgradeMoneyC4, data->GetDamageMoneyC4());
    show(txtUpgradeMoneyC5, data->GetDamageMoneyC5());
    show(txtLevelDamagC1, data->GetDamageLevel1());
    show(txtLevelDamagC2, data->GetDamageLevel2());
    show(txtLevelDamagC3, data->GetDamageLevel3());
    show(txtLevelDamagC4, data->GetDamageLevel4());
    show(txtLevelDamagC5, data->GetDamageLevel5());
}

void ShopControll::update() {
    // The back key is the panels' own (ui_panel.h): the main menu's asks before quitting.
    refreshCounters();
}

void ShopControll::ShowPanelExitGame() {
    sfx::play("click");
    UiElements::show(world(), "ExitUI", "Uncategorized");
}

void ShopControll::HidePanelExitGame() {
    sfx::play("click");
    UiElements::hide(world(), "ExitUI");
}

void ShopControll::ButtonYesExitGame() { world().quit(); }

// Closes the prompt through HidePanelExitGame, which also plays the click.
void ShopControll::ButtonNoExitGame() { HidePanelExitGame(); }

// Takes effect at once, with no gradual fade. The object stays active, so setting alpha back to 1
// is enough to bring the hero back.
void ShopControll::FadeOutCharacterAnimation() { tintHero(clonePlayerAnm, 0); }

void ShopControll::FadeInCharacterAnimation() { tintHero(clonePlayerAnm, 1); }

namespace {

void fadeInHeroAndPets() {
    if (ShopControll::instance) ShopControll::instance->FadeInCharacterAnimation();
    if (PetShopControll::instance) PetShopControll::instance->FadeInPetAnm();
}

// The displayed hero is a world object, not part of the MainMenu element, so hiding that element
// must be paired with this call.
void fadeOutHeroAndPets() {
    if (ShopControll::instance) ShopControll::instance->FadeOutCharacterAnimation();
    if (PetShopControll::instance) PetShopControll::instance->FadeOutPetAnm();
}

void showStart(bool on) {
    if (UIControll::instance) hud::setActive(UIControll::instance->btStart, on);
}

}  // namespace

// Undoes what the character shop changed on the menu: hero and pets visible, the shop's effects
// off, the start button back. Unlike ButtonExitShop, it does this without looking at the lucky
// spin panel.
void ShopControll::ButtonExitCharacterShop() {
    sfx::play("click");
    fadeInHeroAndPets();
    UiElements::show(world(), "MainMenu", "Uncategorized");
    UiElements::hide(world(), "ShopCharacters");
    for (const ObjectRef& o : listCharacterEffects) hud::setActive(o, false);
    showStart(true);
}

void ShopControll::ButtonExitShop() {
    sfx::play("click");
    UIControll* ui = UIControll::instance;
    // The shop can be closed while the lucky spin panel is still open. The hero, the pets and the
    // start button then stay as they are, so they do not appear along with that panel.
    if (!(ui && ui->pnLuckySpin && ui->pnLuckySpin->activeInHierarchy())) {
        fadeInHeroAndPets();
        showStart(true);
    }
    UiElements::show(world(), "MainMenu", "Uncategorized");
    UiElements::hide(world(), "Shop");
}

// The counterpart of ButtonExitShop: what is hidden or faded here is what that method brings back.
void ShopControll::ButtonAddMoneyAndAddFood() {
    sfx::play("click");
    UiElements::hide(world(), "MainMenu");
    fadeOutHeroAndPets();
    UiElements::show(world(), "Shop", "Uncategorized");
    showStart(false);
}

void ShopControll::ButtonRate() {
    if (TarvoSDK::instance) TarvoSDK::instance->Rate();
}

std::string ShopControll::checkSceenName() const { return world().sceneName(); }

void ShopControll::EnableFillUpEffects() {
    hud::setActive(fillUpEffects, true);
    startCoroutine(hideAfter(fillUpEffects, 0.55f));
}

// Advances the fill by one step per call, so it has to be called every frame while filling. At 60
// frames per second a step is 1.5 / 60 = 0.025, about 40 calls from empty to full. To replay the
// fill, fillingTime must first be set back to 0.
void ShopControll::FillUpCharacter() {
    if (fillingTime < 1) {
        fillingTime += world().time().frameDelta * 1.5f;
        for (const ObjectRef* o : {&character1Img, &character2Img, &character2blackImg, &character3Img, &character3blackImg, &character4Img,
                                   &character4blackImg, &character5Img, &character5blackImg})
            if (auto* img = o->get() ? (*o)->getComponent<UiImage>() : nullptr) img->fillAmount = fillingTime;
    }
    // Holds the value at exactly 1 after a step that overshoots, so later calls skip the loop.
    if (fillingTime >= 1) fillingTime = 1;
}

// The reference is taken by value because the coroutine resumes after its caller has returned.
Task ShopControll::hideAfter(ObjectRef object, float seconds) {
    co_await WaitSeconds{seconds};
    hud::setActive(object, false);
}

