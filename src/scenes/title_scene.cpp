/*
 * Builds the title scene in code: camera, sky, hero, the main menu, the settings panel, the exit
 * prompt and the loading screen. Buttons reach their targets in two ways: Play and the exit prompt
 * call the scene's own TitleMenu, while the settings, leaderboard and sound buttons call whichever
 * UIControll is current at the time of the tap. The panels that start hidden are built up front
 * and switched on later. Play leads through the loading screen to a delayed load of the "GamePlay"
 * scene.
 */
#include "scenes/title_scene.h"

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/ui_elements.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "menus/ui_controll.h"
#include "scenes/gameplay_scene.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"
#include "services/analytics_manager.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kLoadDelay = 1.4f;  // the loading screen shows this long before the run loads

// Scrolls its sprite's picture downwards for ever.
class SkyScroll : public Behaviour<SkyScroll> {
public:
    // At 0.05 a whole picture passes in 20 seconds.
    float speed = 0.05f;  // pictures a second
    void update() override {
        if (auto* s = gameObject().getComponent<SpriteRenderer>()) s->uvOffset.y += speed * world().time().frameDelta;
    }
};

// The Play button's way into a run (the click, the loading screen, then the run) and the
// back key's exit prompt.
class TitleMenu : public Behaviour<TitleMenu> {
public:
    ObjectRef loading;
    // This waits for start because the component is added before buildTitleScene has created the
    // UIControll and given it its controls.
    void start() override {
        if (UIControll::instance) UIControll::instance->LoadInforSetting();
    }
    // One press takes at most one branch, tried from the topmost panel down. With the settings
    // open it closes them, with the exit prompt up it dismisses the prompt, and on the bare main
    // menu it opens the prompt.
    void update() override {
        const Input& input = world().input();
        if (!input.getKeyDown(Key::Escape) && !input.getButtonDown(GamepadButton::East)) return;
        UIControll* ui = UIControll::instance;
        if (ui && ui->btnSettings && ui->btnSettings->activeSelf()) {
            ui->ButtonCloseSetting();  // the back key leaves the settings first
        } else if (UiElements::isShown(world(), "ExitUI")) {
            HidePanelExitGame();
        } else if (UiElements::isShown(world(), "MainMenu")) {
            ShowPanelExitGame();
        }
    }
    void ShowPanelExitGame() {
        sfx::play("click");
        UiElements::show(world(), "ExitUI", "Uncategorized");
    }
    void HidePanelExitGame() {
        sfx::play("click");
        UiElements::hide(world(), "ExitUI");
    }
    void ButtonYesExitGame() { world().quit(); }
    void ButtonNoExitGame() { HidePanelExitGame(); }
    void ButtonPlay() {
        // The flag is never cleared, so further taps during the loading delay neither count
        // another game nor start a second load.
        if (started_) return;
        started_ = true;
        sfx::play("click");
        if (AudioManager::instance) {
            // The count is raised before it is sent, so the number reported includes the run about
            // to start. Without an AudioManager nothing is counted or sent, but the run still
            // loads.
            ++AudioManager::instance->gameCount;
            if (AnalyticsManager::instance) AnalyticsManager::instance->sendGameStart(AudioManager::instance->gameCount);
        }
        if (auto* o = loading.get()) o->setActive(true);
        startCoroutine(loadRun());
    }

private:
    Task loadRun() {
        // The wait is in real seconds, so a changed time scale does not alter how long the loading
        // screen stays.
        co_await WaitRealSeconds{kLoadDelay};
        world().loadScene("GamePlay");
    }
    bool started_ = false;
};

}  // namespace

void buildTitleScene(World& world) {
    makePersistentObjects(world);
    GameObject& cam = world.create("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    cam.addComponent<Camera>().background = Color::hex("#0b0f24");

    GameObject& sky = world.create("Sky");
    auto& skySprite = sky.addComponent<SpriteRenderer>();
    skySprite.sprite = "bg_3";
    // 5.625 by 10 is 9:16, the same shape as the 1080 by 1920 space the UI positions below are
    // laid out in, where {540, 960} is the centre.
    skySprite.size = {5.625f, 10};
    skySprite.layer = -10;
    sky.addComponent<SkyScroll>();

    GameObject& hero = world.create("TitleHero");
    hero.localPosition = {0, -1.2f, 0};
    auto& heroSprite = hero.addComponent<SpriteRenderer>();
    heroSprite.sprite = "hero_1";
    heroSprite.size = {1.9f, 1.9f};
    heroSprite.layer = 5;
    // The hero drifts between y = -1.2 and -0.9 without end, 1.6 seconds each way and 3.2 for the
    // round trip. Without a tween system it simply stays at -1.2.
    if (auto* tweens = world.system<TweenSystem>())
        tweens->moveTo(hero, {0, -0.9f, 0}, 1.6f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);

    GameObject& canvas = world.create("Canvas");
    canvas.addComponent<UiCanvas>().sortingLayer = 100;
    GameObject& screen = ui::node(world, "UIE - MainMenu", canvas, UiRect::stretch());
    auto& logo = ui::node(world, "Title", screen, UiRect::centeredAt({540, 420}, {940, 352})).addComponent<UiImage>();
    logo.sprite = "ui_title";
    logo.raycastTarget = false;
    ui::text(world, "Tagline", screen, UiRect::centeredAt({540, 660}, {900, 80}), "DRAG TO FLY. THEY SHOOT BACK.", 46).color =
        Color::hex("#bfe8ff");
    GameObject& play = ui::node(world, "ButtonPlay", screen, UiRect::centeredAt({540, 1520}, {560, 250}));
    play.addComponent<UiImage>().sprite = "ui_button_green";
    auto& menu = screen.addComponent<TitleMenu>();
    // The button callbacks keep this Ref and test it before each use, so a tap does nothing once
    // it is empty.
    Ref<TitleMenu> menuRef = &menu;
    play.addComponent<UiButton>().addListener([menuRef] {
        if (menuRef) menuRef->ButtonPlay();
    });
    play.getComponent<UiButton>()->defaultFocus = true;
    ui::text(world, "ButtonPlayLabel", play, UiRect::stretch(0, 0, 0, 22), "PLAY", 110);

    // A row of round buttons under Play: settings, the leaderboard, the sound switch.
    auto roundButton = [&](const std::string& name, float x, const std::string& icon, std::function<void()> onClick) -> GameObject& {
        // The empty label means ui::button adds no text, so the size of 0 is never used.
        GameObject& b = ui::button(world, name, screen, UiRect::centeredAt({x, 1760}, {150, 150}), "ui_round_button", "", 0,
                                   std::move(onClick));
        // The insets leave 82 by 80 units of the 150-unit button, centred 3 units above its
        // middle. The {1, 1} size makes the icon keep a square shape there, and as a ui::image it
        // lets taps through to the button.
        ui::image(world, name + "Icon", b, UiRect::stretch(34, 32, 34, 38), icon, {1, 1});
        return b;
    };
    // The instance is read at each call because the UIControll is created further down. A pointer
    // captured here would be the one from before that.
    auto controller = [] { return UIControll::instance; };
    roundButton("btOpenSettings", 360, "icon_settings", [controller] {
        if (controller()) controller()->ButtonOpenSetting();
    });
    roundButton("btLeaderBoard", 540, "icon_trophy", [controller] {
        if (controller()) controller()->LeaderBoard();
    });
    // The two sound buttons share one spot, so just one of them should be active at a time. The
    // "off" one starts hidden, and both are handed to the UIControll below.
    GameObject& soundOn = roundButton("btSoundOn", 720, "icon_sound_on", [controller] {
        if (controller()) controller()->ButtonSoundOn();
    });
    GameObject& soundOff = roundButton("btSoundOff", 720, "icon_sound_off", [controller] {
        if (controller()) controller()->ButtonSoundOff();
    });
    soundOff.setActive(false);

    SettingsHandlers handlers;
    handlers.music = [controller](float v) { if (controller()) controller()->setVolumMusic(v); };
    handlers.sound = [controller](float v) { if (controller()) controller()->setSoundEffect(v); };
    handlers.sensitivity = [controller](float v) { if (controller()) controller()->setVSensitivityMenu(v); };
    handlers.hyperLeft = [controller] { if (controller()) controller()->bttgLeftMenu(); };
    handlers.hyperRight = [controller] { if (controller()) controller()->bttgRightMenu(); };
    handlers.close = [controller] { if (controller()) controller()->ButtonCloseSetting(); };
    // The root handed to `btnSettings` is the whole full-screen veil, not a button. Its active
    // state is what TitleMenu checks to tell whether the settings are open.
    const SettingsPanel settings = makeSettingsPanel(world, canvas, "btnSettings", handlers);
    // Only the box is moved aside. The veil stays full-screen, so it covers the menu as soon as
    // the root is active.
    settings.box->localPosition.x = UIControll::kSettingsBoxHiddenX;  // slides in when opened

    // The controller finds its controls through these pointers, so a control added to
    // SettingsPanel must also be assigned here to be reachable through it.
    auto& uic = world.create("UIControll").addComponent<UIControll>();
    uic.btSoundOn = &soundOn;
    uic.btSoundOff = &soundOff;
    uic.btnSettings = settings.root;
    uic.boxSettings = settings.box;
    uic.sliMusic = settings.sliMusic;
    uic.sliSound = settings.sliSound;
    uic.slisensity = settings.slisensity;
    uic.txtMusic = settings.txtMusic;
    uic.txtSoundEffect = settings.txtSoundEffect;
    uic.txtsensitivity = settings.txtsensitivity;
    uic.toggleLeft = settings.toggleLeft;
    uic.toggleRight = settings.toggleRight;
    uic.toggleShake = settings.toggleShake;
    uic.toggleFlash = settings.toggleFlash;

    // The exit prompt of the back key.
    GameObject& exitPrompt = ui::node(world, "UIE - ExitUI", canvas, UiRect::stretch());
    // Like the settings veil, this full-screen image keeps taps off the menu below.
    exitPrompt.addComponent<UiImage>().color = Color::hex("#05040cc8");
    GameObject& exitBox = ui::node(world, "ExitBox", exitPrompt, UiRect::centeredAt({540, 940}, {820, 560}));
    exitBox.addComponent<UiImage>().sprite = "ui_panel";
    ui::text(world, "ExitText", exitBox, UiRect::centeredOnAnchor({0.5f, 0}, {700, 140}, {0, 150}), "LEAVE SKYGUARD?", 70).color =
        Color::hex("#ffe14a");
    // Offsets of -180 and 180 with a width of 330 leave a 30-unit gap between the two buttons and
    // keep both inside the 820-wide box. STAY has the default focus, so focus starts on the choice
    // that does not quit.
    GameObject& no = ui::button(world, "btNoExit", exitBox, UiRect::centeredOnAnchor({0.5f, 0}, {330, 170}, {-180, 390}),
                                "ui_button_green", "STAY", 64, [menuRef] {
                                    if (menuRef) menuRef->ButtonNoExitGame();
                                });
    no.getComponent<UiButton>()->defaultFocus = true;
    ui::button(world, "btYesExit", exitBox, UiRect::centeredOnAnchor({0.5f, 0}, {330, 170}, {180, 390}), "ui_button_red", "QUIT", 64,
               [menuRef] {
                   if (menuRef) menuRef->ButtonYesExitGame();
               });
    exitPrompt.setActive(false);

    GameObject& loading = ui::node(world, "UIE - LOADING", canvas, UiRect::stretch());
    auto& black = loading.addComponent<UiImage>();
    black.color = Color::hex("#07081af0");
    ui::text(world, "LoadingText", loading, UiRect::centeredAt({540, 960}, {800, 140}), "LOADING...", 90);
    loading.setActive(false);
    // Set last, since the loading screen is built after the menu component. ButtonPlay tests it
    // before showing it.
    menu.loading = &loading;
}

}  // namespace scenes
