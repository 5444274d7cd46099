/*
 * Connects buttons, keys and stored settings to the run's singletons, which are tested for null
 * before use. Pausing means a time scale of 0, and the pause panel's visibility is what tells the
 * rest of the code that the run is paused. After a death GameOver() is repeated each frame; a paid
 * or watched continue goes through resumeAfterContinue(), while using up both offers or choosing
 * the menu zeroes the countdown. Going back to the menu starts a loading bar that update()
 * advances and a coroutine that loads the scene after a delay. The lesson texts blink in
 * coroutines owned by whoever announced them.
 */
#include "menus/ui_controll.h"

#include <string>
#include <vector>

#include "menus/shop_controll.h"
#include "platform/replay_watch_desk.h"
#include "platform/input.h"
#include "platform/ui_elements.h"
#include "platform/ui_focus.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "player/player_events.h"
#include "progress/game_data.h"
#include "progress/key_access.h"
#include "run/game_controll.h"
#include "run/own_shot_opacity.h"
#include "run/run_events.h"
#include "platform/hud_text.h"
#include "services/analytics_manager.h"
#include "services/tarvo_sdk.h"
#include "sound/audio_manager.h"

using namespace engine;

void UIControll::awake() {
    instance = this;
    world().targetFrameRate = 60;
}

void UIControll::onDestroy() {
    // Another controller may have taken the slot in its awake() already, so only the current
    // holder clears it.
    if (instance == this) instance = nullptr;
}

void UIControll::start() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->sendTrackEvent(world().sceneName());
    GameData* data = GameData::Instance;
    if (btSoundOn && btSoundOff && data) {
        // 0 means music on and 1 means off. Any other value leaves both buttons as the scene set
        // them.
        if (data->GetBGMusic() == 0) {
            hud::setActive(btSoundOn, true);
            hud::setActive(btSoundOff, false);
        } else if (data->GetBGMusic() == 1) {
            if (AudioManager::instance) AudioManager::instance->StopBGmusic();
            hud::setActive(btSoundOn, false);
            hud::setActive(btSoundOff, true);
        }
    }
    // The first run's lesson, in a scene with the status element, has neither a pause button nor a
    // boss timer.
    if (tutorialStage() == 0 && world().find("UIE - STATUS")) {
        hud::setActive(buttonPause, false);
        hud::setActive(stTimeToBoss, false);
    }
    isIapUsing = false;
    // In a run the arrows and confirm keys fly the hero; the run's panels take them back.
    if (pausePanel)
        if (auto* ui = world().system<UiSystem>()) ui->focus().navigationEnabled = false;
}

void UIControll::update() {
    LoadingScreenProgress();
    // Stays above the pause-panel test so that it also runs in scenes without one.
    if (ShopControll* shop = ShopControll::instance; shop && shop->isClickToFill) shop->FillUpCharacter();
    if (!pausePanel) return;  // only the run has a pause panel
    const Input& input = world().input();
    auto* ui = world().system<UiSystem>();
    // The pad's Start is the pause key; back (Escape, B) goes to the open panel first (the
    // pause panel resumes, its settings close) and pauses a run that has none up.
    if (input.getButtonDown(GamepadButton::Start)) {
        // The settings panel is tested before the pause state, so one press closes one layer:
        // settings first, then the pause itself.
        if (pnSetting && pnSetting->activeSelf())
            btExitSetting();  // back to the pause panel first
        else if (isPaused())
            btResume();
        else if (!(GameControll::instance && GameControll::instance->isGameOver))
            btPause();
        return;
    }
    if (ui && ui->backUnclaimed()) {
        if (!(GameControll::instance && GameControll::instance->isGameOver)) btPause();
        return;
    }
    // A key and a gamepad button fire the hyper skill, when its button could be pressed:
    // not under a panel, where Space confirms the focused button instead. While the first
    // run's lesson holds the game for it, the confirm keys do too (the hint says "tap").
    const bool panelUp = ui && ui->panels().top();
    // Tutorial stage 0 alone is not enough: the hyper hint object must exist too, so confirm keys
    // fire the skill only while that hint is up.
    const bool lessonWaits = tutorialStage() == 0 && GameControll::instance && GameControll::instance->clonetutoHyper;
    const bool confirm = (input.getKeyDown(Key::Enter) && !input.getKey(Key::Alt)) || input.getButtonDown(GamepadButton::South);
    if (!isPaused() && !panelUp && (input.getKeyDown(Key::Space) || input.getButtonDown(GamepadButton::West) || (lessonWaits && confirm))) {
        PlayerControll* pc = PlayerControll::instance;
        auto* button = pc && pc->btuseSkill ? pc->btuseSkill->getComponent<UiButton>() : nullptr;
        // The keys obey the same limits as a tap: a button that is missing, disabled or hidden,
        // itself or through a parent, blocks the skill. Going through ButtonHyberSkill() also
        // releases the lesson.
        if (button && button->interactable && pc->btuseSkill->activeInHierarchy()) ButtonHyberSkill();
    }
}

// Asks the panel rather than the time scale, so a run slowed or stopped for another reason does
// not count as paused. Without a pause panel the answer is false.
bool UIControll::isPaused() const { return pausePanel && pausePanel->activeInHierarchy(); }

void UIControll::btPause() {
    sfx::play("ButtonClick");
    world().time().timeScale = 0;
    UiElements::show(world(), "Pause", "Uncategorized");
    // The first run's lesson takes no hits, so there is nothing to give up yet.
    if (GameObject* panel = pausePanel.get()) {
        std::vector<UiButton*> buttons;
        panel->getComponentsInChildren(buttons, true);
        // Set in both directions on each pause, so the quit button works again once the lesson
        // stage has passed.
        for (UiButton* b : buttons)
            if (b->gameObject().name == "btQuit") b->interactable = tutorialStage() != 0;
    }
}

void UIControll::btResume() {
    sfx::play("ButtonClick");
    world().time().timeScale = 1;
    UiElements::hide(world(), "Pause");
}

// Giving up lets time run again, then calls DamgeEnemy() on the hero three times and zeroes the
// continue countdown, so no time is left for the continue offers.
void UIControll::btQuit() {
    sfx::play("ButtonClick");
    world().time().timeScale = 1;
    UiElements::hide(world(), "Pause");
    if (PlayerControll* pc = PlayerControll::instance)
        for (int i = 0; i < 3; ++i) pc->DamgeEnemy();
    if (GameControll::instance) GameControll::instance->timetoCountDown = 0;
}

// --- game over -------------------------------------------------------------------------------

namespace {
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A missing object or a missing button component counts as not interactable.
bool interactable(const ObjectRef& o) {
    auto* b = o ? o->getComponent<UiButton>() : nullptr;
    return b && b->interactable;
}
}  // namespace

// Called repeatedly, so the panel is shown only when it is not up yet. Once neither offer can be
// pressed, the countdown is cut to 0 instead of letting the player wait it out.
void UIControll::GameOver() {
    GameControll* gc = GameControll::instance;
    if (!checkClick2ButtonContinue()) {
        if (!UiElements::isShown(world(), "GameOver")) UiElements::show(world(), "GameOver", "Uncategorized");
        // Followed every frame: the video offer shows only while a video is ready.
        hud::setActive(btContiWatch, TarvoSDK::instance && TarvoSDK::instance->IsVideoRewardReady());
    } else if (gc) {
        gc->timetoCountDown = 0;
    }
}

// Looks at interactable, not at visibility: a watch button hidden because no video is ready still
// counts as an open offer. If both buttons are unset the result is true, and GameOver() ends the
// countdown at once.
bool UIControll::checkClick2ButtonContinue() { return !interactable(btContiWatch) && !interactable(btContiDiamon); }

// Disabling the button is what checkClick2ButtonContinue() reads later; the grey is only for the
// player.
void UIControll::spendOffer(const ObjectRef& button) {
    if (!button) return;
    if (auto* img = button->getComponent<UiImage>()) img->color = kGrey;
    if (auto* b = button->getComponent<UiButton>()) b->interactable = false;
}

// Works from the world and the singletons alone, so the late video answer can use it without a
// live controller.
void UIControll::resumeAfterContinue(World& world) {
    if (GameControll::instance) GameControll::instance->CountiouseGame();
    UiElements::hide(world, "GameOver");
    // The death silenced both groups.
    if (GameData* data = GameData::Instance; data && AudioManager::instance) {
        AudioManager::instance->SetVolumeSoundEffect(static_cast<float>(data->GetValueSOUNDEF()));
        AudioManager::instance->SetVolumeMUSICBG(static_cast<float>(data->GetValueMUSICBG()));
    }
    for (const char* s : {"ShootPower", "ShootLight", "ShootLaser"}) sfx::stop(s);
}

void UIControll::ButtonContinouseGame() {
    spendOffer(btContiWatch);
    GameControll* gc = GameControll::instance;
    // One video continue per count: with countWatchConti already 1, a further press shows no
    // video.
    if (!gc || gc->countWatchConti == 1) return;
    // The offer is spent on the press, whatever the video does.
    gc->countWatchConti = 1;
    if (!TarvoSDK::instance) return;
    // The answer may come much later: it acts on whatever run is up then, and on none.
    World* w = &world();
    // The callback holds the world and not this controller, which may be destroyed before the
    // answer comes.
    TarvoSDK::instance->ShowVideoReward([w](bool earned) {
        GameControll* run = GameControll::instance;
        // An answer is dropped if the video was not earned, no run is up, the run is already going
        // again, or isCOuntGift is set. This keeps a late answer from resuming a run that is not
        // waiting for it.
        if (!earned || !run || !run->isGameOver || run->isCOuntGift) return;
        sfx::play("ButtonClick");
        resumeAfterContinue(*w);
    });
}

void UIControll::buttonContinousDiamond() {
    GameControll* gc = GameControll::instance;
    GameData* data = GameData::Instance;
    // All conditions are checked before anything is taken. With the price at 5, a balance of 5
    // passes and leaves 0, while 4 returns with nothing changed.
    if (!gc || !data || data->GetMyDiamond() < kDiamondContinuePrice || gc->countDiamondConti == 1) return;
    sfx::play("ButtonClick");
    data->MinusDiamond(kDiamondContinuePrice);
    hud::setText(gc->txtDiamonGameOver, std::to_string(data->GetMyDiamond()));
    sfx::play("click");
    resumeAfterContinue(world());
    spendOffer(btContiDiamon);
    gc->countDiamondConti = 1;
}

void UIControll::ContinouseGame() {
    sfx::play("ButtonClick");
    if (GameControll::instance) GameControll::instance->CountiouseGame();
    UiElements::hide(world(), "GameOver");
}

// Declining both offers is done by zeroing the countdown.
void UIControll::buttonMenuGame() {
    sfx::play("ButtonClick");
    if (GameControll::instance) GameControll::instance->timetoCountDown = 0;
    UiElements::hide(world(), "GameOver");
}

void UIControll::ShowReWardedAd() {
    // The empty callback means the video's result changes nothing here.
    if (TarvoSDK::instance) TarvoSDK::instance->ShowVideoReward([](bool) {});
}

void UIControll::btShowDetail() {
    sfx::play("ButtonClick");
    // Ignored while the panel is up, so a second tap cannot start another timer that would hide it
    // early.
    if (pnGiftInfor && !pnGiftInfor->activeSelf()) startCoroutine(showDetailGift());
}

Task UIControll::showDetailGift() {
    hud::setActive(pnGiftInfor, true);
    co_await WaitSeconds{2};
    hud::setActive(pnGiftInfor, false);
}

void UIControll::ToggleScreenShake(bool on) {
    sfx::play("click");
    if (GameData::Instance) GameData::Instance->SetScreenShake(on);
}

void UIControll::ToggleFlashLimit(bool on) {
    sfx::play("click");
    if (GameData::Instance) GameData::Instance->SetFlashLimit(on);
}

void UIControll::onApplicationFocus(bool hasFocus) {
    if (hasFocus || !pausePanel || isPaused()) return;
    // After a death no pause panel is put over the continue offers.
    if (GameControll::instance && GameControll::instance->isGameOver) return;
    btPause();
}

void UIControll::LoadInforSetting() {
    GameData* data = GameData::Instance;
    if (!data) return;
    const int music = data->GetValueMUSICBG(), sound = data->GetValueSOUNDEF(), sens = data->GetValueSENSITY();
    hud::setText(txtMusic, std::to_string(music));
    hud::setText(txtSoundEffect, std::to_string(sound));
    hud::setText(txtsensitivity, std::to_string(sens));
    // Both setters skip notification, so filling the panel does not run the change handlers, which
    // would store the values again.
    auto setSlider = [](const ObjectRef& o, int v) {
        if (o)
            if (auto* s = o->getComponent<UiSlider>()) s->setValueWithoutNotify(static_cast<float>(v));
    };
    setSlider(sliMusic, music);
    setSlider(sliSound, sound);
    setSlider(slisensity, sens);
    // Loading the panel also applies the stored volumes, so what is heard matches the sliders.
    if (AudioManager::instance) {
        AudioManager::instance->SetVolumeMUSICBG(static_cast<float>(music));
        AudioManager::instance->SetVolumeSoundEffect(static_cast<float>(sound));
    }
    auto setToggle = [](const ObjectRef& o, bool on) {
        if (o)
            if (auto* t = o->getComponent<UiToggle>()) t->setIsOnWithoutNotify(on);
    };
    // The comfort settings sit beside the others.
    setToggle(toggleShake, data->GetScreenShake());
    setToggle(toggleFlash, data->GetFlashLimit());
    const int ownShots = progress::readInt(data->store(), progress::keys::OwnShotOpacity);
    setSlider(sliOwnShots, OwnShotOpacity::stepOf(ownShots));
    // The percentage is taken from the slider's step and not from the stored number, so text and
    // slider agree even if that number lies between steps.
    hud::setText(txtOwnShots, std::to_string(OwnShotOpacity::percentOf(OwnShotOpacity::stepOf(ownShots))) + "%");
    const int side = data->GetValueHYPERPOS();
    // 0 is left and 1 is right; any other value leaves both toggles untouched.
    if (side == 0) {
        world().log().write("togle0");
        setToggle(toggleRight, false);
        setToggle(toggleLeft, true);
    } else if (side == 1) {
        world().log().write("togle1");
        setToggle(toggleLeft, false);
        setToggle(toggleRight, true);
    }
}

// Instances that do not exist at the time of the call are skipped and not tried again, so the hero
// and its air control must be up first. A stored sensitivity of 10 gives a move speed of 50.
void UIControll::LoadInforSettingGame() {
    GameData* data = GameData::Instance;
    if (!data) return;
    if (AirControll::instance) AirControll::instance->speedMove = static_cast<float>(data->GetValueSENSITY()) * 5;
    const int side = data->GetValueHYPERPOS();
    if (PlayerControll* pc = PlayerControll::instance) {
        if (side == 0) pc->setHyPerPosLeft();
        else if (side == 1) pc->setHyPerPosRight();
    }
}

void UIControll::ActiveLoadingScreen() {
    if (UiElements::find(world(), "LOADING")) UiElements::show(world(), "LOADING", "Uncategorized");
    hud::setActive(loadingBarHolder, true);
    // Dropping below 1 is what starts the bar; LoadingScreenProgress() does the rest from
    // update().
    progressValue = 0;
}

void UIControll::LoadingScreenProgress() {
    UiImage* bar = loadingBarProgress ? loadingBarProgress->getComponent<UiImage>() : nullptr;
    if (progressValue < 1) {
        progressValue += progressMultipler1 * progressMultipler2;
        if (bar) bar->fillAmount = progressValue;
    }
    if (progressValue >= 1 && progressValue < 1.1f) {
        world().log().write("FillAmount");
        progressValue = 1.1f;
        if (bar) bar->fillAmount = 0;
        hud::setActive(loadingBarHolder, false);
    }
}

void UIControll::ButtonWatchRun() {
    if (auto* desk = world().system<engine::ReplayWatchDesk>()) desk->request(engine::ReplayWatchDesk::Which::LastRun);
    else world().log().write("Replay: nothing here plays replays");
}

void UIControll::ButtonMenu() {
    sfx::play("ButtonClick");
    if (UiElements::find(world(), "GameOver")) UiElements::hide(world(), "GameOver");
    // The results or a pause may have left time stopped or slowed; it is back at 1 before the
    // loading wait begins.
    world().time().timeScale = 1;
    sfx::stop("gameplayMusic1");
    sfx::stop("gameplayMusic2");
    ActiveLoadingScreen();
    startCoroutine(waitForLoadMenu());
}

Task UIControll::waitForLoadMenu() {
    // At 60 frames a second this is 84 steps of the bar, about 0.97 full, so the scene change
    // comes just before the bar would empty.
    co_await WaitSeconds{1.4f};
    World& w = world();
    w.loadScene("Menu");
    // The scene changes at the end of this frame; the sounds live on the persistent manager.
    if (UiElements::find(w, "LOADING")) UiElements::hide(w, "LOADING");
    sfx::play("menuMusic");
    // Stopped again after the wait, in case a track was started since ButtonMenu() stopped them.
    sfx::stop("gameplayMusic1");
    sfx::stop("gameplayMusic2");
}

void UIControll::ButtonHyberSkill() {
    // In the lesson the held game is released and the hint removed before the skill is used below.
    // Later runs go straight to the skill.
    if (tutorialStage() == 0) {
        if (GameControll* gc = GameControll::instance) {
            gc->StartAllGame();
            gc->StopTutorialHyber();
        }
        if (AirControll::instance) AirControll::instance->StopShoot();
    }
    if (PlayerControll::instance) PlayerControll::instance->useHyperSkill();
}

// Swaps the two displays according to the boss one, setting both each time, so exactly one is
// meant to show even if they started out equal. Calling it twice returns to the first state.
void UIControll::BossStatus() {
    if (hud::active(bossStatus)) {
        hud::setActive(timeStatus, true);
        hud::setActive(bossStatus, false);
    } else {
        hud::setActive(timeStatus, false);
        hud::setActive(bossStatus, true);
    }
}

void UIControll::CountTimeStatus() { hud::setActive(timeStatus, !hud::active(timeStatus)); }

// The touch and finish texts flip on each call, so a second call hides them. The waiting text is
// set outright: 1 shows it, any other number hides it, and repeating a call changes nothing.
void UIControll::txtToucTutorial() { hud::setActive(txtTouch, !(txtTouch && txtTouch->activeSelf())); }
void UIControll::txtFinTutorial() { hud::setActive(txtFinish, !(txtFinish && txtFinish->activeSelf())); }
void UIControll::txtWaitTutorial(int check) { hud::setActive(txtWaiting, check == 1); }

// Loops without end, so stopping it is up to the component that started it. The text is looked up
// again for each paint, which lets the loop outlast a removed text. The first step leaves the
// colour alone, then half and full opacity alternate.
Task UIControll::blink(ObjectRef text, Color color, float step) {
    auto paint = [&text](Color c) {
        if (auto* o = text.get())
            if (auto* t = o->getComponent<UiText>()) t->color = c;
    };
    co_await WaitSeconds{step};
    for (;;) {
        paint(color.withAlpha(0.5f));
        co_await WaitSeconds{step};
        paint(color.withAlpha(1));
        co_await WaitSeconds{step};
    }
}

// A full blink takes two steps: 0.4 s for the touch and finish texts, 0.2 s for the waiting one.
Task UIControll::textTouch() { return blink(txtTouch, kYellow, 0.2f); }
Task UIControll::textWaiting() { return blink(txtWaiting, kGreen, 0.1f); }
Task UIControll::textFinish() { return blink(txtFinish, kRed, 0.2f); }

void UIControll::ShowTouchLesson(const TouchLessonShown& lesson) {
    txtToucTutorial();
    // The coroutine runs on the announcer and its id goes back through the lesson, giving the
    // announcer the handle to stop it.
    lesson.blink.id = lesson.blink.owner.startCoroutine(textTouch());
}

void UIControll::ShowWaitLesson(const WaitLessonShown& lesson) {
    txtWaitTutorial(1);
    lesson.blink.id = lesson.blink.owner.startCoroutine(textWaiting());
}

// Only hides the text; the blink belongs to the announcer, who holds its id.
void UIControll::HideWaitLesson() { txtWaitTutorial(0); }

void UIControll::ShowFinishLesson(const TutorialFlightEnding& flight) {
    txtFinTutorial();
    // No id is handed back here, unlike the other two lessons.
    flight.owner.startCoroutine(textFinish());
}
