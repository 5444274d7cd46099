// The pet screens as a player uses them, through their buttons: the nest, the detail panel,
// feeding, equipping, evolving two twins, the pet book and selling.
#include <nlohmann/json.hpp>

#include "collection/pet_shop_controll.h"
#include "menus/menu_fixture.h"
#include "platform/ui_widgets.h"
#include "progress/storage_controller.h"
#include "run/game_controll.h"

using namespace engine;

namespace {

using PetScreens = MenuFixture;

// Pet 1 is one feeding short of level 10, at a price of 410. Pets 2 and 3 differ only in id, which
// makes them a pair for evolving. Both slots hold -1, so all three pets start in the nest.
const char* kThreePets =
    R"({"listPets":[{"id":1,"upgradePet":1,"damage":260,"level":9,"foodLevel":410},)"
    R"({"id":2,"upgradePet":4,"damage":300,"level":10,"foodLevel":470},)"
    R"({"id":3,"upgradePet":4,"damage":300,"level":10,"foodLevel":470}],"id_pet_left":-1,"id_pet_right":-1,"count":3})";

// Reads the kinds from the children's names, in child order: the number starts at the first digit,
// so "PetButton19" gives 19. A child with no digit in its name makes substr throw, so the
// container may hold only numbered objects.
std::vector<int> kindsIn(GameObject* container) {
    std::vector<int> kinds;
    for (GameObject* c : container->children()) kinds.push_back(std::stoi(c->name.substr(c->name.find_first_of("0123456789"))));
    return kinds;
}

TEST_F(PetScreens, FeedEquipEvolveLookUpAndSellThroughTheButtons) {
    keys = {{"MyFood", 1000}, {"Tutorial", 3}};
    texts = {{"storageData", kThreePets}};
    launch(true);
    seconds(3.5f);
    ASSERT_TRUE(click("ButtonPetShopLeft"));
    frames(2);
    GameObject* nest = object("PetStoragePos");
    ASSERT_EQ(kindsIn(nest), (std::vector<int>{1, 4, 4}));

    // Feed the level-9 pet to 10: the feed button gives way to evolve.
    ASSERT_TRUE(click("PetButton1"));
    frames(1);
    ASSERT_TRUE(shown("PetDetail"));
    EXPECT_EQ(object("level")->getComponent<UiText>()->text, "9");
    ASSERT_TRUE(click("UpgradePet"));
    frames(1);
    // 1000 less the 410 stored as the pet's price.
    EXPECT_EQ(store().getInt("MyFood"), 590);
    EXPECT_EQ(object("level")->getComponent<UiText>()->text, "10");
    EXPECT_FALSE(active("UpgradePet"));
    EXPECT_TRUE(active("ButtonShowPanelEvolvePet"));

    // Equip it on the left: it leaves the nest for the slot, and the run's keys follow.
    ASSERT_TRUE(click("ButtonEquipPetLeft"));
    frames(2);
    EXPECT_FALSE(shown("PetDetail"));
    EXPECT_EQ(kindsIn(nest), (std::vector<int>{4, 4}));
    EXPECT_EQ(kindsIn(object("petLeftPos")), (std::vector<int>{1}));
    EXPECT_EQ(store().getInt("PetLeftIndex"), 1);
    // The level reached by feeding, not the 9 it was loaded with.
    EXPECT_EQ(store().getInt("PetLeftLevel"), 10);

    // Two kind-4 twins at level 10 become one kind-19 pet.
    ASSERT_TRUE(click("PetButton4"));
    frames(1);
    ASSERT_TRUE(click("ButtonShowPanelEvolvePet"));
    seconds(0.5f);
    GameObject* partners = object("listPetChooseEvolvePos");
    // Stops the test on an empty list, since the next step takes child 0.
    ASSERT_EQ(kindsIn(partners), (std::vector<int>{4})) << "the other twin, not the pet itself";
    ASSERT_TRUE(click(partners->child(0)->name));
    seconds(0.5f);
    ASSERT_TRUE(click("ButtonEvolve"));
    frames(1);
    EXPECT_TRUE(shown("EvolvePet"));
    const auto doc = nlohmann::json::parse(store().getString("storageData"));
    // Three pets less the two twins plus the new one. The equipped pet keeps its place at index 0
    // and the evolved one goes to the back, with the id after count's 3 although only two pets
    // remain.
    ASSERT_EQ(doc["listPets"].size(), 2u);
    EXPECT_EQ(doc["listPets"][1]["upgradePet"], 19);
    EXPECT_EQ(doc["listPets"][1]["id"], 4);
    EXPECT_FALSE(click("ButtonExitPetEvolveAnm")) << "the leave button waits 3 s";
    seconds(3.3f);
    ASSERT_TRUE(click("ButtonExitPetEvolveAnm"));
    frames(2);
    EXPECT_EQ(kindsIn(nest), (std::vector<int>{19}));

    // The book lights the kinds ever owned.
    ASSERT_TRUE(click("ButtonOpenPetList"));
    seconds(0.7f);
    ASSERT_TRUE(active("pnPetList"));
    const auto& book = PetShopControll::instance->listPetCollection;
    // The collection is indexed by kind, not by position among the owned pets. Full red marks a
    // lit entry, and 1.0f is exact, so a plain comparison will do.
    auto lit = [&](int kind) { return book[static_cast<size_t>(kind)]->getComponent<UiImage>()->color.r == 1.0f; };
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(lit(19));
    EXPECT_FALSE(lit(2));
    ASSERT_TRUE(click("ButtonClosePetList"));
    seconds(0.5f);

    // Selling pays the pet's next feeding price in food.
    ASSERT_TRUE(click("PetButton19"));
    frames(1);
    ASSERT_TRUE(click("ButtonShowPanelSellPet"));
    frames(1);
    ASSERT_TRUE(shown("YesNoUI"));
    // Food and price are copied before the click, because the sale changes the one and removes the
    // pet that holds the other. The evolved pet was added last, so back() is the one being sold.
    const int food = store().getInt("MyFood");
    const int price = StorageController::instance->storageData.listPets.back().foodLevel;
    ASSERT_TRUE(click("ButtonYesSellPet"));
    frames(2);
    EXPECT_EQ(store().getInt("MyFood"), food + price);
    EXPECT_TRUE(kindsIn(nest).empty());
    EXPECT_EQ(StorageController::instance->storageData.listPets.size(), 1u) << "the equipped pet stays";
}

// The pets equipped on the menu are the ones that fly the next run, at their stored levels.
TEST_F(PetScreens, ThePetsEquippedLeftAndRightFlyTheNextRun) {
    keys = {{"Tutorial", 3}};
    // The kinds 8 and 20 differ from the ids 1 and 2, and the levels 4 and 7 from each other. A
    // mix-up of id with kind, or of left with right, would therefore show in the numbers below.
    texts = {{"storageData", R"({"listPets":[{"id":1,"upgradePet":8,"damage":300,"level":4,"foodLevel":180},)"
                             R"({"id":2,"upgradePet":20,"damage":700,"level":7,"foodLevel":330}],"id_pet_left":-1,"id_pet_right":-1,"count":2})"}};
    launch(true);
    seconds(3.5f);
    ASSERT_TRUE(click("ButtonPetShopLeft"));
    frames(2);
    ASSERT_TRUE(click("PetButton8"));
    ASSERT_TRUE(click("ButtonEquipPetLeft"));
    frames(2);
    ASSERT_TRUE(click("PetButton20"));
    ASSERT_TRUE(click("ButtonEquipPetRight"));
    frames(2);
    // Both pets are in slots now, so the nest is empty though the list still holds them.
    EXPECT_TRUE(kindsIn(object("PetStoragePos")).empty());
    ASSERT_TRUE(click("ButtonExitPetShopLeft"));
    frames(1);
    EXPECT_TRUE(active("MenuPet8")) << "the left pet beside the hero";
    EXPECT_TRUE(active("MenuPet20"));
    ASSERT_TRUE(click("ButtonPlay"));
    seconds(1.6f);
    ASSERT_EQ(world->sceneName(), "GamePlay");
    seconds(1);
    ASSERT_TRUE(GameControll::instance);
    // The run is handed the kind, not the pet's id, which is 1 here.
    EXPECT_EQ(GameControll::instance->indexPetLeft, 8);
    EXPECT_EQ(GameControll::instance->indexPetRight, 20);
    EXPECT_EQ(GameControll::instance->lvPetLeft, 4);
    EXPECT_EQ(GameControll::instance->lvPetRight, 7);
    GameObject* left = world->find("Pet8");
    GameObject* right = world->find("Pet20");
    // Both pointers are read below, so a missing pet must end the test here.
    ASSERT_TRUE(left && right) << "both pets fly";
    EXPECT_EQ(left->tag, "Pet");
    EXPECT_EQ(right->tag, "Pet");
}

}  // namespace
