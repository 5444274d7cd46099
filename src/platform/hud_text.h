// Small helpers for the HUD objects that controllers hold by reference: a missing object
// or widget is skipped.
#pragma once

#include <string>

#include "platform/game_object.h"
#include "platform/ui_widgets.h"

namespace hud {

inline void setText(const engine::ObjectRef& object, const std::string& text) {
    if (auto* o = object.get())
        if (auto* t = o->getComponent<engine::UiText>()) t->text = text;
}

inline std::string text(const engine::ObjectRef& object) {
    if (auto* o = object.get())
        if (auto* t = o->getComponent<engine::UiText>()) return t->text;
    return {};
}

inline void setActive(const engine::ObjectRef& object, bool active) {
    if (auto* o = object.get()) o->setActive(active);
}

inline bool active(const engine::ObjectRef& object) {
    auto* o = object.get();
    return o && o->activeInHierarchy();
}

}  // namespace hud
