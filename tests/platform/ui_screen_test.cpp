/*
 * Checks how JSON text becomes a tree of UI objects and how that tree is joined to C++
 * controllers. The work has two stages: UiScreenLoader builds the objects under a canvas and
 * gathers roots, handler names and problems in a UiScreen, then UiBinder fills the controllers'
 * fields and connects their handlers. A name that no controller knows therefore passes the load
 * and is reported only by bind(). Problems come back as text, and many tests compare whole
 * messages, so a change of wording breaks them. The grid layout at the end is tested alone,
 * without loader or binder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/ui_binding.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_screen.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// A controller with one of each kind of binding.
class PanelController : public Behaviour<PanelController> {
public:
    // Filled by the binder from the "field" members of the JSON: a plain name sets one reference,
    // while a name ending in [] adds to a list.
    ObjectRef title, closeButton;
    std::vector<ObjectRef> tabs;
    int closes = 0;
    // Starts outside the slider's range of 0 to 10, so a value from the slider can't be mistaken
    // for the initial one.
    float volume = -1;
    int sideChoices = 0;
    bool shake = false;
    void ButtonClose() { ++closes; }
    void setVolume(float v) { volume = v; }
    // Takes no argument although toggles use it, while setShake receives the new state. Both forms
    // are accepted for a toggle.
    void chooseSide() { ++sideChoices; }
    void setShake(bool on) { shake = on; }
    // The binder knows the controller only through this table. A member has to be listed in it,
    // under the name the JSON uses, to be bound.
    static const UiBindingTable& uiBindings() {
        using Self = PanelController;
        static const UiBindingTable table =
            UiBindings<Self>() SKY_UI_FIELDS(title, closeButton, tabs) SKY_UI_HANDLERS(ButtonClose, setVolume, chooseSide, setShake).table();
        return table;
    }
};

class UiScreenTest : public ::testing::Test {
protected:
    // The controller sits on an object of its own outside the canvas, so it is above none of the
    // loaded buttons.
    UiScreenTest() {
        w.log().setEcho(false);
        canvas.addComponent<UiCanvas>();
        controller = &w.create("Controller").addComponent<PanelController>();
    }
    // The text is passed in directly; "ui/test.json" is the name that problems are reported under.
    UiScreen load(const std::string& text) { return UiScreenLoader(w, ".").loadText(text, "ui/test.json", canvas); }
    World w;
    GameObject& canvas = w.create("Canvas");
    PanelController* controller = nullptr;
};

// The "tab" def is used twice, and each use adds its object to tabs. Neither close button names a
// handler, so theirs must come from the object names. Left starts on and Right off, each naming
// the other as its exclusive partner.
const char* kPanel = R"({
  "defs": {"tab": {"rect": {"size": [100, 50], "center": [0, 0]}, "image": "ui_tab", "field": "tabs[]"}},
  "nodes": [
    {"name": "UIE - Panel", "rect": {"stretch": [10, 20, 30, 40]}, "children": [
      {"name": "Title", "field": "title", "text": {"text": "HELLO", "size": 60, "align": "left", "color": "#ff0000", "fit": "wrap"}},
      {"name": "ButtonClose", "field": "closeButton", "rect": {"center": [540, 900], "size": [200, 100]}, "image": "ui_button_red",
       "button": {}, "label": {"text": "CLOSE", "size": 40}},
      {"name": "ButtonClose.Corner", "rect": {"center": [1000, 100], "size": [80, 80]}, "button": {}},
      {"name": "Volume", "rect": {"center": [540, 500], "size": [600, 60]}, "slider": {"min": 0, "max": 10, "whole": true, "onChange": "setVolume"}},
      {"name": "Left", "toggle": {"on": true, "onChange": "chooseSide", "exclusiveWith": "Right", "checkmark": "LeftMark"},
       "children": [{"name": "LeftMark", "image": "icon_star"}]},
      {"name": "Right", "toggle": {"onChange": "chooseSide", "exclusiveWith": "Left"}},
      {"name": "Shake", "toggle": {"onChange": "setShake"}},
      {"use": "tab", "name": "Tab1"},
      {"use": "tab", "name": "Tab2", "active": false}
    ]}
  ]
})";

TEST_F(UiScreenTest, BuildsTheTreeAndBindsFieldsAndHandlersByName) {
    UiScreen screen = load(kPanel);
    // The message prints front() of the list, which is evaluated only when the check fails, that
    // is, when the list is not empty.
    ASSERT_TRUE(screen.problems.empty()) << screen.problems.front();
    UiBinder binder;
    binder.add(*controller, "PanelController");
    const auto problems = binder.bind(screen);
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(binder.unboundFields("PanelController").empty());

    ASSERT_EQ(screen.roots.size(), 1u);
    EXPECT_EQ(screen.roots[0]->name, "UIE - Panel");
    EXPECT_EQ(controller->title.get(), screen.find("Title"));
    EXPECT_EQ(controller->title->getComponent<UiText>()->text, "HELLO");
    EXPECT_EQ(controller->title->getComponent<UiText>()->align, TextAlign::Left);
    EXPECT_EQ(controller->title->getComponent<UiText>()->fit, TextFit::Wrap);
    // The list follows the order of the nodes, and Tab2 is bound even though it is inactive.
    ASSERT_EQ(controller->tabs.size(), 2u);
    EXPECT_EQ(controller->tabs[1]->name, "Tab2");
    EXPECT_FALSE(controller->tabs[1]->activeSelf());
    EXPECT_EQ(controller->tabs[0]->getComponent<UiImage>()->sprite, "ui_tab");
    // The "label" member makes an extra object, named after its button with Label added.
    EXPECT_NE(screen.find("ButtonCloseLabel"), nullptr);

    // Both buttons named after the handler call it.
    screen.find("ButtonClose")->getComponent<UiButton>()->click();
    // The part of the name from the dot on is left out when the handler is looked up, so
    // "ButtonClose.Corner" also calls ButtonClose and the count reaches 2.
    screen.find("ButtonClose.Corner")->getComponent<UiButton>()->click();
    EXPECT_EQ(controller->closes, 2);
    // The slider is marked whole, so 7.4 is rounded to 7 before setVolume hears it.
    screen.find("Volume")->getComponent<UiSlider>()->setValue(7.4f);
    EXPECT_FLOAT_EQ(controller->volume, 7);
    screen.find("Shake")->getComponent<UiToggle>()->toggle();
    EXPECT_TRUE(controller->shake);

    // The pair keeps exactly one side on; the handler hears only the side turned on.
    auto* left = screen.find("Left")->getComponent<UiToggle>();
    auto* right = screen.find("Right")->getComponent<UiToggle>();
    right->toggle();
    EXPECT_TRUE(right->isOn());
    EXPECT_FALSE(left->isOn());
    // One call in all: neither Left starting as on nor Left being turned off by its partner may
    // count.
    EXPECT_EQ(controller->sideChoices, 1);
    right->toggle();  // tapping the chosen side keeps it
    EXPECT_TRUE(right->isOn());
    EXPECT_EQ(controller->sideChoices, 1);
}

// Each of these nodes is well formed, so the loader has nothing to report; the names turn out
// wrong only against the controller's table.
TEST_F(UiScreenTest, ReportsEveryNameItCannotFind) {
    UiScreen screen = load(R"({"nodes": [
      {"name": "A", "field": "titel"},
      {"name": "ButtonClos", "button": {}},
      {"name": "S", "slider": {"onChange": "ButtonClose"}},
      {"name": "T", "field": "tabs"}
    ]})");
    ASSERT_TRUE(screen.problems.empty());
    UiBinder binder;
    binder.add(*controller, "PanelController");
    const auto problems = binder.bind(screen);
    // The order is part of the check. Field problems come before handler problems, which is why T
    // is listed ahead of ButtonClos and S although its node is last.
    const std::vector<std::string> want = {
        "ui/test.json: object A: no controller has a field titel",
        "ui/test.json: object T: PanelController.tabs is a list (name it tabs[])",
        "ui/test.json: button ButtonClos: no handler ButtonClos",
        "ui/test.json: slider S: PanelController.ButtonClose takes the wrong argument for a slider",
    };
    EXPECT_EQ(problems, want);
    // T did name tabs, but as a single field, so the list got no object and still counts as
    // unbound.
    const auto unbound = binder.unboundFields("PanelController");
    EXPECT_EQ(unbound, (std::vector<std::string>{"PanelController.title has no object", "PanelController.closeButton has no object",
                                                 "PanelController.tabs has no object"}));
}

TEST_F(UiScreenTest, LoadProblemsNameTheFileAndTheMemberPath) {
    // A path gives each node's index and, once it is known, its name: nodes[0](A).children[0](B).
    // Where the name is missing or the def can't be found, the index stands alone. In the cut-off
    // JSON the text is 23 characters long, so the error is at column 24, just past its end.
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"nodes": [{"name": "A", "imgae": "x"}]})", "ui/test.json: nodes[0](A).imgae: unknown member"},
        {R"({"nodes": [{"name": "A", "children": [{"name": "B", "text": {"size": "big"}}]}]})",
         "ui/test.json: nodes[0](A).children[0](B).text.size: must be a number above 0 and at most 1000, got \"big\""},
        {R"({"nodes": [{"name": "A", "image": {"color": "red"}}]})", "ui/test.json: nodes[0](A).image.color: must be a colour #rrggbb or #rrggbbaa, got \"red\""},
        {R"({"nodes": [{"name": "A", "use": "missing"}]})", "ui/test.json: nodes[0].use: no def named missing"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Wobble"}]}]})", "ui/test.json: nodes[0](A).components[0].type: unknown component type \"Wobble\""},
        {R"({"nodes": [{"name": "A", "toggle": {"checkmark": "Tick"}}]})", "ui/test.json: nodes[0](A).toggle.checkmark: no child named Tick"},
        {R"({"nodes": [{"name": "A", "rect": {"center": [1], "size": [2, 3]}}]})", "ui/test.json: nodes[0](A).rect.center: must be a list of 2 numbers, each a number, got [1]"},
        {R"({"nodes": [{"rect": {}}]})", "ui/test.json: nodes[0]: missing \"name\""},
        {R"([1, 2])", "ui/test.json: must be an object, got [1,2]"},
        {R"({"nodes": [{"name": "A")", "ui/test.json: line 1, column 24: not valid JSON (syntax error while parsing object - unexpected end of input; expected '}')"},
        {R"({"nodes": [{"name": "A", "text": {"align": "middle"}}]})",
         "ui/test.json: nodes[0](A).text.align: must be one of left, center, right, got \"middle\""},
        {R"({"nodes": [{"name": "A", "text": {"fit": "squeeze"}}]})",
         "ui/test.json: nodes[0](A).text.fit: must be one of shrink, wrap, none, got \"squeeze\""},
        {R"({"nodes": [{"name": "A", "components": [{"kind": "Watch"}]}]})", "ui/test.json: nodes[0](A).components[0]: missing \"type\""},
        {R"({"nodes": [{"name": "A"}], "extra": 1})", "ui/test.json: extra: unknown member"},
    };
    // Looks for the expected message anywhere in the list, so a case may cause further problems
    // without failing.
    for (const Case& c : cases) {
        UiScreen screen = load(c.text);
        EXPECT_NE(std::find(screen.problems.begin(), screen.problems.end(), c.problem), screen.problems.end())
            << c.text << "\n first problem: " << (screen.problems.empty() ? "(none)" : screen.problems.front());
    }
}

// An included file's problems carry its own name; the includer's carry the includer's. Comments
// ("comment" and any "_" member) are never unknown.
TEST_F(UiScreenTest, AnIncludedFileNamesItsOwnProblems) {
    testsupport::TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the loader reads it.
    std::ofstream(dir / "panel.json") << R"({"_why": "a boxed title", "defs": {"b": {"button": {"handler": "ButtonClose"}}},
      "nodes": [{"name": "$title", "use": "b", "text": {"size": "$size"}, "imgae": 1, "_note": "kept"}]})";
    // The loader gets the temporary folder as its base so that "panel" is found there. The first
    // include fills both placeholders, and "$size" becomes the number 30. The second gives no
    // size, which causes two problems: the missing value in the includer, and the unreplaced
    // "$size" in the included file.
    UiScreen screen = UiScreenLoader(w, dir.path()).loadText(R"({"comment": "three panels", "nodes": [
      {"include": "panel", "with": {"title": "Box", "size": 30}, "comment": "first", "_also": 1},
      {"include": "panel", "with": {"title": "Box2"}},
      {"include": "missing"}
    ]})", "ui/test.json", canvas);
    ASSERT_NE(screen.find("Box"), nullptr);
    EXPECT_FLOAT_EQ(screen.find("Box")->getComponent<UiText>()->fontSize, 30);
    // One handler for each include that could be read; the missing one adds none.
    ASSERT_EQ(screen.handlers.size(), 2u);
    EXPECT_EQ(screen.handlers[0].handler, "ButtonClose");
    std::vector<std::string> problems = screen.problems;
    // Sorted because the test is about which problems are found, not the order they are found in.
    std::sort(problems.begin(), problems.end());
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "ui/panel.json: nodes[0](Box).imgae: unknown member",
                            "ui/panel.json: nodes[0](Box2).imgae: unknown member",
                            "ui/panel.json: nodes[0](Box2).text.size: must be a number above 0 and at most 1000, got \"$size\"",
                            "ui/test.json: nodes[1].with: no value for $size",
                            "ui/test.json: nodes[2].include: cannot read ui/missing.json",
                        }));
}

TEST_F(UiScreenTest, AComponentIsMadeOnceItsNodesChildrenExistAndTheTagIsSet) {
    UiScreenLoader loader(w, ".");
    std::string seen;
    // The factory must be registered before the load that uses its type name. It looks for the
    // child while it runs, so it succeeds only if the node's children have already been built. A
    // missing child is reported through the reader.
    loader.registerComponent("Watch", [&](GameObject& o, JsonObjectReader& p) {
        std::string name;
        p.text("child", name);
        GameObject* child = o.findChild(name);
        if (child) seen = child->name;
        else p.problem("child", "no child " + name);
    });
    UiScreen screen = loader.loadText(R"({"nodes": [{"name": "Bar", "tag": "BossStatus", "components": [{"type": "Watch", "child": "Fill"}],
      "children": [{"name": "Fill"}]}]})", "ui/test.json", canvas);
    EXPECT_TRUE(screen.problems.empty()) << screen.problems.front();
    EXPECT_EQ(seen, "Fill");
    EXPECT_EQ(screen.find("Bar")->tag, "BossStatus");
    // A node without a "tag" member gets this default and does not take its parent's tag.
    EXPECT_EQ(screen.find("Fill")->tag, "Untagged");
}

TEST_F(UiScreenTest, HandlersOfADestroyedControllerAreSkipped) {
    UiScreen screen = load(R"({"nodes": [{"name": "ButtonClose", "button": {}}]})");
    UiBinder binder;
    binder.add(*controller, "PanelController");
    ASSERT_TRUE(binder.bind(screen).empty());
    // Removes the controller at once, with no frame in between, after its handler has been
    // connected. The button outlives it and still accepts the click.
    w.destroyImmediate(&controller->gameObject());
    EXPECT_TRUE(screen.find("ButtonClose")->getComponent<UiButton>()->click());  // no crash, nothing called
}

}  // namespace

namespace {

// Two controllers offering one handler: the one above the button wins; a qualified name picks.
TEST_F(UiScreenTest, TheNearestControllerAboveAButtonTakesItsClick) {
    UiScreen screen = load(R"({"nodes": [
      {"name": "BoxA", "children": [{"name": "ButtonClose.A", "button": {}}]},
      {"name": "BoxB", "children": [{"name": "ButtonClose.B", "button": {}}]},
      {"name": "Loose", "button": {"handler": "Second::ButtonClose"}},
      {"name": "Orphan", "button": {"handler": "ButtonClose"}}
    ]})");
    // The controllers can be added only after the load, since the boxes come from it, and before
    // bind(), which looks for them above each button.
    auto& a = screen.find("BoxA")->addComponent<PanelController>();
    auto& b = screen.find("BoxB")->addComponent<PanelController>();
    UiBinder binder;
    // Both are of the same class, so the names given here are what tells them apart.
    // "Second::ButtonClose" refers to this name, not to the class.
    binder.add(a, "First").add(b, "Second");
    const auto problems = binder.bind(screen);
    // Orphan has no controller above it and doesn't say which one it means. It is reported rather
    // than given to either of the two.
    EXPECT_EQ(problems, (std::vector<std::string>{"ui/test.json: button Orphan: handler ButtonClose is offered by several controllers"}));
    screen.find("ButtonClose.A")->getComponent<UiButton>()->click();
    screen.find("ButtonClose.B")->getComponent<UiButton>()->click();
    screen.find("Loose")->getComponent<UiButton>()->click();
    EXPECT_EQ(a.closes, 1);
    // One click comes from ButtonClose.B inside BoxB, the other from Loose through its qualified
    // name.
    EXPECT_EQ(b.closes, 2);
}

}  // namespace

#include "platform/ui_grid_layout.h"

namespace {

// A cell's x is 5 + column * (100 + 10) and its y is 7 + row * (120 + 20), from padding, cell size
// and spacing. Cell4 is the fourth active child, so it opens the second row at x 5, y 7 + 140 =
// 147.
TEST(UiGridLayout, PlacesActiveChildrenInRowsFromTheTopLeft) {
    World w;
    w.log().setEcho(false);
    GameObject& grid = w.create("Grid");
    auto& layout = grid.addComponent<UiGridLayout>();
    layout.columns = 3;
    layout.cellSize = {100, 120};
    layout.spacing = {10, 20};
    layout.padding = {5, 7};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&w.create("Cell" + std::to_string(i), &grid));
    cells[1]->setActive(false);  // a hidden child takes no cell
    // Returns the number of children placed: 4 of the 5, as Cell1 is hidden. The call is direct,
    // so no frame has to run.
    EXPECT_EQ(layout.arrange(), 4);
    struct Want {
        int cell;
        Vec2 at;
    } wants[] = {{0, {5, 7}}, {2, {115, 7}}, {3, {225, 7}}, {4, {5, 147}}};
    for (const Want& want : wants) {
        // The test gives the cells no UiRect of its own, so one must be there after arrange() has
        // placed them.
        const UiRect* r = cells[static_cast<size_t>(want.cell)]->getComponent<UiRect>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->anchoredPosition.x, want.at.x) << want.cell;
        EXPECT_EQ(r->anchoredPosition.y, want.at.y) << want.cell;
        EXPECT_EQ(r->sizeDelta.x, 100);
        // Anchored to the parent's left edge, so the expected x values hold whatever the grid's
        // width.
        EXPECT_EQ(r->anchorMin.x, 0);
    }
}

}  // namespace
