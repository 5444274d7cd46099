// Each layout rule catches the fault it is for on a small screen that has just that fault, and
// says nothing about a screen without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/renderer.h"
#include "platform/ui_canvas.h"
#include "platform/ui_screen.h"
#include "platform/world.h"
#include "scenes/layout_rules.h"

using namespace engine;

namespace {

// At 2.625 px per point the 44 point minimum comes to 115.5 screen px.
const layout::PhoneSize kPhone{"1080x1920", 1080, 1920, 2.625f};

// One renderer serves the whole suite, while each check builds its own world, so no objects carry
// over from one case to the next.
class LayoutRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to be set before the renderer is made. SDL's dummy driver needs no display, and the
        // final 0 leaves a value already set in the environment alone.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        renderer_ = std::make_unique<Renderer>(kPhone.width, kPhone.height, RendererOptions{.log = [](const std::string&) {}});
    }
    static void TearDownTestSuite() { renderer_.reset(); }

    // Builds a screen from the given nodes and runs the rules on it. The world dies on return,
    // which is fine because the problems are plain strings.
    std::vector<std::string> check(const std::string& nodes, const std::vector<layout::Allowance>& allowances = {}) {
        World w;
        w.log().setEcho(false);
        GameObject& canvas = w.create("Canvas");
        canvas.addComponent<UiCanvas>();
        UiScreen screen = UiScreenLoader(w, ".").loadText(R"({"nodes": [)" + nodes + "]}", "ui/case.json", canvas);
        // A case with a typing error in its JSON would otherwise build less than intended and
        // could pass for the wrong reason.
        EXPECT_EQ(screen.problems, std::vector<std::string>{});
        // The key is the name that onPlate gives its root, so problems are reported under this
        // file.
        const std::map<std::string, std::string> files = {{"Case", "data/ui/case.json"}};
        return layout::check(w, *renderer_, kPhone, "case", files, allowances);
    }
    // The slash before the name and the colon after it make this a match on the whole name:
    // looking for Small does not find AlsoSmall.
    static bool names(const std::vector<std::string>& problems, const std::string& object, const std::string& rule) {
        for (const std::string& p : problems)
            if (p.find("/ " + object + ": " + rule + ":") != std::string::npos) return true;
        return false;
    }
    static std::string listed(const std::vector<std::string>& problems) {
        std::string out;
        for (const std::string& p : problems) out += "\n  " + p;
        return out;
    }

    static std::unique_ptr<Renderer> renderer_;
};

// Empty until SetUpTestSuite runs, and emptied again after the suite's last test.
std::unique_ptr<Renderer> LayoutRulesTest::renderer_;

// A dark plate under every case, so what is behind a text is known.
std::string onPlate(const std::string& children) {
    // The plate fills the canvas but has no sprite, so the rules treat it as a backdrop and not as
    // a panel. A button placed straight on it is judged against the screen's edges.
    return R"({"name": "Case", "rect": {"stretch": []}, "image": {"color": "#141024"}, "children": [)" + children + "]}";
}

// Asks only that the expected line is among the problems; a case may break other rules as well,
// such as a text that is both too big and badly placed.
TEST_F(LayoutRulesTest, EachRuleNamesTheObjectThatBreaksIt) {
    ASSERT_TRUE(renderer_->ok());
    // For pairs the earlier object is the one named. Left spans 380 to 580 and Right 500 to 700,
    // so they share 80 px and Left is reported; Cover starts at 540 and hides half of Under, which
    // ends at 640. FAINT reaches only about 1.6:1 on the plate. VEILED would have about 15:1 by
    // its own colours, and fails only because the measured frame includes the veil.
    const struct {
        const char* fault;
        std::string nodes;
        const char* object;
        const char* rule;
    } cases[] = {
        {"a long text that may not shrink", onPlate(R"({"name": "Long", "rect": {"center": [540, 400], "size": [160, 60]},
            "text": {"text": "FAR TOO LONG FOR ITS BOX", "size": 50, "fit": "none"}})"), "Long", "text-box"},
        {"a text taller than its box", onPlate(R"({"name": "Tall", "rect": {"center": [540, 400], "size": [600, 30]},
            "text": {"text": "TALL", "size": 90}})"), "Tall", "text-box"},
        {"two texts on one spot", onPlate(R"({"name": "First", "rect": {"center": [540, 400], "size": [600, 100]}, "text": {"text": "FIRST", "size": 60}},
            {"name": "Second", "rect": {"center": [560, 410], "size": [600, 100]}, "text": {"text": "SECOND", "size": 60}})"), "First", "text-overlap"},
        {"a button over the panel's edge", onPlate(R"({"name": "Panel", "rect": {"center": [540, 900], "size": [600, 600]}, "image": "ui_panel",
            "children": [{"name": "Sticking", "rect": {"center": [600, 300], "size": [200, 200]}, "image": "ui_button_green", "button": {}}]})"),
         "Sticking", "outside-panel"},
        {"a button off the screen", onPlate(R"({"name": "Off", "rect": {"center": [1060, 900], "size": [200, 200]}, "image": "ui_button_green", "button": {}})"),
         "Off", "outside-panel"},
        {"two buttons that overlap", onPlate(R"({"name": "Left", "rect": {"center": [480, 900], "size": [200, 200]}, "image": "ui_button_green", "button": {}},
            {"name": "Right", "rect": {"center": [600, 900], "size": [200, 200]}, "image": "ui_button_red", "button": {}})"), "Left", "tap-overlap"},
        {"a small button", onPlate(R"({"name": "Small", "rect": {"center": [540, 900], "size": [300, 90]}, "image": "ui_button_green", "button": {}})"),
         "Small", "tap-size"},
        {"a button half under a picture", onPlate(R"({"name": "Under", "rect": {"center": [540, 900], "size": [200, 200]}, "image": "ui_button_green", "button": {}},
            {"name": "Cover", "rect": {"center": [640, 900], "size": [200, 400]}, "image": {"sprite": "ui_panel"}})"), "Under", "tap-covered"},
        {"grey on dark", onPlate(R"({"name": "Faint", "rect": {"center": [540, 400], "size": [600, 100]}, "text": {"text": "FAINT", "size": 60, "color": "#3a3650"}})"),
         "Faint", "contrast"},
        {"a text dimmed by a veil drawn over it", onPlate(R"({"name": "Veiled", "rect": {"center": [540, 400], "size": [600, 100]}, "text": {"text": "VEILED", "size": 60, "color": "#ffeb04"}},
            {"name": "Veil", "rect": {"stretch": []}, "image": {"color": "#05040c90", "raycast": false}})"), "Veiled", "contrast"},
    };
    // Every case runs even after one fails, as the expectation does not stop the test.
    for (const auto& c : cases) {
        std::vector<std::string> problems = check(c.nodes);
        EXPECT_TRUE(names(problems, c.object, c.rule)) << c.fault << ": expected " << c.object << " " << c.rule << listed(problems);
    }
}

// Guards against rules that complain too much: first a screen with nothing wrong, then faults that
// a modal veil hides.
TEST_F(LayoutRulesTest, AGoodScreenAndWhatAModalVeilCoversPass) {
    ASSERT_TRUE(renderer_->ok());
    // A light title, a big button inside its panel, an outlined dark text: nothing to say.
    const std::string good = onPlate(R"({"name": "Title", "rect": {"center": [540, 300], "size": [800, 120]}, "text": {"text": "TITLE", "size": 80, "color": "#ffe14a"}},
        {"name": "Panel", "rect": {"center": [540, 900], "size": [700, 600]}, "image": "ui_panel", "children": [
          {"name": "Go", "rect": {"center": [350, 300], "size": [300, 150]}, "image": "ui_button_green", "button": {}},
          {"name": "Grade", "rect": {"center": [350, 500], "size": [400, 70]}, "text": {"text": "BRONZE", "size": 50, "color": "#603000", "outline": "#f4ecff"}}]})");
    // Each part passes by a margin. Go is 150 px high, about 57 points at one screen px per canvas
    // px. The brown of BRONZE is dark, but against its pale outline it has about 9.5:1, which
    // counts in place of the panel behind it.
    std::vector<std::string> problems = check(good);
    EXPECT_TRUE(problems.empty()) << listed(problems);

    // Under a veil that stops taps (a modal panel's), a faint, small, overlapping screen is background.
    const std::string covered = onPlate(R"({"name": "Faint", "rect": {"center": [540, 400], "size": [600, 100]}, "text": {"text": "FAINT", "size": 60, "color": "#3a3650"}},
        {"name": "Small", "rect": {"center": [540, 900], "size": [300, 90]}, "image": "ui_button_green", "button": {}},
        {"name": "Modal", "rect": {"stretch": []}, "image": {"color": "#05040cd0"}})");
    // The veil's alpha is 0xd0, 208 / 255 or about 0.82, above the 0.6 that hides everything drawn
    // before it. Faint and Small are dropped before any rule sees them, though each would be
    // reported without the veil.
    problems = check(covered);
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// Two buttons with the same fault and only one exempted, so an allowance that reached too far
// would show.
TEST_F(LayoutRulesTest, AnAllowanceExemptsOnlyItsObjectAndRule) {
    ASSERT_TRUE(renderer_->ok());
    // The buttons span 150 to 450 and 630 to 930, far enough apart that no overlap rule joins in.
    const std::string nodes = onPlate(R"({"name": "Small", "rect": {"center": [300, 900], "size": [300, 90]}, "image": "ui_button_green", "button": {}},
        {"name": "AlsoSmall", "rect": {"center": [780, 900], "size": [300, 90]}, "image": "ui_button_green", "button": {}})");
    // The third field is empty because tap-size concerns a single object; naming another there
    // would keep the allowance from matching.
    const std::vector<layout::Allowance> allow = {{"Small", "tap-size", "", "a test's reason"}};
    std::vector<std::string> problems = check(nodes, allow);
    EXPECT_FALSE(names(problems, "Small", "tap-size")) << listed(problems);
    EXPECT_TRUE(names(problems, "AlsoSmall", "tap-size")) << listed(problems);
}

}  // namespace
