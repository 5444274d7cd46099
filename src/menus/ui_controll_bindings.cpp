// What the screens of both scenes may bind on UIControll, by name.
#include "menus/ui_controll.h"

// The table is a function-local static, built on the first call and returned by reference from
// then on, so later calls cost nothing and the reference stays good while the program runs.
const engine::UiBindingTable& UIControll::uiBindings() {
    using Self = UIControll;
    // Entries are the members' own names, odd spellings included, so renaming a member also
    // changes the name a screen has to use. Handlers of different shapes share the lists:
    // ButtonStart takes nothing, while setVolumMusic takes the slider's float. The coroutine steps
    // the handlers start, such as waitForLoadGameplay, are left out, since a screen enters the
    // sequence through its handler.
    static const engine::UiBindingTable table = engine::UiBindings<Self>()
        // The run's indicators, tutorial texts, pause and game-over panels.
        SKY_UI_FIELDS(bossStatus, timeStatus, buttonPause, stTimeToBoss, txtTouch, txtWaiting, txtFinish, btContiWatch,
                      btContiDiamon, pnGiftInfor, pnSetting, pausePanel)
        // The settings panel and the sound switch, in both scenes.
        SKY_UI_FIELDS(btSoundOn, btSoundOff, txtMusic, txtSoundEffect, txtsensitivity, sliMusic, sliSound, slisensity, toggleLeft,
                      toggleRight, toggleShake, toggleFlash, sliOwnShots, txtOwnShots, btnSettings, boxSettings, loadingBarHolder,
                      loadingBarProgress, pnCredits)
        // The menu.
        SKY_UI_FIELDS(pnLuckySpin, boxLuckySpin, btPlay, btPlayEffects, btStart, btStartEffect1, btStartEffect2, cloudRightEffectMenu,
                      cloudLeftEffectMenu, characterShopEffects, cloudRightEffectStart, cloudLeftEffectStart, blockButton)
        SKY_UI_HANDLERS(ButtonMenu, ButtonHyberSkill, ButtonContinouseGame, buttonContinousDiamond, ContinouseGame, buttonMenuGame,
                        ShowReWardedAd, btShowDetail, btPause, btResume, btQuit, btSetting, btExitSetting, ButtonWatchRun)
        SKY_UI_HANDLERS(setVolumMusic, setSoundEffect, setVSensitivityMenu, setVSensitivity, bttgLeft, bttgRight, bttgLeftMenu,
                        bttgRightMenu, ButtonSoundOn, ButtonSoundOff, ButtonOpenSetting, ButtonCloseSetting, LeaderBoard, Rate,
                        ToggleScreenShake, ToggleFlashLimit, ButtonCredits, setOwnShotOpacity)
        SKY_UI_HANDLERS(ButtonStart, ButtonCharacterShop, ButtonPetShopLeft, ButtonShopRight, ButtonOpenLuckySpin, ButtonCloseLuckySpin,
                        ButtonPlay)
        .table();
    return table;
}
