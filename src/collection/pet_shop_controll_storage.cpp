// PetShopControll's pet shop screen: the storage grid, the equipped slots, equipping and
// selling, the menu pets, the pet list and the counters.
#include <string>

#include "collection/anchor_children.h"
#include "collection/button_shop.h"
#include "collection/pet_shop_controll.h"
#include "menus/refusal_warning.h"
#include "menus/shop_controll.h"
#include "platform/hud_text.h"
#include "platform/key_value_store.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/storage_controller.h"
#include "sound/audio_manager.h"

using namespace engine;
using collection::removeChildren;

namespace {

constexpr float kSetEffectSeconds = 0.8f;
const Vec3 kEquippedPictureScale{1.3f, 1.3f, 1.3f};
constexpr int32_t kTutorialEquipStage = 2;

// The pet list slides the storage panel up out of the way and its own box in from below.
constexpr float kStorageParkedY = 1200, kStorageShownY = -160;
constexpr float kListBoxShownY = 0, kListBoxParkedY = -1200;

void makeTransparent(GameObject* object) {
    if (!object) return;
    if (auto* image = object->getComponent<UiImage>()) image->color = {0, 0, 0, 0};
}

template <class T>
GameObject* templateAt(const std::vector<ObjectRef>& templates, T index) {
    if (index < 0 || static_cast<size_t>(index) >= templates.size()) return nullptr;
    return templates[static_cast<size_t>(index)].get();
}

}  // namespace

// --- the counters and start-up ---------------------------------------------------------------

void PetShopControll::start() {
    showCounters();
    InitPetLeftAnm();
    InitPetRightAnm();
}

void PetShopControll::update() { showCounters(); }

void PetShopControll::showCounters() {
    if (!GameData::Instance) return;
    const std::string food = std::to_string(GameData::Instance->GetMyFood());
    hud::setText(txtFood, food);
    hud::setText(txtFoodEggShop, food);
    hud::setText(txtMoneyggShop, std::to_string(GameData::Instance->GetMyMoney()));
    hud::setText(txtDiamondggShop, std::to_string(GameData::Instance->GetMyDiamond()));
}

// --- the storage grid and the equipped slots -------------------------------------------------

void PetShopControll::InitStorage() {
    removeChildren(PetStoragePos);
    cloneEgg.reset();
    StorageController* storage = StorageController::instance;
    if (storage)
        if (GameObject* grid = PetStoragePos.get()) {
            const StorageData& document = storage->storageData;
            for (PetData& pet : storage->storageData.listPets) {
                if (pet.id == document.id_pet_left || pet.id == document.id_pet_right) continue;
                GameObject* button = spawnPetButton(pet, *grid);
                if (!button) continue;
                button->localScale = {1, 1, 1};
                cloneEgg = button;
            }
        }
    InitRightPetImage();
    InitLeftPetImage();
    if (!storage || !GameData::Instance) return;
    KeyValueStore& store = GameData::Instance->store();
    if (storage->storageData.id_pet_right == -1) store.setInt(GameData::PET_RIGHT_LEVEL, 0);
    if (storage->storageData.id_pet_left == -1) store.setInt(GameData::PET_LEFT_LEVEL, 0);
}

void PetShopControll::InitLeftPetImage() {
    if (StorageController::instance)
        fillEquippedSlot(StorageController::instance->storageData.id_pet_left, petLeftPos, petImgGOLeft);
}

void PetShopControll::InitRightPetImage() {
    if (StorageController::instance)
        fillEquippedSlot(StorageController::instance->storageData.id_pet_right, petRightPos, petImgGORight);
}

// The slot shows the pet's button bigger and without its backdrop and frame.
void PetShopControll::fillEquippedSlot(int32_t petId, const ObjectRef& slot, ObjectRef& picture) {
    PetData* pet = StorageController::instance->GetPetById(petId);
    removeChildren(slot);
    picture.reset();
    GameObject* parent = slot.get();
    if (!pet || !parent) return;
    GameObject* copy = spawnPetButton(*pet, *parent);
    if (!copy) return;
    copy->localPosition = {0, 0, 0};
    copy->localScale = kEquippedPictureScale;
    picture = copy;
    makeTransparent(parent->child(0));
    makeTransparent(copy->child(1));
    if (copy->childCount() == 3) copy->child(2)->setActive(false);
}

// A pet of a kind without a button template gets none (the stored document only holds
// catalogue kinds).
GameObject* PetShopControll::spawnPetButton(PetData& pet, GameObject& parent) {
    GameObject* templ = templateAt(listEggs, pet.upgradePet);
    if (!templ) return nullptr;
    GameObject& copy = world().instantiate(*templ, &parent);
    if (auto* button = copy.getComponent<ButtonShop>()) button->petData = &pet;
    return &copy;
}

// --- the menu pets ---------------------------------------------------------------------------

void PetShopControll::InitPetLeftAnm() {
    if (GameData::Instance) buildMenuPet(GameData::Instance->GetPetIndexLeft(), leftPetAnmPos, clonePetLeftAnm);
}

void PetShopControll::InitPetRightAnm() {
    if (GameData::Instance) buildMenuPet(GameData::Instance->GetPetIndexRight(), rightPetAnmPos, clonePetRightAnm);
}

void PetShopControll::buildMenuPet(int32_t kind, const ObjectRef& anchor, ObjectRef& clone) {
    if (kind <= 0) return;
    removeChildren(anchor);
    clone.reset();
    GameObject* parent = anchor.get();
    GameObject* templ = templateAt(listPetsAnmMenu, kind);
    if (!parent || !templ) return;
    GameObject& pet = world().instantiate(*templ, parent->localPosition, 0);
    pet.setParent(parent);
    pet.localPosition = {0, 0, 0};
    clone = &pet;
}

// --- equipping -------------------------------------------------------------------------------

// The detail panel's pet, if it is still an owned pet: after a sale or an evolution the
// panel's record is gone, and a press must not reach it.
PetData* PetShopControll::chosenLivePet() const {
    PetData* chosen = ButtonShop::current_pet_choose;
    if (!chosen || !StorageController::instance) return nullptr;
    for (PetData& pet : StorageController::instance->storageData.listPets)
        if (&pet == chosen) return chosen;
    return nullptr;
}

void PetShopControll::ButtonEquipPetLeft() { equipChosenPet(true); }
void PetShopControll::ButtonEquipPetRight() { equipChosenPet(false); }

// Every write lands in this frame, so the store commits the side, its kind and its level
// together.
void PetShopControll::equipChosenPet(bool onLeft) {
    PetData* pet = chosenLivePet();
    StorageController* storage = StorageController::instance;
    if (!pet || !GameData::Instance) {
        world().log().write(std::string("No pet was equipped on the ") + (onLeft ? "left" : "right") +
                            ": the detail panel shows no owned pet");
        return;
    }
    // One pet never flies on both sides; the panel only offers an unequipped pet.
    const int32_t otherSide = onLeft ? storage->storageData.id_pet_right : storage->storageData.id_pet_left;
    if (pet->id == otherSide) {
        world().log().write("Pet " + std::to_string(pet->id) + " was not equipped on the " +
                            (onLeft ? "left" : "right") + ": it is already on the other side");
        return;
    }
    KeyValueStore& store = GameData::Instance->store();
    if (onLeft) {
        storage->SetPetLeft(*pet);
        store.setInt(GameData::PET_LEFT_LEVEL, pet->level);
    } else {
        storage->SetPetRight(*pet);
        store.setInt(GameData::PET_RIGHT_LEVEL, pet->level);
    }
    sfx::play("p_equip");
    if (onLeft)
        GameData::Instance->SelectPetLeft(select);
    else
        GameData::Instance->SelectPetRight(select2);
    UiElements::hide(world(), "PetDetail");
    const ObjectRef& effect = onLeft ? petSetEffectLeft : petSetEffectRight;
    hud::setActive(effect, true);
    CoroutineId& sequence = onLeft ? setEffectLeftSequence_ : setEffectRightSequence_;
    stopCoroutine(sequence);  // a second equip within the flash gets its full flash
    if (onLeft)
        InitPetLeftAnm();
    else
        InitPetRightAnm();
    sequence = startCoroutine(hideAfter(effect, kSetEffectSeconds));

    if (!onLeft && GameData::Instance->GetTutorial() == kTutorialEquipStage && ShopControll::instance) {
        ShopControll::instance->deleteMouseCurs();
        // The right pet's button stays locked until the lesson ends, so the way on is out; it
        // keeps its colours, as the pet the player has just been given must not look spoilt.
        if (GameObject* slot = petRightPos.get(); slot && !slot->children().empty())
            if (auto* button = slot->children().front()->getComponent<UiButton>()) {
                button->interactable = false;
                button->disabledTint = colors::white;
            }
        startCoroutine(ShopControll::instance->TutorialExitPetShop());
    }
}

Task PetShopControll::hideAfter(ObjectRef object, float seconds) {
    co_await WaitSeconds{seconds};
    hud::setActive(object, false);
}

// --- selling ---------------------------------------------------------------------------------

void PetShopControll::ButtonShowPanelSellPet() {
    sfx::play("click");
    UiElements::show(world(), "YesNoUI");
}

void PetShopControll::ButtonNoSellPet() {
    sfx::play("click");
    UiElements::hide(world(), "YesNoUI");
}

void PetShopControll::ButtonYesSellPet() {
    sfx::play("click");
    ButtonSellPets();
    UiElements::hide(world(), "YesNoUI");
}

// A pet sells for the food price of its next feeding. The removal and the payment land in the
// same frame, hence in one commit.
void PetShopControll::ButtonSellPets() {
    sfx::play("click");
    UiElements::hide(world(), "PetDetail");
    PetData* pet = chosenLivePet();
    if (!pet || !GameData::Instance) {
        world().log().write("No pet was sold: the detail panel shows no owned pet");
        return;
    }
    const int32_t price = pet->foodLevel;  // read before the removal frees the record
    // Food that would stop at the top of its balance would be a pet sold for less.
    if (!GameData::Instance->HasRoomForFood(price)) {
        menus::showRefusal(world(), "WarningUI", "FOOD IS FULL!", "You hold as much food as can be counted: spend some first.");
        return;
    }
    // A second confirmation must not find the sold pet.
    ButtonShop::current_pet_choose = nullptr;
    StorageController::instance->removePet(*pet);
    GameData::Instance->PlusFood(price);
    sfx::play("coinCollect");
}

// --- the pet list ----------------------------------------------------------------------------

// A new slide replaces one still running on the same panel.
void PetShopControll::slideLocalY(const ObjectRef& panel, float y, float seconds) {
    GameObject* o = panel.get();
    if (!o) return;
    auto* tweens = world().system<TweenSystem>();
    if (!tweens) {
        o->localPosition.y = y;
        return;
    }
    tweens->killAll(*o);
    tweens->moveLocalY(*o, y, seconds);
}

void PetShopControll::ButtonOpenPetList() {
    sfx::play("click");
    stopCoroutine(petListSequence_);  // a close still under way must not hide the list
    hud::setActive(pnPetList, true);
    slideLocalY(pnPetStorage, kStorageParkedY, 0.35f);
    ShowPetCollectionsList();
    removeChildren(listPetCollectionPos);
    allPets.reset();
    if (GameObject* parent = listPetCollectionPos.get())
        for (size_t kind = 1; kind < listPetCollection.size(); ++kind) {
            GameObject* templ = listPetCollection[kind].get();
            if (!templ) continue;
            GameObject& picture = world().instantiate(*templ, parent);
            picture.localScale = {1, 1, 1};
            allPets = &picture;
        }
    petListSequence_ = startCoroutine(slideInPetListBox());
}

Task PetShopControll::slideInPetListBox() {
    co_await WaitSeconds{0.2f};
    slideLocalY(pnPetListBox, kListBoxShownY, 0.3f);
}

void PetShopControll::ButtonClosePetList() {
    removeChildren(listPetCollectionPos);
    allPets.reset();
    sfx::play("click");
    stopCoroutine(petListSequence_);  // an opening box still waiting must not slide back in
    slideLocalY(pnPetListBox, kListBoxParkedY, 0.2f);
    petListSequence_ = startCoroutine(parkPetList());
}

Task PetShopControll::parkPetList() {
    co_await WaitSeconds{0.25f};
    slideLocalY(pnPetStorage, kStorageShownY, 0.1f);
    hud::setActive(pnPetList, false);
}

// --- the detail panels -----------------------------------------------------------------------

void PetShopControll::ButtonPetLeftDetail() { UiElements::show(world(), "PetDetail"); }
void PetShopControll::ButtonPetRightDetail() { UiElements::show(world(), "PetRightInfo"); }

void PetShopControll::ButtonClosePetDetail() {
    sfx::play("click");
    UiElements::hide(world(), "PetDetail");
}

void PetShopControll::ButtonAddFoodInPetDetail() {
    removeChildren(PetStoragePos);
    cloneEgg.reset();
    UiElements::hide(world(), "ShopPetLeft");
    UiElements::hide(world(), "PetDetail");
    UiElements::show(world(), "Shop");
}
