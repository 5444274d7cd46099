// The character shop's components as a screen file describes them, and what a wrong
// parameter reports.
#include <gtest/gtest.h>

#include "heroes/button_equip.h"
#include "heroes/buy_characters.h"
#include "heroes/character_choosing.h"
#include "heroes/scroll_view.h"
#include "platform/ui_canvas.h"
#include "platform/ui_screen.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "scenes/menu_ui_components.h"

using namespace engine;

namespace {

// Builds a small UI tree from inline JSON and compares the fields the loader filled in with the
// names and numbers in that text. The fixture registers the menu component types with its loader,
// so a case only calls load and reads the nodes and problems of the returned screen. The price
// table and the picture copy need no screen file, so those two cases run without the fixture.
class HeroComponents : public ::testing::Test {
protected:
    HeroComponents() {
        w.log().setEcho(false);
        canvas.addComponent<UiCanvas>();
        scenes::registerMenuUiComponents(loader);
    }
    UiScreen load(const std::string& text) { return loader.loadText(text, "ui/test.json", canvas); }
    // Must stay above canvas and loader: members are initialised in declaration order, and both
    // are built from this world.
    World w;
    GameObject& canvas = w.create("Canvas");
    UiScreenLoader loader{w, "."};
};

TEST_F(HeroComponents, TheButtonsTakeTheirHeroPriceAndMarkersFromTheScreen) {
    UiScreen screen = load(R"({"nodes": [
      {"name": "Left"}, {"name": "Right"},
      {"name": "Pages", "components": [{"type": "ScrollView", "btnLeft": "Left", "btnRight": "Right", "panOffsett": 40, "snapSpeed": 12}],
       "children": [{"name": "P0"}, {"name": "P1"}, {"name": "P2"}]},
      {"name": "Buy", "components": [{"type": "BuyCharacters", "price": 300, "index": 3}]},
      {"name": "Choose", "components": [{"type": "ButtonEquip", "index": 3, "euipped": "Mark", "txtChoosing": "Label"}],
       "children": [{"name": "Mark"}, {"name": "Label"}]}
    ]})");
    // Comparing with an empty list prints the messages on failure, and the ASSERT stops before the
    // lines below dereference what find returns.
    ASSERT_EQ(screen.problems, std::vector<std::string>{});
    auto* pager = screen.find("Pages")->getComponent<ScrollView>();
    EXPECT_EQ(pager->btnLeft.get(), screen.find("Left"));
    EXPECT_EQ(pager->btnRight.get(), screen.find("Right"));
    EXPECT_EQ(pager->panOffsett, 40);
    EXPECT_FLOAT_EQ(pager->snapSpeed, 12);
    // The count is no parameter in the JSON; it comes from the children P0, P1 and P2.
    EXPECT_EQ(pager->GetCountPan(), 3);
    auto* buy = screen.find("Buy")->getComponent<BuyCharacters>();
    EXPECT_EQ(buy->price, 300);
    EXPECT_EQ(buy->index, 3);
    auto* choose = screen.find("Choose")->getComponent<ButtonEquip>();
    EXPECT_EQ(choose->index, 3);
    EXPECT_EQ(choose->euipped.get(), screen.find("Mark"));
    EXPECT_EQ(choose->txtChoosing.get(), screen.find("Label"));
}

TEST_F(HeroComponents, AMissingMarkerOrAHeroOutOfRangeIsNamed) {
    UiScreen screen = load(R"({"nodes": [
      {"name": "Buy", "components": [{"type": "BuyCharacters", "price": 300, "index": 9}]},
      {"name": "Choose", "components": [{"type": "ButtonEquip", "index": 1, "euipped": "Mark", "txtChoosing": "Label"}],
       "children": [{"name": "Label"}]}
    ]})");
    // One problem for index 9 and one for Mark, which Choose lacks while Label is present. The
    // ASSERT also guards the two subscripts below.
    ASSERT_EQ(screen.problems.size(), 2u);
    EXPECT_NE(screen.problems[0].find("index"), std::string::npos) << screen.problems[0];
    EXPECT_NE(screen.problems[1].find("no child named Mark"), std::string::npos) << screen.problems[1];
}

TEST(HeroPrices, MoneyForMostDiamondsForHeroesFourAndFive) {
    // Slots 0 and 1 only pad the table so that the hero number is the subscript; the loop starts
    // at 2.
    const int32_t amounts[10] = {0, 0, 1000, 2000, 300, 500, 5000, 6000, 7000, 8000};
    for (int hero = 2; hero <= 9; ++hero) {
        EXPECT_EQ(BuyCharacters::amountFor(hero), amounts[hero]) << hero;
        EXPECT_EQ(BuyCharacters::paidInDiamonds(hero), hero == 4 || hero == 5) << hero;
    }
}

TEST(CharacterChoosingTest, CopiesAnotherPicturesImageAndColour) {
    World w;
    GameObject& own = w.create("Choice");
    auto& picture = own.addComponent<UiImage>();
    auto& choosing = own.addComponent<CharacterChoosing>();
    GameObject& other = w.create("Hero");
    auto& source = other.addComponent<UiImage>();
    source.sprite = "hero_4";
    // Green and alpha differ from each other and from the other channels, so a mixed-up channel
    // would show.
    source.color = Color(1, 0.5f, 0.25f, 0.75f);
    choosing.ShowItem(source);
    EXPECT_EQ(picture.sprite, "hero_4");
    EXPECT_FLOAT_EQ(picture.color.g, 0.5f);
    EXPECT_FLOAT_EQ(picture.color.a, 0.75f);
}

}  // namespace
