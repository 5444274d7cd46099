// The character shop as a player uses it, through its buttons: buying heroes with money and
// diamonds, the unlock scene, choosing the hero that flies, and turning the hero pages.
#include <string>

#include "heroes/scroll_view.h"
#include "menus/shop_controll.h"
#include "menus/menu_fixture.h"
#include "platform/store_system.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "run/game_controll.h"

using namespace engine;

namespace {

// Plays the running game through clicks, touches and a few direct pager calls, then checks the
// saved keys, the active objects and the position of the pager's content. Each case plants its
// saved values in keys, and the drag case its touches in script, before openShop, because the game
// is launched there. openShop uses up about 3.5 s, which the later script times build on. Heroes
// count from 1 in object names, while IndexSelected and the unlock values hold the hero number
// minus one.
class HeroShop : public MenuFixture {
protected:
    void openShop() {
        launch(true);
        seconds(3.5f);
        ASSERT_TRUE(click("ButtonCharacterShop"));
        frames(2);
        ASSERT_TRUE(shown("ShopCharacters"));
    }
    // Reads the first image under the anchor's first child. The -1 lies outside the alpha range,
    // so a missing anchor, child or image cannot pass for a hidden picture, which reads 0.
    float alphaUnder(const std::string& anchor) {
        GameObject* a = object(anchor);
        if (!a || a->childCount() == 0) return -1;
        auto* img = a->child(0)->getComponentInChildren<UiImage>(true);
        return img ? img->color.a : -1;
    }
    // The object names change spelling after hero 5: hero 5 gives panelBlockCharacter5, hero 6
    // gives panelBlockCharacte6. The text has to match the names in the scene, not the dictionary.
    std::string lockOf(int hero) { return (hero <= 5 ? "panelBlockCharacter" : "panelBlockCharacte") + std::to_string(hero); }
};

// One row holds the balances planted before launch, then the expected outcome. A refused purchase
// repeats its starting balances as the ones left.
struct Purchase {
    int hero;
    int32_t money, diamonds;
    bool bought;
    int32_t moneyLeft, diamondsLeft;
};

class HeroPurchase : public HeroShop, public testing::WithParamInterface<Purchase> {};

TEST_P(HeroPurchase, TakesTheHerosCurrencyOnlyWhenTheBalanceCovers) {
    const Purchase& c = GetParam();
    // Tutorial 3 is past the menu lesson, which would otherwise lock the menu's buttons and keep
    // openShop from reaching the shop.
    keys = {{"Tutorial", 3}, {"MyMoney", c.money}, {"MyDiamond", c.diamonds}};
    openShop();
    const std::string unlockKey = "UnlockCharacter" + std::to_string(c.hero);
    ASSERT_TRUE(click("BuyCharacter" + std::to_string(c.hero)));
    frames(1);
    EXPECT_EQ(store().getInt("MyMoney"), c.moneyLeft);
    EXPECT_EQ(store().getInt("MyDiamond"), c.diamondsLeft);
    EXPECT_EQ(shown("WarningUI"), !c.bought);
    EXPECT_EQ(shown("OpenCharacter"), c.bought);
    // A bought hero 4 stores 3. A refused one leaves the key unwritten, which reads as 0.
    EXPECT_EQ(store().getInt(unlockKey), c.bought ? c.hero - 1 : 0);
    seconds(11.2f);
    EXPECT_EQ(active(lockOf(c.hero)), !c.bought) << "the lock lifts 11 s after a purchase, and only then";
}

// The rows sit on the edge of a price: hero 2 costs 1000, so 1000 buys and 999 does not. The
// refused rows for heroes 2 and 4 hold plenty of the other currency, which must not be used
// instead.
INSTANTIATE_TEST_SUITE_P(Balances, HeroPurchase,
                         testing::Values(Purchase{2, 1000, 0, true, 0, 0}, Purchase{2, 999, 5000, false, 999, 5000},
                                         Purchase{4, 100000, 300, true, 100000, 0}, Purchase{4, 100000, 299, false, 100000, 299},
                                         Purchase{5, 0, 500, true, 0, 0}, Purchase{9, 8000, 0, true, 0, 0},
                                         Purchase{6, 4999, 9999, false, 4999, 9999}));

TEST_F(HeroShop, TheUnlockScenePlaysOutBeforeItMayClose) {
    keys = {{"Tutorial", 3}, {"MyMoney", 5000}};
    openShop();
    ASSERT_TRUE(click("BuyCharacter3"));
    frames(1);
    ASSERT_TRUE(shown("OpenCharacter"));
    GameObject* pos = object("characterUnlockImgPos");
    ASSERT_EQ(pos->childCount(), 1u);
    // rfind with position 0 is a starts-with test, so whatever follows the prefix in the object's
    // name does not matter.
    EXPECT_EQ(pos->child(0)->name.rfind("HeroPicture3", 0), 0u) << pos->child(0)->name;
    EXPECT_FLOAT_EQ(pos->child(0)->localScale.x, 2.1f);
    seconds(8.3f);
    EXPECT_FLOAT_EQ(alphaUnder("characterUnlockImgPos"), 0) << "hidden for 8.5 s";
    EXPECT_FALSE(click("ButtonCloseUnlockCharacter"));
    // Now 9.8 s into the scene: 1.3 s after the picture starts to appear and 1.2 s before the lock
    // lifts, so the alpha is somewhere between. The bounds are wide to leave room for frame
    // rounding.
    seconds(1.5f);
    const float midway = alphaUnder("characterUnlockImgPos");
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.9f);
    // This brings the total to 11.2 s, past the 11 s mark, so the picture is full, the lock is
    // gone and the close button answers.
    seconds(1.4f);
    EXPECT_FLOAT_EQ(alphaUnder("characterUnlockImgPos"), 1);
    EXPECT_FALSE(active("panelBlockCharacter3"));
    EXPECT_FALSE(active("blackImg3"));
    ASSERT_TRUE(click("ButtonCloseUnlockCharacter"));
    frames(1);
    EXPECT_FALSE(shown("OpenCharacter"));
    EXPECT_FALSE(active("ButtonCloseUnlockCharacter"));
}

TEST_F(HeroShop, AnUnlockedHeroIsNotSoldTwice) {
    keys = {{"Tutorial", 3}, {"MyMoney", 5000}};
    openShop();
    ASSERT_TRUE(click("BuyCharacter2"));
    frames(1);
    ASSERT_TRUE(click("BuyCharacter2")) << "the overlay is still up for 11 s";
    frames(1);
    // One price of 1000 is gone from 5000. The 4000 left would cover a second sale, so it is the
    // unlock that prevents it, not a lack of money.
    EXPECT_EQ(store().getInt("MyMoney"), 4000);
}

TEST_F(HeroShop, APurchaseIsSavedInTheFrameOfItsTap) {
    keys = {{"Tutorial", 3}, {"MyMoney", 3000}};
    openShop();
    KeyValueStore& kv = store();
    const uint64_t before = kv.transactionsCommitted();
    ASSERT_TRUE(click("BuyCharacter2"));
    frames(1);
    // A single commit carries both the lower balance and the unlock, so the file cannot hold one
    // without the other.
    EXPECT_EQ(kv.transactionsCommitted(), before + 1);
    {
        // A second store opened on the same path reads what reached the file, not values still
        // held in kv's memory. The block ends its life before the game runs on.
        KeyValueStore onDisk;
        ASSERT_TRUE(onDisk.open(kv.path()));
        EXPECT_EQ(onDisk.getInt("UnlockCharacter2"), 1);
        EXPECT_EQ(onDisk.getInt("MyMoney"), 2000);
    }
    seconds(12);
    EXPECT_EQ(kv.transactionsCommitted(), before + 1) << "the unlock scene writes nothing later";
}

TEST_F(HeroShop, ChoosingMarksOnlyTheChosenHero) {
    keys = {{"Tutorial", 3}, {"UnlockCharacter3", 2}};
    openShop();
    // With no IndexSelected planted the key reads 0, which is hero 1.
    EXPECT_TRUE(active("Equipped1"));
    ASSERT_TRUE(click("BuyItem.Hero3"));
    frames(1);
    EXPECT_EQ(store().getInt("IndexSelected"), 2);
    for (int h = 1; h <= 9; ++h) {
        EXPECT_EQ(active("Equipped" + std::to_string(h)), h == 3) << h;
        EXPECT_EQ(active("Choosing" + std::to_string(h)), h == 3) << h;
    }
    EXPECT_TRUE(active("choosingParticle"));
    GameObject* menuHero = object("CharacterChoosingAnimationPos");
    ASSERT_EQ(menuHero->childCount(), 1u);
    EXPECT_EQ(menuHero->child(0)->name.rfind("MenuHero3", 0), 0u) << "the main menu shows the new choice";
    seconds(1);
    EXPECT_FALSE(active("choosingParticle"));
}

TEST_F(HeroShop, ALockedHeroCannotBeChosen) {
    keys = {{"Tutorial", 3}};
    openShop();
    ASSERT_TRUE(click("BuyItem.Hero4")) << "reachable by keys or a pad under its overlay";
    frames(1);
    // The click itself succeeds, so the refusal has to come from the button's handler. 0 means
    // that hero 1 is still chosen.
    EXPECT_EQ(store().getInt("IndexSelected"), 0);
    EXPECT_TRUE(active("Equipped1"));
}

TEST_F(HeroShop, BoughtHeroesStayUnlockedAfterARestart) {
    keys = {{"Tutorial", 3}, {"UnlockCharacter2", 1}, {"UnlockCharacter5", 4}, {"UnlockCharacter7", 6}};
    openShop();
    for (int h = 2; h <= 9; ++h) {
        const bool bought = h == 2 || h == 5 || h == 7;
        EXPECT_EQ(active(lockOf(h)), !bought) << h;
        EXPECT_EQ(active("blackImg" + std::to_string(h)), !bought) << h;
    }
}

TEST_F(HeroShop, EveryHeroUnlockedAndHeroFiveFliesTheRun) {
    // Exactly the sum of the prices: 1000 + 2000 + 5000 + 6000 + 7000 + 8000 = 29000 money, and
    // 300 + 500 = 800 diamonds. Both balances must therefore end at 0.
    keys = {{"Tutorial", 3}, {"MyMoney", 29000}, {"MyDiamond", 800}, {"PlayerFiveSkill", 7}};
    openShop();
    for (int h = 2; h <= 9; ++h) {
        ASSERT_TRUE(click("BuyCharacter" + std::to_string(h))) << h;
        // Each unlock scene has to run past 11 s before its close button works.
        seconds(11.1f);
        ASSERT_TRUE(click("ButtonCloseUnlockCharacter")) << h;
        frames(1);
    }
    EXPECT_EQ(store().getInt("MyMoney"), 0);
    EXPECT_EQ(store().getInt("MyDiamond"), 0);
    for (int h = 2; h <= 9; ++h) EXPECT_FALSE(active(lockOf(h))) << h;
    ASSERT_TRUE(click("BuyItem.Hero5"));
    frames(1);
    ASSERT_TRUE(click("ButtonExitCharacterShop"));
    seconds(0.5f);
    ASSERT_TRUE(click("ButtonPlay"));
    seconds(2);
    ASSERT_EQ(world->sceneName(), "GamePlay");
    ASSERT_NE(GameControll::instance, nullptr);
    EXPECT_EQ(GameControll::instance->indexPlayer, 4);
    EXPECT_EQ(GameControll::instance->levelSkill, 7) << "hero 5's own gun level";
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name.rfind("Hero5", 0), 0u) << hero->name;
}

// --- the pager -------------------------------------------------------------------------

float contentX() { return ScrollView::instance->contentTF->anchoredPosition.x; }

TEST_F(HeroShop, ThePagerOpensOnTheChosenHeroAndTheArrowsTurnOnePage) {
    keys = {{"Tutorial", 3}, {"IndexSelected", 1}, {"UnlockCharacter2", 1}};
    openShop();
    ScrollView* pager = ScrollView::instance;
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->GetCountPan(), 5);
    EXPECT_EQ(pager->GetIndexScrollList(), 1);
    // The content moves left as the pages advance, so page 1 has the greater x and this difference
    // is positive.
    const float pageStep = pager->panPos[1].x - pager->panPos[2].x;
    EXPECT_FLOAT_EQ(pageStep, 770 + 240) << "page width and gap";
    seconds(1.5f);
    EXPECT_NEAR(contentX(), pager->panPos[1].x, 1) << "snapped onto the chosen hero's page";

    ASSERT_TRUE(click("ScrollingLeftDown"));
    frames(2);
    EXPECT_FALSE(active("ScrollingLeftDown")) << "page 0 has no left arrow";
    // The filling time starts again from 0 on a page turn and grows by 1.5 a second, so two frames
    // give 0.05.
    EXPECT_NEAR(ShopControll::instance->fillingTime, 2 * 1.5f / 60, 1e-4) << "the pictures fill again";
    seconds(1.5f);
    EXPECT_NEAR(contentX(), 0, 1);

    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(click("ScrollingRightDown")) << i;
        frames(2);
    }
    EXPECT_EQ(pager->GetIndexScrollList(), 4);
    EXPECT_FALSE(active("ScrollingRightDown")) << "page 4 has no right arrow";
    EXPECT_TRUE(active("ScrollingLeftDown"));
    // The arrow is hidden on the last page and cannot be clicked, so the handler is called
    // directly to test its own limit.
    pager->ScrollingRightDown(false);
    EXPECT_EQ(pager->GetIndexScrollList(), 4) << "nothing past the last page";
    seconds(1.5f);
    EXPECT_NEAR(contentX(), pager->panPos[4].x, 1);
}

TEST_F(HeroShop, APagerHeldByAFingerDoesNotSnap) {
    keys = {{"Tutorial", 3}};
    openShop();
    ScrollView* pager = ScrollView::instance;
    // Passing true keeps the pager held, so a whole second goes by without movement. Only after
    // ScrollingRightUp(false) does the content travel to page 1.
    pager->ScrollingRightDown(true);
    seconds(1);
    EXPECT_FLOAT_EQ(contentX(), 0);
    pager->ScrollingRightUp(false);
    seconds(1.5f);
    EXPECT_NEAR(contentX(), pager->panPos[1].x, 1);
}

// A finger drag from fractions (x0, y) to (x1, y) of the screen, `at` seconds after launch.
void dragAt(std::vector<app::ScriptCommand>& script, double at, float x0, float x1, float y) {
    auto command = [&](app::ScriptCommand::Kind kind, double t, float x) {
        app::ScriptCommand c;
        c.kind = kind;
        c.at = t;
        c.point = {x, y};
        script.push_back(c);
    };
    command(app::ScriptCommand::Kind::Down, at, x0);
    // Four even steps, 0.05 s apart: from 0.8 to 0.6 the finger passes 0.75, 0.70 and 0.65. The
    // last step already reaches x1, so the release adds no movement.
    for (int i = 1; i <= 4; ++i) command(app::ScriptCommand::Kind::Move, at + 0.05 * i, x0 + (x1 - x0) * static_cast<float>(i) / 4);
    command(app::ScriptCommand::Kind::Up, at + 0.25, x1);
}

TEST_F(HeroShop, AFingerDragsThePagesAndTheyFollowAndSettle) {
    keys = {{"Tutorial", 3}, {"MyMoney", 1000}};
    dragAt(script, 5.0, 0.62f, 0.56f, 0.66f);  // from hero 1's upgrade button, too short to turn a page
    dragAt(script, 7.0, 0.8f, 0.6f, 0.3f);     // from the hero's picture: a short flick to the left
    openShop();
    ScrollView* pager = ScrollView::instance;
    seconds(2.5f);  // 6 s after launch
    EXPECT_EQ(pager->GetIndexScrollList(), 0) << "a nudge settles back";
    EXPECT_NEAR(contentX(), 0, 1);
    EXPECT_EQ(store().getInt("DamagePlus1"), 0) << "a drag that starts on a button is no tap";
    EXPECT_EQ(store().getInt("MyMoney"), 1000);
    // About 7.2 s after launch, between the press at 7.0 and the release at 7.25, so the second
    // drag is still in progress.
    seconds(1.15f);
    EXPECT_TRUE(pager->isScrolling) << "held by the finger";
    EXPECT_LT(contentX(), -100) << "the pages follow it";
    EXPECT_GT(contentX(), -300);
    seconds(1.5f);
    EXPECT_FALSE(pager->isScrolling);
    EXPECT_EQ(pager->GetIndexScrollList(), 1) << "a flick turns the page";
    EXPECT_NEAR(contentX(), pager->panPos[1].x, 1);
}

TEST_F(HeroShop, AHeroPastThePagesLeavesThePagerWhereItIs) {
    keys = {{"Tutorial", 3}, {"IndexSelected", 6}, {"UnlockCharacter7", 6}};
    openShop();
    seconds(1.5f);
    EXPECT_FLOAT_EQ(contentX(), 0);
    EXPECT_TRUE(active("Equipped7"));
    // The index steps from 6 to 5 to 4, one for each tap. The pages end at 4, so only the second
    // tap gives the content a place to go.
    ASSERT_TRUE(click("ScrollingLeftDown"));
    seconds(1.5f);
    EXPECT_FLOAT_EQ(contentX(), 0) << "page 5 is past the pages too";
    ASSERT_TRUE(click("ScrollingLeftDown"));
    seconds(1.5f);
    EXPECT_NEAR(contentX(), ScrollView::instance->panPos[4].x, 1) << "the arrows bring it back to page 4";
}

}  // namespace
