/*
 * Turns keyboard, d-pad and stick input into moves of one focused widget and presses on it. Each
 * update samples back, drops a focus that a tap could no longer reach, derives at most one
 * direction, navigates and then confirms, so a confirm in the same frame acts on the newly focused
 * widget. Candidates are rebuilt from the canvases for a move, and the two free functions choose
 * among their boxes by geometry alone. Stick and repeat state carry over between frames.
 */
#include "platform/ui_focus.h"

#include <cmath>

#include "platform/ui_system.h"
#include "platform/ui_widgets.h"

namespace engine {

namespace {

bool horizontal(UiNavDirection d) { return d == UiNavDirection::Left || d == UiNavDirection::Right; }
// Canvas y grows downward, so Down is positive like Right.
float forwardSign(UiNavDirection d) { return d == UiNavDirection::Right || d == UiNavDirection::Down ? 1.0f : -1.0f; }

// Strict comparisons: spans that only touch, such as 0 to 10 and 10 to 20, do not overlap.
bool spansOverlap(float aMin, float aMax, float bMin, float bMax) { return aMin < bMax && bMin < aMax; }

// Focusable: enabled and interactable; defaultFocus is a button's wish to be first.
bool focusable(Component& c, bool& isDefault) {
    isDefault = false;
    if (!c.enabled) return false;
    if (auto* b = dynamic_cast<UiButton*>(&c)) {
        isDefault = b->defaultFocus;
        return b->interactable;
    }
    if (auto* t = dynamic_cast<UiToggle*>(&c)) return t->interactable;
    if (auto* s = dynamic_cast<UiSlider*>(&c)) return s->interactable;
    return false;
}

// The stick as one of four directions once pushed far enough along its main axis.
std::optional<UiNavDirection> stickDirection(const Input& input) {
    Vec2 s = input.gamepadStick();
    if (s.length() < UiFocus::kStickPush) return std::nullopt;
    // An exact diagonal falls through to the vertical choice.
    if (std::fabs(s.x) > std::fabs(s.y)) return s.x > 0 ? UiNavDirection::Right : UiNavDirection::Left;
    return s.y > 0 ? UiNavDirection::Up : UiNavDirection::Down;  // Input's stick y is up
}

struct DirectionInputs {
    UiNavDirection direction;
    Key key;
    GamepadButton button;
};
// The order is also the priority: with Up and Right both held, the scans stop at Up.
constexpr DirectionInputs kDirections[] = {
    {UiNavDirection::Up, Key::Up, GamepadButton::DpadUp},
    {UiNavDirection::Down, Key::Down, GamepadButton::DpadDown},
    {UiNavDirection::Left, Key::Left, GamepadButton::DpadLeft},
    {UiNavDirection::Right, Key::Right, GamepadButton::DpadRight},
};

}  // namespace

int uiNavigateFrom(const std::vector<Rect>& boxes, size_t from, UiNavDirection direction) {
    if (from >= boxes.size()) return -1;
    const Rect& here = boxes[from];
    const Vec2 c = here.center();
    const bool h = horizontal(direction);
    const float sign = forwardSign(direction);
    int bestInLine = -1, bestOther = -1;
    float bestInLineScore = 0, bestOtherScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i == from) continue;
        const Rect& b = boxes[i];
        Vec2 p = b.center();
        // Signed distance towards the direction: positive means ahead, whichever way we move.
        float along = (h ? p.x - c.x : p.y - c.y) * sign;
        if (along < 1) continue;  // not that way (or level with us)
        float across = std::fabs(h ? p.y - c.y : p.x - c.x);
        bool inLine = h ? spansOverlap(here.min.y, here.max.y, b.min.y, b.max.y)
                        : spansOverlap(here.min.x, here.max.x, b.min.x, b.max.x);
        if (inLine) {
            // At 100 px ahead, a box 50 px off the axis scores 100.5 and a straight one 100.
            float score = along + across * 0.01f;  // nearest first; straighter wins a tie
            if (bestInLine < 0 || score < bestInLineScore) bestInLine = static_cast<int>(i), bestInLineScore = score;
        } else {
            // With 100 px ahead, 150 px sideways is accepted with a score of 400, while 250 px
            // sideways is rejected.
            if (across > 2 * along) continue;  // more sideways than that way
            float score = along + 2 * across;  // a far diagonal is a poor guess
            if (bestOther < 0 || score < bestOtherScore) bestOther = static_cast<int>(i), bestOtherScore = score;
        }
    }
    // A box in the same row or column beats a diagonal one even when the diagonal one is much
    // nearer.
    return bestInLine >= 0 ? bestInLine : bestOther;
}

int uiFirstInReadingOrder(const std::vector<Rect>& boxes) {
    if (boxes.empty()) return -1;
    size_t top = 0;
    for (size_t i = 1; i < boxes.size(); ++i)
        if (boxes[i].center().y < boxes[top].center().y) top = i;
    // The top row: everything level with the top-most box; its leftmost wins.
    size_t best = top;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Rect& b = boxes[i];
        // A centre inside the top box's vertical extent counts as level: for a top box from y 100
        // to 200, a centre at 190 is in the row and one at 210 is not.
        bool level = b.center().y >= boxes[top].min.y && b.center().y <= boxes[top].max.y;
        if (level && b.center().x < boxes[best].center().x) best = i;
    }
    return static_cast<int>(best);
}

GameObject* UiFocus::focusedObject() const { return focused_.gameObject(); }

std::vector<UiFocus::Candidate> UiFocus::candidates(World& world, UiSystem& ui) const {
    std::vector<Candidate> out;
    for (UiCanvas* canvas : world.findComponents<UiCanvas>()) {
        if (!canvas->enabled) continue;
        canvas->traverse([&](const UiNode& node) {
            Rect box = node.frame.rect();
            Vec2 centre = box.center();
            // An element scrolled partly out of its viewport stays a candidate only while its
            // centre is inside the clip.
            if (!node.clip.contains(centre)) return;
            for (auto& c : node.object->components()) {
                bool isDefault = false;
                if (!c || !focusable(*c, isDefault)) continue;
                // Only what a tap at its centre would reach.
                if (UiSystem::handlerFor(ui.raycast(world, centre), false) != Ref<Component>(c.get())) continue;
                out.push_back({Ref<Component>(c.get()), box, isDefault});
            }
        });
    }
    return out;
}

std::optional<UiNavDirection> UiFocus::heldDirection(World& world) const {
    const Input& input = world.input();
    for (const auto& d : kDirections)
        if (input.getKey(d.key) || input.getButton(d.button)) return d.direction;
    return stickDirection(input);
}

// Returns a direction on a fresh press or when a hold is due to repeat, otherwise nothing. It
// changes the repeat state, so it must run once per frame.
std::optional<UiNavDirection> UiFocus::directionThisFrame(World& world) {
    const Input& input = world.input();
    std::optional<UiNavDirection> edge;
    for (const auto& d : kDirections)
        if (!edge && (input.getKeyDown(d.key) || input.getButtonDown(d.button))) edge = d.direction;
    auto stick = stickDirection(input);
    // Compares with last frame's direction, so swinging the stick from Right straight to Up counts
    // as a new push without passing through the centre.
    if (!edge && stick && stick != lastStick_) edge = stick;
    // Stored even when a key supplied the edge; otherwise a stick pushed in the same frame would
    // fire as a new push in the next one.
    lastStick_ = stick;
    if (edge) {
        held_ = edge;
        nextRepeat_ = repeatDelay;
        heldFor_ = 0;
        return edge;
    }
    auto held = heldDirection(world);
    // The held direction changed without a new press, for example when Up is released while Right
    // stays down. The new one waits the full delay before it repeats.
    if (!held || held != held_) {
        held_ = held;
        heldFor_ = 0;
        nextRepeat_ = repeatDelay;
        return std::nullopt;
    }
    heldFor_ += world.time().unscaledDelta;
    if (heldFor_ < nextRepeat_) return std::nullopt;
    // Moves the threshold on instead of resetting the timer: with the default settings repeats
    // fall due at 0.4, 0.52 and 0.64 s. A long frame still gives one repeat per call.
    nextRepeat_ += repeatInterval;
    return held;
}

void UiFocus::navigate(World& world, UiSystem& ui, UiNavDirection direction) {
    // A focused slider takes the presses along its track.
    if (auto* slider = dynamic_cast<UiSlider*>(focused_.get())) {
        // True for left/right on a LeftToRight slider and for up/down on any other; a push across
        // the track moves the focus instead.
        bool alongTrack = horizontal(direction) == (slider->direction == UiSlider::Direction::LeftToRight);
        if (alongTrack) {
            // Without keyStep or wholeNumbers, a step is a tenth of the range: 0.5 for 0 to 5.
            float step = slider->keyStep > 0 ? slider->keyStep
                         : slider->wholeNumbers ? 1.0f
                                                : std::fabs(slider->maxValue - slider->minValue) / 10;
            bool increase = direction == UiNavDirection::Right || direction == UiNavDirection::Up;
            // Flips the step for a reversed range: from 10 to 0, Right lowers the value, still
            // moving towards maxValue.
            float toMax = slider->maxValue >= slider->minValue ? 1.0f : -1.0f;
            slider->setValue(slider->value() + (increase ? step : -step) * toMax);
            return;
        }
    }
    std::vector<Candidate> all = candidates(world, ui);
    if (all.empty()) {
        focused_.reset();
        return;
    }
    std::vector<Rect> boxes;
    int current = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        boxes.push_back(all[i].box);
        if (all[i].widget == focused_) current = static_cast<int>(i);
    }
    // With no focus among the candidates, the push only places one; its direction is not used.
    if (current < 0) {
        int pick = -1;
        for (size_t i = 0; i < all.size() && pick < 0; ++i)
            if (all[i].isDefault) pick = static_cast<int>(i);
        if (pick < 0) pick = uiFirstInReadingOrder(boxes);
        focused_ = all[static_cast<size_t>(pick)].widget;
        return;
    }
    int next = uiNavigateFrom(boxes, static_cast<size_t>(current), direction);
    // With nothing that way, the focus stays where it is.
    if (next >= 0) focused_ = all[static_cast<size_t>(next)].widget;
}

// Does nothing for a slider or with no focus, since both casts then yield null.
void UiFocus::confirm() {
    Component* c = focused_.get();
    if (auto* b = dynamic_cast<UiButton*>(c)) b->click();
    else if (auto* t = dynamic_cast<UiToggle*>(c)) t->toggle();
}

void UiFocus::update(World& world, UiSystem& ui) {
    const Input& input = world.input();
    // Sampled before the navigation check, so back is reported even with navigation off.
    back_ = input.getKeyDown(Key::Escape) || input.getButtonDown(GamepadButton::East);
    if (!navigationEnabled) {
        focused_.reset();
        // Forgetting the stick means one still pushed when navigation returns counts as a new
        // push.
        held_ = lastStick_ = std::nullopt;
        return;
    }

    // Drop a focus that went away, stopped being interactable or got covered.
    if (Component* c = focused_.get()) {
        bool isDefault = false;
        bool keep = c->gameObject().activeInHierarchy() && focusable(*c, isDefault);
        if (keep) {
            Vec2 centre = UiRect::frameOf(c->gameObject()).rect().center();
            // Applies the same raycast test as candidates, so a panel opening over the focused
            // widget takes the focus away.
            keep = UiSystem::handlerFor(ui.raycast(world, centre), false) == focused_;
        }
        if (!keep) focused_.reset();
    } else {
        focused_.reset();
    }

    if (auto d = directionThisFrame(world)) navigate(world, ui, *d);
    bool confirmPressed = (input.getKeyDown(Key::Enter) && !input.getKey(Key::Alt)) || input.getKeyDown(Key::Space) ||
                          input.getButtonDown(GamepadButton::South);
    if (confirmPressed) confirm();
}

void UiFocus::emitHighlight(UiDrawContext& ctx, const Rect& box, double seconds) {
    constexpr double kPulseHz = 1.2;
    // Runs from 0 to 1, so the margin breathes between 8 and 13 px while width and opacity grow
    // with it.
    const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * kPulseHz * 2 * kPi));
    const float margin = 8 + 5 * pulse;
    Rect r{{box.min.x - margin, box.min.y - margin}, {box.max.x + margin, box.max.y + margin}};
    Vec2 size = r.size();
    // Capped at half of each side so opposite corner arcs cannot cross: a box 20 px high with a
    // margin of 8 is 36 px high, giving a radius of at most 18.
    float radius = std::min({28.0f + margin, size.x * 0.5f, size.y * 0.5f});
    // Clockwise on screen from the middle of the top edge, with the corners as arcs.
    DrawLine line;
    line.points.push_back({r.center().x, r.min.y});
    const Vec2 corners[] = {{r.max.x - radius, r.min.y + radius}, {r.max.x - radius, r.max.y - radius},
                            {r.min.x + radius, r.max.y - radius}, {r.min.x + radius, r.min.y + radius}};
    constexpr int kArcSteps = 6;
    for (int k = 0; k < 4; ++k) {
        // The first arc, at the top right, sweeps from -90 (straight up) to 0 degrees (right), and
        // each later corner continues 90 degrees on.
        float start = -90.0f + 90.0f * static_cast<float>(k);  // canvas y runs down: angles go clockwise
        for (int i = 0; i <= kArcSteps; ++i) {
            float a = (start + 90.0f * static_cast<float>(i) / kArcSteps) * kDeg2Rad;
            line.points.push_back(corners[k] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    // Repeats the first point to close the loop along the top edge.
    line.points.push_back(line.points.front());
    const Color gold{1.0f, 0.86f, 0.3f, 0.7f + 0.3f * pulse};
    line.widthStart = line.widthEnd = 5 + 2 * pulse;
    line.colorStart = line.colorEnd = gold;
    line.blend = BlendMode::Additive;
    line.layer = ctx.layer;
    // Taken after the widgets sharing this context have drawn theirs, which puts the frame above
    // them on the layer.
    line.order = ctx.takeOrder();
    ctx.out.add(std::move(line));
}

}  // namespace engine
