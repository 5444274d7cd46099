// The pet collection's menu world (pet_world.h) with the pet detail panel on top: PetDetail
// with its texts, pictures, buttons, panels and evolution anchors, the pet shop's fields that
// the panel reads, the UI elements it shows, and a catalogue with grades and pictures.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "collection/button_shop.h"
#include "collection/button_shop_evolve.h"
#include "collection/pet_detail.h"
#include "menus/logo_anm.h"
#include "platform/content_root.h"
#include "platform/hud_text.h"
#include "progress/pet_catalogue.h"
#include "support/pet_world.h"

namespace testsupport {

// Builds on the finished PetWorld, so the shop, the storage and the catalogue exist before
// anything here touches them. A test sets up pets and food with addPet and setFood, opens the
// panel with open, and reads the result through the small getters.
class PetDetailWorld : public PetWorld {
public:
    // Kind k of the catalogue: "Pet k", picture "pet_k", skill "skill_k", the grade of its place,
    // damage 30 + 10k, level 1 (kind 22: 2, kind 37: 3, to tell the forms apart), first feeding
    // 90 + 10k.
    explicit PetDetailWorld(const std::filesystem::path& dir, int tutorialStage = 3)
        : PetWorld(dir, 1, [tutorialStage](engine::KeyValueStore& s) { s.setInt(GameData::TUTORIAL, tutorialStage); }) {
        // The grades come from the game's own data file, so the test needs the content folder to
        // be found.
        const std::vector<PetGrade> grades = loadPetCatalogue(engine::contentPath("data/pets.json")).grades;
        // StorageController already holds a pointer to this vector, so changing the entries in
        // place is enough for it to see them.
        for (int k = 0; k < 46; ++k) {
            catalogue[k].petImage = "pet_" + std::to_string(k);
            catalogue[k].skill = "skill_" + std::to_string(k);
            catalogue[k].rare = petGradeOf(k, grades);
        }
        catalogue[22].level = 2;
        catalogue[37].level = 3;
        for (const char* name : {"PetDetail", "EvolvePet"}) hidden(std::string(engine::UiElements::kPrefix) + name);
        // The partner buttons are copies of the pet pictures: they pulse once enabled.
        for (engine::ObjectRef& t : shop->petStorage) {
            t->addComponent<ButtonShopEvolve>();
            t->addComponent<LogoAnm>().enabled = false;
        }
        // The panel reaches these four through the shop, so they are set there and not on
        // `detail`.
        shop->foodBarInPetDetail = &hidden("FoodBar");
        shop->DiamondsPetEffects = &hidden("DiamondsPetEffects");
        shop->btnEquipLeft = &button("EquipLeft");
        shop->btnEquipRight = &button("EquipRight");
        buildDetail();
    }
    ~PetDetailWorld() {
        // These statics would otherwise point into a world that is gone when the next test starts.
        // This body runs before PetWorld's destructor, which clears the statics of the base, and
        // the world itself is destroyed after both.
        PetDetail::instance = nullptr;
        ButtonShop::current_pet_choose = nullptr;
        ButtonShopEvolve::currentChooseEvolve = nullptr;
    }

    // A pet of `kind` at `level`, as the document's last record.
    PetData& addPet(int32_t kind, int32_t level = 1) {
        storage->addNewPet(kind);
        // Relies on addNewPet appending: the last record is the new pet, and its level is then
        // overwritten directly, without any feeding or evolving.
        PetData& p = storage->storageData.listPets.back();
        p.level = level;
        return p;
    }
    // Presses the pet's button in the grid.
    void open(PetData& p) {
        // Makes a new button for each call and leaves the grid's own alone. The record and the
        // index are set before Click, and the index is the pet's kind, its place in the catalogue.
        engine::GameObject& o = world.create("Pet button");
        ButtonShop& b = o.addComponent<ButtonShop>();
        b.petData = &p;
        b.indexChoose = p.upgradePet;
        b.Click();
    }
    // Only the difference is taken away: with 500 held and 120 wanted, 380 goes. Wanting more than
    // is held passes a negative amount, so 100 held and 300 wanted gives -200.
    void setFood(int32_t food) { GameData::Instance->MinusFood(GameData::Instance->GetMyFood() - food); }

    std::string text(const engine::ObjectRef& o) const { return hud::text(o); }
    // This getter, picture and interactable use the component unchecked, so the object must carry
    // it: labels have a UiText, images a UiImage, buttons a UiImage and a UiButton.
    engine::Color textColour(const engine::ObjectRef& o) const { return o->getComponent<engine::UiText>()->color; }
    std::string picture(const engine::ObjectRef& o) const { return o->getComponent<engine::UiImage>()->sprite; }
    bool active(const engine::ObjectRef& o) const { return o->activeSelf(); }
    bool interactable(const engine::ObjectRef& o) const { return o->getComponent<engine::UiButton>()->interactable; }

    // Owned by its object in the world; set by buildDetail and valid as long as the world is.
    PetDetail* detail = nullptr;

private:
    // PetWorld has the same helper, but private, so it cannot be called from here.
    engine::GameObject& hidden(const std::string& name) {
        engine::GameObject& o = world.create(name);
        o.setActive(false);
        return o;
    }
    engine::GameObject& button(const std::string& name) {
        engine::GameObject& o = world.create(name);
        // The picture is needed beside the button itself: buildDetail sets the alpha of the exit
        // button through it.
        o.addComponent<engine::UiImage>();
        o.addComponent<engine::UiButton>();
        return o;
    }
    engine::GameObject& label(const std::string& name) {
        engine::GameObject& o = world.create(name);
        o.addComponent<engine::UiText>();
        return o;
    }
    engine::GameObject& image(const std::string& name) {
        engine::GameObject& o = world.create(name);
        o.addComponent<engine::UiImage>();
        return o;
    }
    void buildDetail() {
        engine::GameObject& o = world.create("PetDetail");
        detail = &o.addComponent<PetDetail>();
        // The panel shares the one catalogue with StorageController, so a test that changes an
        // entry changes it for both.
        detail->listPetDetail = &catalogue;
        // The loop takes the addresses of the fields so that each gets an object of its own. All
        // are called "Text", so they can be told apart only through the fields, not by name.
        for (engine::ObjectRef* t : {&detail->petName, &detail->damage, &detail->level, &detail->rare, &detail->foodLevel,
                                     &detail->petEvolveName, &detail->petEvolveRare, &detail->petEvolveLevel,
                                     &detail->petNameNextLevel, &detail->petRareNextLevel, &detail->petNextLevel})
            *t = &label("Text");
        for (engine::ObjectRef* i : {&detail->petImage, &detail->skill, &detail->petEvolveImage, &detail->petReadyEvolveImage1,
                                     &detail->petReadyEvolveImage2, &detail->finalPetEvolveImage})
            *i = &image("Picture");
        detail->btnUpgrade = &button("Feed");
        detail->btnEvolve = &button("Evolve");
        // Only feeding is on offer at the start; the evolve button has to be switched on by the
        // panel.
        detail->btnEvolve->setActive(false);
        detail->pnPetDetail = &world.create("pnPetDetail");
        detail->pnPetChooseEvolve = &hidden("pnPetChooseEvolve");
        // The two evolution panels start hidden and at the parked places PetDetail itself defines,
        // this one moved along y and the next along x, so the world follows if those constants
        // change.
        detail->pnPetChooseEvolve->localPosition.y = PetDetail::kChooseParkedY;
        detail->pnPetReadyEvolve = &hidden("pnPetReadyEvolve");
        detail->pnPetReadyEvolve->localPosition.x = PetDetail::kReadyParkedX;
        detail->listPetChooseEvolvePos = &world.create("Partners");
        detail->petEvolveAnmPos1 = &world.create("AnmPos1");
        detail->petEvolveAnmPos2 = &world.create("AnmPos2");
        detail->finalPetEvolvePos = &world.create("FinalPos");
        detail->petEvolveLightRotateEffect = &hidden("Light");
        engine::GameObject& exit = button("ExitEvolve");
        // The exit button starts both transparent and inactive, so a test can tell its being
        // switched on from its fading in.
        exit.getComponent<engine::UiImage>()->color.a = 0;
        exit.setActive(false);
        detail->btnExitPetEvolveAnm = &exit;
    }
};

}  // namespace testsupport
