// ShopControll's egg shop: the panel with its sliding list of eggs, the six egg-detail boxes
// that slide in over their backdrops, and the warning's way to the shop.
#include "collection/pet_shop_controll.h"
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

// Local y in the list's holder: ButtonCloseShopEgg slides the list here, and slideIn brings it
// back to 0.
constexpr float kEggListHiddenY = 1182;  // the egg list waits below the screen
// Local x where closeDetail parks a detail box; its place when open is 0.
constexpr float kDetailBoxHiddenX = 730;

void setInteractable(const ObjectRef& o, bool on) {
    if (auto* b = o ? o->getComponent<UiButton>() : nullptr) b->interactable = on;
}

// Without a GameData the answer is 3, a finished lesson, so none of the stage 1 and 2 branches
// below run.
int tutorial() { return GameData::Instance ? GameData::Instance->GetTutorial() : 3; }

PetShopControll* pets() { return PetShopControll::instance; }

}  // namespace

// At stage 1 this press is a lesson step: the old hand goes before the next one is shown, since
// showHand overwrites clonecursor and the old hand could no longer be deleted. The panel's exit
// stays locked until ExitTutorialOpenPanelEggs frees it. At other stages the exit is unlocked
// here.
void ShopControll::ButtonOpenShopEgg() {
    sfx::play("click");
    if (tutorial() == 1) {
        deleteMouseCurs();
        setInteractable(btnExitPanelEggs, false);
        TutorialOpenPanelEggs();
    } else {
        setInteractable(btnExitPanelEggs, true);
    }
    if (!pets()) return;
    hud::setActive(pets()->pnBuyEggs, true);
    startCoroutine(slideIn(pets()->pnListEggs, 0.1f, true));
}

void ShopControll::ButtonCloseShopEgg() {
    sfx::play("click");
    if (tutorial() == 2) {
        deleteMouseCurs();
        ExitTutorialOpenEggsShop();
    }
    if (!pets()) return;
    if (auto* tweens = world().system<TweenSystem>(); tweens && pets()->pnListEggs)
        tweens->moveLocalY(*pets()->pnListEggs.get(), kEggListHiddenY, 0.3f);
    // 0.4 s against the slide's 0.3 s, so the list is out of sight before its panel goes.
    startCoroutine(hideAfter(pets()->pnBuyEggs, 0.4f));
}

// Takes the ref by value because the coroutine outlives the call that started it.
Task ShopControll::slideIn(ObjectRef box, float delay, bool vertical) {
    co_await WaitSeconds{delay};
    auto* tweens = world().system<TweenSystem>();
    // Resolved only after the wait: the box may have been destroyed meanwhile, and then nothing
    // moves.
    GameObject* o = box.get();
    if (!o || !tweens) co_return;
    if (vertical) tweens->moveLocalY(*o, 0, 0.3f);
    else tweens->moveLocalX(*o, 0, 0.3f);
}

// The panel is switched on at once and the box follows 0.05 s later, moving along x.
void ShopControll::openDetail(ObjectRef panel, ObjectRef box) {
    sfx::play("click");
    hud::setActive(panel, true);
    startCoroutine(slideIn(box, 0.05f, false));
}

void ShopControll::closeDetail(ObjectRef panel, ObjectRef box, float slideSeconds) {
    sfx::play("click");
    if (auto* tweens = world().system<TweenSystem>(); tweens && box) tweens->moveLocalX(*box.get(), kDetailBoxHiddenX, slideSeconds);
    startCoroutine(hideAfter(panel, 0.25f));
}

// The lesson leads through this egg alone, so the other five handlers have no tutorial branch. At
// stage 1 the box's exit is locked until ExitTutorialOpenEggs unlocks it.
void ShopControll::ButtonDetailCommonEgg() {
    if (tutorial() == 1) {
        deleteMouseCurs();
        setInteractable(btnExitOpenEggs, false);
        TutorialOpenEggs();
    }
    if (pets()) openDetail(pets()->pnDetailCommonEggs, boxDetailCommonEggs);
}

// By stage 2 the egg is bought, so the hand moves on to the egg panel's own exit, which the same
// call unlocks.
void ShopControll::ButtonCloseDetailCommonEgg() {
    if (tutorial() == 2) {
        deleteMouseCurs();
        ExitTutorialOpenPanelEggs();
    }
    if (pets()) closeDetail(pets()->pnDetailCommonEggs, boxDetailCommonEggs, 0.2f);
}

void ShopControll::ButtonDetailBronzeEgg() {
    if (pets()) openDetail(pets()->pnDetailBronzeEggs, boxDetailBronzeEggs);
}
void ShopControll::ButtonCloseDetailBronzeEgg() {
    if (pets()) closeDetail(pets()->pnDetailBronzeEggs, boxDetailBronzeEggs, 0.3f);
}
void ShopControll::ButtonDetailSilverEgg() {
    if (pets()) openDetail(pets()->pnDetailSilverEggs, boxDetailSilverEggs);
}
void ShopControll::ButtonCloseDetailSilverEgg() {
    if (pets()) closeDetail(pets()->pnDetailSilverEggs, boxDetailSilverEggs, 0.3f);
}
void ShopControll::ButtonDetailGoldenEgg() {
    if (pets()) openDetail(pets()->pnDetailGoldenEggs, boxDetailGoldenEggs);
}
void ShopControll::ButtonCloseDetailGoldenEgg() {
    if (pets()) closeDetail(pets()->pnDetailGoldenEggs, boxDetailGoldenEggs, 0.3f);
}
void ShopControll::ButtonDetailPlatinumEgg() {
    if (pets()) openDetail(pets()->pnDetailPlatinumEggs, boxDetailPlatinumEggs);
}
void ShopControll::ButtonCloseDetailPlatinumEgg() {
    if (pets()) closeDetail(pets()->pnDetailPlatinumEggs, boxDetailPlatinumEggs, 0.3f);
}
void ShopControll::ButtonDetailDiamondEgg() {
    if (pets()) openDetail(pets()->pnDetailDiamondEggs, boxDetailDiamondEggs);
}
void ShopControll::ButtonCloseDetailDiamondEgg() {
    if (pets()) closeDetail(pets()->pnDetailDiamondEggs, boxDetailDiamondEggs, 0.3f);
}

void ShopControll::ButtonGoShoppingInWarningUI() {
    sfx::play("click");
    if (pets()) {
        if (GameObject* list = pets()->PetStoragePos.get()) {
            // A copy of the list, because setParent below takes entries out of the parent while
            // the loop runs.
            std::vector<GameObject*> entries = list->children();
            for (GameObject* e : entries) {
                e->setParent(nullptr, false);
                world().destroy(e);
            }
        }
    }
    UiElements::show(world(), "Shop", "Uncategorized");
    // The shop is already shown by now; the warning and the screens it can have come from are then
    // closed together.
    for (const char* e : {"WarningUI", "MainMenu", "ShopCharacters", "ShopPetLeft", "PetDetail"}) UiElements::hide(world(), e);
}
