// The run's HUD on one canvas: score and money plates, hearts, gun level, the level bar and
// the boss plate with its bar, the hyper-skill button with its cooldown overlay, score
// pop-ups, the boss warning "IntroBoss", the first run's start overlay and hints, and the
// loading screen.
#include <string>

#include "menus/ui_controll.h"
#include "platform/animator.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "run/status_indicator.h"
#include "run/text_score.h"
#include "scenes/gameplay_parts.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"

using namespace engine;

namespace scenes::gameplay {

using ui::bar;
using ui::image;
using ui::node;
using ui::pulse;
using ui::text;
using ui::kInk;

// Builds the whole canvas tree once and returns a Hud of pointers into it, through which the run's
// controllers can change texts, bars and visibility. Creation order matters, since later siblings
// are drawn over earlier ones: pop-ups first, then the status plates, the warning, the tutorial
// pieces, pause, settings and end panels, with the loading screen last. Panels that are not needed
// at the start are built complete and then switched off. Button handlers capture nothing and look
// up the controller's instance when pressed, so the HUD can be built before any controller exists.
Hud makeHud(World& world) {
    Hud h;
    GameObject& canvas = world.create("Canvas");
    canvas.addComponent<UiCanvas>().sortingLayer = 100;
    h.canvas = &canvas;

    // Score pop-ups sit below the rest of the HUD.
    h.statusUI = &node(world, "StatusUI", canvas, UiRect::stretch());
    // The pop-up is a template: it stays inactive and its position of (0, 0) is only a
    // placeholder, so whoever copies it has to place the copy and activate it.
    GameObject& pop = node(world, "TextScore", canvas, UiRect::centeredAt({0, 0}, {220, 70}));
    pop.setActive(false);
    auto& popText = pop.addComponent<UiText>();
    popText.fontSize = 46;
    popText.color = Color::hex("#ffe14a");
    popText.outline = kInk;
    pop.addComponent<TextScore>();
    h.textScoreTemplate = &pop;

    GameObject& status = node(world, "UIE - STATUS", canvas, UiRect::stretch());

    // Score plate, top left.
    GameObject& scorePlate = node(world, "ScorePlate", status, UiRect::centeredAt({225, 88}, {400, 104}));
    scorePlate.addComponent<UiImage>().sprite = "ui_panel_header";
    // The plate is only decoration, so it is taken out of tap detection; otherwise it would catch
    // touches meant for the play field beneath it. The other plates and the badge do the same.
    scorePlate.getComponent<UiImage>()->raycastTarget = false;
    image(world, "ScoreIcon", scorePlate, UiRect::centeredAt({62, 52}, {82, 82}), "icon_trophy");
    // The left inset of 118 keeps the digits clear of the trophy, which is 82 wide about x = 62
    // and so ends at 103.
    h.txtScore = &text(world, "txtScore", scorePlate, UiRect::stretch(118, 10, 24, 10), "0", 60, TextAlign::Left).gameObject();

    // Money plate, top right.
    GameObject& moneyPlate = node(world, "MoneyPlate", status, UiRect::centeredAt({865, 88}, {360, 104}));
    moneyPlate.addComponent<UiImage>().sprite = "ui_panel_header";
    moneyPlate.getComponent<UiImage>()->raycastTarget = false;
    image(world, "MoneyIcon", moneyPlate, UiRect::centeredAt({58, 52}, {78, 78}), "icon_money");
    h.txtMoney = &text(world, "txtMoney", moneyPlate, UiRect::stretch(110, 10, 24, 10), "0", 60, TextAlign::Left,
                       Color::hex("#ffe08a")).gameObject();

    // Hearts under the score.
    for (int i = 0; i < 3; ++i)
        h.hearts.push_back(&image(world, "Heart" + std::to_string(i), status, UiRect::centeredAt({72.0f + 88 * i, 196}, {80, 80}), "heart_full").gameObject());

    // Gun level under the money.
    GameObject& gunPlate = node(world, "GunLevel", status, UiRect::centeredAt({905, 196}, {280, 84}));
    // The picture is 40 wide about x = 40 and ends at 60, so the level text beside it starts at
    // 80.
    h.spriteSkill = &image(world, "spriteSkill", gunPlate, UiRect::centeredAt({40, 42}, {40, 80}), "bullet_hero_0").gameObject();
    h.txtLVskill = &text(world, "txtLVskill", gunPlate, UiRect::stretch(80, 0, 0, 0), "Lv :1", 46, TextAlign::Left,
                         Color::hex("#8fe9ff")).gameObject();

    // Level progress bar.
    h.timeStatus = &node(world, "TimeStatus", status, UiRect::centeredAt({540, 296}, {620, 70}));
    // bar() hands back the moving part through this pointer, so the bar has to be built before the
    // indicator is given its healthBarRect.
    GameObject* levelFill = nullptr;
    // The right inset of 70 leaves a bar 550 wide in the group of 620. The star, 74 wide about x =
    // 585, begins at 548, so it sits right at the bar's end.
    GameObject& levelBar = bar(world, "LevelBar", *h.timeStatus, UiRect::stretch(0, 0, 70, 0), Color::hex("#7fe0ff"), &levelFill);
    image(world, "BossMark", *h.timeStatus, UiRect::centeredAt({585, 35}, {74, 74}), "icon_star");
    auto& levelIndicator = levelBar.addComponent<StatusIndicator>();
    levelIndicator.healthBarRect = levelFill;
    levelIndicator.isCountTime = true;
    h.levelBar = &levelBar;

    // Boss plate and bar, shown while a boss fights.
    h.bossStatus = &node(world, "BossStatusGroup", status, UiRect::centeredAt({540, 300}, {700, 230}));
    // This group is centred at y = 300 and the level group at 296, so the two share the same strip
    // of screen; whatever shows one should hide the other.
    image(world, "BossPlate", *h.bossStatus, UiRect::centeredAt({350, 70}, {640, 160}), "ui_boss_plate");
    h.txtNameBoss = &text(world, "txtnameBoss", *h.bossStatus, UiRect::centeredAt({350, 62}, {520, 70}), "", 50, TextAlign::Center,
                          Color::hex("#ffd9e0")).gameObject();
    text(world, "LvLabel", *h.bossStatus, UiRect::centeredAt({560, 116}, {80, 40}), "LV", 30);
    h.txtLvBoss = &text(world, "txtlvBoss", *h.bossStatus, UiRect::centeredAt({620, 116}, {80, 40}), "1", 30).gameObject();
    GameObject* bossFill = nullptr;
    GameObject& bossBar = bar(world, "BossBar", *h.bossStatus, UiRect::centeredAt({350, 190}, {640, 56}), Color::hex("#ff4a6a"), &bossFill);
    // The tag is on the bar, which carries the StatusIndicator, and not on the group around it, so
    // a lookup by this tag lands on the object with the component.
    bossBar.tag = "BossStatus";
    auto& bossIndicator = bossBar.addComponent<StatusIndicator>();
    // Both fields get the same fill object, so the indicator can work on its size and on its
    // image.
    bossIndicator.healthBarRect = bossFill;
    bossIndicator.barImage = bossFill;
    bossIndicator.isBoss = true;
    h.bossStatus->setActive(false);

    // Hyper-skill button: laid out on the left; the right side is its mirror about the centre.
    GameObject& hyperAnchor = node(world, "HyperAnchor", status, UiRect::centeredOnAnchor({0.5f, 1}, {0, 0}));
    // centeredAt is used here for the size alone; the anchors and the position are overwritten
    // next. The parent is a point of zero size at the bottom centre, so x = -400 is measured from
    // the middle of the screen and changing its sign to 400 moves the button to the same place on
    // the right. On a layout centred at 540 the button covers 40 to 240, or 840 to 1040 when
    // mirrored.
    UiRect hyperRect = UiRect::centeredAt({0, 0}, {200, 200});
    hyperRect.anchorMin = hyperRect.anchorMax = {0.5f, 0.5f};
    hyperRect.anchoredPosition = {-400, -190};
    GameObject& hyper = node(world, "btHyper", hyperAnchor, hyperRect);
    hyper.addComponent<UiImage>().sprite = "ui_round_button";
    auto& hyperButton = hyper.addComponent<UiButton>();
    // The button starts disabled, so a press does nothing until other code makes it interactable.
    hyperButton.interactable = false;
    hyperButton.addListener([] {
        if (UIControll::instance) UIControll::instance->ButtonHyberSkill();
    });
    image(world, "HyperIcon", hyper, UiRect::stretch(34, 30, 34, 38), "icon_hyper");
    auto& fill = image(world, "HyperFill", hyper, UiRect::stretch(10, 10, 10, 10), "");
    fill.color = Color::hex("#0a0818b0");
    // The dark overlay covers the icon as a radial fill, so changing the fill amount sweeps it
    // round like a clock hand. It starts hidden, as no cooldown is running yet.
    fill.fillMethod = UiImage::FillMethod::Radial;
    fill.gameObject().setActive(false);
    h.hyperFill = &fill.gameObject();
    // Created after the overlay so that the count stays readable while the icon beneath is
    // darkened.
    GameObject& badge = node(world, "CountBadge", hyper, UiRect::centeredAt({168, 34}, {70, 70}));
    badge.addComponent<UiImage>().sprite = "ui_slot_selected";
    badge.getComponent<UiImage>()->raycastTarget = false;
    h.txtHyperCount = &text(world, "txtcountHyperSkill", badge, UiRect::stretch(), "0", 40).gameObject();
    pulse(hyper, 0.08f, 0.6f, "Count");
    h.btHyper = &hyper;

    // Boss warning.
    GameObject& intro = node(world, "UIE - IntroBoss", canvas, UiRect::stretch());
    auto& shade = intro.addComponent<UiImage>();
    shade.color = Color::hex("#3a000a55");
    // Unlike the pause veil, this shade lets taps through, so the controls below keep working
    // while the warning is on screen.
    shade.raycastTarget = false;
    GameObject& banner = node(world, "WarningBanner", intro, UiRect::centeredAt({540, 820}, {1040, 260}));
    banner.addComponent<UiImage>().sprite = "ui_warning_banner";
    banner.getComponent<UiImage>()->raycastTarget = false;
    text(world, "WarningText", banner, UiRect::stretch(0, 40, 0, 70), "WARNING", 124, TextAlign::Center, Color::hex("#ffe14a"));
    text(world, "WarningSub", banner, UiRect::stretch(0, 176, 0, 18), "BOSS APPROACHING", 44, TextAlign::Center, colors::white);
    pulse(banner, 0.05f, 0.5f);
    // No pointer to the warning is stored in the Hud, so the code that shows it has to find it
    // another way, and its name should not be changed lightly.
    intro.setActive(false);

    // The first run's start overlay.
    auto& dim = image(world, "bgTutorial", canvas, UiRect::stretch(), "");
    // The dimmer, the text and the start button are siblings and not one panel, so each has to be
    // shown and hidden separately. The dimmer comes first, which keeps the other two bright above
    // it.
    dim.color = Color::hex("#05040ca0");
    h.bgTutorial = &dim.gameObject();
    h.bgTutorial->setActive(false);
    h.txtTouch = &text(world, "txtTouch", canvas, UiRect::centeredAt({540, 1030}, {900, 120}), "TAP START TO TAKE OFF", 66,
                       TextAlign::Center, UIControll::kYellow).gameObject();
    h.txtTouch->setActive(false);
    GameObject& start = node(world, "btTutorial", canvas, UiRect::centeredAt({540, 1240}, {480, 220}));
    start.addComponent<UiImage>().sprite = "ui_button_green";
    start.addComponent<UiButton>().addListener([] {
        if (GameControll::instance) GameControll::instance->btTutorialUp();
    });
    text(world, "btTutorialLabel", start, UiRect::stretch(0, 0, 0, 20), "START", 84);
    start.setActive(false);
    h.btTutorial = &start;
    // The hand is centred at (680, 1330), inside the start button's area of 300 to 780 by 1130 to
    // 1350, so it points at the button's lower right part.
    auto& cursor = image(world, "CursorTutorial", canvas, UiRect::centeredAt({680, 1330}, {170, 170}), "ui_cursor_hand");
    auto& tap = cursor.gameObject().addComponent<Animator>();
    AnimationState tapping{"Tap", {}, true, {}};
    // One tap lasts 0.7 s: the hand moves by (-14, -18) at the halfway key and returns. The last
    // key equals the first, so repeats join without a jump.
    tapping.clip.position = {{0, {0, 0}}, {0.35f, {-14, -18}}, {0.7f, {0, 0}}};
    tap.addState(tapping);
    cursor.gameObject().setActive(false);
    h.cursorTemplate = &cursor.gameObject();
    // Another inactive template placed at (0, 0); a copy has to be moved to the button it points
    // at.
    GameObject& hint = node(world, "HyperHint", canvas, UiRect::centeredAt({0, 0}, {420, 200}));
    image(world, "HintCursor", hint, UiRect::centeredAt({110, 60}, {150, 150}), "ui_cursor_hand");
    text(world, "HintText", hint, UiRect::centeredAt({210, 170}, {420, 60}), "TAP FOR HYPER!", 44, TextAlign::Center, UIControll::kYellow);
    pulse(hint, 0.06f, 0.5f);
    hint.setActive(false);
    h.hyperHintTemplate = &hint;
    h.txtWaiting = &text(world, "txtWaiting", canvas, UiRect::centeredAt({540, 700}, {900, 100}), "HOLD STILL... THEY'RE COMING", 54,
                         TextAlign::Center, UIControll::kGreen).gameObject();
    h.txtWaiting->setActive(false);
    h.txtFinish = &text(world, "txtFinish", canvas, UiRect::centeredAt({540, 820}, {900, 120}), "WELL FLOWN, PILOT!", 72,
                        TextAlign::Center, UIControll::kRed).gameObject();
    h.txtFinish->setActive(false);

    // Pause button, top centre between the plates, and the pause panel.
    GameObject& pauseButton = node(world, "buttonPause", status, UiRect::centeredAt({540, 88}, {116, 116}));
    // The button hangs under the status node, so hiding that node hides it too. It covers x = 482
    // to 598, between the score plate's end at 425 and the money plate's start at 685.
    pauseButton.addComponent<UiImage>().sprite = "ui_round_button";
    pauseButton.addComponent<UiButton>().addListener([] {
        if (UIControll::instance) UIControll::instance->btPause();
    });
    image(world, "PauseIcon", pauseButton, UiRect::stretch(30, 28, 30, 32), "icon_pause");
    h.buttonPause = &pauseButton;

    GameObject& pause = node(world, "UIE - Pause", canvas, UiRect::stretch());
    auto& veil = pause.addComponent<UiImage>();
    veil.color = Color::hex("#05040cb8");  // also keeps taps off the HUD below
    GameObject& panel = node(world, "PausePanel", pause, UiRect::centeredAt({540, 920}, {820, 980}));
    panel.addComponent<UiImage>().sprite = "ui_panel";
    text(world, "PauseTitle", panel, UiRect::centeredOnAnchor({0.5f, 0}, {700, 130}, {0, 110}), "PAUSED", 104, TextAlign::Center,
         Color::hex("#ffe14a"));
    // Adds one button to the pause panel, with y measured from the panel's top to the button's
    // centre. Rows 220 apart with buttons 200 high leave gaps of 20: 200 to 400, 420 to 620, 640
    // to 840. The returned pointer stays valid after the call because the world owns the object,
    // which lets the first button be given the default focus.
    auto addButton = [&](const std::string& name, const std::string& face, const std::string& label, float y, auto handler) {
        GameObject& b = node(world, name, panel, UiRect::centeredOnAnchor({0.5f, 0}, {520, 200}, {0, y}));
        b.addComponent<UiImage>().sprite = face;
        b.addComponent<UiButton>().addListener(handler);
        text(world, name + "Label", b, UiRect::stretch(0, 0, 0, 18), label, 70);
        return &b;
    };
    addButton("btResume", "ui_button_green", "RESUME", 300, [] {
        if (UIControll::instance) UIControll::instance->btResume();
    })->getComponent<UiButton>()->defaultFocus = true;
    addButton("btSetting", "ui_button_blue", "SETTINGS", 520, [] {
        if (UIControll::instance) UIControll::instance->btSetting();
    });
    // Giving up ends the run as a last life would, straight to the results.
    addButton("btQuit", "ui_button_orange", "GIVE UP", 740, [] {
        if (UIControll::instance) UIControll::instance->btQuit();
    });
    pause.setActive(false);
    h.pausePanel = &pause;

    // The handlers are filled in before the panel is built, because makeSettingsPanel receives
    // them as an argument. The panel is created after the pause panel, so it opens on top of it.
    SettingsHandlers settings;
    settings.music = [](float v) { if (UIControll::instance) UIControll::instance->setVolumMusic(v); };
    settings.sound = [](float v) { if (UIControll::instance) UIControll::instance->setSoundEffect(v); };
    settings.sensitivity = [](float v) { if (UIControll::instance) UIControll::instance->setVSensitivity(v); };
    settings.hyperLeft = [] { if (UIControll::instance) UIControll::instance->bttgLeft(); };
    settings.hyperRight = [] { if (UIControll::instance) UIControll::instance->bttgRight(); };
    settings.close = [] { if (UIControll::instance) UIControll::instance->btExitSetting(); };
    h.settings = makeSettingsPanel(world, canvas, "pnSetting", settings);
    // The two toggles are also copied to the top level of the Hud, so they can be reached without
    // going through the settings struct.
    h.toggleShake = h.settings.toggleShake;
    h.toggleFlash = h.settings.toggleFlash;

    h.end = makeEndPanels(world, canvas);

    // Loading screen for the way back to the menu, over everything.
    GameObject& loading = node(world, "UIE - LOADING", canvas, UiRect::stretch());
    auto& black = loading.addComponent<UiImage>();
    black.color = Color::hex("#07081aff");
    text(world, "LoadingText", loading, UiRect::centeredAt({540, 900}, {800, 120}), "LOADING", 80);
    GameObject* loadFill = nullptr;
    // The Hud keeps the bar and its fill but not the screen around them. Activating the bar alone
    // shows nothing while the parent is off, so the parent has to be switched on as well.
    h.loadingHolder = &bar(world, "LoadingBar", loading, UiRect::centeredAt({540, 1040}, {640, 60}), Color::hex("#7fe0ff"), &loadFill);
    // A scale of 1 shows the bar full; progress is displayed by changing this x scale.
    loadFill->localScale.x = 1;
    h.loadingBar = loadFill;
    loading.setActive(false);
    return h;
}

}  // namespace scenes::gameplay
