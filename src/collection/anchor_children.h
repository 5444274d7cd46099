// Clearing an anchor of the pet screens before it is filled again.
#pragma once

#include "platform/game_object.h"
#include "platform/world.h"

namespace collection {

// Detached first, so the anchor holds only what is added after, in this very frame (the
// destruction itself waits for the end of the frame).
inline void removeChildren(const engine::ObjectRef& anchor) {
    engine::GameObject* parent = anchor.get();
    if (!parent) return;
    while (parent->childCount() > 0) {
        engine::GameObject* child = parent->children().back();
        child->setParent(nullptr, false);
        parent->world().destroy(child);
    }
}

}  // namespace collection
