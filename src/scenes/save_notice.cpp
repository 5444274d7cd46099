#include "scenes/save_notice.h"

#include <string>

#include "platform/game_object.h"
#include "platform/store_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

namespace scenes {

namespace {

constexpr const char* kNoticeName = "txtNotSaving";

// The notice starts hidden, so a search of active objects would not find it.
engine::GameObject* findDescendant(engine::GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (engine::GameObject* child : root.children())
        if (engine::GameObject* found = findDescendant(*child, name)) return found;
    return nullptr;
}

}  // namespace

void showSaveNotice(engine::World& world, engine::GameObject& screens) {
    auto* store = world.system<engine::StoreSystem>();
    if (!store || store->saving()) return;
    engine::GameObject* notice = findDescendant(screens, kNoticeName);
    if (!notice) return;
    if (auto* text = notice->getComponent<engine::UiText>()) text->text = "Progress is not saved: " + store->notSavingReason();
    notice->setActive(true);
}

}  // namespace scenes
