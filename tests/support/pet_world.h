// A menu world for the pet collection: the store on a fresh folder, GameData, a catalogue of
// 46 kinds, StorageController, and PetShopControll with the hatching scene's objects and the
// UI elements it shows and hides. Nothing of the real menu scene is needed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

namespace testsupport {

// Kind k: damage 30 + 10k, level 1, first feeding 90 + 10k (kind 1: 40, 1, 100).
inline std::vector<UpgradePet> petCatalogue() {
    std::vector<UpgradePet> list(46);
    for (int k = 0; k < 46; ++k) {
        list[k].petName = "Pet " + std::to_string(k);
        list[k].damage = 30 + 10 * k;
        list[k].level = 1;
        list[k].foodLevel = 90 + 10 * k;
    }
    return list;
}

class PetWorld {
public:
    // `beforeLoad` sees the store after the first-launch values and before the pet
    // collection is read (to plant a saved document).
    explicit PetWorld(const std::filesystem::path& dir, uint64_t seed = 1,
                      const std::function<void(engine::KeyValueStore&)>& beforeLoad = {})
        : catalogue(petCatalogue()) {
        world.log().setEcho(false);
        world.random().reseed(seed);
        storeSystem = &world.addSystem<engine::StoreSystem>(engine::progressStorePath(dir), &world.log());
        tweens = &world.addSystem<engine::TweenSystem>();
        world.create("GameData").addComponent<GameData>();
        if (beforeLoad) beforeLoad(store());

        for (const char* name : {"WarningUI", "OpenEgg", "ShopPetLeft", "Shop", "MainMenu"}) {
            engine::GameObject& e = world.create(std::string(engine::UiElements::kPrefix) + name);
            e.setActive(std::string(name) == "ShopPetLeft" || std::string(name) == "Shop");
        }
        buildShop();

        engine::GameObject& s = world.create("StorageController");
        s.setActive(false);  // the catalogue is set before it wakes and reads the document
        storage = &s.addComponent<StorageController>();
        storage->listPetDetail = &catalogue;
        s.setActive(true);
    }
    ~PetWorld() {
        GameData::Instance = nullptr;
        StorageController::instance = nullptr;
        PetShopControll::instance = nullptr;
    }

    engine::KeyValueStore& store() { return storeSystem->store(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    bool shown(const std::string& element) { return engine::UiElements::isShown(world, element); }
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
    PetData& pet(size_t index) { return *std::next(storage->storageData.listPets.begin(), static_cast<long>(index)); }
    float exitButtonAlpha() const { return shop->btnExitOpenEggs->getComponent<engine::UiImage>()->color.a; }

    std::vector<UpgradePet> catalogue;
    engine::World world;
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
        for (engine::ObjectRef* effect : effects()) *effect = &hidden("Effect");
        shop->explodeParticle = &hidden("Explode");
        engine::GameObject& exit = hidden("ExitOpenEggs");
        exit.addComponent<engine::UiImage>().color.a = 0;
        exit.addComponent<engine::UiButton>();
        shop->btnExitOpenEggs = &exit;
        shop->leftPetAnmPos = &world.create("LeftPetAnmPos");
        shop->rightPetAnmPos = &world.create("RightPetAnmPos");
    }

public:
    std::vector<engine::ObjectRef*> effects() {
        return {&shop->openCommonEggsEffect1,   &shop->openCommonEggsEffect2,  &shop->openBronzeEggsEffect1,
                &shop->openBronzeEggsEffect2,   &shop->openSilverEggsEffect1,  &shop->openSilverEggsEffect2,
                &shop->openGoldenEggsEffect1,   &shop->openGoldenEggsEffect2,  &shop->openPlatinumEggsEffect1,
                &shop->openPlatinumEggsEffect2, &shop->openDiamondEggsEffect1, &shop->openDiamondEggsEffect2,
                &shop->openRandomEggsEffect1,   &shop->openRandomEggsEffect2};
    }
};

}  // namespace testsupport
