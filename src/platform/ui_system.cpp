/*
 * Follows one press at a time from the first touch in Input to the component that handles it.
 * update() maps the touch into canvas space and passes its phase to begin, move, end or cancel,
 * which share press_. begin picks the handler with raycast and handlerFor; the later steps look it
 * up again through handlerOf, since it may have been disabled or destroyed in between. beginFrame
 * deals with focus and the back press, which goes to the top panel or, with none open, to onBack.
 */
#include "platform/ui_system.h"

#include <algorithm>

#include "platform/canvas_mapping.h"
#include "platform/ui_widgets.h"

namespace engine {

Vec2 UiSystem::canvasFromInput(World& world, Vec2 inputPixel) {
    const Screen& s = world.screen();
    return CanvasMapping::forScreen(s.width, s.height).toCanvas(CanvasMapping::screenFromInput(inputPixel, s.height));
}

GameObject* UiSystem::raycast(World& world, Vec2 p) const {
    std::vector<UiCanvas*> canvases = world.findComponents<UiCanvas>();
    std::erase_if(canvases, [](UiCanvas* c) { return !c->enabled; });
    // Equal layers: the later canvas in the world's table counts as on top.
    std::reverse(canvases.begin(), canvases.end());
    // The sort has to be stable to keep the reversed order among equal layers: canvases A, B, C on
    // layers 0, 5, 5 are tested as C, B, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](UiCanvas* a, UiCanvas* b) { return a->sortingLayer > b->sortingLayer; });
    for (UiCanvas* canvas : canvases) {
        GameObject* top = nullptr;
        canvas->traverse([&](const UiNode& node) {
            // The point must lie in the clip as well as the node's own box, so the part of a list
            // item that sticks out of its viewport takes no press.
            if (!node.clip.contains(p) || !node.frame.rect().contains(p)) return;
            bool blocks = false;
            forEachEnabled<UiWidget>(*node.object, [&](UiWidget& w) { blocks = blocks || w.blocksRaycast(); });
            if (blocks) top = node.object;  // later in draw order is on top
        });
        if (top) return top;
    }
    return nullptr;
}

// Null once the component is gone, disabled or on an inactive object; such a handler gets no
// further calls during the press, pointerCancel included.
UiPointerHandler* UiSystem::handlerOf(const Ref<Component>& ref) {
    Component* c = ref.get();
    if (!c || !c->enabled || !c->gameObject().activeInHierarchy()) return nullptr;
    return dynamic_cast<UiPointerHandler*>(c);
}

Ref<Component> UiSystem::handlerFor(GameObject* from, bool mustTakeDrags) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c || !c->enabled) continue;
            auto* h = dynamic_cast<UiPointerHandler*>(c.get());
            if (h && (!mustTakeDrags || h->takesDrags())) return Ref<Component>(c.get());
        }
        // Tested after the object's own components, so a handler sitting on the canvas object
        // itself can still be found.
        if (o->getComponent<UiCanvas>()) break;  // a press never leaves its canvas
    }
    return {};
}

void UiSystem::begin(World& world, int fingerId, Vec2 at) {
    GameObject* hit = raycast(world, at);
    // A press that hits nothing is recorded too: overUi then stays false for the whole press, even
    // if the finger later slides over a button.
    press_ = Press{fingerId, hit != nullptr, handlerFor(hit, false), at, false};
    if (UiPointerHandler* h = handlerOf(press_->handler)) h->pointerDown({fingerId, at, at});
}

void UiSystem::move(Vec2 at) {
    Press& p = *press_;
    UiPointer ptr{p.fingerId, at, p.pressPosition};
    UiPointerHandler* h = handlerOf(p.handler);
    if (!h) return;
    if (h->takesDrags()) {
        h->pointerDrag(ptr);
        return;
    }
    // With a threshold of 20, a finger pressed at (100, 100) and now at (112, 116) has moved
    // exactly 20 and hands over; at (110, 110) it has moved about 14 and does not.
    if (p.handedOver || distance(at, p.pressPosition) < dragThreshold) return;
    GameObject* owner = p.handler.gameObject();
    if (owner->getComponent<UiCanvas>()) return;  // nothing above it inside the canvas
    Ref<Component> dragger = handlerFor(owner->parent(), true);
    UiPointerHandler* d = handlerOf(dragger);
    if (!d) return;
    // The press is updated before the callbacks, and only locals are used after them. The old
    // handler is cancelled, so it cannot click on release. The new one receives the original press
    // position, so a list also scrolls by the distance covered before the handover.
    p.handedOver = true;
    p.handler = dragger;
    h->pointerCancel();
    d->pointerDown(ptr);
    d->pointerDrag(ptr);
}

void UiSystem::end(World& world, Vec2 at) {
    Press p = *press_;
    press_.reset();  // handlers may load scenes or press again
    UiPointerHandler* h = handlerOf(p.handler);
    if (!h) return;
    // Compares handlers, not the objects hit, so releasing over a child of the same button still
    // counts as over it.
    bool overSelf = handlerFor(raycast(world, at), false) == p.handler;
    h->pointerUp({p.fingerId, at, p.pressPosition}, overSelf);
}

void UiSystem::cancel() {
    if (!press_) return;
    Ref<Component> handler = press_->handler;
    press_.reset();
    if (UiPointerHandler* h = handlerOf(handler)) h->pointerCancel();
}

void UiSystem::beginFrame(World& world) {
    world_ = &world;
    Input& input = world.input();
    // A finger or the mouse takes over from the keyboard: the highlight goes.
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.getTouch(i).phase == TouchPhase::Began) focus_.pointerUsed();
    focus_.update(world, *this);
    backUnclaimed_ = false;
    if (focus_.backPressed()) {
        // An open panel claims the press even if its back() does nothing; backUnclaimed_ then
        // stays false.
        if (UiPanel* top = panels_.top()) {
            top->back();
        } else {
            // Set before the event, so a listener asking backUnclaimed() already gets true.
            backUnclaimed_ = true;
            onBack.invoke();
        }
    }
}

void UiSystem::sceneUnloading(World&) {
    // Unlike cancel(), this drops the press without telling its handler.
    press_.reset();
    focus_.clear();
    backUnclaimed_ = false;
    onBack.removeAllListeners();
}

void UiSystem::update(World& world) {
    world_ = &world;
    Input& input = world.input();
    const Touch* t = input.touchCount() > 0 ? &input.getTouch(0) : nullptr;
    // The finger vanished without an end (input cleared, another finger now first).
    if (press_ && (!t || t->fingerId != press_->fingerId)) cancel();
    if (!t) return;
    Vec2 at = canvasFromInput(world, t->position);
    switch (t->phase) {
        case TouchPhase::Began:
            // Ends a press still held under the same finger id, so its handler is cancelled rather
            // than forgotten.
            cancel();
            begin(world, t->fingerId, at);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A finger still down after a scene unload has no press, and moving it does not start
            // one.
            if (press_) move(at);
            break;
        case TouchPhase::Ended:
            if (!press_) begin(world, t->fingerId, at);  // down and up within one frame
            end(world, at);
            break;
        case TouchPhase::Canceled:
            cancel();
            break;
    }
}

bool UiSystem::pointerOverUi(World& world, int fingerId) const {
    // A held press answers with where it began; other fingers are tested where they are now.
    if (press_ && press_->fingerId == fingerId) return press_->overUi;
    Input& input = world.input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.getTouch(i);
        if (t.fingerId == fingerId) return raycast(world, canvasFromInput(world, t.position)) != nullptr;
    }
    return false;
}

bool UiSystem::pointerOverUi(int fingerId) const {
    World* w = world_ ? world_ : World::currentOrNull();
    return w && pointerOverUi(*w, fingerId);
}

bool UiSystem::clickButton(World& world, const std::string& objectName) {
    // Keeps the first match while the walk goes on over the remaining objects.
    UiButton* found = nullptr;
    world.forEachObject([&](GameObject& o) {
        if (found || o.name != objectName || !o.activeInHierarchy()) return;
        for (UiButton* b : o.getComponents<UiButton>())
            if (!found && b->enabled && b->interactable) found = b;
    });
    if (!found) return false;
    focus_.pointerUsed();
    // Calls click() directly, with no raycast or pointerDown, so the pressed scale does not show.
    return found->click();
}

}  // namespace engine
