/*
 * Handles the choose button of a hero page: a press is checked against the unlock keys, and an
 * owned hero's index is stored in GameData as the chosen one. The marker and label are not pushed
 * by the press alone; showChosen compares the stored index with this button's own on every update,
 * so choosing one hero also clears the marker of the previous one.
 */
#include "heroes/button_equip.h"

#include <string>

#include "menus/shop_controll.h"
#include "platform/animator.h"
#include "platform/hud_text.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

// Hero 1 is owned from the start; the others once their unlock key passes ShopControll.index.
bool owned(int32_t hero) {
    GameData* data = GameData::Instance;
    // Without save data, or for an index of 0 or less, only index 0 counts as owned: -1 is
    // refused, and the cases below can use data unchecked.
    if (!data || hero <= 0) return hero == 0;
    const int32_t threshold = ShopControll::instance ? ShopControll::instance->index : 0;
    // Indexes count from 0 but the unlock keys from 1, so index 3 reads key 4. With a threshold of
    // 0, a stored 3 means owned and a stored 0 means locked.
    switch (hero) {
        case 1: return data->GetUnlockCharacater2() > threshold;
        case 2: return data->GetUnlockCharacater3() > threshold;
        case 3: return data->GetUnlockCharacater4() > threshold;
        case 4: return data->GetUnlockCharacater5() > threshold;
        case 5: return data->GetUnlockCharacater6() > threshold;
        case 6: return data->GetUnlockCharacater7() > threshold;
        case 7: return data->GetUnlockCharacater8() > threshold;
        case 8: return data->GetUnlockCharacater9() > threshold;
        default: return false;
    }
}

}  // namespace

void ButtonEquip::onDestroy() {
    // awake overwrites instance, so an older button must not clear a newer one's entry.
    if (instance == this) instance = nullptr;
}

void ButtonEquip::showChosen() {
    GameData* data = GameData::Instance;
    const bool chosen = data && data->GetIndexCharacterChoose() == index;
    hud::setActive(euipped, chosen);
    hud::setActive(txtChoosing, chosen);
}

void ButtonEquip::BuyItem() {
    // The lock overlay covers a locked hero's button from a finger, not from the keys or a
    // pad: a hero not yet bought stays unchosen.
    if (!owned(index)) {
        world().log().write("Hero " + std::to_string(index + 1) + " is locked");
        return;
    }
    // The choice is stored before the shop is asked to refresh its pictures.
    OnSelected();
    sfx::play("c_equip");
    if (ShopControll* shop = ShopControll::instance) {
        shop->InitCharacterChoosingAnimationMenu();
        shop->InitPlayerImg();  // the shop's own badge of the chosen hero follows too
    }
}

void ButtonEquip::OnSelected() {
    if (GameData* data = GameData::Instance) {
        data->SetIndexCharacterImage(index);
        data->SetIndexCharacterChoose(index);
    }
    if (ShopControll::instance) ShopControll::instance->EnableChoosingParticle();
    if (GameObject* label = txtChoosing.get()) {
        // The label itself becomes visible through showChosen on a later update.
        if (auto* anim = label->getComponent<Animator>()) anim->enabled = true;
    }
    hud::setActive(euipped, true);
    world().log().write(std::to_string(index) + "game");
}

void ButtonEquip::setPriceIndex(int32_t Price, int32_t Index) {
    price = Price;
    index = Index;
    world().log().write(std::to_string(index) + "shop");
}

const UiBindingTable& ButtonEquip::uiBindings() {
    using Self = ButtonEquip;
    static const UiBindingTable table = UiBindings<Self>() SKY_UI_HANDLERS(BuyItem).table();
    return table;
}
