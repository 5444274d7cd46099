#include "scenes/screens.h"

#include "platform/content_root.h"
#include "platform/ui_rect.h"
#include "platform/world.h"
#include "scenes/ui_components.h"

using namespace engine;

namespace scenes {

namespace {
std::string uiDirectory() { return contentPath("data/ui"); }
}  // namespace

UiScreenLoader screenLoader(World& world) {
    UiScreenLoader loader(world, uiDirectory());
    registerUiComponents(loader);
    return loader;
}

std::vector<std::string> loadScreens(UiScreenLoader& loader, GameObject& parent, const std::vector<const char*>& names, UiBinder& binder,
                                     std::vector<UiScreen>* out, const BeforeBind& beforeBind) {
    std::vector<std::string> problems;
    std::vector<UiScreen> screens;
    for (const char* name : names) {
        // Each file a layer of its own, in the scene's order: what a screen spawns beside its
        // templates (a lesson's hand, a hint) stays in its layer, under the panels of later files.
        GameObject& layer = parent.world().create(std::string("ui/") + name, &parent);
        layer.addComponent<UiRect>(UiRect::stretch());
        screens.push_back(loader.load(name, layer));
        problems.insert(problems.end(), screens.back().problems.begin(), screens.back().problems.end());
    }
    if (beforeBind) beforeBind(screens, binder);
    for (const UiScreen& screen : screens) {
        const auto missed = binder.bind(screen);
        problems.insert(problems.end(), missed.begin(), missed.end());
    }
    for (const std::string& p : problems) parent.world().log().write("Screen: " + p);
    if (out) out->insert(out->end(), std::make_move_iterator(screens.begin()), std::make_move_iterator(screens.end()));
    return problems;
}

std::vector<std::string> reportUnbound(World& world, const UiBinder& binder, const std::string& typeName) {
    auto missing = binder.unboundFields(typeName);
    for (const std::string& m : missing) world.log().write("Screen: " + m);
    return missing;
}

}  // namespace scenes
