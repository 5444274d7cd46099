// The user-interface controller of a scene. This version holds what the run uses: the stored
// settings applied at the start of a run, the back-to-menu path, the boss / level status swap,
// the hyper-skill button, the three blinking tutorial texts, the pause panel and the game-over
// panel with its two continue offers (a rewarded video, or 5 diamonds). The menu screens come
// with the menu work. Fields left unset are skipped.
#pragma once

#include <vector>

#include "platform/game_object.h"
#include "platform/ui_binding.h"

struct TouchLessonShown;
struct WaitLessonShown;
struct TutorialFlightEnding;

class UIControll : public engine::Behaviour<UIControll> {
public:
    static inline UIControll* instance = nullptr;

    bool isIapUsing = false;
    engine::ObjectRef bossStatus, timeStatus;
    engine::ObjectRef btSoundOn, btSoundOff;
    engine::ObjectRef loadingBarHolder, loadingBarProgress;  // UiImage with a fill
    float progressValue = 1.1f;
    float progressMultipler1 = 0.3345f, progressMultipler2 = 0.0345f;
    engine::ObjectRef txtMusic, txtSoundEffect, txtsensitivity;  // UiText objects
    engine::ObjectRef sliMusic, sliSound, slisensity;            // UiSlider objects
    engine::ObjectRef toggleLeft, toggleRight;                   // UiToggle objects
    engine::ObjectRef buttonPause, stTimeToBoss;
    engine::ObjectRef txtTouch, txtWaiting, txtFinish;           // UiText objects
    engine::ObjectRef btContiWatch, btContiDiamon;               // UiButton + UiImage objects
    engine::ObjectRef pnGiftInfor;                               // the results' gift detail panel
    engine::ObjectRef btnSettings, boxSettings;                  // the menu's settings panel and its sliding box
    engine::ObjectRef pnSetting;                                 // the run's settings panel
    engine::ObjectRef pnCredits;                                 // the menu's credits panel

    // The menu scene: the start screen's play button and clouds, the main menu's start
    // button with its glows and effects, the clouds that part when it opens, the lucky-spin
    // panel, and the buttons the menu lesson locks.
    engine::ObjectRef pnLuckySpin, boxLuckySpin;
    engine::ObjectRef btPlay, btPlayEffects;
    engine::ObjectRef btStart, btStartEffect1, btStartEffect2;  // btStart: UiButton + UiImage
    engine::ObjectRef cloudRightEffectMenu, cloudLeftEffectMenu;
    engine::ObjectRef characterShopEffects;
    engine::ObjectRef cloudRightEffectStart, cloudLeftEffectStart;
    std::vector<engine::ObjectRef> blockButton;

    static const engine::UiBindingTable& uiBindings();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void LoadInforSetting();
    void LoadInforSettingGame();
    void ButtonMenu();
    // The results panel's WATCH: the replay of the run just ended (platform/replay_watch_desk.h).
    void ButtonWatchRun();
    void ButtonHyberSkill();
    void BossStatus();
    void CountTimeStatus();
    void txtToucTutorial();
    engine::Task textTouch();
    void txtWaitTutorial(int check);
    engine::Task textWaiting();
    void txtFinTutorial();
    engine::Task textFinish();
    // The lesson texts as the run and the hero announce them: shown, and blinking on the
    // announcer.
    void ShowTouchLesson(const TouchLessonShown& lesson);
    void ShowWaitLesson(const WaitLessonShown& lesson);
    void HideWaitLesson();
    void ShowFinishLesson(const TutorialFlightEnding& flight);
    void ActiveLoadingScreen();

    // The game-over panel (UI element "GameOver"), kept up each frame of the continue countdown.
    void GameOver();
    bool checkClick2ButtonContinue();
    void ButtonContinouseGame();
    void buttonContinousDiamond();
    void ContinouseGame();
    void buttonMenuGame();
    void ShowReWardedAd();
    void btShowDetail();
    static constexpr int kDiamondContinuePrice = 5;

    // Settings (ui_controll_settings.cpp). Sliders hand their value as a float; each handler
    // stores it cut to a whole number. The menu and the run have their own sensitivity and
    // hyper-side handlers.
    void setVolumMusic(float volume);
    void setSoundEffect(float volume);
    void setVSensitivityMenu(float volume);
    void setVSensitivity(float volume);
    void bttgLeft();
    void bttgRight();
    void bttgLeftMenu();
    void bttgRightMenu();
    void ButtonSoundOn();
    void ButtonSoundOff();
    void btSetting();
    void btExitSetting();
    void ButtonOpenSetting();
    void ButtonCloseSetting();
    void LeaderBoard();
    void Rate();
    // Opens the credits, or closes them when they are open (their CLOSE button and back).
    void ButtonCredits();

    // The menu's way from the start screen to the main menu and from there to the other
    // screens and into a run (ui_controll_menu.cpp).
    void ButtonStart();
    void ButtonCharacterShop();
    void ButtonPetShopLeft();
    void ButtonShopRight();
    void ButtonOpenLuckySpin();
    void ButtonCloseLuckySpin();
    void ButtonPlay();
    void TurnOffCharacterEffects();
    engine::Task waitForEnableButtonStart();
    engine::Task waitForOpenMenuEffect();
    engine::Task waitForRemoveOpenMenuEffect();
    static constexpr float kLoadSceneDelay = 1.4f;
    static constexpr float kSettingsBoxHiddenX = -750;  // the menu's settings box slides in from here

    // The run's pause panel (UI element "Pause"): freeze and unfreeze game time; give up.
    void btPause();
    void btResume();
    void btQuit();
    bool isPaused() const;
    // Comfort settings on the pause panel.
    void ToggleScreenShake(bool on);
    void ToggleFlashLimit(bool on);
    // The opacity of the hero's and pets' shots: the slider's step (0 the thinnest).
    void setOwnShotOpacity(float step);
    engine::ObjectRef toggleShake, toggleFlash;  // UiToggle objects
    engine::ObjectRef sliOwnShots, txtOwnShots;  // UiSlider, UiText
    engine::ObjectRef pausePanel;                // the object of UI element "Pause"; none outside a run

    // A run pauses itself when the window loses focus or the app goes to the background, and
    // stays paused when it comes back, until the player resumes.
    void onApplicationFocus(bool hasFocus) override;

    static constexpr engine::Color kYellow{1, 0.9215686f, 0.0156863f, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};
    static constexpr engine::Color kGreen{0, 1, 0, 1};

private:
    // Static: a blink started on another component must not reach back into this one.
    static engine::Task blink(engine::ObjectRef text, engine::Color color, float step);
    engine::Task waitForLoadMenu();
    engine::Task waitForLoadGameplay();
    engine::Task waitForEnableMenuScreen();
    engine::Task slideLuckySpinIn();
    engine::Task hideLuckySpinAfterSlide();
    bool loadingRun_ = false;
    engine::Task showDetailGift();
    engine::Task slideSettingsIn();
    engine::Task hideSettingsAfterSlide();
    // Back to the run after a continue: the hero revives, the panel goes, the sound returns.
    static void resumeAfterContinue(engine::World& world);
    static void spendOffer(const engine::ObjectRef& button);
    void LoadingScreenProgress();
};
