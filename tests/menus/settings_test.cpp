// The settings of both scenes: what each control stores, shows and changes at once.
#include "menus/ui_controll.h"
#include "platform/audio_source.h"
#include "platform/ui_elements.h"
#include "platform/ui_rect.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "platform/hud_text.h"
#include "../run/run_fixture.h"

using namespace engine;

// Starts in a run and can move on to the menu within the same world, which lets a test follow one
// setting across both scenes.
class SettingsTest : public RunFixture {
protected:
    // Looked up on every call, because loading a scene can put another UIControll in place; a
    // reference kept across a load could dangle.
    UIControll& ui() { return *UIControll::instance; }
    bool click(const std::string& name) { return world->system<UiSystem>()->clickButton(*world, name); }
    // The -1 default tells a key that was never stored from one stored as 0.
    int stored(const char* key) { return store().getInt(key, -1); }
    // The menu as it opens after a run: straight on the main menu.
    void openMenu() {
        // Has to be set before the scene loads, as the menu reads it while starting to decide
        // whether to skip the start screen.
        AudioManager::instance->isPlayed = true;
        store().setInt(GameData::TUTORIAL, 3);  // past the menu lesson, which locks the settings button
        world->loadSceneNow("Menu");
        frames(2);
    }
};

TEST_F(SettingsTest, TheRunsDragSpeedSliderStoresAWholeNumberAndNeverStopsTheHero) {
    struct Case {
        float slider;
        const char* shown;
        int storedValue;
        float dragSpeed;
    };
    // The text drops the fraction, the stored number does too but is never below 1, and the speed
    // is five times the slider value with the same minimum. So 2.9 shows 2, stores 2 and drags at
    // 14.5, while 0.5 shows 0, stores 1 and drags at 5.
    const Case cases[] = {{0, "0", 1, 5}, {0.5f, "0", 1, 5}, {2.9f, "2", 2, 14.5f}, {6, "6", 6, 30}};
    launch(1);
    frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        ui().setVSensitivity(c.slider);
        EXPECT_EQ(hud::text(ui().txtsensitivity), c.shown);
        EXPECT_EQ(stored("ValueSensity"), c.storedValue);
        EXPECT_FLOAT_EQ(AirControll::instance->speedMove, c.dragSpeed);
    }
}

TEST_F(SettingsTest, VolumeSlidersStoreShowAndSetTheMixAtOnce) {
    launch(1);
    frames(2);
    // Set through the slider widget and not by calling UIControll, so the link between the two is
    // tested as well.
    ui().sliMusic->getComponent<UiSlider>()->setValue(3);
    EXPECT_EQ(stored("ValueMusicBG"), 3);
    EXPECT_EQ(hud::text(ui().txtMusic), "3");
    // A slider value of 3 gives a factor of 0.3, which is multiplied by the track's own mix
    // volume.
    EXPECT_FLOAT_EQ(AudioManager::instance->find("gameplayMusic1")->source->volume, 0.3f * AudioManager::instance->find("gameplayMusic1")->mixVolume);
    ui().sliSound->getComponent<UiSlider>()->setValue(0);
    EXPECT_EQ(stored("ValueSoundEF"), 0);
    // At 0 the effect source is muted outright.
    EXPECT_TRUE(AudioManager::instance->find("ButtonClick")->source->mute);
    // The next run starts from what was stored.
    launch(1);
    frames(2);
    EXPECT_FLOAT_EQ(ui().sliMusic->getComponent<UiSlider>()->value(), 3);
    EXPECT_EQ(hud::text(ui().txtSoundEffect), "0");
}

TEST_F(SettingsTest, TheHyperSideBoxesAreAPairAndMoveTheButton) {
    launch(1);
    frames(2);
    auto* left = ui().toggleLeft->getComponent<UiToggle>();
    auto* right = ui().toggleRight->getComponent<UiToggle>();
    ASSERT_TRUE(left->isOn());
    // The button's place on the left is kept so that the move can be checked as an exact mirror:
    // the same distance with the sign turned.
    const float leftX = PlayerControll::instance->btuseSkill->getComponent<UiRect>()->anchoredPosition.x;
    right->toggle();
    EXPECT_TRUE(right->isOn());
    EXPECT_FALSE(left->isOn());
    // 1 is stored for the right side.
    EXPECT_EQ(stored("ValueHyperPos"), 1);
    EXPECT_FLOAT_EQ(PlayerControll::instance->btuseSkill->getComponent<UiRect>()->anchoredPosition.x, -leftX);
    right->toggle();  // tapping the chosen side keeps it
    EXPECT_TRUE(right->isOn());
    EXPECT_EQ(stored("ValueHyperPos"), 1);
}

TEST_F(SettingsTest, EscapeLeavesTheRunsSettingsBeforeThePause) {
    using K = app::ScriptCommand::Kind;
    auto key = [](K kind, double t) {
        app::ScriptCommand c;
        c.kind = kind;
        c.at = t;
        c.key = Key::Escape;
        return c;
    };
    // The press falls at 2.0 s from the launch. The test opens the settings after 1 s and then
    // waits 1.2 s, so the key arrives while they are open over the pause.
    launch(1, {key(K::KeyDown, 2.0), key(K::KeyUp, 2.05)});
    seconds(1);
    ui().btPause();
    ASSERT_TRUE(click("btSetting"));
    EXPECT_TRUE(ui().pnSetting->activeSelf());
    seconds(1.2f);
    EXPECT_FALSE(ui().pnSetting->activeSelf());
    // One press goes back one level only: the settings close and the pause under them stays.
    EXPECT_TRUE(ui().isPaused()) << "still paused";
}

TEST_F(SettingsTest, TheMenuPanelSlidesInAndOutAndTheSoundSwitchCarriesIntoTheRun) {
    launch(1);
    openMenu();
    ASSERT_TRUE(UIControll::instance);
    // The box starts off to the side, and its x reaches 0 when the slide is over.
    EXPECT_FLOAT_EQ(ui().boxSettings->localPosition.x, UIControll::kSettingsBoxHiddenX);
    ASSERT_TRUE(click("ButtonOpenSetting"));
    seconds(0.3f);
    EXPECT_TRUE(ui().btnSettings->activeSelf());
    EXPECT_FLOAT_EQ(ui().boxSettings->localPosition.x, 0);
    // The menu's slider keeps the same minimum as the run's: 0.3 is stored as 1.
    ui().setVSensitivityMenu(0.3f);
    EXPECT_EQ(stored("ValueSensity"), 1);
    ASSERT_TRUE(click("ButtonCloseSetting"));
    // The panel must outlive the press until its box has slid out: still active after 0.1 s, gone
    // after 0.3 s in all.
    seconds(0.1f);
    EXPECT_TRUE(ui().btnSettings->activeSelf()) << "it slides out first";
    seconds(0.2f);
    EXPECT_FALSE(ui().btnSettings->activeSelf());

    ASSERT_TRUE(click("ButtonSoundOn"));
    EXPECT_EQ(stored("BGMusic"), 1);
    EXPECT_TRUE(AudioManager::instance->find("menuMusic")->source->mute);
    EXPECT_TRUE(ui().btSoundOff->activeSelf());
    // The run is loaded in the same world without touching the setting, so the mute there has to
    // come from what the menu left behind.
    world->loadSceneNow("GamePlay");
    frames(2);
    EXPECT_TRUE(AudioManager::instance->find("gameplayMusic1")->source->mute) << "still off in the run";
    openMenu();
    EXPECT_TRUE(ui().btSoundOff->activeSelf());
    ASSERT_TRUE(click("ButtonSoundOff"));
    EXPECT_EQ(stored("BGMusic"), 0);
    EXPECT_FALSE(AudioManager::instance->find("menuMusic")->source->mute);
}

TEST_F(SettingsTest, TheBackKeyOnTheTitleClosesTheSettingsThenAsksBeforeQuitting) {
    using K = app::ScriptCommand::Kind;
    auto key = [](K kind, double t) {
        app::ScriptCommand c;
        c.kind = kind;
        c.at = t;
        c.key = Key::Escape;
        return c;
    };
    // Four presses one second apart. The waits below put each check about 0.2 s after a press: the
    // first closes the settings, the second asks, the third withdraws the question and the fourth
    // asks again.
    launch(1, {key(K::KeyDown, 1.0), key(K::KeyUp, 1.05), key(K::KeyDown, 2.0), key(K::KeyUp, 2.05), key(K::KeyDown, 3.0),
               key(K::KeyUp, 3.05), key(K::KeyDown, 4.0), key(K::KeyUp, 4.05)});
    openMenu();
    ASSERT_TRUE(click("ButtonOpenSetting"));
    seconds(1.2f);  // the first press
    EXPECT_FALSE(ui().btnSettings->activeSelf());
    EXPECT_FALSE(UiElements::isShown(*world, "ExitUI"));
    seconds(1);  // the second
    EXPECT_TRUE(UiElements::isShown(*world, "ExitUI"));
    seconds(1);  // the third takes it away again
    EXPECT_FALSE(UiElements::isShown(*world, "ExitUI"));
    seconds(1);
    ASSERT_TRUE(UiElements::isShown(*world, "ExitUI"));
    // Showing the question must not request the quit; only the Yes button does.
    EXPECT_FALSE(world->quitRequested());
    ASSERT_TRUE(click("ButtonYesExitGame"));
    EXPECT_TRUE(world->quitRequested());
}
