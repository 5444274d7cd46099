// A menu world for the pet collection: the store on a fresh folder, GameData, a catalogue of
// 46 kinds, StorageController, and PetShopControll with the hatching scene's objects, the pet
// shop screen's (grid, slots, menu pet anchors, pet list, counters) and the UI elements it
// shows and hides. Nothing of the real menu scene is needed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/button_shop.h"
#include "collection/pet_shop_controll.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/storage_controller.h"
#include "scenes/event_subscriptions.h"

namespace testsupport {

// Kind k: damage 30 + 10k, level 1, first feeding 90 + 10k (kind 1: 40, 1, 100).
inline std::vector<UpgradePet> petCatalogue() {
    // Fields not set below, such as the picture, skill and grade, keep their defaults;
    // PetDetailWorld fills those in.
    std::vector<UpgradePet> list(46);
    for (int k = 0; k < 46; ++k) {
        list[k].petName = "Pet " + std::to_string(k);
        list[k].damage = 30 + 10 * k;
        list[k].level = 1;
        list[k].foodLevel = 90 + 10 * k;
    }
    return list;
}

// The constructor builds in a fixed order: store, GameData, planted values, UI elements, shop, and
// last StorageController, which reads the saved document as it wakes. Tests then drive the world
// with frames or seconds and look at the shop, the storage and the elements.
class PetWorld {
public:
    // `beforeLoad` sees the store after the first-launch values and before the pet
    // collection is read (to plant a saved document).
    explicit PetWorld(const std::filesystem::path& dir, uint64_t seed = 1,
                      const std::function<void(engine::KeyValueStore&)>& beforeLoad = {})
        : catalogue(petCatalogue()) {
        world.log().setEcho(false);
        // Seeded before any game object exists, so every draw, hatching included, repeats for the
        // same seed.
        world.random().reseed(seed);
        // The store has to be there before GameData, which puts its first-launch values into it on
        // waking.
        storeSystem = &world.addSystem<engine::StoreSystem>(engine::progressStorePath(dir), &world.log());
        tweens = &world.addSystem<engine::TweenSystem>();
        world.create("GameData").addComponent<GameData>();
        // The only point where planting works: earlier, store() has nothing to return or GameData
        // has yet to write its values; later, the pet collection has already been read.
        if (beforeLoad) beforeLoad(store());

        for (const char* name :
             {"WarningUI", "OpenEgg", "ShopPetLeft", "Shop", "MainMenu", "PetDetail", "PetRightInfo", "YesNoUI"}) {
            engine::GameObject& e = world.create(std::string(engine::UiElements::kPrefix) + name);
            // Only the pet shop and its left part start shown. The name is turned into a string so
            // that the text is compared and not two pointers.
            e.setActive(std::string(name) == "ShopPetLeft" || std::string(name) == "Shop");
        }
        // The shop is complete before StorageController wakes, so whatever that reaches in the
        // shop is already in place.
        buildShop();

        engine::GameObject& s = world.create("StorageController");
        s.setActive(false);  // the catalogue is set before it wakes and reads the document
        storage = &s.addComponent<StorageController>();
        storage->listPetDetail = &catalogue;
        s.setActive(true);
    }
    ~PetWorld() {
        // The statics are cleared while the world still exists; the members go after this body.
        // Without this the next test would start with pointers to dead objects.
        GameData::Instance = nullptr;
        StorageController::instance = nullptr;
        PetShopControll::instance = nullptr;
        ButtonShop::current_pet_choose = nullptr;
    }

    engine::KeyValueStore& store() { return storeSystem->store(); }
    void frames(int n) {
        // A fixed step of a sixtieth of a second keeps timings the same on every machine.
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
    }
    // Adding a half rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where a plain
    // cast would run 19.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    bool shown(const std::string& element) { return engine::UiElements::isShown(world, element); }
    // In the order of the document, as in ids(), so the same index means the same pet in both. A
    // kind may appear more than once.
    std::vector<int32_t> kinds() const {
        std::vector<int32_t> out;
        for (const PetData& p : storage->storageData.listPets) out.push_back(p.upgradePet);
        return out;
    }
    std::vector<int32_t> ids() const {
        std::vector<int32_t> out;
        for (const PetData& p : storage->storageData.listPets) out.push_back(p.id);
        return out;
    }
    // Steps from the beginning, so the container needs no indexing. The index is not checked and
    // must be below the number of pets.
    PetData& pet(size_t index) { return *std::next(storage->storageData.listPets.begin(), static_cast<long>(index)); }
    // What a pet button press leaves for the equip and sell buttons.
    void chooseInDetailPanel(PetData& p) {
        // Keeps the address of the record, not a copy, so the pet must stay in the collection
        // until the button under test has used it. Both sides are set, so a test may go on to
        // equip left or right.
        ButtonShop::current_pet_choose = &p;
        shop->setPetIndexLeft(p.upgradePet);
        shop->setPetIndexRight(p.upgradePet);
    }
    // The pets of the buttons under an anchor, in order.
    static std::vector<const PetData*> petsUnder(const engine::ObjectRef& anchor) {
        std::vector<const PetData*> out;
        // Every child of the anchor must carry a ButtonShop, as the result is used unchecked. The
        // addresses can be compared with those of pet().
        for (engine::GameObject* b : anchor->children()) out.push_back(b->getComponent<ButtonShop>()->petData);
        return out;
    }
    float exitButtonAlpha() const { return shop->btnExitOpenEggs->getComponent<engine::UiImage>()->color.a; }

    // A start colour unlike kNeverOwned, so a picture that was recoloured can be told from one
    // left alone.
    static constexpr engine::Color kBackdrop{0.2f, 0.4f, 0.6f, 1};
    static constexpr engine::Color kNeverOwned{0.1f, 0.1f, 0.1f, 0.8f};

    // Declared before the world and therefore destroyed after it: StorageController keeps a
    // pointer to this vector for as long as it lives.
    std::vector<UpgradePet> catalogue;
    engine::World world;
    // This and the pointers below own nothing. They lead to systems and components held by the
    // world and are set in the constructor.
    engine::StoreSystem* storeSystem = nullptr;
    engine::TweenSystem* tweens = nullptr;
    StorageController* storage = nullptr;
    PetShopControll* shop = nullptr;

private:
    engine::GameObject& hidden(const std::string& name) {
        engine::GameObject& o = world.create(name);
        o.setActive(false);
        return o;
    }
    void buildShop() {
        engine::GameObject& o = world.create("PetShopControll");
        shop = &o.addComponent<PetShopControll>();
        // Connects the shop to the world's events, so the component must exist first.
        subscribePetScreens(world, *shop);
        // The place in petStorage is the pet's kind, so the order of adding matters.
        for (int k = 0; k < 46; ++k) {
            engine::GameObject& t = hidden("Pet picture " + std::to_string(k));
            t.addComponent<engine::UiImage>();
            t.addComponent<engine::UiButton>();
            shop->petStorage.push_back(&t);
        }
        for (engine::ObjectRef* anchor : {&shop->PetBornPos, &shop->PetBornPosBronze, &shop->PetBornPosSilver,
                                          &shop->PetBornPosGolden, &shop->PetBornPosPlatinum,
                                          &shop->PetBornPosDiamond, &shop->PetBornPosRandom})
            *anchor = &world.create("Anchor");
        // All effects start hidden, so one that is active later was switched on by the hatching
        // under test.
        for (engine::ObjectRef* effect : effects()) *effect = &hidden("Effect");
        shop->explodeParticle = &hidden("Explode");
        engine::GameObject& exit = hidden("ExitOpenEggs");
        // Starts transparent as well as hidden, so exitButtonAlpha() reads 0 until something fades
        // the button in.
        exit.addComponent<engine::UiImage>().color.a = 0;
        exit.addComponent<engine::UiButton>();
        shop->btnExitOpenEggs = &exit;
        shop->leftPetAnmPos = &world.create("LeftPetAnmPos");
        shop->rightPetAnmPos = &world.create("RightPetAnmPos");
        // Comes last because it moves leftPetAnmPos, which is created just above.
        buildPetShopScreen();
    }
    // Pet buttons have a backdrop (their own picture), an icon, a frame and a badge.
    void buildPetShopScreen() {
        for (int k = 0; k < 46; ++k) {
            engine::GameObject& b = hidden("Pet button " + std::to_string(k));
            b.addComponent<engine::UiImage>().color = kBackdrop;
            // Ties the button to its kind. petData is not set here, since these are patterns for
            // buttons and belong to no pet yet.
            b.addComponent<ButtonShop>().indexChoose = k;
            // The three parts are children of the button, so they stay out of sight with it while
            // it is inactive. They start in the same colour as the backdrop.
            for (const char* part : {"Icon", "Frame", "Badge"})
                world.create(part, &b).addComponent<engine::UiImage>().color = kBackdrop;
            // One pass fills listEggs, listPetsAnmMenu and listPetCollection, so index k means
            // kind k in all three.
            shop->listEggs.push_back(&b);
            shop->listPetsAnmMenu.push_back(&hidden("Menu pet " + std::to_string(k)));
            engine::GameObject& c = hidden("Collection picture " + std::to_string(k));
            c.addComponent<engine::UiImage>().color = kNeverOwned;
            shop->listPetCollection.push_back(&c);
        }
        shop->leftPetAnmPos->localPosition = {-1.5f, -7, 0};
        shop->PetStoragePos = &world.create("PetStoragePos");
        shop->petLeftPos = &world.create("PetLeftPos");
        shop->petRightPos = &world.create("PetRightPos");
        shop->listPetCollectionPos = &world.create("ListPetCollectionPos");
        shop->petSetEffectLeft = &hidden("SetEffectLeft");
        shop->petSetEffectRight = &hidden("SetEffectRight");
        shop->pnPetStorage = &world.create("PnPetStorage");
        // The places set here and for the list box below are the starting points from which a test
        // can see a panel move.
        shop->pnPetStorage->localPosition.y = -160;
        shop->pnPetList = &hidden("PnPetList");
        shop->pnPetListBox = &world.create("PnPetListBox");
        shop->pnPetListBox->localPosition.y = -1200;
        // Each counter needs a UiText of its own for the shop to write its number into.
        for (engine::ObjectRef* text : {&shop->txtFood, &shop->txtFoodEggShop, &shop->txtMoneyggShop, &shop->txtDiamondggShop}) {
            *text = &world.create("Counter");
            (*text)->addComponent<engine::UiText>();
        }
    }

public:
    // Returns the addresses of the shop's fields, so buildShop can assign through them and a test
    // can read them later. The effects of one egg stand side by side, first then second: common at
    // 0 and 1, golden at 6 and 7, random at 12 and 13.
    std::vector<engine::ObjectRef*> effects() {
        return {&shop->openCommonEggsEffect1,   &shop->openCommonEggsEffect2,  &shop->openBronzeEggsEffect1,
                &shop->openBronzeEggsEffect2,   &shop->openSilverEggsEffect1,  &shop->openSilverEggsEffect2,
                &shop->openGoldenEggsEffect1,   &shop->openGoldenEggsEffect2,  &shop->openPlatinumEggsEffect1,
                &shop->openPlatinumEggsEffect2, &shop->openDiamondEggsEffect1, &shop->openDiamondEggsEffect2,
                &shop->openRandomEggsEffect1,   &shop->openRandomEggsEffect2};
    }
};

}  // namespace testsupport
