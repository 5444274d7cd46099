#include "menus/eggs_reward.h"

#include "collection/pet_shop_controll.h"
#include "platform/ui_elements.h"
#include "platform/world.h"
#include "sound/audio_manager.h"

void EggsReward::pay() {
    sfx::play("click");
    PetShopControll* pets = PetShopControll::instance;
    if (!pets) return;
    // The hatching scene draws under the shop, and leaves for the pet shop anyway.
    engine::UiElements::hide(world(), "Shop");
    pets->OpenRandomEggs(getPet);
    pets->isPetBornActivateAnimation = true;
}
