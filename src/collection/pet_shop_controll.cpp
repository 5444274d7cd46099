/*
 * Runs an egg's hatching scene, keeps the stored log of owned kinds, and clears or fades the menu
 * pets. An Open…Eggs method passes its kind range and scene parts to openGrade, which has OpenEggs
 * draw the kind, store the pet and log it, then puts the picture at the grade's anchor. getPet
 * carries the drawn kind from OpenEggs to the picture and, three seconds later, to the card.
 * Coroutines time the explosion, sound and leave button, and ExitOpenEggs puts the scene parts
 * back for the next egg. The log is loaded before it is first extended or shown.
 */
#include "collection/pet_shop_controll.h"
#include "menus/shop_controll.h"

#include "collection/anchor_children.h"
#include "collection/pet_card.h"

#include <string>

#include "platform/json_record.h"
#include "platform/key_value_store.h"
#include "platform/skeleton.h"
#include "platform/sprite_renderer.h"
#include "platform/store_system.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/pet_documents.h"
#include "progress/storage_controller.h"
#include "sound/audio_manager.h"

using namespace engine;
using collection::removeChildren;

namespace {

constexpr float kExitButtonDelay = 3.0f;  // the leave button waits for the scene to play out
constexpr float kExitButtonFadeIn = 1.0f;
constexpr float kExitButtonFadeOut = 0.01f;
constexpr float kHatchSoundDelay = 2.0f;
constexpr float kExplosionDelay = 0.8f;
const Vec3 kBabyPetScale{4, 4, 4};
const Vec3 kBabyPetPosition{4, 100, 4};
// The common egg yields only kind 1 until the menu tutorial is done.
constexpr int32_t kTutorialDoneStage = 3;

void show(const ObjectRef& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

// Fades from the picture's present alpha, so a fade that interrupts another continues without a
// jump. With no tween system the target alpha is set at once.
void fadePicture(World& world, const ObjectRef& button, float to, float duration) {
    GameObject* o = button.get();
    if (!o) return;
    Ref<UiImage> picture = o->getComponent<UiImage>();
    if (!picture) return;
    auto* tweens = world.system<TweenSystem>();
    if (!tweens) {
        picture->color.a = to;
        return;
    }
    // Leaving while the button still fades in must not let that fade finish afterwards.
    tweens->killAll(*o);
    // The callback holds a Ref and looks it up at each step, so a picture destroyed during the
    // fade is skipped.
    tweens->fade(*o, picture->color.a, to, duration, [picture](float alpha) {
        if (UiImage* image = picture.get()) image->color.a = alpha;
    });
}


}  // namespace

void PetShopControll::awake() { instance = this; }

void PetShopControll::onDestroy() {
    // Clears the pointer only if it still names this object: when a newer controller has already
    // awoken, destroying the old one must not unset it.
    if (instance == this) instance = nullptr;
}

// --- hatching -------------------------------------------------------------------------------

void PetShopControll::OpenCommonEggs(int32_t) {
    // Without GameData the tutorial counts as unfinished. The upper bound is exclusive, so max 2
    // leaves only kind 1, and max 4 gives kinds 1 to 3.
    const bool tutorialDone = GameData::Instance && GameData::Instance->GetTutorial() >= kTutorialDoneStage;
    openGrade({.min = 1, .max = tutorialDone ? 4 : 2, .effect1 = openCommonEggsEffect1, .effect2 = openCommonEggsEffect2,
               .anchor = PetBornPos});
}
void PetShopControll::OpenBronzeEggs(int32_t) {
    // One grade's max is the next one's min: kind 4 comes from bronze and not from common, and
    // kind 7 from silver and not from bronze. Moving a bound means moving its neighbour too.
    openGrade({.min = 4, .max = 7, .effect1 = openBronzeEggsEffect1, .effect2 = openBronzeEggsEffect2, .anchor = PetBornPosBronze});
}
void PetShopControll::OpenSilverEggs(int32_t) {
    openGrade({.min = 7, .max = 10, .effect1 = openSilverEggsEffect1, .effect2 = openSilverEggsEffect2, .anchor = PetBornPosSilver});
}
void PetShopControll::OpenGoldenEggs(int32_t) {
    openGrade({.min = 10, .max = 12, .effect1 = openGoldenEggsEffect1, .effect2 = openGoldenEggsEffect2, .anchor = PetBornPosGolden});
}
void PetShopControll::OpenPlatinumEggs(int32_t) {
    openGrade({.min = 12, .max = 14, .effect1 = openPlatinumEggsEffect1, .effect2 = openPlatinumEggsEffect2,
               .anchor = PetBornPosPlatinum});
}
void PetShopControll::OpenDiamondEggs(int32_t) {
    openGrade({.min = 14, .max = 16, .effect1 = openDiamondEggsEffect1, .effect2 = openDiamondEggsEffect2, .anchor = PetBornPosDiamond});
}
void PetShopControll::OpenRandomEggs(int32_t) {
    // Spans the common and bronze ranges together, kinds 1 to 6.
    openGrade({.min = 1, .max = 7, .effect1 = openRandomEggsEffect1, .effect2 = openRandomEggsEffect2, .anchor = PetBornPosRandom});
}

void PetShopControll::openGrade(const EggGrade& grade) {
    // Must come first: it sets getPet, which picks the picture template below, and it stores the
    // pet, so the early return further down costs only the picture and not the pet.
    OpenEggs(grade.min, grade.max);
    show(grade.effect1, true);
    show(grade.effect2, true);
    startCoroutine(showExplosion());
    // ExitOpenEggs leaves the hatched picture in place, so the previous one of this grade is
    // cleared here. Resetting babyPet as well makes hatchedPicture() return null when no new
    // picture can be made.
    removeChildren(grade.anchor);
    babyPet.reset();
    GameObject* parent = grade.anchor.get();
    // A negative kind turns into a huge unsigned number, so the single size check below rejects it
    // along with kinds past the end.
    const size_t kind = static_cast<size_t>(getPet);
    GameObject* templ = kind < petStorage.size() ? petStorage[kind].get() : nullptr;
    if (!parent || !templ) return;
    GameObject& picture = world().instantiate(*templ, parent);
    picture.localScale = kBabyPetScale;
    picture.localPosition = kBabyPetPosition;
    // A picture, not a button: it must not react to touches.
    if (auto* button = picture.getComponent<UiButton>()) button->enabled = false;
    babyPet = &picture;
}

void PetShopControll::OpenEggs(int32_t min, int32_t max) {
    getPet = world().random().range(min, max);
    UiElements::show(world(), "OpenEgg");
    startCoroutine(showExitButton());
    sfx::play("c_upgrade_music");
    startCoroutine(playHatchSound());
    // Stored at once, in the frame that took the price: quitting during the scene keeps the pet.
    if (StorageController::instance) StorageController::instance->addNewPet(getPet);
    // Has to follow addNewPet, because it copies the kinds from the stored list; called earlier,
    // it would log the new pet only at the next hatching.
    AddPetCollectionsList();
}

Task PetShopControll::showExitButton() {
    co_await WaitSeconds{kExitButtonDelay};
    show(btnExitOpenEggs, true);
    fadePicture(world(), btnExitOpenEggs, 1, kExitButtonFadeIn);
    // The card is filled from the catalogue, looked up through a temporary record that carries
    // just the hatched kind. A missing card or an unknown kind skips the card, but the flag below
    // is still cleared.
    if (PetCard* card = petCardOn(hatchCard); card && StorageController::instance)
        if (const ::UpgradePet* kind = StorageController::instance->GetUpgradePet(PetData(0, getPet, 0, 0, 0))) card->show(*kind, kind->damage);
    isPetBornActivateAnimation = false;
}

Task PetShopControll::playHatchSound() {
    co_await WaitSeconds{kHatchSoundDelay};
    sfx::play("buy_egg2");
}

// Started by openGrade and not by OpenEggs, so calling OpenEggs directly plays the sounds and
// shows the leave button without an explosion.
Task PetShopControll::showExplosion() {
    co_await WaitSeconds{kExplosionDelay};
    show(explodeParticle, true);
}

void PetShopControll::ExitOpenEggs() {
    sfx::play("menuMusic");
    sfx::play("click");
    UiElements::hide(world(), "OpenEgg");
    UiElements::hide(world(), "Shop");
    UiElements::show(world(), "ShopPetLeft");
    if (GameData::Instance && GameData::Instance->GetTutorial() == 2 && ShopControll::instance) {
        ShopControll::instance->deleteMouseCurs();
        ShopControll::instance->ExitTutorialOpenEggs();
    }
    // The grade that was opened is not remembered, so the effects of all seven are switched off;
    // for the others this changes nothing.
    for (const ObjectRef* effect :
         {&openCommonEggsEffect1, &openCommonEggsEffect2, &openBronzeEggsEffect1, &openBronzeEggsEffect2,
          &openSilverEggsEffect1, &openSilverEggsEffect2, &openGoldenEggsEffect1, &openGoldenEggsEffect2,
          &openPlatinumEggsEffect1, &openPlatinumEggsEffect2, &openDiamondEggsEffect1, &openDiamondEggsEffect2,
          &openRandomEggsEffect1, &openRandomEggsEffect2})
        show(*effect, false);
    show(explodeParticle, false);
    show(btnExitOpenEggs, false);
    if (PetCard* card = petCardOn(hatchCard)) card->hide();
    // The next opening fades it in from transparent.
    fadePicture(world(), btnExitOpenEggs, 0, kExitButtonFadeOut);
}

// --- the collection record ----------------------------------------------------------------

void PetShopControll::ensureCollectionLoaded() {
    if (collectionLoaded_) return;
    collectionLoaded_ = true;
    if (!GameData::Instance) return;
    KeyValueStore& store = GameData::Instance->store();
    const std::string text = store.getString(GameData::ADD_COLLECTION, "");
    progress::CollectionsReading reading = progress::readCollectionsDocument(text);
    listPetCollect = std::move(reading.data);
    // An undamaged record is not written back. For a damaged one the order below matters: the
    // original text is copied under another key before the recovered entries replace it.
    if (reading.damage.empty()) return;
    const std::string keptAs = progress::keepDamagedText(store, GameData::ADD_COLLECTION, text);
    world().log().write("The collection record in \"ADD_COLLECTION\" was damaged (" +
                        progress::joinDamage(reading.damage) + "); its text was kept as \"" + keptAs + "\" and " +
                        std::to_string(listPetCollect.listPetsCollections.size()) + " entries were recovered");
    store.setString(GameData::ADD_COLLECTION, toCompactJson(listPetCollect));
}

// Appends every owned pet's kind, not only the new one's: the record is a log of sightings
// that the pet list reads as a set.
void PetShopControll::AddPetCollectionsList() {
    // Loading first keeps the earlier entries, since the whole record is rewritten below. Kinds of
    // pets since sold or merged therefore stay in it.
    ensureCollectionLoaded();
    if (!GameData::Instance) return;
    if (StorageController::instance)
        for (const PetData& pet : StorageController::instance->storageData.listPets)
            listPetCollect.listPetsCollections.push_back(pet.upgradePet);
    GameData::Instance->store().setString(GameData::ADD_COLLECTION, toCompactJson(listPetCollect));
}

// The record is a log of sightings: the pet list reads it as a set. Pictures of kinds never
// owned keep their scene colour.
void PetShopControll::ShowPetCollectionsList() {
    ensureCollectionLoaded();
    // Rebuilt from the log on each call, which drops repeats: entries 1, 1, 4 become kinds 1 and
    // 4. A kind without a picture stays in the set and is only passed over when lighting.
    kindsEverOwned.clear();
    kindsEverOwned.insert(listPetCollect.listPetsCollections.begin(), listPetCollect.listPetsCollections.end());
    for (int32_t kind : kindsEverOwned) {
        if (kind < 0 || static_cast<size_t>(kind) >= listPetCollection.size()) continue;
        if (GameObject* picture = listPetCollection[static_cast<size_t>(kind)].get())
            if (auto* image = picture->getComponent<UiImage>()) image->color = colors::white;
    }
}

// --- the menu pets -------------------------------------------------------------------------

void PetShopControll::RemovePetLeftAnm() {
    // The stored left index decides, not what stands at the anchor: with any index but 0 the menu
    // pet is left alone.
    if (GameData::Instance && GameData::Instance->GetPetIndexLeft() == 0) removeChildren(leftPetAnmPos);
}

void PetShopControll::RemovePetRighttAnm() {
    if (GameData::Instance && GameData::Instance->GetPetIndexRight() == 0) removeChildren(rightPetAnmPos);
}

void PetShopControll::FadeOutPetAnm() { setMenuPetAlpha(0); }
void PetShopControll::FadeInPetAnm() { setMenuPetAlpha(1); }

// Takes effect at once, without a tween, and leaves the pets in the scene so they can be shown
// again. Skeletons have their whole tint replaced by white at this alpha, while sprites keep their
// own colour and change only in alpha.
void PetShopControll::setMenuPetAlpha(float alpha) {
    for (const ObjectRef* pet : {&clonePetLeftAnm, &clonePetRightAnm}) {
        GameObject* o = pet->get();
        if (!o) continue;
        std::vector<SkeletonAnimation*> skeletons;
        o->getComponentsInChildren(skeletons, true);
        for (SkeletonAnimation* s : skeletons) s->tint = {1, 1, 1, alpha};
        std::vector<SpriteRenderer*> sprites;
        o->getComponentsInChildren(sprites, true);
        for (SpriteRenderer* s : sprites) s->color.a = alpha;
    }
}
