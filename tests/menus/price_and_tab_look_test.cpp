// A price the balance does not cover looks short before the tap; the shop's open tab is the
// bright one.
#include "menu_fixture.h"
#include "menus/price_look.h"
#include "menus/tab_look.h"
#include "platform/ui_widgets.h"

using namespace engine;

namespace {

// Reads the look of a price from the PriceLook on its button, found by name whether the button is
// shown or not. Each test stores balances, launches, opens a shop screen and compares the look
// with what the balance can pay.
class PriceAndTabLook : public MenuFixture {
protected:
    // Null when the button or its PriceLook is missing; the table tests assert on one button
    // first, so a missing look fails there before it is dereferenced.
    PriceLook* price(const char* button) {
        GameObject* o = object(button);
        return o ? o->getComponent<PriceLook>() : nullptr;
    }
};

TEST_F(PriceAndTabLook, APriceLooksShortExactlyWhileTheBalanceIsBelowIt) {
    // Hero two costs 1000 coins, the upgrade 300 coins and hero four 300 diamonds. In the second
    // row 300 coins fall short of 1000 but equal the upgrade's price, which counts as covered, and
    // 299 diamonds are one short.
    const struct {
        int32_t money, diamonds;
        bool heroTwoShort, upgradeShort, heroFourShort;
    } cases[] = {
        {66, 0, true, true, true},
        {300, 299, true, false, true},   // the upgrade's 300 is just covered
        {1000, 300, false, false, false},
    };
    for (const auto& c : cases) {
        keys = {{"Tutorial", 3}, {"MyMoney", c.money}, {"MyDiamond", c.diamonds}};
        // Each row gets a new world, and its balances are written before the menu starts, so no
        // row depends on the one before.
        launch();
        toMainMenu();
        ASSERT_TRUE(click("ButtonCharacterShop"));
        seconds(1.5f);
        ASSERT_NE(price("BuyCharacter2"), nullptr);
        EXPECT_EQ(price("BuyCharacter2")->lookingShort(), c.heroTwoShort) << c.money;
        EXPECT_EQ(price("UpgradeSkillCharacter1")->lookingShort(), c.upgradeShort) << c.money;
        EXPECT_EQ(price("BuyCharacter4")->lookingShort(), c.heroFourShort) << c.diamonds;
        auto* amount = object("BuyCharacter2PriceAmount")->getComponent<UiText>();
        // Comparing the two booleans checks both directions: the short colour must be there when
        // the price is not covered and absent when it is.
        EXPECT_EQ(amount->color == PriceLook::kShortPrice, c.heroTwoShort) << "the price's colour says it";
    }
    // Paid for, the look follows the balance at once.
    keys = {{"Tutorial", 3}, {"MyMoney", 1000}};
    launch();
    toMainMenu();
    ASSERT_TRUE(click("ButtonCharacterShop"));
    seconds(1.5f);
    ASSERT_TRUE(click("ScrollingRightDown"));
    seconds(1);
    // Hero two takes all 1000 coins. The upgrade's 300 was covered before the purchase and must
    // look short two frames later, without the screen being reopened.
    ASSERT_TRUE(click("BuyCharacter2"));
    frames(2);
    EXPECT_TRUE(price("UpgradeSkillCharacter1")->lookingShort()) << "0 coins left";
}

TEST_F(PriceAndTabLook, TheExchangesLookShortByTheirOwnPrices) {
    // Each balance sits on an edge: 999 is one coin below the food exchange's 1000, and 300
    // diamonds exactly match both diamond exchanges.
    keys = {{"Tutorial", 3}, {"MyMoney", 999}, {"MyDiamond", 300}};
    launch();
    toMainMenu();
    ASSERT_TRUE(click("ButtonShopRight"));
    seconds(1.5f);
    EXPECT_FALSE(price("ButtonBuyFoodByDiamond")->lookingShort()) << "300 diamonds cover 300";
    EXPECT_FALSE(price("ButtonBuyMoneyByDiamond")->lookingShort());
    EXPECT_TRUE(price("ButtonBuyFoodByMoney")->lookingShort()) << "999 coins do not cover 1 000";
    // The first exchange spends all 300 diamonds, so the other diamond exchange has to turn short
    // although it was not touched.
    ASSERT_TRUE(click("ButtonBuyFoodByDiamond"));
    frames(2);
    EXPECT_TRUE(price("ButtonBuyMoneyByDiamond")->lookingShort()) << "none left after the first exchange";
}

TEST_F(PriceAndTabLook, TheEggCardsLookShortBeforeTheirDetailOpens) {
    // With 640 coins the common egg is just covered while the bronze one is still short; 3200
    // coins cover both. The platinum egg depends on diamonds alone, changing between 299 and 300.
    const struct {
        int32_t money, diamonds;
        bool commonShort, bronzeShort, platinumShort;
    } cases[] = {
        {639, 299, true, true, true},  // one short of the common egg's 640 and the platinum's 300
        {640, 300, false, true, false},
        {3200, 500, false, false, false},
    };
    for (const auto& c : cases) {
        keys = {{"Tutorial", 3}, {"MyMoney", c.money}, {"MyDiamond", c.diamonds}};
        launch();
        toMainMenu();
        ASSERT_TRUE(click("ButtonPetShopLeft"));
        ASSERT_TRUE(click("ButtonOpenShopEgg"));
        seconds(0.5f);
        ASSERT_NE(price("ButtonDetailCommonEgg"), nullptr);
        // Read from the cards in the list, with no detail opened, so the player sees the shortage
        // before choosing an egg.
        EXPECT_EQ(price("ButtonDetailCommonEgg")->lookingShort(), c.commonShort) << c.money;
        EXPECT_EQ(price("ButtonDetailBronzeEgg")->lookingShort(), c.bronzeShort) << c.money;
        EXPECT_EQ(price("ButtonDetailPlatinumEgg")->lookingShort(), c.platinumShort) << c.diamonds;
        auto* amount = object("CommonCardPrice")->getComponent<UiText>();
        EXPECT_EQ(amount->color == PriceLook::kShortPrice, c.commonShort) << "the card's price says it";
    }
}

TEST_F(PriceAndTabLook, TheOpenTabIsBrightAndTheOtherMuted) {
    keys = {{"Tutorial", 3}};
    launch();
    toMainMenu();
    ASSERT_TRUE(click("ButtonShopRight"));
    seconds(1.5f);
    // Both lambdas look the tab up by name on every call, so they give its state after the latest
    // press and not a saved one.
    auto look = [&](const char* tab) { return object(tab)->getComponent<TabLook>(); };
    auto tint = [&](const char* tab) { return object(tab)->getComponent<UiButton>()->subtreeTint(); };
    EXPECT_TRUE(look("ButtonOpenShopTab")->open());
    EXPECT_FALSE(look("ButtonOpenVideoRewwardTab")->open());
    // White as a tint leaves the colours as they are, so this checks that nothing dims the open
    // tab.
    EXPECT_EQ(tint("ButtonOpenShopTab"), colors::white) << "the open tab is not greyed";
    ASSERT_TRUE(click("ButtonOpenVideoRewwardTab"));
    frames(2);
    EXPECT_TRUE(look("ButtonOpenVideoRewwardTab")->open());
    // Both flags are checked after the switch, since opening one tab must also close the other.
    EXPECT_FALSE(look("ButtonOpenShopTab")->open());
    EXPECT_EQ(tint("ButtonOpenVideoRewwardTab"), colors::white);
}

}  // namespace
