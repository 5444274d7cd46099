#include "scenes/save_notice.h"

#include <string>

#include "platform/component.h"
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

std::string noticeText(const engine::StoreSystem& store) { return "Progress is not saved: " + store.notSavingReason(); }

// Lives on the shown notice: hides it once the store saves, and rewords it when the reason
// changes. A look at a flag each frame; the words are compared twice a second.
class SaveNoticeWatch : public engine::Behaviour<SaveNoticeWatch> {
public:
    void update() override {
        auto* store = world().system<engine::StoreSystem>();
        if (!store) return;
        if (store->saving()) {
            gameObject().setActive(false);
            return;
        }
        const double now = world().time().realTime;
        if (now < nextLook_) return;
        nextLook_ = now + 0.5;
        auto* text = gameObject().getComponent<engine::UiText>();
        if (!text) return;
        std::string wanted = noticeText(*store);
        if (text->text != wanted) text->text = std::move(wanted);
    }

private:
    double nextLook_ = 0;
};

}  // namespace

void showSaveNotice(engine::World& world, engine::GameObject& screens) {
    auto* store = world.system<engine::StoreSystem>();
    if (!store || store->saving()) return;
    engine::GameObject* notice = findDescendant(screens, kNoticeName);
    if (!notice) return;
    if (auto* text = notice->getComponent<engine::UiText>()) text->text = noticeText(*store);
    if (!notice->getComponent<SaveNoticeWatch>()) notice->addComponent<SaveNoticeWatch>();
    notice->setActive(true);
}

}  // namespace scenes
