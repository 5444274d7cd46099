// The pet detail's SKILL row: the kind's skill picture and, beside it, the skill's name.
#include <string>

#include "menus/menu_fixture.h"
#include "platform/ui_widgets.h"

using namespace engine;

namespace {

using PetDetailSkill = MenuFixture;

// One pet of each skill picture the catalogue uses (kinds 1, 2, 3, 7, 4).
const char* kFivePets =
    R"({"listPets":[{"id":1,"upgradePet":1,"damage":100,"level":1,"foodLevel":10},)"
    R"({"id":2,"upgradePet":2,"damage":100,"level":1,"foodLevel":10},)"
    R"({"id":3,"upgradePet":3,"damage":100,"level":1,"foodLevel":10},)"
    R"({"id":4,"upgradePet":7,"damage":100,"level":1,"foodLevel":10},)"
    R"({"id":5,"upgradePet":4,"damage":100,"level":1,"foodLevel":10}],"id_pet_left":-1,"id_pet_right":-1,"count":5})";

}  // namespace

// Opened one after the other, each pet's detail names its own skill in the frame it opens.
TEST_F(PetDetailSkill, TheSkillRowNamesTheSkillBesideItsPicture) {
    keys = {{"Tutorial", 3}};
    texts = {{"storageData", kFivePets}};
    launch(true);
    seconds(3.5f);
    ASSERT_TRUE(click("ButtonPetShopLeft"));
    frames(2);
    struct Case {
        const char* button;
        const char* picture;
        const char* name;
    };
    for (const Case& c : {Case{"PetButton1", "bullet_pet_1", "ORB SHOT"}, Case{"PetButton2", "bullet_pet_2", "STAR SHOT"},
                          Case{"PetButton3", "icon_hyper", "DASH ATTACK"}, Case{"PetButton7", "bullet_pet_3", "LEAF SHOT"},
                          Case{"PetButton4", "bullet_pet_4", "TWIN SPARKS"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(click(c.button));
        frames(1);
        ASSERT_TRUE(shown("PetDetail"));
        EXPECT_EQ(object("skill")->getComponent<UiImage>()->sprite, c.picture);
        GameObject* name = object("SkillName");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->activeInHierarchy());
        EXPECT_EQ(name->getComponent<UiText>()->text, c.name);
        ASSERT_TRUE(click("ButtonClosePetDetail"));
        seconds(0.5f);
    }
}
