// The panel stack: the top-most open panel takes the back key (its button pressed as a tap
// would, or its own handler) and holds the focus; only a back no panel takes reaches onBack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui_canvas.h"
#include "platform/ui_panel.h"
#include "platform/ui_rect.h"
#include "platform/ui_screen.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Members are set up in declaration order before the constructor body runs. The world comes first
// because ui and canvas are references to things made through it.
class UiPanelFixture : public ::testing::Test {
protected:
    UiPanelFixture() {
        w.log().setEcho(false);
        canvas.addComponent<UiCanvas>().sortingLayer = 10;
        // Only a back that no panel takes adds this entry, so its absence from heard proves that a
        // panel consumed the press.
        ui.onBack.addListener([this] { heard.push_back("unclaimed"); });
    }
    // A panel with its own close button, which says when it is pressed.
    UiPanel& panel(const std::string& name, GameObject& parent, Vec2 buttonAt = {540, 1500}) {
        GameObject& o = w.create(name, &parent);
        o.addComponent<UiRect>(UiRect::stretch());
        auto& p = o.addComponent<UiPanel>();
        // The button is tied to the panel by name alone, and the name is stored before the object
        // exists. The text here must match the one given to the button below.
        p.backButton = name + "Close";
        GameObject& b = w.create(name + "Close", &o);
        b.addComponent<UiRect>(UiRect::centeredAt(buttonAt, {200, 100}));
        b.addComponent<UiImage>();
        // The name is captured by value, since the reference parameter may be gone by the time the
        // button is pressed. Pressing only records the name; the panel stays open until a test
        // hides it.
        b.addComponent<UiButton>().addListener([this, name] { heard.push_back(name); });
        return p;
    }
    // Plays one whole press, down and up in separate frames. The key is released again on return,
    // so the next call counts as a new press.
    void back() {
        w.input().keyDown(Key::Escape);
        w.frame(1.0f / 60);
        w.input().beginFrame();
        w.input().keyUp(Key::Escape);
        w.frame(1.0f / 60);
        w.input().beginFrame();
    }
    // Gives an empty string when no panel is open, which the tests compare against directly.
    std::string topName() const {
        UiPanel* top = ui.panels().top();
        return top ? top->gameObject().name : "";
    }

    World w;
    UiSystem& ui = w.addSystem<UiSystem>();
    GameObject& canvas = w.create("Canvas");
    std::vector<std::string> heard;
};

}  // namespace

// Four panels on two canvases: Card lies on layer 20, above everything on layer 10. Popup is a
// child of Shop and so above it, and Shop was created after its sibling Menu. The order from the
// top is Card, Popup, Shop, Menu.
TEST_F(UiPanelFixture, BackGoesToTheTopMostPanelInDrawOrderAndOnlyThen) {
    UiPanel& menu = panel("Menu", canvas);
    UiPanel& shop = panel("Shop", canvas, {300, 1500});
    UiPanel& popup = panel("Popup", shop.gameObject(), {800, 1500});  // inside the shop: above it
    GameObject& overlayCanvas = w.create("Overlay");
    overlayCanvas.addComponent<UiCanvas>().sortingLayer = 20;  // a later-drawn canvas
    UiPanel& card = panel("Card", overlayCanvas, {540, 300});
    w.frame(1.0f / 60);
    EXPECT_EQ(topName(), "Card");

    // Each step hides the panel that is on top at that moment and names the one that must take its
    // place.
    const struct {
        GameObject* hide;
        const char* expectedTop;
    } steps[] = {{&card.gameObject(), "Popup"}, {&popup.gameObject(), "Shop"}, {&shop.gameObject(), "Menu"},
                 {&menu.gameObject(), ""}};
    std::vector<std::string> expected;
    for (const auto& step : steps) {
        back();  // the top one's close button, nothing under it
        // The top is noted before the panel is hidden, because afterwards topName() already gives
        // the next one.
        expected.push_back(topName().empty() ? "unclaimed" : topName());
        step.hide->setActive(false);
        w.frame(1.0f / 60);
        EXPECT_EQ(topName(), step.expectedTop);
    }
    // All four panels are hidden by now, so this press has to reach ui.onBack.
    back();
    expected.push_back("unclaimed");
    EXPECT_EQ(heard, (std::vector<std::string>{"Card", "Popup", "Shop", "Menu", "unclaimed"}));
    EXPECT_EQ(heard, expected);
}

TEST_F(UiPanelFixture, ALockedOrHiddenBackButtonSwallowsBackAndAHandlerWinsOverTheButton) {
    UiPanel& menu = panel("Menu", canvas);
    UiPanel& lesson = panel("Lesson", canvas);
    GameObject* close = w.find("LessonClose");
    // Lesson was created after Menu and is on top. Its locked button must not let the press fall
    // through to MenuClose.
    close->getComponent<UiButton>()->interactable = false;  // the lesson wants another press
    back();
    close->getComponent<UiButton>()->interactable = true;
    close->setActive(false);  // not shown yet
    back();
    EXPECT_TRUE(heard.empty()) << "nothing under the panel answers, and the game hears no unclaimed back";

    lesson.gameObject().setActive(false);
    // Menu now has both a back button and a handler. Just one entry is expected below, so
    // MenuClose must not be pressed as well.
    menu.onBack.addListener([this] { heard.push_back("ask before quitting"); });
    back();
    EXPECT_EQ(heard, (std::vector<std::string>{"ask before quitting"}));
    // As the newest sibling, Gone would be on top of Menu if it were still counted after its
    // destruction.
    UiPanel& removed = panel("Gone", canvas);
    w.destroy(&removed.gameObject());
    w.frame(1.0f / 60);
    EXPECT_EQ(topName(), "Menu") << "a destroyed panel leaves the stack";
}

TEST_F(UiPanelFixture, FocusStaysInsideThePopupAndComesBackWhereItWasWhenItCloses) {
    // The menu's buttons stay reachable by a tap around the popup, but not by keys.
    UiPanel& menu = panel("Menu", canvas);
    // The buttons stand in a row at x 240, 540 and 840, so one Right from MenuButton0 leads to
    // MenuButton1. MenuButton0 gets the first focus although MenuClose was created earlier.
    for (int i = 0; i < 3; ++i) {
        GameObject& b = w.create("MenuButton" + std::to_string(i), &menu.gameObject());
        b.addComponent<UiRect>(UiRect::centeredAt({240.0f + 300 * i, 400}, {200, 100}));
        b.addComponent<UiImage>();
        b.addComponent<UiButton>();
    }
    w.frame(1.0f / 60);
    auto focused = [&] { return ui.focus().focusedObject() ? ui.focus().focusedObject()->name : std::string(); };
    EXPECT_EQ(focused(), "MenuButton0");
    w.input().keyDown(Key::Right);
    w.frame(1.0f / 60);
    w.input().beginFrame();
    w.input().keyUp(Key::Right);
    EXPECT_EQ(focused(), "MenuButton1");

    UiPanel& popup = panel("Popup", canvas, {540, 1000});
    GameObject& ok = w.create("PopupOk", &popup.gameObject());
    ok.addComponent<UiRect>(UiRect::centeredAt({540, 800}, {200, 100}));
    ok.addComponent<UiImage>();
    // Without this flag the popup would have two candidates for the first focus, PopupClose and
    // PopupOk.
    ok.addComponent<UiButton>().defaultFocus = true;
    w.frame(1.0f / 60);
    EXPECT_EQ(focused(), "PopupOk");
    // Focus is not reset between keys, so each direction starts where the last one ended. It may
    // move between the popup's two buttons but must not reach the menu's.
    for (Key k : {Key::Left, Key::Up, Key::Right, Key::Down}) {
        w.input().keyDown(k);
        w.frame(1.0f / 60);
        w.input().beginFrame();
        w.input().keyUp(k);
        EXPECT_TRUE(focused() == "PopupOk" || focused() == "PopupClose") << focused();
    }
    popup.gameObject().setActive(false);
    w.frame(1.0f / 60);
    // The focus was moved off MenuButton0 earlier so that a true return can be told from a fresh
    // start on the first button.
    EXPECT_EQ(focused(), "MenuButton1");
}

TEST(UiPanelScreen, APanelMemberDeclaresItsBackButtonOrHandlerAndWrongMembersAreNamed) {
    World w;
    w.log().setEcho(false);
    GameObject& canvas = w.create("Canvas");
    canvas.addComponent<UiCanvas>();
    UiScreenLoader loader(w, ".");
    UiScreen screen = loader.loadText(R"({"nodes": [
        {"name": "Shop", "panel": {"back": "ShopClose"}, "children": [{"name": "ShopClose", "button": {"handler": ""}}]},
        {"name": "Lost", "panel": {"back": "Nowhere"}},
        {"name": "Menu", "panel": {"onBack": "AskBeforeQuitting"}},
        {"name": "Loading", "panel": {}},
        {"name": "Broken", "panel": {"back": 3, "close": "x"}}
    ]})",
                                      "ui/test.json", canvas);
    ASSERT_NE(screen.find("Shop")->getComponent<UiPanel>(), nullptr);
    EXPECT_EQ(screen.find("Shop")->getComponent<UiPanel>()->backButton, "ShopClose");
    EXPECT_EQ(screen.find("Loading")->getComponent<UiPanel>()->backButton, "");
    // The loader only records the name from onBack, with the kind of widget that asked for it; no
    // controller is needed at this stage.
    ASSERT_EQ(screen.handlers.size(), 1u);
    EXPECT_EQ(screen.handlers[0].handler, "AskBeforeQuitting");
    EXPECT_EQ(screen.handlers[0].widget, UiScreen::Widget::Panel);
    // Lost has one wrong member and Broken two: a number for back and the unknown close. The size
    // is asserted first because the lines below index into the list.
    ASSERT_EQ(screen.problems.size(), 3u);
    EXPECT_NE(screen.problems[0].find("Lost"), std::string::npos);
    EXPECT_NE(screen.problems[0].find("no button named Nowhere"), std::string::npos);
    EXPECT_NE(screen.problems[1].find("Broken"), std::string::npos);
}
