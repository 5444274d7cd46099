// UIControll in the menu scene: the start screen's play button, the opening effects of the
// main menu, the navigation to the other screens, and the way into a run.
#include <string>
#include <vector>

#include "collection/pet_shop_controll.h"
#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/animator.h"
#include "platform/hud_text.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "services/analytics_manager.h"
#include "services/service_overlay.h"
#include "services/tarvo_sdk.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

constexpr float kMenuCloudX = 1200;   // the main menu's clouds part this far
constexpr float kStartCloudX = 487;   // the start screen's clouds
// Local x the lucky spin box slides to when it closes; 0 is its open position.
constexpr float kLuckySpinHiddenX = 700;

// The two instances are checked separately, so the hero still fades when there is no pet shop, and
// the other way round. Handlers that call this also switch btStart off.
void fadeOutHeroAndPets() {
    if (ShopControll::instance) ShopControll::instance->FadeOutCharacterAnimation();
    if (PetShopControll::instance) PetShopControll::instance->FadeOutPetAnm();
}

// Called once a closing overlay has been hidden, so the hero and pets come back with the panel
// already gone.
void fadeInHeroAndPets() {
    if (ShopControll::instance) ShopControll::instance->FadeInCharacterAnimation();
    if (PetShopControll::instance) PetShopControll::instance->FadeInPetAnm();
}

// Without game data this reads 3, which matches neither step ButtonPetShopLeft tests for (1 and
// 2), so the tutorial branches are skipped.
int tutorial() { return GameData::Instance ? GameData::Instance->GetTutorial() : 3; }

// An unbound object or a world without a tween system makes this a no-op, so callers pass their
// fields unchecked.
void tweenLocalX(World& world, const ObjectRef& o, float x, float seconds) {
    auto* tweens = world.system<TweenSystem>();
    if (o && tweens) tweens->moveLocalX(*o.get(), x, seconds);
}

// Fades an object's picture to `alpha`, and its label with it (a label at full strength on a
// face still fading in reads as a glitch).
void fadeImage(World& world, const ObjectRef& o, float alpha, float seconds) {
    auto* tweens = world.system<TweenSystem>();
    UiImage* img = o ? o->getComponent<UiImage>() : nullptr;
    if (!img || !tweens) return;
    // The fade outlives this call, so its callback holds Refs and tests each one before writing; a
    // raw pointer could dangle if the object went away halfway through.
    Ref<UiImage> ref = img;
    std::vector<UiText*> labels;
    o->getComponentsInChildren(labels, true);
    std::vector<Ref<UiText>> texts(labels.begin(), labels.end());
    const float from = img->color.a;
    // Labels jump to the picture's present alpha first, so both then run through the same values:
    // with the picture at 0 and its label at 1, the label drops to 0 and they rise together.
    for (auto& t : texts) t->color.a = from;
    tweens->fade(*o.get(), from, alpha, seconds, [ref, texts](float a) {
        if (ref) ref->color.a = a;
        for (const auto& t : texts)
            if (t) t->color.a = a;
    });
}

}  // namespace

// First link of the opening sequence: the button and clouds slide away here,
// waitForEnableMenuScreen swaps the screens, and that starts the menu's own button and cloud
// effects.
void UIControll::ButtonStart() {
    sfx::play("click");
    if (AudioManager::instance) AudioManager::instance->isPlayed = true;
    if (GameObject* play = btPlay.get()) {
        // A disabled Animator is frozen, so the idle clip stops adding its own motion to the slide
        // that follows.
        if (auto* idle = play->getComponent<Animator>()) idle->enabled = false;
        if (auto* tweens = world().system<TweenSystem>()) tweens->moveLocalY(*play, 600, 0.3f);  // ui y runs down: -600 in the scene's up
    }
    tweenLocalX(world(), cloudLeftEffectStart, -kStartCloudX, 0.8f);
    tweenLocalX(world(), cloudRightEffectStart, kStartCloudX, 0.8f);
    startCoroutine(waitForEnableMenuScreen());
}

Task UIControll::waitForEnableMenuScreen() {
    if (ShopControll::instance) {
        ShopControll::instance->TutorialMenu();
        ShopControll::instance->TutorialOpenPetShop();
    }
    // One second outlasts both the 0.8 s cloud slide and the 0.3 s button slide, so the start
    // screen is hidden only after they have run.
    co_await WaitSeconds{1};
    UiElements::hide(world(), "StartScreen");
    UiElements::show(world(), "MainMenu", "Uncategorized");
    // The two coroutines run side by side: the clouds begin to part after 0.15 s, the start button
    // begins to fade in after 1.5 s.
    startCoroutine(waitForEnableButtonStart());
    startCoroutine(waitForOpenMenuEffect());
}

Task UIControll::waitForEnableButtonStart() {
    co_await WaitSeconds{1.5f};
    // Only btStart is activated here; the two effect objects just have their alpha raised. The
    // fades end about 3 s after the menu appeared.
    hud::setActive(btStart, true);
    for (const ObjectRef* o : {&btStart, &btStartEffect1, &btStartEffect2}) fadeImage(world(), *o, 1, 1.5f);
}

Task UIControll::waitForOpenMenuEffect() {
    co_await WaitSeconds{0.15f};
    tweenLocalX(world(), cloudLeftEffectMenu, -kMenuCloudX, 2.5f);
    tweenLocalX(world(), cloudRightEffectMenu, kMenuCloudX, 2.5f);
    startCoroutine(waitForRemoveOpenMenuEffect());
}

Task UIControll::waitForRemoveOpenMenuEffect() {
    // Counted from the start of the 2.5 s cloud slide, so the clouds are switched off about 0.2 s
    // before it would end.
    co_await WaitSeconds{2.3f};
    hud::setActive(cloudLeftEffectMenu, false);
    hud::setActive(cloudRightEffectMenu, false);
    auto* tweens = world().system<TweenSystem>();
    // The target's position is read once, when the glide starts; a target that moves afterwards is
    // not followed.
    auto glide = [tweens](const ObjectRef& from, const ObjectRef& to) {
        if (tweens && from && to) tweens->moveTo(*from.get(), to->position(), 1);
    };
    if (ShopControll* shop = ShopControll::instance) {
        glide(shop->CharacterChoosingAnimationPos, shop->characterchooisngAnmMovingPos);
        // The pets' targets belong to the shop object, so their glide needs both instances and
        // sits inside the shop check.
        if (PetShopControll* pets = PetShopControll::instance) {
            glide(pets->leftPetAnmPos, shop->leftPetAnmMovingPos);
            glide(pets->rightPetAnmPos, shop->rightPetAnmMovingPos);
        }
    }
    hud::setActive(btPlayEffects, true);
}

// Undoes the activation ButtonCharacterShop does on the same list.
void UIControll::TurnOffCharacterEffects() {
    if (ShopControll* shop = ShopControll::instance)
        for (const ObjectRef& o : shop->listCharacterEffects) hud::setActive(o, false);
}

void UIControll::ButtonCharacterShop() {
    sfx::play("click");
    fadeOutHeroAndPets();
    UiElements::hide(world(), "MainMenu");
    UiElements::show(world(), "ShopCharacters", "Uncategorized");
    if (ShopControll* shop = ShopControll::instance) {
        for (const ObjectRef& o : shop->listCharacterEffects) hud::setActive(o, true);
        // These fields are set before EnableFillUpEffects runs, so it starts with the flag up and
        // the time at 0 on each visit.
        shop->isClickToFill = true;
        shop->fillingTime = 0;
        shop->EnableFillUpEffects();
    }
    hud::setActive(btStart, false);
}

void UIControll::ButtonPetShopLeft() {
    sfx::play("click");
    if (PetShopControll::instance) PetShopControll::instance->InitStorage();
    if (ShopControll* shop = ShopControll::instance) {
        // Steps 1 and 2 each remove the cursor before moving the tutorial on; with another value
        // the shop simply opens.
        if (tutorial() == 1) {
            shop->deleteMouseCurs();
            shop->TutorialOpenEggsShop();
        } else if (tutorial() == 2) {
            shop->deleteMouseCurs();
            shop->ExitTutorialOpenEggsShop();
        }
    }
    fadeOutHeroAndPets();
    UiElements::hide(world(), "MainMenu");
    UiElements::show(world(), "ShopPetLeft", "Uncategorized");
    hud::setActive(btStart, false);
}

void UIControll::ButtonShopRight() {
    sfx::play("click");
    fadeOutHeroAndPets();
    UiElements::hide(world(), "MainMenu");
    UiElements::show(world(), "Shop", "Uncategorized");
    hud::setActive(btStart, false);
}

// The panel is activated first and the box follows 0.1 s later from slideLuckySpinIn. The main
// menu stays shown underneath, so closing only has to restore what is switched off here.
void UIControll::ButtonOpenLuckySpin() {
    sfx::play("click");
    hud::setActive(characterShopEffects, false);
    hud::setActive(pnLuckySpin, true);
    fadeOutHeroAndPets();
    startCoroutine(slideLuckySpinIn());
    hud::setActive(btStart, false);
}

Task UIControll::slideLuckySpinIn() {
    co_await WaitSeconds{0.1f};
    tweenLocalX(world(), boxLuckySpin, 0, 0.25f);
}

// The box needs 0.2 s to slide out and the panel is hidden after 0.25 s, so the slide is seen to
// its end. btStart and the shop effects return at once, the hero and pets only after the panel is
// gone.
void UIControll::ButtonCloseLuckySpin() {
    sfx::play("click");
    hud::setActive(characterShopEffects, true);
    tweenLocalX(world(), boxLuckySpin, kLuckySpinHiddenX, 0.2f);
    startCoroutine(hideLuckySpinAfterSlide());
    hud::setActive(btStart, true);
}

Task UIControll::hideLuckySpinAfterSlide() {
    co_await WaitSeconds{0.25f};
    hud::setActive(pnLuckySpin, false);
    fadeInHeroAndPets();
}

void UIControll::ButtonPlay() {
    // A second press while the run loads would start a second load; and under the
    // leaderboard or an advert the game is held, so a run would load frozen.
    if (loadingRun_ || (ServiceOverlay::instance && ServiceOverlay::instance->holding())) return;
    // Raised before any other work, so a press during the kLoadSceneDelay wait falls out at the
    // check above.
    loadingRun_ = true;
    if (ShopControll::instance) ShopControll::instance->deleteMouseCurs();
    sfx::play("click");
    fadeOutHeroAndPets();
    hud::setActive(btStart, false);
    hud::setActive(characterShopEffects, false);
    ActiveLoadingScreen();
    if (AudioManager::instance) {
        // Counted up before it is sent, so a count of 4 is reported as 5. The count advances even
        // when there is no analytics instance.
        ++AudioManager::instance->gameCount;
        if (AnalyticsManager::instance) AnalyticsManager::instance->sendGameStart(AudioManager::instance->gameCount);
    }
    startCoroutine(waitForLoadGameplay());
}

// The wait leaves the loading screen, raised by ButtonPlay, on display before the scene change
// begins.
Task UIControll::waitForLoadGameplay() {
    co_await WaitSeconds{kLoadSceneDelay};
    world().loadScene("GamePlay");
}

// Same pattern as the lucky spin: activate the panel, then let a coroutine slide the box to x 0 a
// moment later.
void UIControll::ButtonOpenSetting() {
    hud::setActive(btnSettings, true);
    hud::setActive(characterShopEffects, false);
    sfx::play("click");
    fadeOutHeroAndPets();
    hud::setActive(btStart, false);
    startCoroutine(slideSettingsIn());
}

Task UIControll::slideSettingsIn() {
    co_await WaitSeconds{0.01f};
    tweenLocalX(world(), boxSettings, 0, 0.2f);
}

// The 0.2 s slide is followed by hiding the panel at 0.21 s; shortening that wait below the slide
// would cut the movement off.
void UIControll::ButtonCloseSetting() {
    sfx::play("click");
    hud::setActive(characterShopEffects, true);
    tweenLocalX(world(), boxSettings, kSettingsBoxHiddenX, 0.2f);
    startCoroutine(hideSettingsAfterSlide());
    hud::setActive(btStart, true);
}

Task UIControll::hideSettingsAfterSlide() {
    co_await WaitSeconds{0.21f};
    hud::setActive(btnSettings, false);
    fadeInHeroAndPets();
}

void UIControll::ButtonCredits() {
    sfx::play("click");
    GameObject* panel = pnCredits.get();
    // One button both opens and closes: the panel's own active state decides, so no separate flag
    // can fall out of step with it.
    hud::setActive(pnCredits, !(panel && panel->activeSelf()));
}

void UIControll::LeaderBoard() {
    if (TarvoSDK::instance) TarvoSDK::instance->ShowLeaderboard();
}

void UIControll::Rate() {
    if (TarvoSDK::instance) TarvoSDK::instance->Rate();
}
