/*
 * Tracks the enabled panels of a UI tree and works out on request which of them is drawn on top.
 * Panels join the stack in onEnable and leave it in onDisable. Join order does not settle who is
 * on top: open() reads each panel's place from the tree at every call, so moving or reordering
 * objects needs no notice to the stack. Back on a panel goes to its listeners first and otherwise
 * becomes a click on its named button.
 */
#include "platform/ui_panel.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "platform/ui_system.h"
#include "platform/world.h"

namespace engine {

namespace {

// Where a panel is drawn: its canvas's layer, then the sibling indices from the canvas down.
struct DrawPlace {
    // The lowest value there is, so a panel with no canvas above it does not sort over one that
    // has a canvas.
    int layer = INT_MIN;
    std::vector<size_t> path;

    bool operator<(const DrawPlace& o) const {
        if (layer != o.layer) return layer < o.layer;
        // A prefix sorts first: {2} comes before {2, 0}, which puts a nested panel above the panel
        // holding it.
        return std::lexicographical_compare(path.begin(), path.end(), o.path.begin(), o.path.end());
    }
};

DrawPlace placeOf(const GameObject& object) {
    DrawPlace place;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const auto* canvas = o->getComponent<UiCanvas>()) {
            place.layer = canvas->sortingLayer;
            break;
        }
        const GameObject* p = o->parent();
        if (!p) break;
        const auto& siblings = p->children();
        // Indices are gathered from the object upwards, hence the reversal before comparing.
        place.path.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
    }
    std::reverse(place.path.begin(), place.path.end());
    return place;
}

UiPanelStack* stackOf(Component& c) {
    auto* ui = c.world().system<UiSystem>();
    return ui ? &ui->panels() : nullptr;
}

}  // namespace

void UiPanel::onEnable() {
    if (UiPanelStack* s = stackOf(*this)) s->add(*this);
}

void UiPanel::onDisable() {
    if (UiPanelStack* s = stackOf(*this)) s->remove(*this);
}

void UiPanel::onDestroy() { onDisable(); }

UiButton* UiPanel::findBackButton() const {
    if (backButton.empty()) return nullptr;
    UiButton* found = nullptr;
    std::function<void(GameObject&)> search = [&](GameObject& o) {
        // An inactive object hides its whole subtree from the search.
        if (found || !o.activeInHierarchy()) return;
        if (o.name == backButton)
            if (auto* b = o.getComponent<UiButton>(); b && b->enabled) found = b;
        for (GameObject* c : o.children()) search(*c);
    };
    search(gameObject());
    return found;
}

bool UiPanel::back() {
    if (onBack.listenerCount() > 0) {
        onBack.invoke();
        return true;
    }
    UiButton* b = findBackButton();
    return b && b->click();
}

void UiPanelStack::add(UiPanel& panel) {
    Ref<UiPanel> ref(&panel);
    if (std::find(panels_.begin(), panels_.end(), ref) == panels_.end()) panels_.push_back(ref);
}

void UiPanelStack::remove(UiPanel& panel) {
    Ref<UiPanel> ref(&panel);
    // Also sweeps out entries whose panel no longer exists.
    std::erase_if(panels_, [&](const Ref<UiPanel>& p) { return !p || p == ref; });
}

std::vector<UiPanel*> UiPanelStack::open() const {
    std::vector<std::pair<DrawPlace, UiPanel*>> placed;
    for (const Ref<UiPanel>& p : panels_) {
        UiPanel* panel = p.get();
        if (!panel || !panel->enabled || !panel->gameObject().activeInHierarchy()) continue;
        placed.emplace_back(placeOf(panel->gameObject()), panel);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<UiPanel*> out;
    for (auto& [place, panel] : placed) out.push_back(panel);
    return out;
}

UiPanel* UiPanelStack::top() const {
    std::vector<UiPanel*> all = open();
    return all.empty() ? nullptr : all.back();
}

}  // namespace engine
