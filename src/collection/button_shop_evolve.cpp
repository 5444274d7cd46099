#include "collection/button_shop_evolve.h"

#include "collection/pet_detail.h"
#include "collection/pet_shop_controll.h"
#include "platform/animator.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

void ButtonShopEvolve::start() {
    auto* button = gameObject().getComponent<UiButton>();
    if (!button) return;
    // Weak: a listener outlives neither this component nor a copy made from it.
    Ref<ButtonShopEvolve> self(this);
    button->addListener([self] {
        if (ButtonShopEvolve* b = self.get()) b->Click();
    });
}

void ButtonShopEvolve::update() {
    if (!PetShopControll::instance || !PetShopControll::instance->isPetBornActivateAnimation) return;
    if (auto* animation = gameObject().getComponent<Animator>()) animation->enabled = true;
}

void ButtonShopEvolve::Click() {
    // The pictures of the hatching and evolution scenes carry this too, for no pet.
    if (!PetDetail::livePet(petData)) return;
    currentChooseEvolve = petData;
    if (PetDetail::instance) PetDetail::instance->OpenPanelReadyForEvolve();
}
