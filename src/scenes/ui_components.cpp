/*
 * Gives a screen loader three component factories under the type names Pulse, GridLayout and
 * ScrollList. Each factory gets the object and a reader over its JSON parameters, starts from
 * default values, has the reader fill them in within a range, and adds the engine component to
 * that object. Pulse builds a small animator graph, while the other two set fields on a layout
 * component.
 */
#include "scenes/ui_components.h"

#include "platform/ui_screen.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/ui_grid_layout.h"
#include "platform/ui_scroll_list.h"

using namespace engine;

namespace scenes {

namespace {

// A gentle scale beat; with a flag it beats only while the animator's flag is on.
void pulse(GameObject& o, float amount, float period, const std::string& flag) {
    auto& anim = o.addComponent<Animator>();
    AnimationState rest{"Rest", {}, true, {}};
    AnimationState beat{"Pulse", {}, true, {}};
    // Starts and ends at scale 1, so a repeat joins without a jump. With amount 0.06 and period
    // 1.2 the scale is 1 at 0 s, 1.06 at 0.6 s and 1 again at 1.2 s.
    beat.clip.scale = {{0, {1, 1}}, {period / 2, {1 + amount, 1 + amount}}, {period, {1, 1}}};
    if (flag.empty()) {
        anim.addState(beat);
    } else {
        // Transitions name their target state by string, so these must match the names given to
        // rest and beat above.
        rest.transitions.push_back({"Pulse", TransitionWhen::BoolTrue, flag});
        beat.transitions.push_back({"Rest", TransitionWhen::BoolFalse, flag});
        anim.addState(rest);
        anim.addState(beat);
    }
}

}  // namespace

void registerUiComponents(UiScreenLoader& loader) {
    loader.registerComponent("Pulse", [](GameObject& o, JsonObjectReader& p) {
        float amount = 0.06f, period = 1.2f;
        std::string flag;
        p.number("amount", amount);
        p.number("period", period, Range::above(0, 600));
        p.text("flag", flag);
        pulse(o, amount, period, flag);
    });
    loader.registerComponent("GridLayout", [](GameObject& o, JsonObjectReader& p) {
        auto& grid = o.addComponent<UiGridLayout>();
        p.integer("columns", grid.columns, Range::between(1, 100));
        std::vector<float> v;
        // The three reads share v, and a pair is copied only when its read succeeds, so otherwise
        // the grid keeps its own default.
        if (p.numbers("cell", v, Range::above(0, 10000), 2)) grid.cellSize = {v[0], v[1]};
        if (p.numbers("spacing", v, Range::between(0, 10000), 2)) grid.spacing = {v[0], v[1]};
        if (p.numbers("padding", v, Range::between(0, 10000), 2)) grid.padding = {v[0], v[1]};
    });
    loader.registerComponent("ScrollList", [](GameObject& o, JsonObjectReader& p) {
        auto& list = o.addComponent<UiScrollList>();
        std::string content, axis = "vertical";
        p.nonEmptyText("content", content, Need::Required);
        p.oneOf("axis", axis, {"vertical", "horizontal"});
        p.number("endPadding", list.endPadding, Range::between(0, 10000));
        list.axis = axis == "horizontal" ? UiScrollList::Axis::Horizontal : UiScrollList::Axis::Vertical;
        // Without a name there is nothing to look up; the missing-child problem below is kept for
        // names that were given.
        if (content.empty()) return;
        if (GameObject* c = o.findChild(content)) list.content = c;
        else p.problem("content", "ScrollList has no child named " + content);
    });
}

}  // namespace scenes
