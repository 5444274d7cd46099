/*
 * Runs the menu scene frame by frame and checks which screens, buttons, counters and sounds it
 * shows after named presses and timed back-key input. Values placed in `keys` and presses queued
 * with escapeAt have to be there before launch(), which hands them to the new world. After that,
 * time moves only through frames() and seconds(), at 60 frames a second, so the waits in a test
 * add up to a timeline. Results are read from the UI by name, from the store, and from the
 * ShopControll, UIControll and AudioManager instances.
 */
#include <algorithm>
#include <string>

#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "menus/menu_fixture.h"
#include "platform/audio_source.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_widgets.h"
#include "services/service_overlay.h"
#include "services/tarvo_sdk.h"

using namespace engine;

namespace {

using MenuFlow = MenuFixture;

// A missing object or image gives -1, which no drawn alpha can equal, so a comparison with 0 or 1
// fails instead of passing by accident.
float alphaOf(GameObject* o) {
    auto* img = o ? o->getComponent<UiImage>() : nullptr;
    return img ? img->color.a : -1;
}

// Reads the hero's sprite through ShopControll's clone; -1 again means there is nothing to read,
// so "faded out" (0) is told apart from "no hero".
float heroAlpha() {
    GameObject* hero = ShopControll::instance ? ShopControll::instance->clonePlayerAnm.get() : nullptr;
    auto* s = hero ? hero->getComponent<SpriteRenderer>() : nullptr;
    return s ? s->color.a : -1;
}

TEST_F(MenuFlow, EveryMenuScreenLoadsWithEveryNameBoundAndEveryButtonWired) {
    launch();
    frames(1);
    // rfind with position 0 can match only at the start of the line, so only lines that begin with
    // "Screen: " fail the test.
    for (const std::string& line : world->log().lines()) EXPECT_EQ(line.rfind("Screen: ", 0), std::string::npos) << line;
    std::vector<UiButton*> buttons;
    world->find("Canvas")->getComponentsInChildren(buttons, true);
    // Without a minimum count, the loop below would pass on an empty list.
    EXPECT_GT(buttons.size(), 40u);
    for (UiButton* b : buttons) EXPECT_GT(b->onClick.listenerCount(), 0u) << b->gameObject().name << " does nothing";
}

TEST_F(MenuFlow, AFreshInstallOpensOnTheStartScreenAndPlayFadesInAfterTheMenu) {
    launch();
    frames(2);
    EXPECT_TRUE(shown("StartScreen"));
    EXPECT_FALSE(shown("MainMenu"));
    ASSERT_TRUE(click("ButtonStart"));
    EXPECT_TRUE(AudioManager::instance->isPlayed);
    // The waits add up from the press: nothing at 0.95 s, the menu by 1.05 s, no Play at 2.45 s,
    // Play by 2.6 s and fully opaque by 4.2 s. toMainMenu() waits the same 4.2 s.
    seconds(0.95f);
    EXPECT_FALSE(shown("MainMenu")) << "the clouds part first";
    seconds(0.1f);
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_FALSE(shown("StartScreen"));
    seconds(1.4f);
    EXPECT_FALSE(active("ButtonPlay")) << "Play waits 1.5 s";
    seconds(0.15f);
    ASSERT_TRUE(active("ButtonPlay"));
    const float early = alphaOf(object("ButtonPlay"));
    EXPECT_LT(early, 0.3f);
    seconds(1.6f);
    EXPECT_FLOAT_EQ(alphaOf(object("ButtonPlay")), 1);
}

TEST_F(MenuFlow, BackFromARunTheMenuOpensAtOnceAndTheHeroGlidesInAfterTheClouds) {
    launch(/*fromRun=*/true);
    frames(1);
    EXPECT_FALSE(shown("StartScreen"));
    EXPECT_TRUE(shown("MainMenu"));
    ShopControll& shop = *ShopControll::instance;
    // The marker's position is the end of the glide, so the hero's height is compared with it both
    // before and after the move.
    const Vec3 target = shop.characterchooisngAnmMovingPos->position();
    seconds(2.2f);
    EXPECT_GT(std::fabs(shop.CharacterChoosingAnimationPos->position().y - target.y), 1) << "still below";
    EXPECT_TRUE(active("cloudLeftEffectMenu"));
    // This brings the total to about 3.5 s, when the clouds are gone and the hero has arrived.
    // Other tests that launch from a run wait 3.5 s for the same reason.
    seconds(1.3f);
    EXPECT_FALSE(active("cloudLeftEffectMenu"));
    EXPECT_NEAR(shop.CharacterChoosingAnimationPos->position().y, target.y, 1e-3f);
    EXPECT_TRUE(active("btPlayEffects"));
    EXPECT_TRUE(active("ButtonPlay"));
}

// Each way out of the main menu hides it and Play and fades the hero out; each way back
// brings them back.
TEST_F(MenuFlow, EveryMenuButtonOpensItsScreenAndItsCloseButtonComesBack) {
    struct Case {
        const char* open;
        const char* screen;  // a UI element, or an object for the panels over the menu
        const char* close;
        // True for the panels that open over the menu: MainMenu stays shown under them, while Play
        // and the hero still go away.
        bool menuStaysUp;
        float closeSeconds;
    } cases[] = {
        {"ButtonCharacterShop", "ShopCharacters", "ButtonExitCharacterShop", false, 0.1f},
        {"ButtonPetShopLeft", "ShopPetLeft", "ButtonExitPetShopLeft", false, 0.1f},
        {"ButtonShopRight", "Shop", "ButtonExitShop", false, 0.1f},
        {"ButtonAddMoneyAndAddFood.Money", "Shop", "ButtonExitShop", false, 0.1f},
        {"ButtonAddMoneyAndAddFood.Food", "Shop", "ButtonExitShop", false, 0.1f},
        {"ButtonOpenLuckySpin", "LuckySpin", "ButtonCloseLuckySpin", true, 0.4f},
        {"ButtonOpenSetting", "btnSettings", "ButtonCloseSetting", true, 0.4f},
    };
    launch(true);
    seconds(3.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        ASSERT_TRUE(click(c.open));
        seconds(0.4f);
        // The screen may be a UI element or a plain object, so both lookups are tried; after
        // closing, neither may find it up.
        const bool up = shown(c.screen) || active(c.screen);
        EXPECT_TRUE(up);
        EXPECT_EQ(shown("MainMenu"), c.menuStaysUp);
        EXPECT_FALSE(active("ButtonPlay"));
        EXPECT_FLOAT_EQ(heroAlpha(), 0);
        ASSERT_TRUE(click(c.close));
        // The two panels over the menu get 0.4 s to leave, the full screens only 0.1 s.
        seconds(c.closeSeconds);
        EXPECT_FALSE(shown(c.screen) || active(c.screen));
        EXPECT_TRUE(shown("MainMenu"));
        EXPECT_TRUE(active("ButtonPlay"));
        EXPECT_FLOAT_EQ(heroAlpha(), 1);
    }
}

TEST_F(MenuFlow, TheCountersFollowTheStoredBalancesEveryFrame) {
    keys = {{"MyMoney", 1234}, {"MyDiamond", 56}, {"MyFood", 789}};
    launch(true);
    frames(1);
    auto text = [&](const char* name) { return object(name)->getComponent<UiText>()->text; };
    EXPECT_EQ(text("txtMoney"), "1234");
    EXPECT_EQ(text("txtDiamond"), "56");
    EXPECT_EQ(text("txtFood"), "789");
    // The store is changed behind the menu's back; one frame must be enough for the text to
    // follow, even for the shop's own counter while the shop is closed.
    store().setInt("MyMoney", 99);
    frames(1);
    EXPECT_EQ(text("txtMoney"), "99");
    EXPECT_EQ(text("txtMoneyInShop"), "99");
}

TEST_F(MenuFlow, EscapeAsksBeforeQuittingOnlyOverTheMainMenuAndClosesTheBoardFirst) {
    // Press times count from the launch, and each is placed between two checks below: 0.5 s on the
    // start screen, 5.5 and 6.5 s on the main menu, 7.5 s under the leaderboard, 8.5 s in the
    // settings.
    for (double at : {0.5, 5.5, 6.5, 7.5, 8.5}) escapeAt(at);
    keys = {{"Tutorial", 3}};  // past the menu lesson, which locks the settings button
    launch();
    seconds(1);
    EXPECT_FALSE(shown("ExitUI")) << "not over the start screen";
    toMainMenu();  // until 5.2 s
    seconds(0.5f);
    EXPECT_TRUE(shown("ExitUI"));
    seconds(1);
    EXPECT_FALSE(shown("ExitUI")) << "the second press closes it";

    // The leaderboard holds the game: the back key closes it and nothing else, and Play
    // cannot start a run under it.
    ASSERT_TRUE(click("LeaderBoard"));
    frames(1);
    ASSERT_TRUE(shown(ServiceOverlay::LEADERBOARD));
    // Passes if the press is refused or if it is taken but no loading screen follows; either way
    // no run starts.
    EXPECT_FALSE(click("ButtonPlay") && shown("LOADING"));
    // Moves from about 6.75 s to 7.65 s, past the press at 7.5 s.
    seconds(0.9f);
    EXPECT_FALSE(shown(ServiceOverlay::LEADERBOARD));
    EXPECT_FALSE(shown("ExitUI"));
    // The game's clock has to run at normal speed again once the board is closed.
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);

    ASSERT_TRUE(click("ButtonOpenSetting"));
    seconds(1.3f);
    EXPECT_FALSE(active("btnSettings")) << "the back key leaves the settings first";
    EXPECT_FALSE(shown("ExitUI"));
}

TEST_F(MenuFlow, PlayShowsTheLoadingBarAndTheRunLoadsAfterOnePointFourSeconds) {
    launch(true);
    seconds(3.5f);
    UIControll& ui = *UIControll::instance;
    // Counted as a difference, because the test relies only on this press adding exactly one run.
    const int runsBefore = AudioManager::instance->gameCount;
    ASSERT_TRUE(click("ButtonPlay"));
    // The second press may be refused or accepted, but the count must stay one above the start.
    EXPECT_TRUE(click("ButtonPlay") == false || AudioManager::instance->gameCount == runsBefore + 1) << "a second press loads nothing more";
    EXPECT_EQ(AudioManager::instance->gameCount, runsBefore + 1);
    EXPECT_TRUE(shown("LOADING"));
    EXPECT_TRUE(active("LoadingBar"));
    auto* bar = object("LoadingBarFill")->getComponent<UiImage>();
    frames(10);
    // The fill grows by 0.3345 * 0.0345 = 0.01154025 a frame, so ten frames give about 0.1154.
    // progressValue moves by the same step.
    EXPECT_NEAR(bar->fillAmount, 10 * 0.3345f * 0.0345f, 1e-4f);
    EXPECT_NEAR(ui.progressValue, 10 * 0.01154025f, 1e-4f);
    // 83 frames make 1.383 s, just short of 1.4 s, so the menu is still loaded; 12 more reach
    // 1.583 s, by when the run must be.
    frames(73);
    EXPECT_EQ(world->sceneName(), "Menu");
    frames(12);
    EXPECT_EQ(world->sceneName(), "GamePlay") << "1.4 s of game time";
}

TEST_F(MenuFlow, WithTheSoundOffTheMenuOpensMutedAndTheSwitchUnmutesWithoutAClick) {
    // A stored 1 means the sound is off and 0 that it is on. The button on show names the current
    // state, so pressing ButtonSoundOff turns the sound on.
    keys = {{"BGMusic", 1}};
    launch(true);
    frames(1);
    EXPECT_TRUE(active("ButtonSoundOff"));
    EXPECT_FALSE(active("ButtonSoundOn"));
    EXPECT_TRUE(AudioManager::instance->find("menuMusic")->source->mute);
    ASSERT_TRUE(click("ButtonSoundOff"));
    EXPECT_FALSE(AudioManager::instance->find("menuMusic")->source->mute);
    EXPECT_EQ(store().getInt("BGMusic"), 0);
    EXPECT_TRUE(active("ButtonSoundOn"));
}

}  // namespace
