// The pet keeper's announcements reach the pet screens in order: the keeper clears the pet's
// side first, the screens take the menu pet away while the record is still listed, and the
// grid is rebuilt once the document has been written without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/storage_events.h"
#include "support/event_probe.h"
#include "support/pet_world.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::EventProbe;
using testsupport::PetWorld;

namespace {

class PetEventsTest : public testing::Test {
protected:
    std::unique_ptr<PetWorld> launch(const std::vector<int32_t>& kinds) {
        auto w = std::make_unique<PetWorld>(dir_.path(), 1, [](KeyValueStore& s) { s.setInt(GameData::TUTORIAL, 3); });
        for (int32_t kind : kinds) w->storage->addNewPet(kind);
        return w;
    }
    // What the screens show at each announcement, after their own handlers ran.
    static EventProbe& probe(PetWorld& w) {
        EventProbe& p = EventProbe::in(w.world);
        p.listen<PetLeftCollection>("left", [&w](const PetLeftCollection&) {
            return "keys=" + std::to_string(w.store().getInt(GameData::PETLEFT_INDEX)) + "," +
                   std::to_string(w.store().getInt(GameData::PETRIGHT_INDEX)) +
                   " menu=" + std::to_string(w.shop->leftPetAnmPos->childCount()) + "," +
                   std::to_string(w.shop->rightPetAnmPos->childCount()) +
                   " listed=" + std::to_string(w.storage->storageData.listPets.size());
        });
        p.listen<CollectionSaved>("saved", [&w](const CollectionSaved&) {
            return "listed=" + std::to_string(w.storage->storageData.listPets.size()) +
                   " grid=" + std::to_string(w.shop->PetStoragePos->childCount());
        });
        return p;
    }
    static void equip(PetWorld& w, PetData& pet, bool left) {
        w.chooseInDetailPanel(pet);
        if (left)
            w.shop->ButtonEquipPetLeft();
        else
            w.shop->ButtonEquipPetRight();
    }
    testsupport::TempDir dir_{"skyguard-pet-events"};
};

}  // namespace

TEST_F(PetEventsTest, SellingAnEquippedPetClearsItsSideThenItsMenuPetThenRebuildsTheGrid) {
    auto w = launch({4, 7, 10});
    equip(*w, w->pet(0), true);
    equip(*w, w->pet(1), false);
    EventProbe& p = probe(*w);
    w->chooseInDetailPanel(w->pet(0));
    w->shop->ButtonYesSellPet();
    // The left key reads 0 and its menu pet is gone while the record is still listed; the
    // right side keeps both. Then the grid shows the one pet left unequipped.
    EXPECT_EQ(p.heard, (std::vector<std::string>{"left keys=0,7 menu=0,1 listed=3", "saved listed=2 grid=1"}));
}

TEST_F(PetEventsTest, EvolvingTwoEquippedPetsAnnouncesEachRemovalThenOneSaveWithTheNewPet) {
    auto w = launch({2, 2, 9});
    equip(*w, w->pet(0), true);
    equip(*w, w->pet(1), false);
    EventProbe& p = probe(*w);
    w->storage->UpgradePet(w->pet(0), w->pet(1));
    EXPECT_EQ(p.heard, (std::vector<std::string>{"left keys=0,2 menu=0,1 listed=3", "left keys=0,0 menu=0,0 listed=2",
                                                 "saved listed=2 grid=2"}));
    EXPECT_EQ(w->kinds(), (std::vector<int32_t>{9, 17}));
}

TEST_F(PetEventsTest, TheScreensStopHearingOnceThePetShopIsDestroyed) {
    auto w = launch({4});
    equip(*w, w->pet(0), true);
    ASSERT_EQ(w->shop->leftPetAnmPos->childCount(), 1u);
    w->world.destroy(&w->shop->gameObject());
    w->frames(1);
    EXPECT_EQ(w->world.events().subscriberCount<PetLeftCollection>(), 0u);
    EXPECT_EQ(w->world.events().subscriberCount<CollectionSaved>(), 0u);
    w->storage->removePet(w->pet(0));  // no screen left to tell: nothing dangles
    EXPECT_TRUE(w->storage->storageData.listPets.empty());
}
