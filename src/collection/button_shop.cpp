/*
 * Handles a press on an owned pet's button by filling the pet detail panel and making that pet the
 * current one for feeding and evolving. Click resolves the pet, runs the lesson step if one is
 * due, records the choice, fills the texts and pictures, and last decides which buttons show. The
 * shop, the detail panel and the game data are each optional, so what depends on a missing one is
 * skipped.
 */
#include "collection/button_shop.h"

#include <string>

#include "collection/grade_colour.h"
#include "collection/pet_detail.h"
#include "collection/pet_shop_controll.h"
#include "menus/shop_controll.h"
#include "platform/hud_text.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/storage_controller.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

constexpr int32_t kMenuLessonPetStage = 2;

// The listed kinds are three pairs, each 15 above the one before: 14 and 15, 29 and 30, 44 and 45.
bool isDiamondKind(int32_t kind) {
    switch (kind) {
        case 14: case 15: case 29: case 30: case 44: case 45: return true;
        default: return false;
    }
}

void setInteractable(const ObjectRef& o, bool on) {
    if (auto* b = o ? o->getComponent<UiButton>() : nullptr) b->interactable = on;
}

void setPicture(const ObjectRef& object, const std::string& sprite) {
    if (GameObject* o = object.get())
        if (auto* image = o->getComponent<UiImage>()) image->sprite = sprite;
}

}  // namespace

void ButtonShop::start() {
    auto* button = gameObject().getComponent<engine::UiButton>();
    if (!button) return;
    engine::Ref<ButtonShop> self(this);
    // The listener holds a Ref instead of this, so a press after the component is gone does
    // nothing.
    button->addListener([self] {
        if (ButtonShop* b = self.get()) b->Click();
    });
}

void ButtonShop::Click() {
    // A button left over from a pet sold or merged since the grid was built opens nothing.
    PetData* pet = PetDetail::livePet(petData);
    if (!pet) return;
    PetShopControll* shop = PetShopControll::instance;
    PetDetail* detail = PetDetail::instance;
    GameData* data = GameData::Instance;

    if (shop) hud::setActive(shop->foodBarInPetDetail, true);
    if (data && data->GetTutorial() == kMenuLessonPetStage && ShopControll::instance) {
        ShopControll* lesson = ShopControll::instance;
        lesson->deleteMouseCurs();
        for (const engine::ObjectRef* b : {&lesson->btnSellEggs, &lesson->btnUpgradePets, &lesson->btnExitPetDetail})
            if (auto* button = b->get() ? (*b)->getComponent<engine::UiButton>() : nullptr) button->interactable = false;
        startCoroutine(lesson->TutorialSetPetLeftOrRight());
    }
    sfx::play("click");
    if (shop) {
        shop->setPetIndexLeft(indexChoose);
        shop->setPetIndexRight(indexChoose);
    }
    // Must come before the grade lookup below, which reads this value back through GetPetImage.
    if (data) data->SetPetImage(indexChoose);
    UiElements::show(world(), "PetDetail");

    if (detail) {
        // Looked up by the pet's own kind. With no entry the old name and pictures stay, while the
        // numbers below are still filled in.
        if (const ::UpgradePet* kind = detail->entry(pet->upgradePet)) {
            hud::setText(detail->petName, kind->petName);
            setPicture(detail->petImage, kind->petImage);
            setPicture(detail->skill, kind->skill);
        }
        hud::setText(detail->damage, std::to_string(pet->damage));
        hud::setText(detail->level, std::to_string(pet->level));
        hud::setText(detail->foodLevel, std::to_string(pet->foodLevel));
    }
    // Has to be stored before CheckMaxEvolve runs at the end, since that call judges
    // current_pet_choose and not a pet handed to it.
    current_pet_choose = pet;

    if (shop) {
        const StorageController* storage = StorageController::instance;
        const bool equipped =
            storage && (pet->id == storage->storageData.id_pet_left || pet->id == storage->storageData.id_pet_right);
        // A pet on either side disables both equip buttons, so one pet cannot be put on the second
        // side from here.
        setInteractable(shop->btnEquipLeft, !equipped);
        setInteractable(shop->btnEquipRight, !equipped);
        hud::setActive(shop->DiamondsPetEffects, isDiamondKind(pet->upgradePet));
    }
    if (!detail) return;
    // The grade comes from the kind just stored as the detail picture, i.e. this template's.
    const ::UpgradePet* grade = detail->entry(data ? data->GetPetImage() : indexChoose);
    const std::string rare = grade ? grade->rare : "";
    hud::setText(detail->rare, rare);
    colourGradeText(detail->rare, rare);
    colourGradeText(detail->petEvolveRare, rare);

    // Feed and evolve exclude each other. CheckMaxEvolve comes last because it may hide the evolve
    // button just shown: a final form at kMaxLevel ends with neither.
    const bool evolve = pet->level >= PetDetail::kMaxLevel;
    hud::setActive(detail->btnUpgrade, !evolve);
    hud::setActive(detail->btnEvolve, evolve);
    detail->CheckMaxEvolve();
}
