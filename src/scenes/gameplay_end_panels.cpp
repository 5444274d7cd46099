// The end of a run on the HUD canvas: the game-over panel (a big countdown, the video and
// diamond continues, "no thanks") and the results panel (best score, the run's totals, the
// kill-reward bar with its gift box), plus the results firework.
#include <string>

#include "menus/ui_controll.h"
#include "platform/particle_system.h"
#include "run/game_controll.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "scenes/ui_kit.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

using ui::button;
using ui::image;
using ui::node;
using ui::text;

const Color kGold = Color::hex("#ffe14a");
const Color kSky = Color::hex("#bfe8ff");
constexpr float kKillBarLength = 760;  // canvas px for the kills of one gift box

// A wide veil that darkens the run and keeps taps off the HUD below.
GameObject& veil(World& world, const std::string& name, GameObject& canvas, const char* tint) {
    // The image has no sprite, only a tint whose last two hex digits are the alpha: c8 is 200 of
    // 255, so about a fifth of the run still shows through.
    GameObject& o = node(world, name, canvas, UiRect::stretch());
    o.addComponent<UiImage>().color = Color::hex(tint);
    return o;
}

GameObject& ribbon(World& world, GameObject& parent, Vec2 at, const std::string& title) {
    GameObject& r = node(world, "Ribbon", parent, UiRect::centeredAt(at, {900, 220}));
    r.addComponent<UiImage>().sprite = "ui_ribbon";
    // Lets taps pass through the ribbon to what lies behind it, which on the game-over panel is
    // the button that spans the whole screen.
    r.getComponent<UiImage>()->raycastTarget = false;
    text(world, "RibbonText", r, UiRect::stretch(120, 30, 120, 70), title, 92, TextAlign::Center, kGold);
    return r;
}

// A total of the run: an icon and "x N".
GameObject& totalRow(World& world, GameObject& parent, const std::string& name, Vec2 at, const std::string& icon, Color tint) {
    // The row gets the suffix so that the plain name stays with the number text. That text object
    // is what is returned, because it is the part that changes, while the slot and icon stay as
    // built.
    GameObject& row = node(world, name + "Row", parent, UiRect::centeredAt(at, {380, 110}));
    row.addComponent<UiImage>().sprite = "ui_slot";
    row.getComponent<UiImage>()->raycastTarget = false;
    row.getComponent<UiImage>()->color = Color::hex("#ffffffd0");
    image(world, name + "Icon", row, UiRect::centeredAt({70, 55}, {86, 86}), icon, {1, 1});
    return text(world, name, row, UiRect::stretch(128, 8, 16, 8), "x0", 58, TextAlign::Left, tint).gameObject();
}

// The firework over the opened box: three shells bursting one after another.
GameObject& makeFirework(World& world) {
    // Each shell is a child with its own delay, so one spawn of the template plays the whole show.
    // The bursts start at 0, 0.25, 0.5 and 0.75 s.
    GameObject& fx = templ(world, "Firework");
    struct Shell {
        Vec2 at;
        float delay;
        const char* core;
        const char* tail;
    };
    // Placed about the gift box, which sits 1.6 units below the middle of the screen.
    const Shell shells[] = {{{0, -1.1f}, 0, "#fff6c0", "#ff3da800"},
                            {{-1.6f, -0.3f}, 0.25f, "#c8fbff", "#3ad8ff00"},
                            {{1.6f, -0.6f}, 0.5f, "#eaffc8", "#7cff4a00"},
                            {{0.2f, 0.4f}, 0.75f, "#ffd6f4", "#b44aff00"}};
    int i = 0;
    for (const Shell& s : shells) {
        GameObject& shell = world.create("Shell" + std::to_string(i++), &fx);
        shell.localPosition = {s.at.x, s.at.y, 0};
        auto& sparks = shell.addComponent<ParticleSystem>();
        sparks.sprite = "fx_spark";
        sparks.looping = false;
        sparks.duration = 2;
        // No steady stream: all 60 sparks of a shell leave in the single burst at its delay. The
        // duration of 2 s reaches well past the last burst at 0.75 s.
        sparks.rateOverTime = 0;
        sparks.bursts = {{s.delay, 60}};
        sparks.startLifetime = {0.8f, 1.3f};
        sparks.startSpeed = {3.0f, 5.5f};
        sparks.startSize = {0.2f, 0.38f};
        sparks.gravity = {0, -3};
        sparks.drag = 1.6f;
        sparks.colorStart = Color::hex(s.core);
        // The tail colours end in alpha 00, so the sparks fade out instead of vanishing at full
        // strength.
        sparks.colorEnd = Color::hex(s.tail);
        sparks.sizeEnd = 0.4f;
        sparks.drawOverUi = true;
        sparks.layer = 120;
        // A single flash under the same shell, one layer above the sparks so that they don't cover
        // it.
        auto& flare = addGlow(world.create("Flare", &shell), {.picture = "fx_firework_burst",
                                                               .lifetime = 0.5f,
                                                               .size = 1.8f,
                                                               .sizeStart = 0.3f,
                                                               .sizeEnd = 1.3f,
                                                               .to = Color::hex(s.tail),
                                                               .layer = 121});
        flare.duration = 2;
        // Set after addGlow so that these values are the ones that stay. The delay is the shell's
        // own, which makes the flash and the sparks go off together.
        flare.bursts = {{s.delay, 1}};
        flare.startRotation = {0, 90};
        flare.drawOverUi = true;
    }
    return fx;
}

// Builds the panel hidden and leaves in p the pieces that change during a run: the count, the two
// continue buttons and the diamond total. The listeners look up the controllers at the moment of
// the tap, so the panel can be built before they exist, and a tap without one does nothing.
void makeGameOverPanel(World& world, GameObject& canvas, EndPanels& p) {
    GameObject& panel = veil(world, "UIE - GameOver", canvas, "#05040cc8");
    // A tap anywhere on the panel takes a second off the countdown.
    panel.addComponent<UiButton>().addListener([] {
        if (GameControll::instance) GameControll::instance->btTouchUiGameOver();
    });
    ribbon(world, panel, {540, 400}, "CONTINUE?");
    image(world, "CountRing", panel, UiRect::centeredAt({540, 760}, {380, 380}), "ui_countdown_ring");
    p.txtCountTime = &text(world, "txtCountTime", panel, UiRect::centeredAt({540, 748}, {300, 260}), "9", 210, TextAlign::Center, kGold)
                          .gameObject();
    ui::pulse(*p.txtCountTime, 0.06f, 1.0f);
    text(world, "GameOverHint", panel, UiRect::centeredAt({540, 1010}, {960, 80}), "REVIVE AND KEEP YOUR SCORE", 50, TextAlign::Center, kSky);

    // The built-in caption is left empty because this button carries an icon and a label side by
    // side. The icon spans 54 to 166 px and the label starts at 190.
    GameObject& watch = button(world, "btContiWatch", panel, UiRect::centeredAt({540, 1190}, {680, 210}), "ui_button_green", "", 0, [] {
        if (UIControll::instance) UIControll::instance->ButtonContinouseGame();
    });
    image(world, "WatchIcon", watch, UiRect::centeredAt({110, 96}, {112, 112}), "icon_video", {1, 1});
    text(world, "WatchLabel", watch, UiRect::stretch(190, 0, 30, 22), "FREE REVIVE", 64, TextAlign::Left);
    watch.getComponent<UiButton>()->defaultFocus = true;
    watch.setActive(false);  // shown while a video is ready
    p.btContiWatch = &watch;

    // Here the label comes first: it ends at 420 px (680 less the 260 margin), and the icon begins
    // at 445 with the price after it.
    GameObject& pay = button(world, "btContiDiamon", panel, UiRect::centeredAt({540, 1430}, {680, 210}), "ui_button_blue", "", 0, [] {
        if (UIControll::instance) UIControll::instance->buttonContinousDiamond();
    });
    text(world, "PayLabel", pay, UiRect::stretch(60, 0, 260, 22), "REVIVE", 70, TextAlign::Left);
    image(world, "PayIcon", pay, UiRect::centeredAt({500, 96}, {110, 110}), "icon_diamond", {1, 1});
    // Printed from the controller's constant, so a changed price shows here without an edit. The
    // text is written once, when the panel is built.
    text(world, "PayPrice", pay, UiRect::centeredAt({600, 96}, {100, 100}), std::to_string(UIControll::kDiamondContinuePrice), 70);
    p.btContiDiamon = &pay;

    GameObject& owned = node(world, "DiamondsOwned", panel, UiRect::centeredAt({540, 1590}, {520, 90}));
    text(world, "OwnedLabel", owned, UiRect::stretch(0, 0, 260, 0), "YOU HAVE", 44, TextAlign::Right, kSky);
    image(world, "OwnedIcon", owned, UiRect::centeredAt({310, 45}, {72, 72}), "icon_diamond", {1, 1});
    // Left-aligned from 356 px, just past the icon's right edge at 346, so a longer number grows
    // to the right and the icon stays put.
    p.txtDiamonGameOver = &text(world, "txtDiamonGameOver", owned, UiRect::stretch(356, 0, 0, 0), "0", 52, TextAlign::Left).gameObject();

    // A bare node with a UiButton and no image, so it shows as plain text and stands back behind
    // the two picture buttons above.
    GameObject& decline = node(world, "btNoThanks", panel, UiRect::centeredAt({540, 1750}, {420, 110}));
    decline.addComponent<UiButton>().addListener([] {
        if (UIControll::instance) UIControll::instance->buttonMenuGame();
    });
    text(world, "NoThanksLabel", decline, UiRect::stretch(), "NO THANKS", 52, TextAlign::Center, Color::hex("#d9d3f0"));
    panel.setActive(false);
}

// Builds the results screen hidden. Objects that change later are handed out through p; the other
// labels and frames keep the content given here. Positions inside a group count from that group's
// own corner, so moving the group moves its contents.
void makeResultsPanel(World& world, GameObject& canvas, EndPanels& p) {
    GameObject& screen = veil(world, "UIE - TotalGame", canvas, "#05040cd8");
    image(world, "ResultsPanel", screen, UiRect::centeredAt({540, 1010}, {960, 1400}), "ui_panel");
    ribbon(world, screen, {540, 330}, "RESULTS");

    GameObject& best = node(world, "Best", screen, UiRect::centeredAt({540, 500}, {760, 130}));
    image(world, "BestIcon", best, UiRect::centeredAt({70, 65}, {110, 110}), "icon_trophy", {1, 1});
    text(world, "BestLabel", best, UiRect::stretch(140, 6, 0, 70), "BEST SCORE", 40, TextAlign::Left, kSky);
    p.txtBestScore = &text(world, "txtBestScore", best, UiRect::stretch(140, 50, 0, 0), "0", 76, TextAlign::Left, kGold).gameObject();

    // A grid of two columns and two rows. The rows are 380 by 110 and their centres lie 400 and
    // 130 apart, which leaves a gap of 20 px both ways.
    p.txttotalKill = &totalRow(world, screen, "txttotalKill", {340, 660}, "enemy_3", colors::white);
    p.txttotalCoin = &totalRow(world, screen, "txttotalCoin", {740, 660}, "icon_money", Color::hex("#ffe08a"));
    p.txttotalFood = &totalRow(world, screen, "txttotalFood", {340, 790}, "icon_food", Color::hex("#ffc8a0"));
    p.txttotalDiam = &totalRow(world, screen, "txttotalDiam", {740, 790}, "icon_diamond", Color::hex("#a8f0ff"));

    // The kill reward: a bar of the kills towards the next gift box, and the box.
    GameObject& gift = node(world, "uitotalGift", screen, UiRect::centeredAt({540, 1150}, {900, 500}));
    ui::pulse(gift, 0.03f, 0.5f, "Next");
    p.uitotalGift = &gift;
    text(world, "GiftTitle", gift, UiRect::centeredAt({450, 30}, {880, 60}), "A GIFT BOX EVERY 1000 KILLS", 44, TextAlign::Center, kSky);
    // The 40 px extra leave a margin of 20 at each end: the frame is 800 wide, and the fill runs
    // from 20 to 780 when full.
    GameObject& frame = node(world, "KillBar", gift, UiRect::centeredAt({450, 110}, {kKillBarLength + 40, 72}));
    image(world, "KillBarFrame", frame, UiRect::stretch(), "ui_bar_frame");
    GameObject& fill = node(world, "imgCount", frame, UiRect{});
    auto* fillRect = fill.getComponent<UiRect>();
    fillRect->anchorMin = fillRect->anchorMax = {0, 0.5f};
    // With the pivot on the left edge, a larger sizeDelta.x stretches the fill to the right only.
    // A centred pivot would make it grow both ways and leave the frame.
    fillRect->pivot = {0, 0.5f};
    fillRect->anchoredPosition = {20, 0};
    // Zero width is the empty bar; the height of 46 fits inside the frame's 72.
    fillRect->sizeDelta = {0, 46};
    auto& fillImage = fill.addComponent<UiImage>();
    fillImage.sprite = "ui_bar_fill";
    fillImage.color = Color::hex("#ffd84a");
    fillImage.raycastTarget = false;
    p.imgCount = &fill;
    GameObject& marker = node(world, "imgfloow", frame, UiRect{});
    auto* markerRect = marker.getComponent<UiRect>();
    markerRect->anchorMin = markerRect->anchorMax = {0, 0.5f};
    // Starts at the left end of the fill. Both use the same anchor and offset, so the marker sits
    // at the tip of the fill when it is moved by the fill's width.
    markerRect->anchoredPosition = {20, 0};
    markerRect->sizeDelta = {96, 96};
    marker.addComponent<UiImage>().sprite = "ui_kill_marker";
    marker.getComponent<UiImage>()->raycastTarget = false;
    p.imgfloow = &marker;
    text(world, "KillsLeftLabel", gift, UiRect::centeredAt({300, 190}, {560, 60}), "KILLS TO THE NEXT BOX", 40, TextAlign::Right, kSky);
    // Starts at the full distance to a box, in step with the empty bar above.
    p.txtCountEnemyKill = &text(world, "txtCountEnemyKill", gift, UiRect::centeredAt({700, 190}, {220, 70}), "1000", 62, TextAlign::Left, kGold)
                               .gameObject();

    // The closed box doubles as the button for the gift detail.
    GameObject& closed = node(world, "imgOpenGift", gift, UiRect::centeredAt({450, 370}, {250, 250}));
    closed.addComponent<UiImage>().sprite = "gift_box_closed";
    closed.addComponent<UiButton>().addListener([] {
        if (UIControll::instance) UIControll::instance->btShowDetail();
    });
    p.imgOpenGift = &closed;
    GameObject& opening = node(world, "uiOpenGift", gift, UiRect::centeredAt({450, 350}, {300, 300}));
    image(world, "OpenBox", opening, UiRect::stretch(), "gift_box_open");
    auto& shake = opening.addComponent<Animator>();
    // The state has no transitions, so nothing in the animator ends the rattle; it lasts for as
    // long as the object is shown.
    AnimationState rattle{"Rattle", {}, true, {}};
    rattle.clip.position = {{0, {0, 0}}, {0.04f, {-9, 2}}, {0.08f, {8, -2}}, {0.12f, {0, 0}}};
    rattle.clip.scale = {{0, {1, 1}}, {0.3f, {1.06f, 1.06f}}, {0.6f, {1, 1}}};
    shake.addState(rattle);
    opening.setActive(false);
    p.uiOpenGift = &opening;
    GameObject& prize = node(world, "pnShowGift", gift, UiRect::centeredAt({450, 350}, {360, 150}));
    prize.addComponent<UiImage>().sprite = "ui_panel_header";
    prize.getComponent<UiImage>()->raycastTarget = false;
    // The picture and the number are handed out separately from their panel, so the prize can be
    // filled in before pnShowGift is switched on. The coin icon and the 0 are only starting
    // content.
    p.imgwhatGift = &image(world, "imgwhatGift", prize, UiRect::centeredAt({90, 75}, {110, 110}), "icon_money", {1, 1}).gameObject();
    p.txtCountGift = &text(world, "txtCountGift", prize, UiRect::stretch(160, 10, 20, 10), "0", 84, TextAlign::Left, kGold).gameObject();
    ui::pulse(prize, 0.08f, 0.4f);
    prize.setActive(false);
    p.pnShowGift = &prize;

    // A child of the screen rather than of the gift group, so the group's pulse doesn't scale it.
    // It spans 1715 to 1865 px, just below the DONE button, which ends at 1700.
    GameObject& info = node(world, "pnGiftInfor", screen, UiRect::centeredAt({540, 1790}, {820, 150}));
    info.addComponent<UiImage>().sprite = "ui_panel_header";
    info.getComponent<UiImage>()->raycastTarget = false;
    text(world, "GiftInfoText", info, UiRect::stretch(30, 14, 30, 14), "EVERY 1000 KILLS OPEN A BOX\nOF COINS AND FOOD", 40);
    info.setActive(false);
    p.pnGiftInfor = &info;

    GameObject& done = button(world, "btDoneMenu", screen, UiRect::centeredAt({540, 1600}, {520, 200}), "ui_button_green", "DONE", 84, [] {
        if (UIControll::instance) UIControll::instance->ButtonMenu();
    });
    done.getComponent<UiButton>()->defaultFocus = true;
    // Hidden apart from the screen itself, so showing the results does not yet offer the way out;
    // btDoneMenu has to be activated as well.
    done.setActive(false);
    p.btDoneMenu = &done;
    screen.setActive(false);
}

}  // namespace

// The returned struct holds plain pointers to objects created in the world, so they are good only
// while those objects exist. Both panels are inactive on return, and the firework is a template
// that does not hang under the canvas.
EndPanels makeEndPanels(World& world, GameObject& canvas) {
    EndPanels p;
    makeGameOverPanel(world, canvas, p);
    makeResultsPanel(world, canvas, p);
    p.fireworkEffect = &makeFirework(world);
    // Pixels per kill: 760 / 1000 = 0.76, so 250 kills fill 190 px. The 1000 matches the number
    // written in the gift texts and must change together with them.
    p.killBarUnit = kKillBarLength / 1000;
    return p;
}

}  // namespace scenes::gameplay
