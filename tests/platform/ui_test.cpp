/*
 * Exercises layout, drawing, touch handling, scrolling and lookup by name against a real World.
 * The fixture converts a canvas point to input coordinates, records a touch in Input and runs a
 * world frame, in which the UiSystem passes it to a widget; button listeners then append to the
 * shared clicks list. Each touch helper starts a new input frame before recording its touch and
 * runs the world afterwards, and that order has to be kept. Canvas space is 1080 x 1920 with y
 * growing downwards, and expected rectangles are given in it. Drawing is checked separately by
 * asking a canvas to fill a DrawList.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/canvas_mapping.h"
#include "platform/ui_canvas.h"
#include "platform/ui_elements.h"
#include "platform/ui_rect.h"
#include "platform/ui_scroll_list.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Fixes the time step, so frame counts can be read as durations: 60 frames are one second of
// easing.
constexpr float kFrame = 1.0f / 60.0f;

// Compares with a small tolerance because anchors, pivots and scales go through float arithmetic.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3f);
}

// A world with a UiSystem and one canvas, driven through Input like a real finger.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        w.log().setEcho(false);
        canvas.addComponent<UiCanvas>();
    }

    // Without a parent the object goes directly under the canvas, so its layout is relative to the
    // full 1080 x 1920 area.
    GameObject& box(const std::string& name, const UiRect& layout, GameObject* parent = nullptr) {
        GameObject& o = w.create(name, parent ? parent : &canvas);
        o.addComponent<UiRect>(layout);
        return o;
    }
    UiButton& button(const std::string& name, const UiRect& layout, GameObject* parent = nullptr) {
        GameObject& o = box(name, layout, parent);
        // The sprite name doubles as the label that drawnNames reports for this button.
        o.addComponent<UiImage>().sprite = name;
        auto& b = o.addComponent<UiButton>();
        // The name is captured by value because the listener outlives this call; capturing this is
        // fine since the world and its buttons are members of the same fixture.
        b.addListener([this, name] { clicks.push_back(name); });
        return b;
    }

    // Input counts y upwards from the bottom while canvas and screen count it downwards, hence the
    // flip by the screen height. On a 1000 x 1000 screen, canvas (0, 0) maps to screen (218.75, 0)
    // and so to input (218.75, 1000).
    Vec2 toInput(Vec2 canvasPoint) {
        Vec2 screen = CanvasMapping::forScreen(w.screen().width, w.screen().height).toScreen(canvasPoint);
        return {screen.x, static_cast<float>(w.screen().height) - screen.y};
    }
    void down(Vec2 at) {
        w.input().beginFrame();
        w.input().touchDown(0, toInput(at));
        w.frame(kFrame);
    }
    // The whole distance is covered in a single frame, so the UI sees one jump and no points in
    // between.
    void moveTo(Vec2 at) {
        w.input().beginFrame();
        w.input().touchMove(0, toInput(at));
        w.frame(kFrame);
    }
    // Runs two frames, the release and the one after it, so anything that eases has already
    // advanced when this returns.
    void up(Vec2 at) {
        w.input().beginFrame();
        w.input().touchUp(0, toInput(at));
        w.frame(kFrame);
        w.input().beginFrame();  // the ended touch leaves, as the next frame would see it
        w.frame(kFrame);
    }
    void tap(Vec2 at) {
        down(at);
        up(at);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            w.input().beginFrame();
            w.frame(kFrame);
        }
    }
    // Draws the fixture's canvas alone into a fresh list and runs no frame, so it shows the state
    // as the last call left it.
    DrawList drawCanvas() const {
        DrawList out;
        canvas.getComponent<UiCanvas>()->draw(out);
        return out;
    }
    // The sprite of every quad and the text of every text, in submission order.
    static std::vector<std::string> drawnNames(const DrawList& dl) {
        std::vector<std::string> names;
        // Each item holds a kind and an index into the array for that kind. Whatever is not kind 2
        // is looked up as a quad, so this helper suits canvases that draw just quads and texts.
        for (auto& item : dl.ui.items)
            names.push_back(item.kind == 2 ? dl.ui.texts[item.index].text : dl.ui.quads[item.index].sprite);
        return names;
    }

    // The world must be declared before ui and canvas, whose initialisers call into it; members
    // are initialised in declaration order.
    World w;
    UiSystem& ui = w.addSystem<UiSystem>();
    GameObject& canvas = w.create("Canvas");
    std::vector<std::string> clicks;
};

}  // namespace

// --- layout ------------------------------------------------------------------------------

struct LayoutCase {
    const char* what;
    std::optional<UiRect> parent;  // none: directly under the canvas
    // Read only when a parent is given.
    Vec2 parentScale;
    UiRect child;
    Vec2 childScale;
    // In canvas units, with the parent's and the child's scale both applied.
    Rect expected;
};

TEST(UiRectLayout, AnchorsPivotStretchNestingAndScale) {
    // The anchor is the canvas corner (1080, 0). The offset moves the pivot to (1070, 10), and the
    // box extends left and down from there, giving (970, 10) to (1070, 60).
    UiRect topRight;  // 100 x 50 hanging from the top-right corner, 10 px in
    topRight.anchorMin = topRight.anchorMax = {1, 0};
    topRight.pivot = {1, 0};
    topRight.anchoredPosition = {-10, 10};
    topRight.sizeDelta = {100, 50};
    UiRect bottomBar;  // full width, 20 px tall along the parent's bottom edge
    bottomBar.anchorMin = {0, 1};
    bottomBar.anchorMax = {1, 1};
    bottomBar.pivot = {0.5f, 1};
    // With the anchors spread apart, the size is added to their span: 0 keeps the parent's full
    // width. In the 400 px box the bar covers x 340..740 and, rising from the bottom edge, y
    // 1140..1160.
    bottomBar.sizeDelta = {0, 20};

    // In the last case the parent shrinks about its centre to (490, 935)..(590, 985). The child's
    // centre sits on that top-left corner and its 20 px become 10, giving (485, 930)..(495, 940).
    // In the anchor case the centre is (0.5 * 1080, 0.25 * 1920 - 30) = (540, 450).
    const LayoutCase cases[] = {
        {"centred box on the canvas", std::nullopt, {1, 1}, UiRect::centeredAt({540, 960}, {200, 100}), {1, 1},
         {{440, 910}, {640, 1010}}},
        {"anchor fraction with offset", std::nullopt, {1, 1}, UiRect::centeredOnAnchor({0.5f, 0.25f}, {100, 100}, {0, -30}),
         {1, 1}, {{490, 400}, {590, 500}}},
        {"stretch with margins", std::nullopt, {1, 1}, UiRect::stretch(10, 20, 30, 40), {1, 1},
         {{10, 20}, {1050, 1880}}},
        {"pivot at the top-right corner", std::nullopt, {1, 1}, topRight, {1, 1}, {{970, 10}, {1070, 60}}},
        {"stretch inside a box", UiRect::centeredAt({540, 960}, {400, 400}), {1, 1}, UiRect::stretch(10, 10, 10, 10),
         {1, 1}, {{350, 770}, {730, 1150}}},
        {"bar along the parent's bottom", UiRect::centeredAt({540, 960}, {400, 400}), {1, 1}, bottomBar, {1, 1},
         {{340, 1140}, {740, 1160}}},
        {"own scale shrinks about the pivot", std::nullopt, {1, 1}, UiRect::centeredAt({540, 960}, {200, 100}),
         {0.5f, 0.5f}, {{490, 935}, {590, 985}}},
        {"parent scale moves and shrinks the child", UiRect::centeredAt({540, 960}, {200, 100}), {0.5f, 0.5f},
         UiRect::centeredAt({0, 0}, {20, 20}), {1, 1}, {{485, 930}, {495, 940}}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since the checks inside expectRect share the same
        // lines for every case.
        SCOPED_TRACE(c.what);
        // A new world for each case keeps objects of an earlier one out of the hierarchy.
        World w;
        auto& canvas = w.create("Canvas");
        canvas.addComponent<UiCanvas>();
        GameObject* parent = &canvas;
        if (c.parent) {
            parent = &w.create("Parent", &canvas);
            parent->addComponent<UiRect>(*c.parent);
            parent->localScale = {c.parentScale.x, c.parentScale.y, 1};
        }
        auto& child = w.create("Child", parent);
        auto& r = child.addComponent<UiRect>(c.child);
        child.localScale = {c.childScale.x, c.childScale.y, 1};
        expectRect(r.rect(), c.expected);
    }
}

TEST(UiRectLayout, ObjectWithoutRectFillsItsParentAndCanvasIsWholeScreen) {
    World w;
    auto& canvas = w.create("Canvas");
    canvas.addComponent<UiCanvas>();
    expectRect(UiRect::frameOf(canvas).rect(), {{0, 0}, {1080, 1920}});
    auto& panel = w.create("Panel", &canvas);
    panel.addComponent<UiRect>(UiRect::centeredAt({300, 300}, {100, 60}));
    auto& group = w.create("Group", &panel);
    auto& leaf = w.create("Leaf", &group);
    auto& r = leaf.addComponent<UiRect>(UiRect::stretch(10, 0, 0, 0));
    // Group has no UiRect, so it takes over the panel's frame of x 250..350 and y 270..330. Leaf
    // then stretches inside that frame as if Group were the panel, with a 10 px margin on the
    // left.
    expectRect(UiRect::frameOf(group).rect(), {{250, 270}, {350, 330}});
    expectRect(r.rect(), {{260, 270}, {350, 330}});
}

// --- drawing -----------------------------------------------------------------------------

using UiCanvasDraw = UiFixture;

TEST_F(UiCanvasDraw, HierarchyOrderIsDrawOrderAndInactiveSubtreesAreSkipped) {
    canvas.getComponent<UiCanvas>()->sortingLayer = 7;
    box("a", UiRect::stretch()).addComponent<UiImage>().sprite = "a";
    auto& hidden = box("hidden", UiRect::stretch());
    hidden.addComponent<UiImage>().sprite = "hidden";
    box("hiddenChild", UiRect::stretch(), &hidden).addComponent<UiImage>().sprite = "hiddenChild";
    hidden.setActive(false);
    auto& d = box("d", UiRect::centeredAt({100, 100}, {50, 50}));
    d.addComponent<UiImage>().sprite = "d";
    box("d1", UiRect::stretch(), &d).addComponent<UiText>().text = "d1";
    auto& d2 = box("d2", UiRect::stretch(), &d);
    d2.addComponent<UiImage>().sprite = "d2";
    d2.getComponent<UiImage>()->enabled = false;  // a disabled widget draws nothing either
    box("d3", UiRect::stretch(), &d).addComponent<UiImage>().sprite = "d3";
    box("e", UiRect::stretch()).addComponent<UiImage>().sprite = "e";

    DrawList dl = drawCanvas();
    // A parent is drawn before its children, and its whole subtree before its next sibling; hiding
    // an object removes its children as well.
    EXPECT_EQ(drawnNames(dl), (std::vector<std::string>{"a", "d", "d1", "d3", "e"}));
    int lastOrder = -1;
    for (auto& item : dl.ui.items) {
        EXPECT_EQ(item.layer, 7);
        // Orders must rise strictly within the shared layer, so the drawing sequence does not
        // depend on how a sort treats equal keys.
        EXPECT_GT(item.order, lastOrder);
        lastOrder = item.order;
    }
    EXPECT_TRUE(dl.world.items.empty());
    // The box d is 50 x 50 around (100, 100), so it starts at (75, 75), and the stretched text
    // covers it exactly.
    EXPECT_EQ(dl.ui.texts[0].box.min, (Vec2{75, 75}));
}

TEST_F(UiCanvasDraw, ImagePassesFillAndColourAndFitsAspect) {
    auto& gauge = box("gauge", UiRect::centeredAt({500, 500}, {200, 100})).addComponent<UiImage>();
    gauge.sprite = "ring";
    gauge.fillAmount = 0.3f;
    gauge.fillMethod = UiImage::FillMethod::Radial;
    gauge.color = {1, 0, 0, 0.5f};
    gauge.preserveAspect = true;
    gauge.spriteSize = {64, 64};
    auto& invisible = box("blocker", UiRect::stretch()).addComponent<UiImage>();
    invisible.color = colors::clear;  // hit, never drawn

    DrawList dl = drawCanvas();
    ASSERT_EQ(dl.ui.quads.size(), 1u);
    const DrawQuad& q = dl.ui.quads[0];
    EXPECT_FLOAT_EQ(q.fill, 0.3f);
    EXPECT_EQ(q.fillMethod, DrawQuad::FillMethod::Radial);
    EXPECT_EQ(q.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(q.center, (Vec2{500, 500}));
    // A 64 x 64 picture in a 200 x 100 box is limited by the height, so it becomes 100 x 100 and
    // stays centred.
    EXPECT_EQ(q.size, (Vec2{100, 100}));  // square picture in a wide box
}

// --- buttons -----------------------------------------------------------------------------

using UiButtonTap = UiFixture;

TEST_F(UiButtonTap, TapFiresOnceWithPressedLookWhileHeld) {
    auto& b = button("Play", UiRect::centeredAt({540, 960}, {300, 120}));
    down({540, 960});
    EXPECT_TRUE(b.pressed());
    EXPECT_FLOAT_EQ(b.gameObject().localScale.x, 0.94f);
    DrawList held = drawCanvas();
    ASSERT_EQ(held.ui.quads.size(), 1u);
    EXPECT_LT(held.ui.quads[0].color.r, 1.0f);  // darkened
    // The pressed scale reaches the drawn quad through the layout: 300 * 0.94 = 282.
    EXPECT_NEAR(held.ui.quads[0].size.x, 300 * 0.94f, 1e-3f);
    EXPECT_TRUE(clicks.empty());  // nothing until the finger lifts

    up({545, 965});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_FALSE(b.pressed());
    EXPECT_FLOAT_EQ(b.gameObject().localScale.x, 1.0f);
    // Further frames without a touch show that the release is not reported a second time.
    frames(3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiButtonTap, PressThatSlidesOffAndReleasesElsewhereDoesNotClick) {
    button("Play", UiRect::centeredAt({540, 960}, {300, 120}));
    button("Other", UiRect::centeredAt({540, 1400}, {300, 120}));
    // The press belongs to the button it landed on, and a click needs the finger to lift over that
    // same button; lifting over Other satisfies neither of them.
    down({540, 960});
    moveTo({540, 1200});
    moveTo({540, 1400});
    up({540, 1400});  // over another button: neither clicks
    EXPECT_TRUE(clicks.empty());
    down({540, 960});
    // The button covers x 390..690, so 900 is well outside it.
    moveTo({900, 960});
    moveTo({540, 960});  // came back before lifting: still a click
    up({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiButtonTap, NonInteractableButtonIgnoresTapsAndLooksGreyed) {
    auto& b = button("Play", UiRect::centeredAt({540, 960}, {300, 120}));
    b.interactable = false;
    tap({540, 960});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(b.gameObject().localScale.x, 1.0f);
    DrawList dl = drawCanvas();
    ASSERT_EQ(dl.ui.quads.size(), 1u);
    EXPECT_LT(dl.ui.quads[0].color.g, 1.0f);
    // Calling click directly is refused as well, so the check sits in the button and not just in
    // the touch handling.
    EXPECT_FALSE(b.click());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiButtonTap, TopMostOfOverlappingTargetsGetsTheTap) {
    button("Below", UiRect::centeredAt({500, 900}, {300, 300}));
    button("Above", UiRect::centeredAt({600, 1000}, {300, 300}));
    // Below covers (350, 750)..(650, 1050) and Above covers (450, 850)..(750, 1150), so (550, 950)
    // lies in both and (400, 800) in Below alone.
    tap({550, 950});  // the overlap
    tap({400, 800});  // only Below
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));

    // An image on top blocks the tap unless it is not a raycast target.
    auto& cover = box("Cover", UiRect::centeredAt({600, 1000}, {100, 100})).addComponent<UiImage>();
    clicks.clear();
    // The first tap stops at Cover and produces nothing. The second passes through it to Above,
    // and goes no further although Below also contains this point.
    tap({600, 1000});
    cover.raycastTarget = false;
    tap({600, 1000});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above"}));
}

// A hit object without a handler hands the press up to its ancestors. Label works because its
// parent is the button, whereas the cover image in the previous test has just the canvas above it.
TEST_F(UiButtonTap, TapOnTheLabelReachesItsButton) {
    auto& b = button("Play", UiRect::centeredAt({540, 960}, {300, 120}));
    auto& label = box("Label", UiRect::stretch(), &b.gameObject());
    label.addComponent<UiText>().text = "PLAY";
    label.addComponent<UiImage>().color = colors::clear;  // a raycast target with no handler
    tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiButtonTap, HigherCanvasLayerWinsWhateverTheCreationOrder) {
    canvas.getComponent<UiCanvas>()->sortingLayer = 5;
    // Created after the fixture's canvas but with a lower layer, so creation order and layer order
    // disagree.
    auto& low = w.create("LowCanvas");
    low.addComponent<UiCanvas>().sortingLayer = 1;
    button("Front", UiRect::centeredAt({540, 960}, {300, 300}));
    button("Back", UiRect::centeredAt({540, 960}, {300, 300}), &low);
    tap({540, 960});
    // Dropping from 5 to 0 puts this canvas below the other one at 1, and the next tap already
    // follows the new order.
    canvas.getComponent<UiCanvas>()->sortingLayer = 0;
    tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(UiButtonTap, DownAndUpWithinOneFrameIsATap) {
    button("Play", UiRect::centeredAt({540, 960}, {300, 120}));
    w.input().beginFrame();
    w.input().touchDown(0, toInput({540, 960}));
    w.input().touchUp(0, toInput({540, 960}));
    // A single frame has to handle both the press and the release; without that, quick taps at a
    // low frame rate would be lost.
    w.frame(kFrame);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiButtonTap, LetterboxedTouchesOnASquareScreenHitTheRightButton) {
    // The canvas keeps its 1080 x 1920 shape, so the height sets the scale at 1000 / 1920 and bars
    // remain on both sides.
    w.screen() = {1000, 1000, 1};
    button("Left", UiRect::centeredAt({270, 960}, {500, 400}));
    button("Right", UiRect::centeredAt({810, 960}, {500, 400}));
    // The canvas is 562.5 px wide on this screen, starting 218.75 px in.
    auto inputAt = [](float screenX, float screenYFromTop) { return Vec2{screenX, 1000 - screenYFromTop}; };
    // Takes raw input positions instead of going through toInput, so the system's mapping is not
    // checked against a helper that uses the same conversion.
    auto tapScreen = [&](Vec2 input) {
        w.input().beginFrame();
        w.input().touchDown(0, input);
        w.frame(kFrame);
        w.input().beginFrame();
        w.input().touchUp(0, input);
        w.frame(kFrame);
        w.input().beginFrame();
        w.frame(kFrame);
    };
    // Canvas x 810 lands at 218.75 + 421.875 = 640.625 on the screen, and x 270 in the next tap at
    // 359.375.
    tapScreen(inputAt(218.75f + 810 * 1000.0f / 1920, 500));
    tapScreen(inputAt(218.75f + 270 * 1000.0f / 1920, 500));
    tapScreen(inputAt(100, 500));  // the bar left of the canvas
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
    // The canvas's top-left corner on the screen must map back to the origin, which covers both
    // the side bar and the y flip.
    Vec2 corner = UiSystem::canvasFromInput(w, inputAt(218.75f, 0));
    EXPECT_NEAR(corner.x, 0, 1e-3f);
    EXPECT_NEAR(corner.y, 0, 1e-3f);
}

TEST_F(UiButtonTap, PointerOverUiFollowsWhereThePressBegan) {
    button("Play", UiRect::centeredAt({540, 960}, {300, 120}));
    // Game code asks during the frame the finger lands, before the system has seen it.
    w.input().beginFrame();
    w.input().touchDown(0, toInput({540, 960}));
    // This form takes the world so that it can answer before the frame has run; the form without
    // it relies on the press the system recorded during a frame.
    EXPECT_TRUE(ui.pointerOverUi(w, 0));
    w.frame(kFrame);
    moveTo({540, 1500});
    EXPECT_TRUE(ui.pointerOverUi(0));  // still the button's press
    up({540, 1500});
    // The touch has left Input by now, so no press remains that could count as over the UI.
    EXPECT_FALSE(ui.pointerOverUi(0));

    down({540, 1500});  // a drag of the game that crosses the button stays the game's
    EXPECT_FALSE(ui.pointerOverUi(0));
    moveTo({540, 960});
    EXPECT_FALSE(ui.pointerOverUi(0));
    up({540, 960});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiButtonTap, ClickButtonByNameForTheScript) {
    auto& play = button("Play", UiRect::centeredAt({540, 960}, {300, 120}));
    auto& locked = button("Locked", UiRect::centeredAt({540, 1200}, {300, 120}));
    locked.interactable = false;
    auto& hidden = button("Hidden", UiRect::centeredAt({540, 1400}, {300, 120}));
    hidden.gameObject().setActive(false);

    // Clicks without any touch and returns whether a click took place, so a locked, a hidden and
    // an unknown button all give false.
    EXPECT_TRUE(ui.clickButton(w, "Play"));
    EXPECT_FALSE(ui.clickButton(w, "Locked"));
    EXPECT_FALSE(ui.clickButton(w, "Hidden"));
    EXPECT_FALSE(ui.clickButton(w, "Nobody"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_FALSE(play.pressed());
}

// --- slider and toggle ---------------------------------------------------------------------

using UiSliderDrag = UiFixture;

TEST_F(UiSliderDrag, DragToThreeQuartersOfWholeNumbersRoundsAndNotifies) {
    auto& o = box("Volume", UiRect::centeredAt({540, 960}, {800, 80}));  // track x 140..940
    auto& s = o.addComponent<UiSlider>();
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });

    down({140 + 800 * 0.2f, 960});
    // The box spans y 920..1000, so this point is outside it; the drag goes on because the slider
    // holds the press, and x alone sets the value.
    moveTo({140 + 800 * 0.5f, 1100});  // off the box vertically: still dragging
    moveTo({140 + 800 * 0.75f, 960});
    up({140 + 800 * 0.75f, 960});
    // Three quarters of the range is 7.5, which rounds to 8. Lifting at the same place changes
    // nothing, so the listener hears three values.
    EXPECT_FLOAT_EQ(s.value(), 8);
    EXPECT_EQ(heard, (std::vector<float>{2, 5, 8}));

    DrawList dl = drawCanvas();
    ASSERT_EQ(dl.ui.quads.size(), 3u);  // track, fill, handle
    // Fill and handle follow the rounded value and not the finger: 0.8 of the 800 px track is 640,
    // which puts the handle at x 780.
    EXPECT_FLOAT_EQ(dl.ui.quads[1].size.x, 800 * 0.8f);
    EXPECT_FLOAT_EQ(dl.ui.quads[2].center.x, 140 + 800 * 0.8f);
}

struct SliderValueCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

TEST(UiSliderValue, ClampsRoundsAndNotifiesOnlyOnChange) {
    // A reversed range such as 10..0 still accepts 4 unchanged, while an empty range such as 2..2
    // pulls any value to its single point.
    const SliderValueCase cases[] = {
        {0, 10, true, 7.5f, 8}, {0, 10, true, -3, 0}, {0, 10, true, 12, 10},
        {0, 1, false, 0.25f, 0.25f}, {10, 0, false, 4, 4}, {2, 2, false, 5, 2},
    };
    World w;
    for (const auto& c : cases) {
        auto& s = w.create("Slider").addComponent<UiSlider>();
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        // Starts from the minimum without notifying, so the listener added next counts changes
        // made by setValue alone.
        s.setValueWithoutNotify(c.min);
        int heard = 0;
        s.onValueChanged.addListener([&](float) { ++heard; });
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        s.setValue(c.set);
        // Setting the same value twice may notify once at most. When clamping leads back to the
        // minimum, as with -3 in 0..10, nothing changed and nothing is heard.
        EXPECT_EQ(heard, c.expected != c.min ? 1 : 0) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(UiSliderDrag, NonInteractableSliderDoesNotMove) {
    auto& s = box("Volume", UiRect::centeredAt({540, 960}, {800, 80})).addComponent<UiSlider>();
    s.interactable = false;
    // On an interactable slider this press would set 0.95 of the range, since (900 - 140) / 800 =
    // 0.95, so a value of 0 shows that it was ignored.
    down({900, 960});
    moveTo({800, 960});
    up({800, 960});
    EXPECT_FLOAT_EQ(s.value(), 0);
}

using UiToggleTap = UiFixture;

TEST_F(UiToggleTap, TapFlipsAndShowsTheCheckmark) {
    auto& o = box("Music", UiRect::centeredAt({540, 960}, {120, 120}));
    o.addComponent<UiImage>().sprite = "box";
    auto& mark = box("Check", UiRect::stretch(10, 10, 10, 10), &o);
    mark.addComponent<UiImage>().sprite = "check";
    auto& t = o.addComponent<UiToggle>();
    t.checkmark = &mark;
    // Called after the checkmark is linked, so the mark is hidden to match the state without a
    // notification.
    t.setIsOnWithoutNotify(false);
    std::vector<bool> heard;
    t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(mark.activeSelf());

    tap({540, 960});
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_EQ(drawnNames(drawCanvas()), (std::vector<std::string>{"box", "check"}));
    // The mark now lies under the finger, so the tap reaches the toggle by passing from the mark
    // to its parent.
    tap({540, 960});
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(drawnNames(drawCanvas()), (std::vector<std::string>{"box"}));
    t.interactable = false;
    tap({540, 960});
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// --- scroll list ---------------------------------------------------------------------------

class UiScrollListTest : public UiFixture {
protected:
    // A 600 x 400 viewport centred at (540, 960): canvas y 760..1160; ten 100 px rows.
    UiScrollListTest() {
        auto& view = box("List", UiRect::centeredAt({540, 960}, {600, 400}));
        list = &view.addComponent<UiScrollList>();
        // Created without a UiRect; the list supplies one and moves it when it scrolls.
        auto& content = w.create("Content", &view);
        list->content = &content;
        for (int i = 0; i < 10; ++i) {
            // Each row spans the content's width and hangs from its top edge, so row i starts i *
            // 100 px down.
            UiRect row;
            row.anchorMin = {0, 0};
            row.anchorMax = {1, 0};
            row.pivot = {0.5f, 0};
            row.anchoredPosition = {0, i * 100.0f};
            row.sizeDelta = {0, 100};
            rows.push_back(&box("row" + std::to_string(i), row, &content));
            rows.back()->addComponent<UiImage>().sprite = "row" + std::to_string(i);
        }
        // Gives the list one frame to take in its content before a test reads its lengths.
        frames(1);
    }
    // Gives the position after scrolling, which is 760 + 100 * i - offset.
    float rowTop(int i) const { return rows[static_cast<size_t>(i)]->getComponent<UiRect>()->rect().min.y; }

    UiScrollList* list = nullptr;
    std::vector<GameObject*> rows;
};

TEST_F(UiScrollListTest, DragMovesContentAndEndsClampWithElasticSettle) {
    EXPECT_FLOAT_EQ(list->contentLength(), 1000);
    // Content length less viewport length: 1000 - 400.
    EXPECT_FLOAT_EQ(list->maxOffset(), 600);
    EXPECT_FLOAT_EQ(rowTop(0), 760);

    down({540, 1100});
    // Moving the finger up by 200 scrolls forward by the full 200; the distance used to recognise
    // the drag is not deducted.
    moveTo({540, 900});
    EXPECT_FLOAT_EQ(list->offset(), 200);
    EXPECT_FLOAT_EQ(rowTop(0), 560);
    moveTo({540, 0});  // far past the end: stretches, but less than a viewport
    // The finger has travelled 1100 from the press, 500 beyond the end, yet the overshoot stays
    // under the 400 px viewport because movement past the end is damped.
    EXPECT_GT(list->offset(), 600);
    EXPECT_LT(list->offset(), 1000);
    up({540, 0});
    // Together with the two frames inside up, this leaves the list partly eased, so it can be
    // caught between the stretched and the resting position.
    frames(2);
    float easing = list->offset();
    EXPECT_GT(easing, 600);
    down({540, 900});  // caught while easing back: the content stays under the finger
    float caught = list->offset();
    EXPECT_LT(caught, easing);  // eased one more frame before the press landed
    moveTo({540, 901});
    EXPECT_NEAR(list->offset(), caught, 1);
    up({540, 901});
    frames(60);
    EXPECT_FLOAT_EQ(list->offset(), 600);
    EXPECT_FLOAT_EQ(list->normalizedPosition(), 1);
    // Row 9 starts at 760 + 900 - 600 = 1060 and ends at 1160, the viewport's lower edge.
    EXPECT_FLOAT_EQ(rowTop(9), 1060);  // the last row sits on the viewport's bottom

    down({540, 800});
    moveTo({540, 1900});  // past the start
    EXPECT_LT(list->offset(), 0);
    up({540, 1900});
    frames(60);
    EXPECT_FLOAT_EQ(list->offset(), 0);
}

TEST_F(UiScrollListTest, RowsOutsideTheViewportAreCulledAndNotHit) {
    // The argument is a fraction of the largest offset, so 1 gives 600 and 0.5 gives 300.
    list->scrollTo(1);
    EXPECT_FLOAT_EQ(list->offset(), 600);
    EXPECT_EQ(drawnNames(drawCanvas()), (std::vector<std::string>{"row6", "row7", "row8", "row9"}));
    list->scrollTo(0.5f);
    EXPECT_FLOAT_EQ(list->offset(), 300);
    // Content from 300 to 700 is visible. Rows 2 and 7 touch that range at its edges without
    // entering it, and they are not drawn.
    EXPECT_EQ(drawnNames(drawCanvas()), (std::vector<std::string>{"row3", "row4", "row5", "row6"}));

    // Row 2 spans canvas y 660..760 now, above the viewport: a finger there misses it.
    auto& b = rows[2]->addComponent<UiButton>();
    int pressedRow2 = 0;
    b.addListener([&] { ++pressedRow2; });
    tap({540, 700});
    EXPECT_EQ(pressedRow2, 0);
    // Not even the list is hit, since its own box begins at y 760.
    EXPECT_EQ(ui.raycast(w, {540, 700}), nullptr);
}

TEST_F(UiScrollListTest, DragStartedOnARowButtonScrollsInsteadOfClicking) {
    auto& b = rows[1]->addComponent<UiButton>();
    int clicked = 0;
    b.addListener([&] { ++clicked; });
    down({540, 910});  // row 1
    EXPECT_TRUE(b.pressed());
    moveTo({540, 905});  // under the threshold: still the button's
    EXPECT_FLOAT_EQ(list->offset(), 0);
    moveTo({540, 760});
    EXPECT_FALSE(b.pressed());
    // The offset is measured from where the finger landed, 910 - 760 = 150, so the 5 px moved
    // before the threshold are included.
    EXPECT_FLOAT_EQ(list->offset(), 150);
    up({540, 760});
    EXPECT_EQ(clicked, 0);

    // Row 1 now spans y 710..810, and the tap at 760 lies exactly on the viewport's top edge,
    // which counts as inside.
    tap({540, 910 - 150});  // a plain tap on the same row, now scrolled, still clicks
    EXPECT_EQ(clicked, 1);
}

using UiScrollListAxis = UiFixture;

TEST_F(UiScrollListAxis, HorizontalListSizesFromItsItems) {
    auto& view = box("Strip", UiRect::centeredAt({540, 300}, {500, 200}));
    auto& strip = view.addComponent<UiScrollList>();
    strip.axis = UiScrollList::Axis::Horizontal;
    strip.endPadding = 20;
    auto& content = w.create("Content", &view);
    strip.content = &content;
    for (int i = 0; i < 4; ++i) {
        UiRect cell;
        cell.anchorMin = {0, 0};
        cell.anchorMax = {0, 1};
        cell.pivot = {0, 0.5f};
        cell.anchoredPosition = {i * 250.0f, 0};
        cell.sizeDelta = {240, 0};
        box("cell", cell, &content);
    }
    frames(1);
    // The last cell starts at 750 and is 240 wide; the end padding of 20 makes 1010. The 10 px gap
    // between cells is not added after the last one.
    EXPECT_FLOAT_EQ(strip.contentLength(), 3 * 250 + 240 + 20);
    strip.scrollTo(1);
    EXPECT_FLOAT_EQ(strip.offset(), 1010 - 500);
    // The strip covers x 290..790. Moved left by 510, the 1010 px of content end at 790, flush
    // with the strip's right edge.
    expectRect(content.getComponent<UiRect>()->rect(), {{290 - 510, 200}, {290 - 510 + 1010, 400}});
}

// --- named elements ------------------------------------------------------------------------

using UiElementsByName = UiFixture;

TEST_F(UiElementsByName, ShowAndHideByNameIncludingInactiveObjects) {
    auto& shop = box("UIE - Shop", UiRect::stretch());
    shop.setActive(false);
    box("Settings", UiRect::stretch());  // no prefix: not an element

    EXPECT_FALSE(UiElements::isShown(w, "Shop"));
    // Finds the object although it is inactive, switches it on and files it under the given
    // category.
    EXPECT_TRUE(UiElements::show(w, "Shop", "Menus"));
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_TRUE(UiElements::isShown(w, "Shop"));
    EXPECT_EQ(UiElements::categoryOf(w, "Shop"), "Menus");
    EXPECT_TRUE(UiElements::hide(w, "Shop"));
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_FALSE(UiElements::isShown(w, "Shop"));
    EXPECT_TRUE(UiElements::show(w, "Shop"));
    // Showing it again without a category replaces Menus with the default instead of keeping the
    // old value.
    EXPECT_EQ(UiElements::categoryOf(w, "Shop"), "Uncategorized");

    size_t lines = w.log().lines().size();
    EXPECT_FALSE(UiElements::show(w, "Settings"));
    // An unknown element adds exactly one log line, counted as a difference because the log may
    // already hold others.
    EXPECT_EQ(w.log().lines().size(), lines + 1);
    EXPECT_FALSE(UiElements::isShown(w, "Settings"));
    // For a name that is not an element the category is an empty string, unlike the default name
    // given to an element shown without one.
    EXPECT_EQ(UiElements::categoryOf(w, "Settings"), "");
    EXPECT_FALSE(UiElements::hide(w, "Nothing"));
}

TEST_F(UiElementsByName, ElementUnderAnInactiveParentIsNotShown) {
    auto& panel = box("Panel", UiRect::stretch());
    auto& popup = box("UIE - Popup", UiRect::stretch(), &panel);
    popup.setActive(false);
    panel.setActive(false);
    // Showing sets the element's own active flag, so it succeeds under an inactive parent, while
    // isShown also looks at the ancestors. Switching the panel on is then enough, with no second
    // call to show.
    EXPECT_TRUE(UiElements::show(w, "Popup"));
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_FALSE(UiElements::isShown(w, "Popup"));
    panel.setActive(true);
    EXPECT_TRUE(UiElements::isShown(w, "Popup"));
}
