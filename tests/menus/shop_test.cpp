// The shop screen through its own buttons: the tabs, the three exchanges and their
// refusals, the diamond warning's way to free diamonds, the purchase panels (only reachable
// with purchases switched on, which no build does) and the video tab without a video.
#include <climits>
#include <string>
#include <vector>

#include "menus/menu_fixture.h"
#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/key_value_store.h"
#include "platform/ui_widgets.h"
#include "progress/game_data.h"
#include "services/house_ad_network.h"

using namespace engine;

namespace {

// Most helpers look an object up by its scene name, and the balances come from the running game's
// store. A test that needs particular balances fills keys before it calls openShop, because
// openShop does the launch.
class ShopScreen : public MenuFixture {
protected:
    // The main menu (reached as after a run), then the shop.
    void openShop() {
        launch(/*fromRun=*/true);
        seconds(2);  // the main menu's opening has played
        ASSERT_TRUE(click("ButtonShopRight"));
        frames(1);
        ASSERT_TRUE(shown("Shop"));
    }
    int32_t money() { return store().getInt(GameData::MY_MONEY); }
    int32_t food() { return store().getInt(GameData::MY_FOOD); }
    int32_t diamonds() { return store().getInt(GameData::MY_DIAMOND); }
    // A missing object and one without a UiButton give false, just like a disabled button, so only
    // a true answer proves that the button exists.
    bool interactable(const std::string& name) {
        GameObject* o = object(name);
        auto* b = o ? o->getComponent<UiButton>() : nullptr;
        return b && b->interactable;
    }
    // The object has to exist: its pointer is followed here without a check, unlike in
    // interactable and textOf.
    float localX(const std::string& name) { return object(name)->localPosition.x; }
    float localY(const std::string& name) { return object(name)->localPosition.y; }
    // Gives an empty string both for an empty text and for a missing object or component.
    std::string textOf(const std::string& name) {
        GameObject* o = object(name);
        auto* t = o ? o->getComponent<UiText>() : nullptr;
        return t ? t->text : "";
    }
};

// One row of the table: the button to press, the balances before, the panel expected to open and
// the balances after. A refused row repeats its starting balances, since a refusal must take
// nothing.
struct Exchange {
    const char* button;
    int32_t money, food, diamonds;  // before
    const char* warning;            // nullptr: it buys
    int32_t moneyAfter, foodAfter, diamondsAfter;
};

// The rows sit on both sides of each price. 300 diamonds buy 1000 food (10 becomes 1010) or 5000
// money (50 becomes 5050), and 1000 money buys 500 food (10 becomes 510); 299 diamonds or 999
// money buy nothing. The diamond exchanges warn in WarningUIInShop, the money exchange in
// WarningUI.
TEST_F(ShopScreen, EachExchangeBuysWithTheFullPriceAndRefusesOneShortOfIt) {
    const Exchange cases[] = {
        {"ButtonBuyFoodByDiamond", 50, 10, 299, "WarningUIInShop", 50, 10, 299},
        {"ButtonBuyMoneyByDiamond", 50, 10, 299, "WarningUIInShop", 50, 10, 299},
        {"ButtonBuyFoodByDiamond", 50, 10, 300, nullptr, 50, 1010, 0},
        {"ButtonBuyMoneyByDiamond", 50, 10, 300, nullptr, 5050, 10, 0},
        {"ButtonBuyFoodByMoney", 999, 10, 40, "WarningUI", 999, 10, 40},
        {"ButtonBuyFoodByMoney", 1000, 10, 40, nullptr, 0, 510, 40},
    };
    for (const Exchange& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.money) + " money, " + std::to_string(c.diamonds) + " diamonds");
        // All three balances are set afresh for each launch, so nothing the previous row spent
        // carries over.
        keys = {{GameData::MY_MONEY, c.money}, {GameData::MY_FOOD, c.food}, {GameData::MY_DIAMOND, c.diamonds}};
        openShop();
        ASSERT_TRUE(click(c.button));
        frames(1);
        // Both panels are checked in every row, so the wrong one opening also fails. The test of
        // c.warning has to come first: building a std::string from a null pointer is undefined.
        EXPECT_EQ(shown("WarningUIInShop"), c.warning && std::string(c.warning) == "WarningUIInShop");
        EXPECT_EQ(shown("WarningUI"), c.warning && std::string(c.warning) == "WarningUI");
        EXPECT_EQ(money(), c.moneyAfter);
        EXPECT_EQ(food(), c.foodAfter);
        EXPECT_EQ(diamonds(), c.diamondsAfter);
        // The counters caught up, and the disk holds price and goods together.
        EXPECT_EQ(textOf("txtFoodInShop"), std::to_string(c.foodAfter));
        EXPECT_EQ(textOf("txtDiamondInShop"), std::to_string(c.diamondsAfter));
        // A second store opened on the running store's path reads the saved file, not the values
        // held in memory.
        KeyValueStore disk;
        ASSERT_TRUE(disk.open(store().path()));
        EXPECT_EQ(disk.getInt(GameData::MY_MONEY), c.moneyAfter);
        EXPECT_EQ(disk.getInt(GameData::MY_FOOD), c.foodAfter);
        EXPECT_EQ(disk.getInt(GameData::MY_DIAMOND), c.diamondsAfter);
    }
}

// At the top of a balance the price would pay for less than the goods: such an exchange is
// refused with a warning of its own, and the shortage warning reads as before afterwards.
TEST_F(ShopScreen, AnExchangeWhoseGoodsWouldNotFitIsRefusedWithoutTakingThePrice) {
    // The largest value an int32_t balance can hold, 2147483647.
    constexpr int32_t kTop = INT32_MAX;
    // A row like Exchange, without a starting diamond count because the loop gives 300 each time.
    // The title is compared only in rows that name a warning.
    struct Case {
        const char* button;
        int32_t money, food;
        const char* warning;  // nullptr: it buys
        const char* title;
        int32_t moneyAfter, foodAfter, diamondsAfter;
    };
    // Goods that end exactly on the top still fit: kTop - 1000 food plus 1000 is kTop. One more
    // does not: kTop - 4999 money plus 5000, or kTop - 499 food plus 500, would be kTop + 1. The
    // first row would overshoot by 353, as 2147483000 + 1000 is 2147484000.
    const Case cases[] = {
        {"ButtonBuyFoodByDiamond", 50, 2147483000, "WarningUIInShop", "FOOD IS FULL!", 50, 2147483000, 300},
        {"ButtonBuyFoodByDiamond", 50, kTop - 1000, nullptr, "", 50, kTop, 0},
        {"ButtonBuyMoneyByDiamond", kTop - 4999, 10, "WarningUIInShop", "MONEY IS FULL!", kTop - 4999, 10, 300},
        {"ButtonBuyMoneyByDiamond", kTop - 5000, 10, nullptr, "", kTop, 10, 0},
        {"ButtonBuyFoodByMoney", 1000, kTop - 499, "WarningUI", "FOOD IS FULL!", 1000, kTop - 499, 300},
        {"ButtonBuyFoodByMoney", 1000, kTop - 500, nullptr, "", 0, kTop, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.money) + " money, " + std::to_string(c.food) + " food");
        // With 300 diamonds, and 1000 money in the rows that pay with money, the price can be paid
        // in every row, so lack of room is the one reason left for a refusal.
        keys = {{GameData::MY_MONEY, c.money}, {GameData::MY_FOOD, c.food}, {GameData::MY_DIAMOND, 300}};
        openShop();
        ASSERT_TRUE(click(c.button));
        frames(1);
        EXPECT_EQ(money(), c.moneyAfter);
        EXPECT_EQ(food(), c.foodAfter);
        EXPECT_EQ(diamonds(), c.diamondsAfter);
        // Picks which panel's title, text and exit button the rest of the row uses; the two panels
        // have separate objects.
        const bool inShop = c.warning && std::string(c.warning) == "WarningUIInShop";
        EXPECT_EQ(shown("WarningUIInShop"), inShop);
        EXPECT_EQ(shown("WarningUI"), c.warning && !inShop);
        // A row that buys has no warning to read or close.
        if (!c.warning) continue;
        const std::string title = inShop ? "WarningInShopTitle" : "WarningTitle";
        EXPECT_EQ(textOf(title), c.title);
        EXPECT_NE(textOf(inShop ? "WarningInShopText" : "WarningText").find("as can be counted"), std::string::npos);
        ASSERT_TRUE(click(inShop ? "ButtonExitWariningUIInShop" : "ExitWarningUI"));
        frames(1);
        EXPECT_FALSE(shown(c.warning));
        EXPECT_EQ(textOf(title).find("FULL"), std::string::npos) << "the warning's own title is back: " << textOf(title);
    }
}

// 600 diamonds pay for two exchanges: 600, 300, 0, while food goes 0, 1000, 2000. The third press
// must find the balance empty and change nothing but the warning.
TEST_F(ShopScreen, ASecondExchangeWithTheBalanceSpentIsRefused) {
    keys = {{GameData::MY_DIAMOND, 600}, {GameData::MY_FOOD, 0}};
    openShop();
    // The presses follow each other with no wait in the test, so each must work from the balance
    // the one before it left.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click("ButtonBuyFoodByDiamond"));
    frames(1);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(food(), 2000);
    EXPECT_TRUE(shown("WarningUIInShop"));
    ASSERT_TRUE(click("ButtonExitWariningUIInShop"));
    EXPECT_FALSE(shown("WarningUIInShop"));
    EXPECT_TRUE(shown("Shop"));
}

// The open tab rests at x 0. The shop tab steps aside to 700 and the video tab to -700, so they
// leave on opposite sides. The buttons are checked before any time is run: they swap with the
// press and do not wait for the slide.
TEST_F(ShopScreen, TheTabsSlideAndTheOpenTabsButtonIsTheDisabledOne) {
    openShop();
    EXPECT_FALSE(interactable("ButtonOpenShopTab")) << "the shop opens on its exchange tab";
    EXPECT_TRUE(interactable("ButtonOpenVideoRewwardTab"));
    EXPECT_FALSE(active("VideoRewardTab"));

    ASSERT_TRUE(click("ButtonOpenVideoRewwardTab"));
    EXPECT_TRUE(active("VideoRewardTab"));
    EXPECT_FALSE(interactable("ButtonOpenVideoRewwardTab"));
    EXPECT_TRUE(interactable("ButtonOpenShopTab"));
    // Not yet moved at 0.1 s; after another 0.4 s, half a second from the press, both tabs must
    // have arrived.
    seconds(0.1f);
    EXPECT_FLOAT_EQ(localX("VideoRewardTab"), -700) << "the video tab waits 0.1 s";
    seconds(0.4f);
    EXPECT_FLOAT_EQ(localX("ShopTab"), 700);
    EXPECT_FLOAT_EQ(localX("VideoRewardTab"), 0);
    EXPECT_TRUE(active("ShopTab")) << "the tab that slid out stays shown, aside";

    ASSERT_TRUE(click("ButtonOpenShopTab"));
    EXPECT_FALSE(interactable("ButtonOpenShopTab"));
    EXPECT_TRUE(interactable("ButtonOpenVideoRewwardTab"));
    // The way back has to be complete for both tabs within 0.35 s.
    seconds(0.35f);
    EXPECT_FLOAT_EQ(localX("VideoRewardTab"), -700);
    EXPECT_FLOAT_EQ(localX("ShopTab"), 0);
}

TEST_F(ShopScreen, WithoutPurchasesTheWarningsMoreButtonOpensTheVideoTab) {
    // Ten diamonds are far short of the 300 the exchange costs, so the press below opens the
    // warning this test needs.
    keys = {{GameData::MY_DIAMOND, 10}};
    openShop();
    // The whole test rests on this flag being off: the same button opens pnInAppPurchase2 when it
    // is on.
    ASSERT_FALSE(UIControll::instance->isIapUsing);
    ASSERT_TRUE(click("ButtonBuyMoneyByDiamond"));
    ASSERT_TRUE(shown("WarningUIInShop"));
    ASSERT_TRUE(click("OpenPanelInAppPurchaseInShop"));
    EXPECT_FALSE(shown("WarningUIInShop"));
    seconds(0.5f);
    EXPECT_FALSE(active("pnInAppPurchase2"));
    EXPECT_TRUE(active("VideoRewardTab"));
    EXPECT_FLOAT_EQ(localX("VideoRewardTab"), 0);
    EXPECT_FLOAT_EQ(localX("ShopTab"), 700);
    EXPECT_FALSE(interactable("ButtonOpenVideoRewwardTab"));
    EXPECT_TRUE(interactable("ButtonOpenShopTab"));
    // The menu's diamond panel stays shut too.
    ShopControll::instance->ButtonOpenInAppPurchase();
    // Long enough for a panel to show itself: with purchases on, this panel's box is in place
    // after 0.4 s.
    seconds(0.5f);
    EXPECT_FALSE(active("pnInAppPurchase"));
    EXPECT_EQ(diamonds(), 10);
}

// Goes through both purchase panels, first the shop's and then the menu's, with one running
// diamond total across them.
TEST_F(ShopScreen, WithPurchasesSwitchedOnThePanelsOpenAndEachPackGrantsItsDiamonds) {
    keys = {{GameData::MY_DIAMOND, 10}};
    openShop();
    // Set after openShop, since instance is followed here and the launch has to come first. The
    // presses below must act on the new value.
    UIControll::instance->isIapUsing = true;  // no build sets it: only this test
    ASSERT_TRUE(click("ButtonBuyFoodByDiamond"));
    ASSERT_TRUE(click("OpenPanelInAppPurchaseInShop"));
    EXPECT_TRUE(active("pnInAppPurchase2"));
    EXPECT_FALSE(active("VideoRewardTab"));
    seconds(0.4f);
    EXPECT_FLOAT_EQ(localY("boxInAppPurchase2"), 0);

    // The log text is the whole line the press must leave as the last one in the log.
    struct Pack {
        const char* button;
        int32_t diamonds;
        const char* log;
    };
    const Pack packs[] = {{"FirstBuyDiamond.Shop", 200, "-$0.99"},
                          {"SecondBuyDiamond.Shop", 400, "-$2.99"},
                          {"ThirdBuyDiamond.Shop", 1000, "-$8.99"},
                          {"FourthBuyDiamond.Shop", 1900, "-$15.99"},
                          {"FifthBuyDiamond.Shop", 5000, "-$30.99"}};
    // Runs from 10 through 210, 610, 1610 and 3510 to 8510, so a pack that grants the wrong amount
    // fails at its own press.
    int32_t expected = 10;
    for (const Pack& p : packs) {
        ASSERT_TRUE(click(p.button)) << p.button;
        expected += p.diamonds;
        EXPECT_EQ(diamonds(), expected) << p.button;
        EXPECT_EQ(world->log().lines().back(), p.log);
    }

    ASSERT_TRUE(click("CloseInAppPurchaseInShop"));
    // The box has already slid out to 1190 at 0.27 s while its backdrop still stands; 0.05 s more
    // makes 0.32 s, just past the 0.3 s at which the backdrop goes.
    seconds(0.27f);
    EXPECT_FLOAT_EQ(localY("boxInAppPurchase2"), 1190);
    EXPECT_TRUE(active("pnInAppPurchase2")) << "the backdrop goes 0.3 s after the press";
    seconds(0.05f);
    EXPECT_FALSE(active("pnInAppPurchase2"));

    // The menu's own panel, over the main menu.
    ASSERT_TRUE(click("ButtonExitShop"));
    // Called on the controller directly, not through a button. ButtonPlay is hidden while this
    // panel is open and returns with the closing press, before the panel itself has gone.
    ShopControll::instance->ButtonOpenInAppPurchase();
    EXPECT_TRUE(active("pnInAppPurchase"));
    EXPECT_FALSE(active("ButtonPlay"));
    seconds(0.4f);
    EXPECT_FLOAT_EQ(localY("boxInAppPurchase"), 0);
    ASSERT_TRUE(click("FirstBuyDiamond.Menu"));
    // 8510 + 200 = 8710: the menu's first pack is worth the same as the shop's.
    EXPECT_EQ(diamonds(), expected + 200);
    ASSERT_TRUE(click("ButtonCloseInAppPurchase"));
    EXPECT_TRUE(active("ButtonPlay"));
    seconds(0.35f);
    EXPECT_FALSE(active("pnInAppPurchase"));
}

TEST_F(ShopScreen, WithNoVideoReadyTheVideoTabHidesItsButtonsForTheRestOfTheMenu) {
    const char* const videoButtons[] = {"YesVideoRewardEgg", "YesVideoRewardFood", "YesVideoRewardDiamond", "YesVideoRewardMoney"};
    launch(/*fromRun=*/true);
    // Changed before the test runs any time, which is why it does not use openShop: that helper
    // lets two seconds pass first.
    HouseAdNetwork::instance->loadSeconds = 1e6f;  // the first video never loads
    frames(1);
    ASSERT_TRUE(click("ButtonShopRight"));
    ASSERT_TRUE(click("ButtonOpenVideoRewwardTab"));
    seconds(0.5f);
    for (const char* b : videoButtons) EXPECT_FALSE(active(b)) << b;
    // A video that loads later brings nothing back while this menu lives.
    HouseAdNetwork::instance->loadSeconds = 0.5f;
    // Leaving the tab and opening it again gives it a second chance to look for a video; the
    // buttons must stay hidden even so.
    ASSERT_TRUE(click("ButtonOpenShopTab"));
    ASSERT_TRUE(click("ButtonOpenVideoRewwardTab"));
    // Twice the new load time.
    seconds(1);
    for (const char* b : videoButtons) EXPECT_FALSE(active(b)) << b;
}

// The counterpart of the test above: a video that loaded before the tab was opened leaves all four
// buttons shown and pressable.
TEST_F(ShopScreen, WithAVideoReadyTheVideoTabKeepsItsButtons) {
    openShop();
    seconds(1);  // the first video has loaded
    ASSERT_TRUE(click("ButtonOpenVideoRewwardTab"));
    seconds(0.5f);
    for (const char* b : {"YesVideoRewardEgg", "YesVideoRewardFood", "YesVideoRewardDiamond", "YesVideoRewardMoney"}) {
        EXPECT_TRUE(active(b)) << b;
        EXPECT_TRUE(interactable(b)) << b << ": a fresh install starts every reward ready";
    }
}

}  // namespace
