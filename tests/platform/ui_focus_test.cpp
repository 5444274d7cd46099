#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui_canvas.h"
#include "platform/ui_focus.h"
#include "platform/ui_panel.h"
#include "platform/ui_rect.h"
#include "platform/ui_scroll_list.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

Rect boxAt(Vec2 centre, Vec2 size = {200, 100}) { return {centre - size * 0.5f, centre + size * 0.5f}; }

// A world with a UiSystem and one canvas, driven by keys and pad buttons through Input.
class UiFocusFixture : public ::testing::Test {
protected:
    UiFocusFixture() {
        w.log().setEcho(false);
        canvas.addComponent<UiCanvas>();
    }
    GameObject& box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = w.create(name, parent ? parent : &canvas);
        o.addComponent<UiRect>(UiRect::centeredAt(centre, size));
        o.addComponent<UiImage>().sprite = name;
        return o;
    }
    UiButton& button(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
        auto& b = box(name, centre, {200, 100}, parent).addComponent<UiButton>();
        b.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Rows 0..1, columns 0..2, named by "r{row}c{col}".
    void grid() {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                button("r" + std::to_string(r) + "c" + std::to_string(c), {240.0f + 300 * c, 600.0f + 200 * r});
    }
    void frame() {
        w.frame(kFrame);
        w.input().beginFrame();
    }
    void press(Key k) {
        w.input().keyDown(k);
        frame();
        w.input().keyUp(k);
        frame();
    }
    void press(GamepadButton b) {
        w.input().buttonDown(b);
        frame();
        w.input().buttonUp(b);
        frame();
    }
    std::string focusedName() const {
        GameObject* o = ui.focus().focusedObject();
        return o ? o->name : "";
    }
    const DrawLine* highlight() {
        out = DrawList{};
        canvas.getComponent<UiCanvas>()->draw(out);
        return out.ui.lines.empty() ? nullptr : &out.ui.lines.back();
    }

    World w;
    UiSystem& ui = w.addSystem<UiSystem>();
    GameObject& canvas = w.create("Canvas");
    std::vector<std::string> clicks;
    DrawList out;
};

// Counts the back presses it sees in its own update.
struct BackWatcher : Behaviour<BackWatcher> {
    int seen = 0;
    void update() override {
        if (world().system<UiSystem>()->backPressed()) ++seen;
    }
};

}  // namespace

TEST(UiFocusGeometry, NavigationPrefersTheSameRowOrColumnThenTheNearest) {
    // 0 1 2
    // 3 4 5      6 sits lower-right of 5, off every row; from 2 it lies more down than
    //        6   right, so it is not "right" of 2.
    std::vector<Rect> b = {boxAt({100, 100}), boxAt({400, 100}), boxAt({700, 100}),
                           boxAt({100, 300}), boxAt({400, 300}), boxAt({700, 300}), boxAt({760, 480})};
    struct Case {
        size_t from;
        UiNavDirection dir;
        int expected;
    };
    const Case cases[] = {
        {0, UiNavDirection::Right, 1}, {1, UiNavDirection::Right, 2}, {2, UiNavDirection::Right, -1},
        {0, UiNavDirection::Left, -1}, {4, UiNavDirection::Up, 1},    {1, UiNavDirection::Down, 4},
        {4, UiNavDirection::Left, 3},  {2, UiNavDirection::Down, 5},  {5, UiNavDirection::Down, 6},
        {6, UiNavDirection::Up, 5},    {6, UiNavDirection::Left, 4},  {3, UiNavDirection::Right, 4},
        {9, UiNavDirection::Up, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uiNavigateFrom(b, c.from, c.dir), c.expected) << "from " << c.from << " dir " << static_cast<int>(c.dir);
}

TEST(UiFocusGeometry, WrappingGoesToTheFarSideOfTheSameRowOrColumn) {
    // 0 1 2
    //   3        4 sits low on the right, in the column of 2 and in no row.
    //         4
    std::vector<Rect> b = {boxAt({100, 100}), boxAt({400, 100}), boxAt({700, 100}), boxAt({400, 300}), boxAt({760, 520})};
    struct Case {
        size_t from;
        UiNavDirection dir;
        int expected;
    };
    const Case cases[] = {
        {2, UiNavDirection::Right, 0}, {0, UiNavDirection::Left, 2}, {3, UiNavDirection::Down, 1},
        {1, UiNavDirection::Up, 3},    {4, UiNavDirection::Down, 2}, {4, UiNavDirection::Right, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uiWrapFrom(b, c.from, c.dir), c.expected) << "from " << c.from << " dir " << static_cast<int>(c.dir);
    EXPECT_EQ(uiWrapFrom({boxAt({100, 100})}, 0, UiNavDirection::Up), -1);
}

TEST(UiFocusGeometry, FirstInReadingOrderIsTheLeftmostOfTheTopRow) {
    EXPECT_EQ(uiFirstInReadingOrder({}), -1);
    // The right box sits a little higher, but both are one row: the left one reads first.
    EXPECT_EQ(uiFirstInReadingOrder({boxAt({700, 500}), boxAt({100, 520}), boxAt({50, 900})}), 1);
    EXPECT_EQ(uiFirstInReadingOrder({boxAt({100, 900}), boxAt({700, 300})}), 1);
}

TEST_F(UiFocusFixture, ArrowsWalkAGridWrapAtTheEdgesAndConfirmKeysClickTheFocusedButton) {
    grid();
    frame();
    EXPECT_EQ(focusedName(), "r0c0");  // lands at once, in reading order, ring shown
    EXPECT_NE(highlight(), nullptr);
    press(Key::Right);
    press(Key::Right);
    EXPECT_EQ(focusedName(), "r0c2");
    press(Key::Right);  // past the edge it comes round to the row's start
    EXPECT_EQ(focusedName(), "r0c0");
    press(Key::Left);
    EXPECT_EQ(focusedName(), "r0c2");
    press(GamepadButton::DpadDown);
    EXPECT_EQ(focusedName(), "r1c2");
    press(Key::Down);  // and the bottom to the top of the column
    EXPECT_EQ(focusedName(), "r0c2");
    press(Key::Down);
    press(Key::Left);
    EXPECT_EQ(focusedName(), "r1c1");

    press(Key::Enter);
    press(Key::Space);
    press(GamepadButton::South);
    EXPECT_EQ(clicks, (std::vector<std::string>{"r1c1", "r1c1", "r1c1"}));
    w.input().keyDown(Key::Alt);  // Alt+Enter is the fullscreen chord, not a click
    press(Key::Enter);
    EXPECT_EQ(clicks.size(), 3u);
    w.input().keyUp(Key::Alt);

    // While the game keeps the keys for itself, nothing is focused and nothing clicks.
    ui.focus().navigationEnabled = false;
    frame();
    EXPECT_EQ(focusedName(), "");
    press(Key::Down);
    press(Key::Space);
    EXPECT_EQ(focusedName(), "");
    EXPECT_EQ(clicks.size(), 3u);
    int backs = 0;
    ui.onBack.addListener([&] { ++backs; });
    press(Key::Escape);
    EXPECT_EQ(backs, 1);  // back still reaches the game
}

TEST_F(UiFocusFixture, StickPushesMoveOnceAndHeldKeysRepeat) {
    grid();
    frame();
    w.input().setGamepadStick({0, -1});  // down
    frame();
    EXPECT_EQ(focusedName(), "r1c0");
    for (int i = 0; i < 10; ++i) frame();  // held, before the repeat delay
    EXPECT_EQ(focusedName(), "r1c0");
    w.input().setGamepadStick({1, 0});  // slides to the right without passing the centre
    frame();
    EXPECT_EQ(focusedName(), "r1c1");
    w.input().setGamepadStick({0.1f, 0});  // inside the dead zone: let go
    frame();

    ui.focus().repeatDelay = 0.1f;
    ui.focus().repeatInterval = 0.05f;
    w.input().keyDown(Key::Left);
    frame();
    EXPECT_EQ(focusedName(), "r1c0");
    w.input().keyUp(Key::Left);
    w.input().keyDown(Key::Right);
    frame();  // r1c1
    for (int i = 0; i < 6; ++i) frame();  // 0.1 s held: one repeat
    EXPECT_EQ(focusedName(), "r1c2");
}

TEST_F(UiFocusFixture, DefaultFocusWinsAndLockedCoveredOrOffCanvasButtonsAreSkipped) {
    grid();
    w.find("r1c1")->getComponent<UiButton>()->defaultFocus = true;
    w.find("r1c2")->getComponent<UiButton>()->interactable = false;
    frame();
    EXPECT_EQ(focusedName(), "r1c1");
    press(Key::Right);  // r1c2 is greyed out: the nearest off the row that way
    EXPECT_EQ(focusedName(), "r0c2");
    w.find("r0c2")->getComponent<UiButton>()->interactable = false;
    frame();  // locked under the focus: it moves on at once
    EXPECT_EQ(focusedName(), "r1c1");
    // Slid off the canvas (a page of a pager): neither kept nor reached.
    w.find("r1c1")->localPosition = {1400, 0, 0};
    frame();
    EXPECT_EQ(focusedName(), "r0c0");
    for (int i = 0; i < 4; ++i) press(Key::Right);
    EXPECT_NE(focusedName(), "r1c1");
    w.find("r1c1")->localPosition = {0, 0, 0};

    // A panel over the menu: a full-screen blocker with one button of its own.
    GameObject& panel = box("Panel", {540, 960}, {1080, 1920});
    button("PanelOk", {540, 1400}, &panel);
    frame();
    EXPECT_EQ(focusedName(), "PanelOk");  // what was under it cannot keep the focus
    press(Key::Up);
    press(Key::Left);
    EXPECT_EQ(focusedName(), "PanelOk");
    panel.setActive(false);
    frame();
    EXPECT_EQ(focusedName(), "r1c1");
}

TEST_F(UiFocusFixture, AfterATapTheNextKeyOnlyShowsTheRing) {
    grid();
    frame();
    ASSERT_NE(highlight(), nullptr);
    w.input().touchDown(0, {10, 10});  // on empty canvas
    frame();
    w.input().touchUp(0, {10, 10});
    frame();
    EXPECT_EQ(highlight(), nullptr);
    press(Key::Enter);  // shows where the focus is, clicks nothing unseen
    EXPECT_TRUE(clicks.empty());
    ASSERT_NE(highlight(), nullptr);
    press(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"r0c0"}));
    ui.clickButton(w, "r1c2");  // the script's click is a tap too
    frame();
    EXPECT_EQ(highlight(), nullptr);
}

TEST_F(UiFocusFixture, ATapOnlyButtonIsNeverFocused) {
    grid();
    w.find("r0c0")->getComponent<UiButton>()->keyFocusable = false;
    frame();
    EXPECT_EQ(focusedName(), "r0c1");
    for (Key k : {Key::Left, Key::Up, Key::Left, Key::Down, Key::Left}) {
        press(k);
        EXPECT_NE(focusedName(), "r0c0");
    }
}

TEST_F(UiFocusFixture, BackFiresForOneFrameAndComponentsSeeItInTheirUpdate) {
    auto& watcher = w.create("Watcher").addComponent<BackWatcher>();
    int heard = 0;
    ui.onBack.addListener([&] { ++heard; });
    press(Key::Escape);
    press(GamepadButton::East);
    frame();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(watcher.seen, 2);
    EXPECT_FALSE(ui.backPressed());

    w.registerScene("Next", [](World&) {});
    w.loadSceneNow("Next");  // the menu that listened is gone, and so is its listener
    press(Key::Escape);
    EXPECT_EQ(heard, 2);
}

TEST_F(UiFocusFixture, FocusedSliderStepsWithLeftAndRightAndToggleFlipsOnConfirm) {
    auto& s = box("Volume", {540, 600}, {800, 80}).addComponent<UiSlider>();
    s.minValue = 0;
    s.maxValue = 10;
    s.setValueWithoutNotify(5);
    auto& t = box("Music", {540, 900}, {120, 120}).addComponent<UiToggle>();
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });

    frame();
    ASSERT_EQ(focusedName(), "Volume");
    press(Key::Right);
    press(Key::Right);
    press(GamepadButton::DpadLeft);
    EXPECT_EQ(heard, (std::vector<float>{6, 7, 6}));  // a tenth of the range a press
    EXPECT_EQ(focusedName(), "Volume");
    s.keyStep = 2.5f;
    press(Key::Left);
    EXPECT_FLOAT_EQ(s.value(), 3.5f);
    press(Key::Enter);  // a slider ignores confirm
    EXPECT_FLOAT_EQ(s.value(), 3.5f);

    press(Key::Down);
    EXPECT_EQ(focusedName(), "Music");
    press(Key::Space);
    EXPECT_TRUE(t.isOn());
    press(GamepadButton::South);
    EXPECT_FALSE(t.isOn());
}

TEST_F(UiFocusFixture, HighlightFramesTheFocusedBox) {
    grid();
    frame();
    const DrawLine* line = highlight();
    ASSERT_NE(line, nullptr);
    // A closed frame just outside the 200 x 100 box of r0c0 at (240, 600).
    Rect box = boxAt({240, 600});
    EXPECT_EQ(line->points.front(), line->points.back());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : line->points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_LT(minX, box.min.x);
    EXPECT_GT(maxX, box.max.x);
    EXPECT_LT(minY, box.min.y);
    EXPECT_GT(maxY, box.max.y);
    EXPECT_LT(maxX - box.max.x, 20);
    EXPECT_GT(line->colorStart.a, 0.5f);
}

TEST_F(UiFocusFixture, ArrowsScrollAListToTheItemsBeyondItsWindowBeforeLeavingIt) {
    // A 600 x 400 window at canvas y 760..1160 over ten 100 px rows of buttons, and a button below it.
    GameObject& view = box("List", {540, 960}, {600, 400});
    auto& list = view.addComponent<UiScrollList>();
    GameObject& content = w.create("Content", &view);
    list.content = &content;
    for (int i = 0; i < 10; ++i) {
        GameObject& row = w.create("row" + std::to_string(i), &content);
        UiRect r;
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 0};
        r.pivot = {0.5f, 0};
        r.anchoredPosition = {0, i * 100.0f};
        r.sizeDelta = {0, 100};
        row.addComponent<UiRect>(r);
        row.addComponent<UiImage>();
        row.addComponent<UiButton>().defaultFocus = i == 0;
    }
    button("Below", {540, 1400});
    frame();
    ASSERT_EQ(focusedName(), "row0");
    for (int i = 1; i < 10; ++i) {
        press(Key::Down);
        ASSERT_EQ(focusedName(), "row" + std::to_string(i)) << "press " << i;
        const Rect shown = UiRect::frameOf(*w.find(focusedName())).rect();
        EXPECT_GE(shown.center().y, 760);
        EXPECT_LE(shown.center().y, 1160);
    }
    EXPECT_FLOAT_EQ(list.offset(), list.maxOffset());
    press(Key::Down);  // the end of the list: on to what lies below it
    EXPECT_EQ(focusedName(), "Below");
    press(Key::Up);
    press(Key::Up);
    EXPECT_EQ(focusedName(), "row8");
}

namespace {

// Opens its panel from its own update on the frame it is told to: the way a screen's
// controller shows a popup or a card mid-frame.
struct PanelOpener : Behaviour<PanelOpener> {
    ObjectRef panel;
    uint64_t openOnFrame = ~uint64_t{0};
    void update() override {
        if (GameObject* p = panel.get(); p && world().time().frameCount == openOnFrame) p->setActive(true);
    }
};

}  // namespace

TEST_F(UiFocusFixture, APanelOpenedMidFrameShowsItsFocusRingInThatFramesPicture) {
    struct Case {
        const char* how;
        bool byConfirm;  // a key press on a button opens it; otherwise a controller's update
    };
    for (const Case& c : {Case{"by the confirm key on a button", true}, Case{"by a controller's update", false}}) {
        SCOPED_TRACE(c.how);
        World world;
        world.log().setEcho(false);
        auto& system = world.addSystem<UiSystem>();
        GameObject& root = world.create("Canvas");
        root.addComponent<UiCanvas>();
        auto place = [&](const std::string& name, Vec2 centre, GameObject& parent) -> GameObject& {
            GameObject& o = world.create(name, &parent);
            o.addComponent<UiRect>(UiRect::centeredAt(centre, {200, 100}));
            o.addComponent<UiImage>();
            return o;
        };
        GameObject& opener = place("Open", {240, 600}, root);
        GameObject& popup = world.create("Popup", &root);
        popup.addComponent<UiRect>(UiRect::stretch());
        popup.addComponent<UiImage>();  // covers the menu under it
        popup.addComponent<UiPanel>();
        GameObject& ok = place("PopupOk", {540, 1200}, popup);
        ok.addComponent<UiButton>().defaultFocus = true;
        popup.setActive(false);
        auto& openerButton = opener.addComponent<UiButton>();
        if (c.byConfirm) openerButton.addListener([&popup] { popup.setActive(true); });
        auto& mid = world.create("Controller").addComponent<PanelOpener>();
        mid.panel = &popup;
        world.frame(kFrame);
        world.input().beginFrame();
        ASSERT_NE(system.focus().focusedObject(), nullptr);
        EXPECT_EQ(system.focus().focusedObject()->name, "Open");

        if (c.byConfirm) world.input().keyDown(Key::Enter);
        else mid.openOnFrame = world.time().frameCount + 1;
        world.frame(kFrame);  // the panel opens during this frame
        ASSERT_TRUE(popup.activeInHierarchy());
        ASSERT_NE(system.focus().focusedObject(), nullptr);
        EXPECT_EQ(system.focus().focusedObject()->name, "PopupOk") << "focus is in the panel before the frame is drawn";
        DrawList picture;
        root.getComponent<UiCanvas>()->draw(picture);
        ASSERT_FALSE(picture.ui.lines.empty()) << "the ring is in the picture";
        const DrawLine& ring = picture.ui.lines.back();
        float minX = 1e9f, maxY = -1e9f;
        for (Vec2 p : ring.points) minX = std::min(minX, p.x), maxY = std::max(maxY, p.y);
        EXPECT_NEAR(minX, 540 - 100, 20) << "around PopupOk, not the covered opener";
        EXPECT_NEAR(maxY, 1200 + 50, 20);
        world.input().beginFrame();
        world.input().keyUp(Key::Enter);
        world.frame(kFrame);
        ASSERT_NE(system.focus().focusedObject(), nullptr);
        EXPECT_EQ(system.focus().focusedObject()->name, "PopupOk") << "and stays there";
    }
}
