/*
 * Moves keyboard and gamepad focus between on-screen widgets and draws the ring around the focused
 * one. Each frame update turns input into at most one direction, lets follow match the focus to
 * the top-most panel, and then steps a slider, navigates or confirms; settle runs follow again
 * without input. Both build a Snapshot, which walks the enabled canvases and decides what is
 * reachable, and the geometry functions choose among the resulting boxes. The flag autoFocused_
 * ties the parts together: land sets it, deliberate moves clear it, and it decides whether a
 * recheck may move the focus and whether remember stores it.
 */
#include "platform/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/ui_panel.h"
#include "platform/ui_rect.h"
#include "platform/ui_scroll_list.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

namespace engine {

namespace {

bool horizontal(UiNavDirection d) { return d == UiNavDirection::Left || d == UiNavDirection::Right; }
// Canvas y grows downwards, so Down is the positive direction along its axis, just as Right is.
float forwardSign(UiNavDirection d) { return d == UiNavDirection::Right || d == UiNavDirection::Down ? 1.0f : -1.0f; }

// The comparison is strict, so boxes that merely touch do not share a row or column: 0..40 and
// 40..80 do not overlap.
bool spansOverlap(float aMin, float aMax, float bMin, float bMax) { return aMin < bMax && bMin < aMax; }

// Focusable: enabled and interactable; defaultFocus is a button's wish to be first.
bool focusable(Component& c, bool& isDefault) {
    // Written before any return, so the caller gets a defined value for components that are
    // disabled or of another type. Only a button can turn it true.
    isDefault = false;
    if (!c.enabled) return false;
    if (auto* b = dynamic_cast<UiButton*>(&c)) {
        isDefault = b->defaultFocus;
        return b->interactable && b->keyFocusable;
    }
    if (auto* t = dynamic_cast<UiToggle*>(&c)) return t->interactable;
    if (auto* s = dynamic_cast<UiSlider*>(&c)) return s->interactable;
    return false;
}

// The stick as one of four directions once pushed far enough along its main axis.
std::optional<UiNavDirection> stickDirection(const Input& input) {
    Vec2 s = input.gamepadStick();
    if (s.length() < UiFocus::kStickPush) return std::nullopt;
    // An exact diagonal counts as vertical because the comparison is strict: (0.4, 0.4) has length
    // about 0.57, passes the push threshold and gives Up.
    if (std::fabs(s.x) > std::fabs(s.y)) return s.x > 0 ? UiNavDirection::Right : UiNavDirection::Left;
    return s.y > 0 ? UiNavDirection::Up : UiNavDirection::Down;  // Input's stick y is up
}

struct DirectionInputs {
    UiNavDirection direction;
    Key key;
    GamepadButton button;
};
// Table order is priority: when several directions are pressed or held at once, the first match
// from the top is taken.
constexpr DirectionInputs kDirections[] = {
    {UiNavDirection::Up, Key::Up, GamepadButton::DpadUp},
    {UiNavDirection::Down, Key::Down, GamepadButton::DpadDown},
    {UiNavDirection::Left, Key::Left, GamepadButton::DpadLeft},
    {UiNavDirection::Right, Key::Right, GamepadButton::DpadRight},
};

}  // namespace

// Keeps two winners, one for boxes sharing the row or column and one for the rest, because they
// are scored differently. Going Right from a centre at (0, 0), a box in the row at x 300 scores
// 300, while one off the row at (100, 50) scores 100 + 2 * 50 = 200 and wins. At (100, 120) it
// would score 340, and the box in the row would win.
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
        float along = (h ? p.x - c.x : p.y - c.y) * sign;
        // The one pixel minimum also keeps boxes with the same centre from trading focus back and
        // forth.
        if (along < 1) continue;  // not that way (or level with us)
        float across = std::fabs(h ? p.y - c.y : p.x - c.x);
        bool inLine = h ? spansOverlap(here.min.y, here.max.y, b.min.y, b.max.y)
                        : spansOverlap(here.min.x, here.max.x, b.min.x, b.max.x);
        if (inLine) {
            float score = along + across * 0.01f;  // nearest first; straighter wins a tie
            if (bestInLine < 0 || score < bestInLineScore) bestInLine = static_cast<int>(i), bestInLineScore = score;
        } else {
            // Limits the search to a cone: with along at 50, a box more than 100 pixels to the
            // side is ignored.
            if (across > 2 * along) continue;  // more sideways than that way
            float score = along + 2 * across;  // a far diagonal is a poor guess
            if (bestOther < 0 || score < bestOtherScore) bestOther = static_cast<int>(i), bestOtherScore = score;
        }
    }
    // The same row or column wins, unless a control off it is clearly nearer that way.
    if (bestInLine >= 0 && bestOther >= 0) return bestOtherScore < bestInLineScore ? bestOther : bestInLine;
    return bestInLine >= 0 ? bestInLine : bestOther;
}

// Mirrors uiNavigateFrom but looks backwards and keeps the highest score. For Right in a row with
// centres at x 100, 200 and 300, starting from 300, the distances back are 200 and 100, so the box
// at 100 is taken. Unlike uiNavigateFrom, a box in line wins here whatever the score of one off
// the line.
int uiWrapFrom(const std::vector<Rect>& boxes, size_t from, UiNavDirection direction) {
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
        float back = -(h ? p.x - c.x : p.y - c.y) * sign;  // how far the other way
        if (back < 1) continue;
        float across = std::fabs(h ? p.y - c.y : p.x - c.x);
        bool inLine = h ? spansOverlap(here.min.y, here.max.y, b.min.y, b.max.y)
                        : spansOverlap(here.min.x, here.max.x, b.min.x, b.max.x);
        // The farthest; across the way only breaks near-ties, or weighs in off the line.
        float score = inLine ? back - across * 0.01f : back - across;
        // References let one comparison update whichever of the two winners this box competes for.
        int& best = inLine ? bestInLine : bestOther;
        float& bestScore = inLine ? bestInLineScore : bestOtherScore;
        if (best < 0 || score > bestScore) best = static_cast<int>(i), bestScore = score;
    }
    return bestInLine >= 0 ? bestInLine : bestOther;
}

int uiFirstInReadingOrder(const std::vector<Rect>& boxes) {
    if (boxes.empty()) return -1;
    size_t top = 0;
    for (size_t i = 1; i < boxes.size(); ++i)
        if (boxes[i].center().y < boxes[top].center().y) top = i;
    // The top row: everything level with the top-most box; its leftmost wins.
    size_t best = top;
    // Starts from zero again because a box earlier in the list may be level with the top-most one
    // and further left. Centres at (300, 20) and (50, 25), with the first box spanning y 0..40,
    // count as one row, so the second box is returned.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Rect& b = boxes[i];
        bool level = b.center().y >= boxes[top].min.y && b.center().y <= boxes[top].max.y;
        if (level && b.center().x < boxes[best].center().x) best = i;
    }
    return static_cast<int>(best);
}

GameObject* UiFocus::focusedObject() const { return focused_.gameObject(); }

// Counts as a deliberate placement, so the periodic recheck leaves it alone. Reachability is not
// tested here; the next follow that takes a snapshot drops the focus if the widget cannot be
// reached.
void UiFocus::setFocus(Component* widget) {
    focused_ = Ref<Component>(widget);
    autoFocused_ = false;
}

// Setting the same object again changes nothing, so this can be called every frame without forcing
// a landing. A real change, including to null, makes the next update that reaches follow land
// again, even if the player had moved the focus.
void UiFocus::setLandmark(GameObject* object) {
    if (landmark_ == object) return;
    landmark_ = ObjectRef(object);
    landmarkMoved_ = true;
}

// What a tap could reach this frame: every enabled canvas walked once, top-most first, its
// raycast targets in draw order and its focusable widgets.
class UiFocus::Snapshot {
public:
    // The snapshot keeps raw object pointers and copied boxes, so it describes only the moment it
    // was built. Rebuild it after anything that changes the layout or the hierarchy, as navigate
    // does after scrolling.
    Snapshot(World& world, GameObject* scope) : scope_(scope) {
        std::vector<UiCanvas*> canvases = world.findComponents<UiCanvas>();
        std::erase_if(canvases, [](UiCanvas* c) { return !c->enabled; });
        // As UiSystem::raycast: equal layers, the later canvas in the world's table on top.
        std::reverse(canvases.begin(), canvases.end());
        // The sort has to be stable, or equal layers would lose the order that the reversal has
        // just given them.
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](UiCanvas* a, UiCanvas* b) { return a->sortingLayer > b->sortingLayer; });
        for (UiCanvas* canvas : canvases) {
            layers_.emplace_back();
            std::vector<Target>& targets = layers_.back();
            canvas->traverse([&](const UiNode& node) {
                const Rect box = node.frame.rect();
                bool blocks = false;
                forEachEnabled<UiWidget>(*node.object, [&](UiWidget& w) { blocks = blocks || w.blocksRaycast(); });
                // Targets are recorded whether or not they lie in the scope or hold a focusable
                // widget, because any of them can cover a widget and make it unreachable.
                if (blocks) targets.push_back({node.object, box, node.clip});
                for (auto& c : node.object->components()) {
                    bool isDefault = false;
                    if (c && focusable(*c, isDefault)) widgets_.push_back({Ref<Component>(c.get()), box, node.clip, isDefault, node.object});
                }
            });
        }
    }

    // The focused widget still reachable, and inside the scope.
    bool keeps(const Ref<Component>& widget) const {
        for (const Widget& w : widgets_)
            if (w.widget == widget) return inScope(*w.object) && reachable(w);
        return false;
    }

    // The order is canvases from the top down and draw order within each. It matters to land,
    // which takes the first default button it meets.
    std::vector<Candidate> candidates() const {
        std::vector<Candidate> out;
        for (const Widget& w : widgets_)
            if (inScope(*w.object) && reachable(w)) out.push_back({w.widget, w.box, w.isDefault});
        return out;
    }

private:
    struct Target {
        GameObject* object;
        Rect box, clip;
    };
    struct Widget {
        Ref<Component> widget;
        Rect box, clip;
        bool isDefault;
        GameObject* object;
    };

    bool inScope(const GameObject& o) const { return !scope_ || &o == scope_ || o.isDescendantOf(scope_); }

    // Layers are stored top-most first but targets within a layer in draw order, so the inner loop
    // runs backwards to meet the last drawn target first.
    GameObject* topAt(Vec2 p) const {
        for (const auto& targets : layers_)
            for (auto it = targets.rbegin(); it != targets.rend(); ++it)
                if (it->clip.contains(p) && it->box.contains(p)) return it->object;
        return nullptr;
    }

    // Tests only the centre point: a widget with a covered corner still counts, while one with a
    // covered centre does not. The handler found for the top-most target must be this very widget,
    // so a blocking label inside a button need not hide the button.
    bool reachable(const Widget& w) const {
        const Vec2 centre = w.box.center();
        if (!UiFrame::canvas().rect().contains(centre) || !w.clip.contains(centre)) return false;  // scrolled or slid away
        return UiSystem::handlerFor(topAt(centre), false) == w.widget;
    }

    GameObject* scope_;
    std::vector<std::vector<Target>> layers_;
    std::vector<Widget> widgets_;
};

std::optional<UiNavDirection> UiFocus::heldDirection(World& world) const {
    const Input& input = world.input();
    for (const auto& d : kDirections)
        if (input.getKey(d.key) || input.getButton(d.button)) return d.direction;
    return stickDirection(input);
}

// Call this once per frame, even while the ring is hidden, since it compares the stick with the
// previous call and advances the repeat timer. A new press returns at once; with the default
// settings, holding it returns again after 0.4 s, 0.52 s, 0.64 s and so on.
std::optional<UiNavDirection> UiFocus::directionThisFrame(World& world) {
    const Input& input = world.input();
    std::optional<UiNavDirection> edge;
    for (const auto& d : kDirections)
        if (!edge && (input.getKeyDown(d.key) || input.getButtonDown(d.button))) edge = d.direction;
    auto stick = stickDirection(input);
    // A stick has no press event, so entering a direction or swinging from one to another is
    // treated as one.
    if (!edge && stick && stick != lastStick_) edge = stick;
    lastStick_ = stick;
    if (edge) {
        held_ = edge;
        nextRepeat_ = repeatDelay;
        heldFor_ = 0;
        return edge;
    }
    auto held = heldDirection(world);
    // A release or a change in what is held restarts the delay without moving the focus; only a
    // fresh press moves at once.
    if (!held || held != held_) {
        held_ = held;
        heldFor_ = 0;
        nextRepeat_ = repeatDelay;
        return std::nullopt;
    }
    heldFor_ += world.time().unscaledDelta;
    if (heldFor_ < nextRepeat_) return std::nullopt;
    // Adding the interval to the threshold, rather than restarting from heldFor_, keeps the rhythm
    // steady when frames overshoot it. A long frame still gives only one step per call.
    nextRepeat_ += repeatInterval;
    return held;
}

namespace {
// Distance to the nearest edge or corner, and zero inside the box. For a box from (0, 0) to (100,
// 50) and the point (130, 90), dx is 30 and dy is 40, which gives 50.
float distanceToBox(const Rect& box, Vec2 p) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

// Tries the landmark, then a default button, then reading order; pick stays -1 until one of them
// succeeds. Without candidates the focus is cleared.
void UiFocus::land(const std::vector<Candidate>& all) {
    if (all.empty()) {
        focused_.reset();
        return;
    }
    int pick = -1;
    GameObject* scope = scope_.get();
    GameObject* mark = landmark_.get();
    if (mark && mark->activeInHierarchy() && (!scope || mark == scope || mark->isDescendantOf(scope))) {
        const Vec2 at = UiRect::frameOf(*mark).rect().center();
        float best = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            // The small share of the centre distance breaks ties, for instance when the landmark
            // lies inside two overlapping boxes and both edge distances are zero.
            const float d = distanceToBox(all[i].box, at) + 0.001f * distance(all[i].box.center(), at);
            if (pick < 0 || d < best) pick = static_cast<int>(i), best = d;
        }
    }
    for (size_t i = 0; i < all.size() && pick < 0; ++i)
        if (all[i].isDefault) pick = static_cast<int>(i);
    if (pick < 0) {
        std::vector<Rect> boxes;
        for (const Candidate& c : all) boxes.push_back(c.box);
        pick = uiFirstInReadingOrder(boxes);
    }
    focused_ = all[static_cast<size_t>(pick)].widget;
    autoFocused_ = true;
}

// Works on the old scope_ and focused_, so follow has to call it before overwriting either.
void UiFocus::remember() {
    constexpr size_t kPanelsKept = 16;
    // Only where the player put it: a landing place is worked out afresh (a panel that slid
    // out had its focus pushed about on the way).
    if (!scope_ || !focused_ || autoFocused_) return;
    // Dropping the panel's former entry and appending the new one keeps one entry per panel, with
    // the least recently left at the front, which is the one evicted when the list is full.
    std::erase_if(memory_, [&](const auto& m) { return !m.first || m.first == scope_; });
    if (memory_.size() >= kPanelsKept) memory_.erase(memory_.begin());
    memory_.emplace_back(scope_, focused_);
}

// Restores a remembered widget only if it is among the current candidates. On false the caller
// must land instead, as nothing has been changed.
bool UiFocus::recall(const std::vector<Candidate>& all) {
    GameObject* mark = landmark_.get();
    GameObject* scope = scope_.get();
    if (!scope || (mark && mark->activeInHierarchy() && mark->isDescendantOf(scope))) return false;  // the lesson's hand first
    for (const auto& [panel, widget] : memory_) {
        if (panel != scope) continue;
        for (const Candidate& c : all)
            if (c.widget == widget) {
                focused_ = widget;
                autoFocused_ = false;
                return true;
            }
    }
    return false;
}

// Returns true when the slider used up the press, which keeps update from navigating as well. A
// direction across the slider's axis returns false, so focus can still leave it that way.
bool UiFocus::stepSlider(UiNavDirection direction) {
    auto* slider = dynamic_cast<UiSlider*>(focused_.get());
    if (!slider || horizontal(direction) != (slider->direction == UiSlider::Direction::LeftToRight)) return false;
    float step = slider->keyStep > 0 ? slider->keyStep
                 : slider->wholeNumbers ? 1.0f
                                        : std::fabs(slider->maxValue - slider->minValue) / 10;
    bool increase = direction == UiNavDirection::Right || direction == UiNavDirection::Up;
    // Lets a slider run backwards: with minValue 10 and maxValue 0 the default step is 1, and
    // Right takes 4 to 3, towards maxValue.
    float toMax = slider->maxValue >= slider->minValue ? 1.0f : -1.0f;
    slider->setValue(slider->value() + (increase ? step : -step) * toMax);
    autoFocused_ = false;
    return true;
}

namespace {

// The scrolling list the widget sits in, when it scrolls along `direction`.
UiScrollList* listAlong(Component* widget, UiNavDirection direction) {
    // The search ends at the nearest enabled list. If that one scrolls across the direction the
    // result is null, even when an outer list would scroll along it.
    if (!widget) return nullptr;
    for (GameObject* o = widget->gameObject().parent(); o; o = o->parent())
        if (auto* list = o->getComponent<UiScrollList>(); list && list->enabled)
            return (list->axis == UiScrollList::Axis::Vertical) != horizontal(direction) ? list : nullptr;
    return nullptr;
}

bool inside(const Ref<Component>& widget, const UiScrollList& list) {
    GameObject* o = widget.gameObject();
    return o && o->isDescendantOf(&list.gameObject());
}

}  // namespace

// Returns -1 both when the focus is not among the candidates and when nothing lies that way;
// navigate rules out the first case before its first call.
int UiFocus::step(const std::vector<Candidate>& all, UiNavDirection direction) const {
    std::vector<Rect> boxes;
    int current = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        boxes.push_back(all[i].box);
        if (all[i].widget == focused_) current = static_cast<int>(i);
    }
    if (current < 0) return -1;
    return uiNavigateFrom(boxes, static_cast<size_t>(current), direction);
}

// Takes the candidates by value because scrolling makes them out of date and they are replaced
// here. The order is a normal step, then scrolling the enclosing list, then wrapping round.
void UiFocus::navigate(World& world, std::vector<Candidate> all, UiNavDirection direction) {
    if (std::none_of(all.begin(), all.end(), [&](const Candidate& c) { return c.widget == focused_; })) {
        land(all);
        return;
    }
    int next = step(all, direction);
    // Leaving a list that has more items that way: scroll them in first (a nest of pets
    // longer than its window), a focused item's length at a time.
    if (UiScrollList* list = listAlong(focused_.get(), direction); list && (next < 0 || !inside(all[static_cast<size_t>(next)].widget, *list))) {
        const bool forward = direction == UiNavDirection::Down || direction == UiNavDirection::Right;
        const Rect box = UiRect::frameOf(*focused_.gameObject()).rect();
        const float length = list->axis == UiScrollList::Axis::Vertical ? box.size().y : box.size().x;
        // With an offset of 250, a maximum of 300 and an item 100 long, Down gives 350 clamped to
        // 300, so the list moves 50. At 300 the next Down changes nothing, the half pixel test
        // fails and focus may leave the list.
        const float target = std::clamp(list->offset() + (forward ? length : -length), 0.0f, list->maxOffset());
        if (list->maxOffset() > 0 && std::fabs(target - list->offset()) > 0.5f) {
            // scrollTo is given a fraction of the range, and the maxOffset test above keeps this
            // division from being by zero.
            list->scrollTo(target / list->maxOffset());
            // The layout has to be applied before the new snapshot, which would otherwise read the
            // boxes from before the scroll.
            list->applyLayout();
            all = Snapshot(world, scope_.get()).candidates();
            next = step(all, direction);
            if (next < 0 || !inside(all[static_cast<size_t>(next)].widget, *list)) return;  // scrolled: the focus stays
        }
    }
    if (next < 0) {
        std::vector<Rect> boxes;
        size_t current = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            boxes.push_back(all[i].box);
            if (all[i].widget == focused_) current = i;
        }
        // The index is sure to have been found: the check at the top proved that the focus is in
        // the list, and a list replaced after scrolling gets this far only with a valid next.
        next = uiWrapFrom(boxes, current, direction);
    }
    if (next >= 0) focused_ = all[static_cast<size_t>(next)].widget;
    autoFocused_ = false;
}

// A focused slider has nothing to confirm, but the press still marks the focus as the player's
// choice.
void UiFocus::confirm() {
    Component* c = focused_.get();
    if (auto* b = dynamic_cast<UiButton*>(c)) b->click();
    else if (auto* t = dynamic_cast<UiToggle*>(c)) t->toggle();
    autoFocused_ = false;
}

bool UiFocus::follow(World& world, UiSystem& ui, bool landNow, std::optional<Snapshot>& snap, std::vector<Candidate>& all) {
    UiPanel* top = ui.panels().top();
    GameObject* scope = top ? &top->gameObject() : nullptr;
    // Leaves snap empty, which is how update knows that focus is off and stops before navigating
    // or confirming.
    if (!navigationEnabled && !scope) {
        focused_.reset();
        scope_.reset();
        hadScope_ = false;
        return false;
    }
    // Covers opening a panel, closing the last one and switching between two. hadScope_ is kept
    // beside the reference so that having had a panel does not depend on scope_ still pointing to
    // one.
    const bool entered = hadScope_ != (scope != nullptr) || (scope && scope_ != scope);
    if (entered && hadScope_) remember();
    scope_ = ObjectRef(scope);
    hadScope_ = scope != nullptr;

    snap.emplace(world, scope);
    if (focused_ && !snap->keeps(focused_)) focused_.reset();
    // Land on entering, when the focus went, when the hand moved, and now and then while
    // the focus is still where it landed (a better place may have appeared).
    if (entered || !focused_ || landNow) {
        all = snap->candidates();
        // Remembered focus is tried only on entering; a forced landing or a lost focus within the
        // same panel goes straight to land.
        if (!(entered && recall(all))) land(all);
        sinceRecheck_ = 0;
        landmarkMoved_ = false;
        return true;
    }
    return false;
}

void UiFocus::update(World& world, UiSystem& ui) {
    const Input& input = world.input();
    // Read before any early return, so backPressed is right for this frame even when the ring is
    // hidden or focus is off.
    back_ = input.getKeyDown(Key::Escape) || input.getButtonDown(GamepadButton::East);
    const bool confirmPressed = (input.getKeyDown(Key::Enter) && !input.getKey(Key::Alt)) || input.getKeyDown(Key::Space) ||
                                input.getButtonDown(GamepadButton::South);
    const auto direction = directionThisFrame(world);
    const bool ringWasShown = ringShown_;
    const bool keyUsed = back_ || confirmPressed || direction;
    if (keyUsed) ringShown_ = true;
    // After a tap nothing shows the focus: it is brought up to date at the next key.
    if (!ringShown_) return;

    // A landing at the end of the last frame counts as this frame's, for the recheck's clock.
    if (!landedAtFrameEnd_) sinceRecheck_ += world.time().unscaledDelta;
    landedAtFrameEnd_ = false;
    std::optional<Snapshot> snap;
    std::vector<Candidate> all;
    // Besides a moved landmark, only a focus still resting where it landed is rechecked, so one
    // the player moved is not pulled away by the timer.
    const bool listed = follow(world, ui, landmarkMoved_ || (autoFocused_ && sinceRecheck_ >= kRecheck), snap, all);
    if (!snap) return;
    if (!ringWasShown) return;  // the first press after a tap only shows where focus is
    if (direction && !stepSlider(*direction)) {
        // When follow has landed, all is already filled from this snapshot; otherwise the
        // candidates are gathered only now that a move needs them.
        if (!listed) all = snap->candidates();
        navigate(world, all, *direction);
    }
    if (confirmPressed) confirm();
}

// Forces no landing, so a moved landmark or a due recheck waits for update; only a changed panel
// or a lost focus lands here.
void UiFocus::settle(World& world, UiSystem& ui) {
    if (!ringShown_) return;
    std::optional<Snapshot> snap;
    std::vector<Candidate> all;
    if (follow(world, ui, false, snap, all)) landedAtFrameEnd_ = true;
}

void UiFocus::emitHighlight(UiDrawContext& ctx, const Rect& box, double seconds) {
    constexpr double kPulseHz = 1.2;
    // Maps the sine from -1..1 to 0..1, so the margin swings between 8 and 13 pixels and the line
    // width between 5 and 7.
    const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * kPulseHz * 2 * kPi));
    const float margin = 8 + 5 * pulse;
    Rect r{{box.min.x - margin, box.min.y - margin}, {box.max.x + margin, box.max.y + margin}};
    Vec2 size = r.size();
    // The radius is capped at half of each side so that the corner arcs cannot cross. A 200 by 40
    // box with pulse 0 grows to 216 by 56, and its radius is 28 instead of 36.
    float radius = std::min({28.0f + margin, size.x * 0.5f, size.y * 0.5f});
    // Clockwise on screen from the middle of the top edge, with the corners as arcs.
    DrawLine line;
    line.points.push_back({r.center().x, r.min.y});
    const Vec2 corners[] = {{r.max.x - radius, r.min.y + radius}, {r.max.x - radius, r.max.y - radius},
                            {r.min.x + radius, r.max.y - radius}, {r.min.x + radius, r.min.y + radius}};
    constexpr int kArcSteps = 6;
    for (int k = 0; k < 4; ++k) {
        float start = -90.0f + 90.0f * static_cast<float>(k);  // canvas y runs down: angles go clockwise
        // Both ends of each arc are included, so the straight sides are simply the segments
        // between one arc's last point and the next arc's first.
        for (int i = 0; i <= kArcSteps; ++i) {
            float a = (start + 90.0f * static_cast<float>(i) / kArcSteps) * kDeg2Rad;
            line.points.push_back(corners[k] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    line.points.push_back(line.points.front());
    const Color gold{1.0f, 0.86f, 0.3f, 0.7f + 0.3f * pulse};
    line.widthStart = line.widthEnd = 5 + 2 * pulse;
    line.colorStart = line.colorEnd = gold;
    line.blend = BlendMode::Additive;
    line.layer = ctx.layer;
    // Takes the next order from the canvas's own counter, which puts the ring above everything
    // already emitted through this context.
    line.order = ctx.takeOrder();
    ctx.out.add(std::move(line));
}

}  // namespace engine
