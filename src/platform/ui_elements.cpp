/*
 * Finds elements by comparing prefixed object names across the whole world on each call, keeping
 * no pointers between calls. Showing activates the single object that the lookup prefers, while
 * hiding deactivates every match. The only lasting state is the category map in UiSystem, keyed by
 * the name without its prefix, and hiding leaves its entry in place.
 */
#include "platform/ui_elements.h"

#include "platform/ui_system.h"
#include "platform/world.h"

namespace engine {

GameObject* UiElements::find(World& world, const std::string& name) {
    const std::string objectName = kPrefix + name;
    GameObject* first = nullptr;
    GameObject* underActiveParent = nullptr;
    world.forEachObject([&](GameObject& o) {
        if (o.name != objectName) return;
        if (!first) first = &o;
        // Tests the parent rather than the object, since the object may itself be inactive. An
        // object without a parent can win only as the first match.
        if (!underActiveParent && o.parent() && o.parent()->activeInHierarchy()) underActiveParent = &o;
    });
    return underActiveParent ? underActiveParent : first;
}

bool UiElements::show(World& world, const std::string& name, const std::string& category) {
    GameObject* o = find(world, name);
    if (!o) {
        world.log().write("UiElements: no element named '" + name + "' to show");
        return false;
    }
    o->setActive(true);
    if (auto* ui = world.system<UiSystem>()) ui->elementCategories[name] = category;
    return true;
}

bool UiElements::hide(World& world, const std::string& name) {
    const std::string objectName = kPrefix + name;
    bool any = false;
    world.forEachObject([&](GameObject& o) {
        if (o.name != objectName) return;
        any = true;
        o.setActive(false);
    });
    return any;
}

bool UiElements::isShown(World& world, const std::string& name) {
    return world.find(kPrefix + name) != nullptr;
}

std::string UiElements::categoryOf(World& world, const std::string& name) {
    auto* ui = world.system<UiSystem>();
    if (!ui) return {};
    auto it = ui->elementCategories.find(name);
    return it == ui->elementCategories.end() ? std::string{} : it->second;
}

}  // namespace engine
