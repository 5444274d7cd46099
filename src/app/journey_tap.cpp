/*
 * Finds the pixel to tap for a named button or for a lesson's pointing hand. Both searches walk
 * the enabled canvases in canvas units and keep the first match that qualifies. The point then
 * goes through inputPointIfTaken, which asks the UI what a tap there would hit and converts it to
 * input pixels only when a control takes it.
 */
#include "app/journey_tap.h"

#include <algorithm>

#include "platform/canvas_mapping.h"
#include "platform/ui_canvas.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"

namespace app {

namespace {

// The input pixel of a canvas point, when a control would take a tap there (`expected`, when
// given, must be that control: whatever lies on top takes the tap).
std::optional<engine::Vec2> inputPointIfTaken(engine::World& world, engine::Vec2 canvasPoint,
                                              const engine::Component* expected = nullptr) {
    auto* ui = world.system<engine::UiSystem>();
    if (!ui) return std::nullopt;
    engine::GameObject* hit = ui->raycast(world, canvasPoint);
    if (!hit) return std::nullopt;
    const auto handler = engine::UiSystem::handlerFor(hit, false);
    // A caller that wants one particular button gets nothing when a different control answers, so
    // the bot never presses what covers it.
    if (!handler || (expected && handler.get() != expected)) return std::nullopt;
    const engine::Screen& s = world.screen();
    const engine::Vec2 screen = engine::CanvasMapping::forScreen(s.width, s.height).toScreen(canvasPoint);
    // The input counts y from the bottom while the mapping counts it from the top: on a screen
    // 1920 high, y 100 becomes 1820.
    return engine::Vec2{screen.x, static_cast<float>(s.height) - screen.y};
}

}  // namespace

std::optional<engine::Vec2> lessonTapPoint(engine::World& world) {
    std::optional<engine::Rect> hand;
    for (engine::UiCanvas* canvas : world.findComponents<engine::UiCanvas>()) {
        // The loop cannot be left from inside the traversal, so once a match is set the remaining
        // canvases and nodes are passed over.
        if (!canvas->enabled || hand) continue;
        canvas->traverse([&](const engine::UiNode& node) {
            const std::string& name = node.object->name;
            if (hand || (name != "TutorialHand" && name != "TutorialHandEquip") || !node.object->activeInHierarchy()) return;
            hand = node.frame.rect();
        });
    }
    if (!hand) return std::nullopt;
    // The fingertip (the picture points up, a little left of its middle), else the hand's
    // middle: fingers pass through the hand to what lies under it.
    const engine::Vec2 size = hand->max - hand->min, middle = hand->center();
    // Canvas y grows downwards, so min.y is the top edge. A hand 100 by 200 with its corner at
    // (300, 400) has its middle at (350, 500) and its fingertip at (342, 430).
    if (auto at = inputPointIfTaken(world, {middle.x - 0.08f * size.x, hand->min.y + 0.15f * size.y})) return at;
    return inputPointIfTaken(world, middle);
}

std::optional<engine::Vec2> tapPointOf(engine::World& world, const std::string& name, int nth) {
    std::optional<engine::Vec2> canvasPoint;
    engine::UiButton* button = nullptr;
    int skipped = 0;
    for (engine::UiCanvas* canvas : world.findComponents<engine::UiCanvas>()) {
        if (!canvas->enabled || canvasPoint) continue;
        canvas->traverse([&](const engine::UiNode& node) {
            if (canvasPoint || node.object->name != name || !node.object->activeInHierarchy()) return;
            engine::UiButton* b = node.object->getComponent<engine::UiButton>();
            if (!b || !b->enabled || !b->interactable) return;
            engine::Rect box = node.frame.rect();
            if (node.clipped) {
                // Only the part inside the clip area can be pressed, so the middle is taken from
                // the overlap of the two boxes.
                box.min = {std::max(box.min.x, node.clip.min.x), std::max(box.min.y, node.clip.min.y)};
                box.max = {std::min(box.max.x, node.clip.max.x), std::min(box.max.y, node.clip.max.y)};
            }
            // Drops slivers under 4 units, and also buttons scrolled fully out: their overlap
            // comes out with a negative size.
            if (box.max.x - box.min.x < 4 || box.max.y - box.min.y < 4) return;
            const engine::Vec2 c = box.center();
            if (c.x < 0 || c.y < 0 || c.x > engine::kCanvasWidth || c.y > engine::kCanvasHeight) return;
            // Only buttons that passed the checks above are counted. With nth 1 the first is
            // skipped (0 < 1) and the second taken.
            if (skipped++ < nth) return;
            canvasPoint = c;
            button = b;
        });
    }
    if (!canvasPoint) return std::nullopt;
    // If the chosen button is covered the answer is nullopt; no later button of that name is
    // tried.
    return inputPointIfTaken(world, *canvasPoint, button);
}

}  // namespace app
