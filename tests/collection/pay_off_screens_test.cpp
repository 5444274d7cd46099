// The pay-off screens say what the player got: a hatched or evolved pet's name, grade (in its
// colour) and damage, a gun upgrade's damage and level before and after, and on the ready
// panel the next form's name beside the label it keeps.
#include <fstream>
#include <sstream>

#include "collection/grade_colour.h"
#include "menus/menu_fixture.h"
#include "platform/content_root.h"
#include "platform/ui_widgets.h"

using namespace engine;

namespace {

class PayOffScreens : public MenuFixture {
protected:
    // Null when the object does not exist or carries no UiText.
    UiText* textOf(const char* name) {
        GameObject* o = object(name);
        return o ? o->getComponent<UiText>() : nullptr;
    }
    std::string text(const char* name) {
        UiText* t = textOf(name);
        return t ? t->text : "<none>";
    }
    // Clicks each button and lets its wait in seconds pass, so that the next screen is ready. A
    // failed ASSERT only leaves this helper; the calling test runs on.
    void press(std::initializer_list<std::pair<const char*, float>> presses) {
        for (auto [button, wait] : presses) {
            ASSERT_TRUE(click(button)) << button;
            seconds(wait);
        }
    }
    // If the file cannot be opened this returns an empty text, and the test fails later when the
    // pet buttons are not found.
    static std::string petStore() {
        std::ifstream in(sourceTreeRoot() + "/docs/pets_store.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PayOffScreens, AHatchedPetsCardNamesItsKindGradeAndDamage) {
    // The saved keys have to be set before launch.
    keys = {{"Tutorial", 3}, {"MyDiamond", 1000}};
    launch();
    toMainMenu();
    press({{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailPlatinumEgg", 1.2f}, {"BuyPlatinumEggs", 1}});
    EXPECT_FALSE(active("HatchCard")) << "not before the pet is out";
    seconds(4);
    ASSERT_TRUE(active("HatchCard"));
    EXPECT_EQ(text("HatchCardGrade"), "PLATINUM");
    EXPECT_EQ(textOf("HatchCardGrade")->color, *gradeColour("PLATINUM"));
    EXPECT_NE(text("HatchCardName"), "Peep") << "the data's placeholder is replaced";
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // number open.
    EXPECT_EQ(text("HatchCardDamage").rfind("DAMAGE ", 0), 0u);
    ASSERT_TRUE(click("ExitOpenEggs"));
    frames(2);
    EXPECT_FALSE(active("HatchCard"));
}

TEST_F(PayOffScreens, TheReadyPanelAndTheEvolvedCardNameTheNextForm) {
    keys = {{"Tutorial", 3}};
    texts = {{"storageData", petStore()}};
    launch();
    toMainMenu();
    press({{"ButtonPetShopLeft", 1.5f}, {"PetButton19", 1.2f}, {"ButtonShowPanelEvolvePet", 1.2f}, {"PetPicture19", 1.2f}});
    const std::string kept = text("petNameNextLevel");
    const std::string next = text("readyNextName");
    // The two labels stand side by side, so a next name containing the kept one would show it
    // twice.
    EXPECT_EQ(next.find(kept), std::string::npos);
    EXPECT_NE(next, kept) << "the next form's name, not the current kind's";
    press({{"ButtonEvolve", 0.5f}});
    // The twins' merging pictures are copies of nest buttons whose records are gone: no taps.
    for (const char* anchor : {"petEvolveAnmPos1", "petEvolveAnmPos2"}) {
        std::vector<UiButton*> buttons;
        object(anchor)->getComponentsInChildren<UiButton>(buttons, true);
        // An empty list would let the loop below pass without checking a button.
        EXPECT_FALSE(buttons.empty()) << anchor;
        for (UiButton* b : buttons) EXPECT_FALSE(b->enabled) << anchor;
    }
    seconds(4.5f);
    ASSERT_TRUE(active("EvolvedCard"));
    // The ready label may hold more than the name, so the card's text is searched for within it.
    EXPECT_NE(next.find(text("EvolvedCardName")), std::string::npos) << "the card names the form the ready panel promised";
    EXPECT_EQ(textOf("EvolvedCardGrade")->color, *gradeColour(text("EvolvedCardGrade")));
}

TEST_F(PayOffScreens, PowerUpShowsTheDamageAndLevelBeforeAndAfter) {
    keys = {{"Tutorial", 3}, {"MyMoney", 5000}};
    launch();
    toMainMenu();
    press({{"ButtonCharacterShop", 1.5f}, {"UpgradeSkillCharacter1", 3}});
    EXPECT_EQ(text("UpgradeHint"), "DAMAGE 50 \u2192 100     LEVEL 1 \u2192 2");
    // The effect is closed first, then the second upgrade must start where the first ended: damage
    // 100 and level 2, rising by 50 and 1.
    press({{"ExitUpgradeEffect", 1}, {"UpgradeSkillCharacter1", 3}});
    EXPECT_EQ(text("UpgradeHint"), "DAMAGE 100 \u2192 150     LEVEL 2 \u2192 3");
}

}  // namespace
