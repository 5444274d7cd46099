/*
 * Builds the settings panel as a tree of objects under a canvas and returns pointers to its
 * controls, so that the calling scene can wire them to its own controller. Slider moves, the
 * choice of side and the close button go out through the caller's handlers, while the shake and
 * flash boxes call the current UIControll directly. Nothing here gives a slider or toggle its
 * starting value. The finished tree is handed over inactive, and activating its root shows it.
 */
#include "scenes/settings_panel.h"

#include "menus/ui_controll.h"
#include "scenes/ui_kit.h"

using namespace engine;

namespace scenes {

namespace {

const Color kGold = Color::hex("#ffe14a");

// A labelled slider with its number on the right.
GameObject& sliderRow(World& world, GameObject& panel, const std::string& name, const std::string& label, float y, float max,
                      const std::function<void(float)>& onChange, GameObject** number) {
    // Offsets run downwards from the panel's top edge, and the row's children are placed by insets
    // from its left, top, right and bottom. In the 700 by 120 row the label gets 700 - 380 = 320
    // units of width, the number the last 100, and the slider the 120 - 62 - 4 = 54 units of
    // height under them.
    GameObject& row = ui::node(world, name + "Row", panel, UiRect::centeredOnAnchor({0.5f, 0}, {700, 120}, {0, y}));
    ui::text(world, name + "Label", row, UiRect::stretch(0, 0, 380, 60), label, 44, TextAlign::Left);
    *number = &ui::text(world, name + "Value", row, UiRect::stretch(600, 0, 0, 60), "0", 48, TextAlign::Right, kGold).gameObject();
    GameObject& track = ui::node(world, name, row, UiRect::stretch(0, 62, 0, 4));
    auto& s = track.addComponent<UiSlider>();
    s.minValue = 0;
    s.maxValue = max;
    s.wholeNumbers = true;
    s.trackThickness = 22;
    s.trackSprite = "ui_bar_frame";
    s.fillSprite = "ui_bar_fill";
    s.fillColor = Color::hex("#7fe0ff");
    s.trackColor = colors::white;
    s.handleSprite = "ui_round_button";
    s.handleSize = {64, 64};
    // The row does not copy the value into its number text. That text stays "0" until whoever
    // holds `number` changes it.
    s.onValueChanged.addListener(onChange);
    return track;
}

// A 96-unit box whose checkmark, inset by 14, is 68 units square. The checkmark is made by
// ui::image, which takes no taps, so they land on the box that carries the toggle. Listeners are
// left to the caller.
GameObject& toggleBox(World& world, GameObject& parent, const std::string& name, Vec2 at) {
    GameObject& box = ui::node(world, name, parent, UiRect::centeredAt(at, {96, 96}));
    box.addComponent<UiImage>().sprite = "ui_slot";
    auto& toggle = box.addComponent<UiToggle>();
    toggle.checkmark = &ui::image(world, name + "Check", box, UiRect::stretch(14, 14, 14, 14), "icon_star").gameObject();
    return box;
}

}  // namespace

SettingsPanel makeSettingsPanel(World& world, GameObject& canvas, const std::string& rootName, const SettingsHandlers& h) {
    SettingsPanel p;
    GameObject& root = ui::node(world, rootName, canvas, UiRect::stretch());
    root.addComponent<UiImage>().color = Color::hex("#05040cc8");  // keeps taps off what is below
    p.root = &root;
    GameObject& panel = ui::node(world, "SettingsBox", root, UiRect::centeredAt({540, 960}, {860, 1380}));
    panel.addComponent<UiImage>().sprite = "ui_panel";
    p.box = &panel;
    ui::text(world, "SettingsTitle", panel, UiRect::centeredOnAnchor({0.5f, 0}, {700, 120}, {0, 100}), "SETTINGS", 92, TextAlign::Center,
             kGold);

    // Rows are 120 high and 150 apart, which leaves 30 units between them: 190 to 310, then 340 to
    // 460, and so on. `max` is also the number of steps, so 10 gives eleven positions.
    p.sliMusic = &sliderRow(world, panel, "sliMusic", "MUSIC", 250, 10, h.music, &p.txtMusic);
    p.sliSound = &sliderRow(world, panel, "sliSound", "SOUND", 400, 10, h.sound, &p.txtSoundEffect);
    p.slisensity = &sliderRow(world, panel, "slisensity", "DRAG SPEED", 550, 6, h.sensitivity, &p.txtsensitivity);

    // The hyper button's side: two boxes that behave as a pair.
    GameObject& side = ui::node(world, "HyperSideRow", panel, UiRect::centeredOnAnchor({0.5f, 0}, {700, 130}, {0, 700}));
    ui::text(world, "HyperSideLabel", side, UiRect::stretch(0, 0, 330, 20), "HYPER BUTTON", 44, TextAlign::Left);
    // Centres at 490 and 640 put the 96-wide boxes at 442 to 538 and 592 to 688, inside the
    // 700-wide row. Both end at 96 in height, and the captions start at 114 - 17 = 97.
    p.toggleLeft = &toggleBox(world, side, "toggleLeft", {490, 48});
    ui::text(world, "LeftLabel", side, UiRect::centeredAt({490, 114}, {140, 34}), "LEFT", 28);
    p.toggleRight = &toggleBox(world, side, "toggleRight", {640, 48});
    ui::text(world, "RightLabel", side, UiRect::centeredAt({640, 114}, {140, 34}), "RIGHT", 28);
    Ref<UiToggle> left = p.toggleLeft->getComponent<UiToggle>(), right = p.toggleRight->getComponent<UiToggle>();
    // Makes the listener for one box of the pair. With left on, a tap on right calls right's
    // listener with true: left is switched off silently, then `choose` reports the right side. A
    // tap on the box that is already on arrives as false and is undone, with no report.
    auto pair = [](Ref<UiToggle> self, Ref<UiToggle> other, std::function<void()> choose) {
        return [self, other, choose](bool on) {
            if (!self || !other) return;
            if (!on) {
                self->setIsOnWithoutNotify(true);  // a side is always chosen: tap the other box to change
                return;
            }
            // This must be silent: a notified "off" would reach the other box's own listener,
            // which would switch that box back on and leave both lit.
            other->setIsOnWithoutNotify(false);
            // An empty std::function throws when called, so a scene may leave either side's
            // handler unset.
            if (choose) choose();
        };
    };
    left->onValueChanged.addListener(pair(left, right, h.hyperLeft));
    right->onValueChanged.addListener(pair(right, left, h.hyperRight));

    // The controller is looked up at each tap, not while building, so the panel can be made before
    // any UIControll exists. The inner lambda copies `handler` because it outlives this function,
    // unlike the outer one, which captures by reference.
    auto comfortRow = [&](const std::string& name, const std::string& label, float y, void (UIControll::*handler)(bool)) {
        GameObject& row = ui::node(world, name + "Row", panel, UiRect::centeredOnAnchor({0.5f, 0}, {700, 110}, {0, y}));
        ui::text(world, name + "Label", row, UiRect::stretch(0, 0, 150, 0), label, 44, TextAlign::Left);
        GameObject& box = toggleBox(world, row, name, {640, 55});
        box.getComponent<UiToggle>()->onValueChanged.addListener([handler](bool on) {
            if (UIControll::instance) (UIControll::instance->*handler)(on);
        });
        return &box;
    };
    p.toggleShake = comfortRow("toggleShake", "SCREEN SHAKE", 850, &UIControll::ToggleScreenShake);
    p.toggleFlash = comfortRow("toggleFlash", "CALM FLASHES", 980, &UIControll::ToggleFlashLimit);

    GameObject& close = ui::button(world, "btCloseSettings", panel, UiRect::centeredOnAnchor({0.5f, 0}, {460, 180}, {0, 1180}),
                                   "ui_button_green", "DONE", 74, h.close);
    close.getComponent<UiButton>()->defaultFocus = true;
    root.setActive(false);
    return p;
}

}  // namespace scenes
