/*
 * Runs the pet detail panel and the steps that lead on from it: feeding, choosing a partner, the
 * ready panel and the evolution scene. The chosen pet and its partner arrive through two static
 * pointers, ButtonShop::current_pet_choose and ButtonShopEvolve::currentChooseEvolve, and are
 * checked against the stored pets before use. Panels move by tweens, with coroutines timing the
 * step that follows. An evolution changes the stored pets first; its animation then works from
 * kind numbers alone, because the two records no longer exist.
 */
#include "collection/pet_detail.h"

#include <string>

#include "collection/button_shop.h"
#include "collection/button_shop_evolve.h"
#include "collection/grade_colour.h"
#include "collection/pet_card.h"
#include "collection/pet_shop_controll.h"
#include "menus/logo_anm.h"
#include "menus/shortage_warning.h"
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

namespace {

constexpr int32_t kDamagePerFeeding = 20;
constexpr int32_t kPricePerFeeding = 50;

const Vec3 kMergingScale{2, 2, 2};
const Vec3 kMergingStart{-250, 0, 0};
const Vec3 kResultScale{3, 3, 3};
// Timeline after ButtonEvolve: the twins fade from 0.5 s to 1.5 s, their slide from x -250 to 0
// ends at 2 s just as the result appears, and the exit button fades in from 3 s to 4 s. Change
// these values together.
constexpr float kMergeSeconds = 2.0f;
constexpr float kMergingFadeDelay = 0.5f;
constexpr float kMergingFadeSeconds = 1.0f;
constexpr float kResultDelay = 2.0f;
constexpr float kExitButtonDelay = 3.0f;
constexpr float kExitButtonFadeIn = 1.0f;

void setPicture(const ObjectRef& object, const std::string& sprite) {
    if (GameObject* o = object.get())
        if (auto* image = o->getComponent<UiImage>()) image->sprite = sprite;
}

// Detached first, so the anchor holds only what is added after, in this very frame.
void removeChildren(const ObjectRef& anchor) {
    GameObject* parent = anchor.get();
    if (!parent) return;
    while (parent->childCount() > 0) {
        GameObject* child = parent->children().back();
        // Detaching is also what ends the loop: destruction waits for the end of the frame, so
        // childCount would not fall by destroy alone.
        child->setParent(nullptr);
        parent->world().destroy(child);
    }
}

struct Fade {
    float from = -1;  // below 0: from each picture's alpha as it stands
    float to = 1;
    float seconds = 0;
};

// Every picture of the object and its children.
void fadePictures(World& world, const ObjectRef& object, const Fade& fade) {
    GameObject* o = object.get();
    if (!o) return;
    std::vector<UiImage*> images;
    o->getComponentsInChildren(images, true);
    auto* tweens = world.system<TweenSystem>();
    for (UiImage* image : images) {
        // The tween may outlive the picture, so its callback goes through a Ref and does nothing
        // once the picture is gone.
        Ref<UiImage> picture(image);
        // Without a tween system the final alpha is set at once and the delay is lost, but the end
        // state is the same.
        if (!tweens) {
            image->color.a = fade.to;
            continue;
        }
        tweens->fade(image->gameObject(), fade.from < 0 ? image->color.a : fade.from, fade.to, fade.seconds, [picture](float alpha) {
            if (UiImage* i = picture.get()) i->color.a = alpha;
        });
    }
}

}  // namespace

void PetDetail::awake() { instance = this; }

void PetDetail::onDestroy() {
    // Cleared only if it still points here, so a newer panel that has registered itself is kept.
    if (instance == this) instance = nullptr;
}

// Prefers the panel's own list and falls back to the storage's. Returns null for a kind outside
// the list. The leading :: picks the record type, since inside this class UpgradePet names the
// feeding method.
const ::UpgradePet* PetDetail::entry(int32_t kind) const {
    const std::vector<::UpgradePet>* list = listPetDetail;
    if (!list && StorageController::instance) list = StorageController::instance->listPetDetail;
    if (!list || kind < 0 || kind >= static_cast<int32_t>(list->size())) return nullptr;
    return &(*list)[static_cast<size_t>(kind)];
}

// Compares addresses and never follows the given pointer, so one to a removed pet can be passed in
// and yields null. It cannot tell a new record that reuses an old address, which is why
// ButtonEvolve clears both pointers after a merge.
PetData* PetDetail::livePet(const PetData* pet) {
    if (!pet || !StorageController::instance) return nullptr;
    for (PetData& p : StorageController::instance->storageData.listPets)
        if (&p == pet) return &p;
    return nullptr;
}

// Requires two different live records of the same kind, both at kMaxLevel, with a kind from 1 up
// to but not including kFirstFinalKind and an entry for the next form. OpenPanelReadyForEvolve
// relies on that last test when it dereferences entry() unchecked.
bool PetDetail::canEvolve(const PetData* first, const PetData* second) const {
    const PetData* a = livePet(first);
    const PetData* b = livePet(second);
    if (!a || !b || a == b || a->upgradePet != b->upgradePet) return false;
    if (a->upgradePet < 1 || a->upgradePet >= kFirstFinalKind || !entry(a->upgradePet + kNextForm)) return false;
    return a->level >= kMaxLevel && b->level >= kMaxLevel;
}

void PetDetail::showFeedOrEvolve(bool evolve) {
    hud::setActive(btnUpgrade, !evolve);
    hud::setActive(btnEvolve, evolve);
    if (evolve) CheckMaxEvolve();
}

// Only ever hides the button, so it must run after the code that shows it. It applies to the
// kNextForm kinds starting at kFirstFinalKind.
void PetDetail::CheckMaxEvolve() {
    const PetData* pet = livePet(ButtonShop::current_pet_choose);
    if (pet && pet->upgradePet >= kFirstFinalKind && pet->upgradePet < kFirstFinalKind + kNextForm)
        hud::setActive(btnEvolve, false);
}

// --- feeding --------------------------------------------------------------------------------

void PetDetail::UpgradePet() {
    PetData* pet = livePet(ButtonShop::current_pet_choose);
    GameData* data = GameData::Instance;
    if (!pet || !data) return;
    if (pet->level >= kMaxLevel) {
        // Level 10 is the top: a press that slipped through feeds nothing.
        showFeedOrEvolve(true);
    } else if (data->GetMyFood() < pet->foodLevel) {
        showShortageWarning(world(), Shortfall::Food, pet->foodLevel, data->GetMyFood());
    } else {
        // Uses level + 1 because the level is raised further down: a pet one below kMaxLevel gets
        // the evolve button with this feeding.
        showFeedOrEvolve(pet->level + 1 >= kMaxLevel);
        sfx::play("coinCollect");
        // The food and the new level are written in this frame: the store commits them together.
        data->MinusFood(pet->foodLevel);
        pet->damage += kDamagePerFeeding;
        pet->level += 1;
        // Raised only after MinusFood has taken the old price: with foodLevel 100, this feeding
        // costs 100 and the next 150.
        pet->foodLevel += kPricePerFeeding;
        hud::setText(damage, std::to_string(pet->damage));
        hud::setText(level, std::to_string(pet->level));
        hud::setText(foodLevel, std::to_string(pet->foodLevel));
        if (StorageController::instance) StorageController::instance->saveStorageDataUpgrade();
    }
    // Reached after a refused feeding too, where it just writes the unchanged level again.
    writeEquippedLevels(*pet);
}

// The run reads the sides' levels from the progress keys, not from the document.
void PetDetail::writeEquippedLevels(const PetData& pet) {
    const StorageController* storage = StorageController::instance;
    // Needs a live GameData; UpgradePet, which calls this, has already returned if there is none.
    KeyValueStore& store = GameData::Instance->store();
    Log& log = world().log();
    if (storage && pet.id == storage->storageData.id_pet_left) {
        log.write("YES, LEFT");
        store.setInt(GameData::PET_LEFT_LEVEL, pet.level);
    } else {
        log.write("NO");
    }
    // Tested apart from the left side, so a pet recorded on both sides updates both keys.
    if (storage && pet.id == storage->storageData.id_pet_right) {
        log.write("YES, RIGHT");
        store.setInt(GameData::PET_RIGHT_LEVEL, pet.level);
    } else {
        log.write("NO");
    }
}

// --- the partner panel ----------------------------------------------------------------------

void PetDetail::ButtonShowPanelEvolvePet() {
    const PetData* pet = livePet(ButtonShop::current_pet_choose);
    const ::UpgradePet* kind = pet ? entry(pet->upgradePet) : nullptr;
    // A final form has no next form, so it gets no partner panel.
    if (!kind || pet->upgradePet >= kFirstFinalKind) return;
    if (PetShopControll::instance) hud::setActive(PetShopControll::instance->foodBarInPetDetail, false);
    sfx::play("click");
    // This slide takes 0.2 s and slideChooseIn waits 0.25 s, so the detail panel is aside before
    // the partner panel moves in.
    tweenLocalX(pnPetDetail, kDetailAsideX, 0.2f);
    hud::setActive(evolveVeil, true);
    hud::setActive(pnPetChooseEvolve, true);
    startCoroutine(slideChooseIn());

    setPicture(petEvolveImage, kind->petImage);
    hud::setText(petEvolveName, kind->petName);
    hud::setText(petEvolveRare, kind->rare);
    hud::setText(petEvolveLevel, std::to_string(pet->level));

    // Emptied before the storage check, so the candidates of an earlier opening never linger or
    // pile up.
    removeChildren(listPetChooseEvolvePos);
    petChoose.reset();
    if (!StorageController::instance) return;
    for (PetData& candidate : StorageController::instance->storageData.listPets) {
        // The chosen pet is itself in the list and would match on kind, so it is left out by its
        // id.
        if (candidate.level < kMaxLevel || candidate.id == pet->id || candidate.upgradePet != pet->upgradePet) continue;
        world().log().write("MATCH TYPE AND LEVEL !!!");
        GameObject* button = spawnPicture(pet->upgradePet, listPetChooseEvolvePos);
        if (!button) continue;
        button->localScale = {1, 1, 1};
        // Reuses the component if the template brought one, since adding a second would give the
        // copy two press handlers.
        auto* partner = button->getComponent<ButtonShopEvolve>();
        if (!partner) partner = &button->addComponent<ButtonShopEvolve>();
        // Must be the address of the stored record, hence the loop by reference. The address of a
        // loop copy would fail livePet and the press would do nothing.
        partner->petData = &candidate;
        if (auto* pulse = button->getComponent<LogoAnm>()) pulse->enabled = true;
        // Overwritten on each pass, so it ends as the last candidate's button.
        petChoose = button;
    }
}

Task PetDetail::slideChooseIn() {
    co_await WaitSeconds{0.25f};
    tweenLocalY(pnPetChooseEvolve, kChooseShownY, 0.1f);
}

void PetDetail::ButtonClosePanelEvolvePet() {
    if (PetShopControll::instance) hud::setActive(PetShopControll::instance->foodBarInPetDetail, true);
    sfx::play("click");
    tweenLocalY(pnPetChooseEvolve, kChooseParkedY, 0.1f);
    startCoroutine(slideDetailBack());
}

// The partner panel needs 0.1 s to park. Switching it off after 0.15 s lets that slide finish, and
// only then does the detail panel come back.
Task PetDetail::slideDetailBack() {
    co_await WaitSeconds{0.15f};
    hud::setActive(pnPetChooseEvolve, false);
    hud::setActive(evolveVeil, false);
    tweenLocalX(pnPetDetail, kDetailShownX, 0.2f);
}

// --- the ready panel ------------------------------------------------------------------------

void PetDetail::OpenPanelReadyForEvolve() {
    const PetData* pet = livePet(ButtonShop::current_pet_choose);
    if (!pet || !canEvolve(pet, ButtonShopEvolve::currentChooseEvolve)) {
        world().log().write("No partner to evolve with");
        return;
    }
    const int32_t k = pet->upgradePet;
    // Both lookups are non-null here because canEvolve has checked the kind range and the next
    // form's entry.
    const ::UpgradePet& current = *entry(k);
    const ::UpgradePet& next = *entry(k + kNextForm);
    setPicture(petReadyEvolveImage1, current.petImage);
    setPicture(petReadyEvolveImage2, current.petImage);

    sfx::play("click");
    tweenLocalY(pnPetChooseEvolve, kChooseParkedY, 0.3f);
    hud::setActive(pnPetReadyEvolve, true);
    startCoroutine(slideReadyIn());

    setPicture(finalPetEvolveImage, next.petImage);
    // The result is named after the kind it comes from; picture, grade and level are the next form's.
    hud::setText(petNameNextLevel, current.petName);
    // ...and beside that label, the name the pet will carry.
    hud::setText(readyNextName, "\u2192 " + next.petName);
    hud::setText(petRareNextLevel, next.rare);
    hud::setText(petNextLevel, std::to_string(next.level));
    // Reads the grade back from the label, so it must follow the setText that writes it.
    colourGradeText(petRareNextLevel);
}

Task PetDetail::slideReadyIn() {
    co_await WaitSeconds{0.2f};
    hud::setActive(pnPetChooseEvolve, false);
    tweenLocalX(pnPetReadyEvolve, kReadyShownX, 0.1f);
}

void PetDetail::ButtonClosePanelReadyForEvolve() {
    // slideReadyIn switched this panel off, so it has to be active again before slideChooseBack
    // slides it into view.
    hud::setActive(pnPetChooseEvolve, true);
    tweenLocalX(pnPetReadyEvolve, kReadyParkedX, 0.3f);
    startCoroutine(slideChooseBack());
}

Task PetDetail::slideChooseBack() {
    co_await WaitSeconds{0.2f};
    tweenLocalY(pnPetChooseEvolve, kChooseShownY, 0.2f);
    hud::setActive(pnPetReadyEvolve, false);
}

// --- evolving -------------------------------------------------------------------------------

void PetDetail::ButtonEvolve() {
    PetData* pet = livePet(ButtonShop::current_pet_choose);
    PetData* partner = livePet(ButtonShopEvolve::currentChooseEvolve);
    StorageController* storage = StorageController::instance;
    // Checked again here: the partner may have been sold or merged since it was chosen.
    if (!storage || !canEvolve(pet, partner)) {
        world().log().write("Nothing evolved: the two pets cannot merge");
        return;
    }
    // Saved before the merge, because both records are gone afterwards and the merging pictures
    // still need the kind.
    evolvingKind_ = pet->upgradePet;
    sfx::stop("menuMusic");
    sfx::play("evolve_process");
    UiElements::show(world(), "EvolvePet");
    storage->UpgradePet(*pet, *partner);
    // Both records are gone; a freed address may be reused by the next pet added.
    ButtonShop::current_pet_choose = nullptr;
    ButtonShopEvolve::currentChooseEvolve = nullptr;

    startCoroutine(showExitButton());
    InitPet1Anm();
    InitPet2Anm();
    startCoroutine(revealResult(evolvingKind_ + kNextForm));
    // At 0.01 s these are practically jumps. They return the ready and detail panels to their
    // resting places, from where the next opening slides them.
    tweenLocalX(pnPetReadyEvolve, kReadyParkedX, 0.01f);
    tweenLocalX(pnPetDetail, kDetailShownX, 0.01f);
    hud::setActive(evolveVeil, false);
    // Comes after the merge, so the collection is handled with the pets that remain.
    if (PetShopControll::instance) PetShopControll::instance->AddPetCollectionsList();
}

Task PetDetail::showExitButton() {
    co_await WaitSeconds{kExitButtonDelay};
    hud::setActive(btnExitPetEvolveAnm, true);
    // From transparent each time, or a second evolution would show it at once.
    fadePictures(world(), btnExitPetEvolveAnm, {.from = 0, .to = 1, .seconds = kExitButtonFadeIn});
}

void PetDetail::InitPet1Anm() {
    initMergingPicture(petEvolveAnmPos1, clonePet1);
    // One coroutine fades both twins. ButtonEvolve calls InitPet2Anm right after this method, so
    // clonePet2 is set well before the 0.5 s delay ends.
    startCoroutine(fadeMergingPictures());
}

void PetDetail::InitPet2Anm() { initMergingPicture(petEvolveAnmPos2, clonePet2); }

void PetDetail::initMergingPicture(const ObjectRef& anchor, ObjectRef& clone) {
    removeChildren(anchor);
    // Reset before spawning, so if no picture can be made the later fade finds an empty reference
    // and skips it.
    clone.reset();
    GameObject* picture = spawnPicture(evolvingKind_, anchor);
    if (!picture) return;
    // A picture, not a button: its pet record is gone once the twins merge.
    if (auto* button = picture->getComponent<UiButton>()) button->enabled = false;
    picture->localScale = kMergingScale;
    picture->localPosition = kMergingStart;
    if (auto* tweens = world().system<TweenSystem>()) tweens->moveLocalX(*picture, 0, kMergeSeconds);
    clone = picture;
}

Task PetDetail::fadeMergingPictures() {
    co_await WaitSeconds{kMergingFadeDelay};
    fadePictures(world(), clonePet1, {.to = 0, .seconds = kMergingFadeSeconds});
    fadePictures(world(), clonePet2, {.to = 0, .seconds = kMergingFadeSeconds});
}

Task PetDetail::revealResult(int32_t kind) {
    // Cleared before the wait, or the result of an earlier evolution would stay on show for the 2
    // s until the new one appears.
    removeChildren(finalPetEvolvePos);
    cloneFinalPet.reset();
    co_await WaitSeconds{kResultDelay};
    sfx::play("evolve_done");
    GameObject* result = spawnPicture(kind, finalPetEvolvePos);
    if (result) {
        result->localScale = kResultScale;
        // A picture, not a button.
        if (auto* button = result->getComponent<UiButton>()) button->enabled = false;
        cloneFinalPet = result;
    }
    hud::setActive(petEvolveLightRotateEffect, true);
    // The card's name, grade and damage come from the evolved kind's entry, not from a stored pet.
    if (PetCard* card = petCardOn(evolvedCard))
        if (const ::UpgradePet* evolved = entry(kind)) card->show(*evolved, evolved->damage);
}

void PetDetail::ButtonExitPetEvolveAnm() {
    sfx::play("click");
    UiElements::hide(world(), "EvolvePet");
    UiElements::hide(world(), "PetDetail");
    sfx::play("menuMusic");
    // Together with the lines below, switches off what the evolution turned on: the ready panel,
    // the light, the card and the exit button. The next run then reveals each at its own time
    // again.
    hud::setActive(pnPetReadyEvolve, false);
    hud::setActive(petEvolveLightRotateEffect, false);
    if (PetCard* card = petCardOn(evolvedCard)) card->hide();
    hud::setActive(btnExitPetEvolveAnm, false);
}

// --- helpers --------------------------------------------------------------------------------

GameObject* PetDetail::spawnPicture(int32_t kind, const ObjectRef& anchor) {
    // Returns null if the shop or the anchor is missing, the kind lies outside petStorage or its
    // slot is empty; callers have to test for that. Otherwise it makes a copy under the anchor and
    // leaves the template as it was.
    const PetShopControll* shop = PetShopControll::instance;
    GameObject* parent = anchor.get();
    if (!shop || !parent || kind < 0 || static_cast<size_t>(kind) >= shop->petStorage.size()) return nullptr;
    GameObject* templ = shop->petStorage[static_cast<size_t>(kind)].get();
    if (!templ) return nullptr;
    return &world().instantiate(*templ, parent);
}

// With no tween system the object jumps straight to x, so panels still end in the right place; an
// empty reference is ignored.
void PetDetail::tweenLocalX(const ObjectRef& o, float x, float seconds) {
    auto* tweens = world().system<TweenSystem>();
    if (GameObject* object = o.get()) {
        if (tweens)
            tweens->moveLocalX(*object, x, seconds);
        else
            object->localPosition.x = x;
    }
}

void PetDetail::tweenLocalY(const ObjectRef& o, float y, float seconds) {
    auto* tweens = world().system<TweenSystem>();
    if (GameObject* object = o.get()) {
        if (tweens)
            tweens->moveLocalY(*object, y, seconds);
        else
            object->localPosition.y = y;
    }
}

const UiBindingTable& PetDetail::uiBindings() {
    using Self = PetDetail;
    // Built on the first call and shared by later ones. Only the fields and handlers listed here
    // enter the table, so a new one has to be added by hand.
    static const UiBindingTable table = UiBindings<Self>()
        SKY_UI_FIELDS(petName, damage, level, rare, foodLevel, petImage, skill, btnUpgrade, btnEvolve, pnPetDetail,
                      pnPetChooseEvolve, pnPetReadyEvolve, petEvolveImage, petEvolveName, petEvolveRare, petEvolveLevel,
                      listPetChooseEvolvePos, petReadyEvolveImage1, petReadyEvolveImage2, finalPetEvolveImage,
                      petNameNextLevel, petRareNextLevel, petNextLevel, petEvolveAnmPos1, petEvolveAnmPos2,
                      finalPetEvolvePos, petEvolveLightRotateEffect, btnExitPetEvolveAnm, evolveVeil, evolvedCard, readyNextName)
        SKY_UI_HANDLERS(UpgradePet, ButtonShowPanelEvolvePet, ButtonClosePanelEvolvePet, ButtonClosePanelReadyForEvolve,
                        ButtonEvolve, ButtonExitPetEvolveAnm)
        .table();
    return table;
}
