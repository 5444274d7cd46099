/*
 * Watches for touches that begin on a disabled button and runs one shake per button. Both methods
 * share shaking_: update adds a button before starting its shake, and shake removes it after
 * putting the button back.
 */
#include "menus/locked_tap.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

void LockedTapAnswer::update() {
    auto* ui = world().system<UiSystem>();
    if (!ui) return;
    // A button destroyed mid-shake ends its coroutine before the entry is removed, so the dead
    // entry is dropped here.
    std::erase_if(shaking_, [](const ObjectRef& r) { return !r; });
    const Input& input = world().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.getTouch(i);
        if (t.phase != TouchPhase::Began) continue;
        GameObject* hit = ui->raycast(world(), UiSystem::canvasFromInput(world(), t.position));
        Ref<Component> handler = UiSystem::handlerFor(hit, false);
        auto* button = dynamic_cast<UiButton*>(handler.get());
        if (!button || button->interactable) continue;
        GameObject* o = &button->gameObject();
        // A second shake would take the shifted x as its rest position and leave the button
        // displaced.
        if (std::any_of(shaking_.begin(), shaking_.end(), [o](const ObjectRef& r) { return r.get() == o; })) continue;
        shaking_.push_back(o);
        startCoroutine(shake(o));
    }
}

Task LockedTapAnswer::shake(ObjectRef button) {
    GameObject* o = button.get();
    if (!o) co_return;
    const float restX = o->localPosition.x;
    // A dying side-to-side swing, in real time (the menu may be paused under a panel).
    constexpr int kSteps = 18;
    for (int i = 1; i <= kSteps; ++i) {
        co_await WaitRealSeconds{kShakeSeconds / kSteps};
        GameObject* b = button.get();
        if (!b) co_return;
        const float t = static_cast<float>(i) / kSteps;
        // Three full swings under a shrinking limit: at step 9 of 18, t is 0.5 and the limit is 7
        // pixels.
        b->localPosition.x = restX + kShakePixels * (1 - t) * std::sin(t * 6.2831853f * 3);
    }
    if (GameObject* b = button.get()) b->localPosition.x = restX;
    std::erase_if(shaking_, [&](const ObjectRef& r) { return r.get() == button.get(); });
}
