// A purchase the balance cannot pay opens the warning for the currency that is short: its
// icon, its name and how many more the player needs.
#include <fstream>
#include <sstream>

#include "menu_fixture.h"
#include "platform/content_root.h"
#include "platform/ui_widgets.h"

using namespace engine;

namespace {

// Reads the open warning through its named objects. Both readers give an empty string when the
// object or its component is missing, so a comparison with a real text or sprite name then fails.
class ShortageWarning : public MenuFixture {
protected:
    std::string text(const char* name) {
        GameObject* o = object(name);
        auto* t = o ? o->getComponent<UiText>() : nullptr;
        return t ? t->text : "";
    }
    std::string icon() {
        GameObject* o = object("WarningIcon");
        auto* image = o ? o->getComponent<UiImage>() : nullptr;
        return image ? image->sprite : "";
    }
};

// Gives the whole file as one string, or an empty one, without an error, if it cannot be opened.
std::string petStore() {
    std::ifstream in(sourceTreeRoot() + "/docs/pets_store.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The number shown is the price less the balance: 10 - 3 is 7 diamonds, 110 - 0 is 110 food, 640 -
// 66 is 574 coins, 300 - 100 is 200 diamonds. At 300 - 299 the text must switch to the singular
// "coin".
TEST_F(ShortageWarning, NamesTheShortCurrencyAndHowManyMore) {
    const struct {
        const char* purchase;
        std::vector<std::pair<std::string, int32_t>> keys;
        std::vector<const char*> presses;
        const char* icon;
        const char* title;
        const char* more;
    } cases[] = {
        {"a paid spin", {{"MyDiamond", 3}}, {"ButtonOpenLuckySpin", "ButtonIsSpinning"}, "icon_diamond", "NOT ENOUGH DIAMONDS!", "You need 7 more diamonds."},
        {"a feeding", {{"MyFood", 0}}, {"ButtonPetShopLeft", "PetButton1", "UpgradePet"}, "icon_food", "NOT ENOUGH FOOD!", "You need 110 more food."},
        {"a COMMON egg", {{"MyMoney", 66}}, {"ButtonPetShopLeft", "ButtonOpenShopEgg", "ButtonDetailCommonEgg", "BuyCommonEggs"}, "icon_money",
         "NOT ENOUGH COINS!", "You need 574 more coins."},
        {"a PLATINUM egg", {{"MyDiamond", 100}}, {"ButtonPetShopLeft", "ButtonOpenShopEgg", "ButtonDetailPlatinumEgg", "BuyPlatinumEggs"},
         "icon_diamond", "NOT ENOUGH DIAMONDS!", "You need 200 more diamonds."},
        {"a gun upgrade one coin short", {{"MyMoney", 299}}, {"ButtonCharacterShop", "UpgradeSkillCharacter1"}, "icon_money", "NOT ENOUGH COINS!",
         "You need 1 more coin."},
        {"food for coins", {{"MyMoney", 10}}, {"ButtonShopRight", "ButtonBuyFoodByMoney"}, "icon_money", "NOT ENOUGH COINS!", "You need 990 more coins."},
    };
    for (const auto& c : cases) {
        // Rebuilt for each row, so one row's balance does not reach the next.
        keys = {{"Tutorial", 3}};
        for (const auto& k : c.keys) keys.push_back(k);
        texts = {{"storageData", petStore()}};
        launch();
        toMainMenu();
        // The last press is the purchase itself; those before it lead to its screen, with time
        // after each for the screen to change.
        for (const char* press : c.presses) {
            ASSERT_TRUE(click(press)) << c.purchase << ": " << press;
            seconds(1.2f);
        }
        ASSERT_TRUE(shown("WarningUI")) << c.purchase;
        EXPECT_EQ(icon(), c.icon) << c.purchase;
        EXPECT_EQ(text("WarningTitle"), c.title) << c.purchase;
        // Compares the first line alone. Without a line break find gives npos, and substr then
        // takes the whole text.
        EXPECT_EQ(text("WarningText").substr(0, text("WarningText").find('\n')), c.more) << c.purchase;
    }
}

}  // namespace
