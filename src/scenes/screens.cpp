/*
 * Turns the manifest in data/ui into a scene's loaded and bound screens. sceneScreenFiles picks a
 * scene's names out of what readScreenManifest found, and loadScreens builds those files with a
 * loader such as screenLoader returns, then binds them to the controllers in the binder.
 * reportUnbound makes sense only after that, since it asks the binder which fields are still
 * empty. Problems are gathered as text and logged, and what did load is kept.
 */
#include "scenes/screens.h"

#include <filesystem>
#include <set>

#include "platform/content_root.h"
#include "platform/json_reader.h"
#include "platform/ui_rect.h"
#include "platform/world.h"
#include "scenes/ui_components.h"

using namespace engine;

namespace scenes {

namespace {
std::string uiDirectory() { return contentPath("data/ui"); }
// Kept without its extension because it is also compared with file stems below.
constexpr const char* kManifest = "screens";
}  // namespace

// Checks the lists against the directory in both directions. Good entries are returned even when
// others have problems, so callers must look at `problems` as well as the lists.
ScreenManifest readScreenManifest() {
    ScreenManifest m;
    const std::filesystem::path dir = uiDirectory();
    JsonFile file = JsonFile::fromPath((dir / (std::string(kManifest) + ".json")).string(), m.problems);
    if (!file.ok()) return m;
    JsonObjectReader top(file.root());
    top.allow("comment");
    // Shared by every list that `take` reads, so a name repeated in another scene or in "included"
    // is caught too; the first listing is the one kept.
    std::set<std::string> listed;
    auto take = [&](const JsonNode& list, std::vector<std::string>& out) {
        list.forEach([&](const JsonNode& entry) {
            // The type is tested first because get<std::string> needs a string.
            if (!entry.value().is_string() || entry.value().get<std::string>().empty()) {
                entry.problem("must be a screen file's name");
                return;
            }
            const std::string name = entry.value().get<std::string>();
            if (!listed.insert(name).second) entry.problem("\"" + name + "\" is listed twice");
            else if (!std::filesystem::is_regular_file(dir / (name + ".json")))
                entry.problem("\"" + name + "\" has no file data/ui/" + name + ".json");
            else out.push_back(name);
        });
    };
    if (auto scenes = top.object("scenes", Need::Required))
        for (const auto& [scene, files] : scenes->value().items()) {
            const JsonNode list = scenes->child(scene);
            // Only an array creates the scene's entry: an empty one gives a known scene with no
            // screens, anything else leaves the scene unknown.
            if (!files.is_array()) list.problem("must be a list of screen files");
            else take(list, m.scenes[scene]);
        }
    if (auto included = top.array("included")) take(*included, m.included);
    top.finish();
    // The other way round: a file nobody lists would be shipped and never shown.
    std::error_code error;
    // A sorted set, so the problems come in the same order whatever order the file system lists
    // the files in.
    std::set<std::string> present;
    // With the error_code, a directory that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") present.insert(entry.path().stem().string());
    for (const std::string& name : present)
        if (name != kManifest && !listed.count(name))
            file.problems().add("", "data/ui/" + name + ".json is in no scene's list nor in \"included\"");
    return m;
}

std::vector<std::string> sceneScreenFiles(World& world, const std::string& scene) {
    ScreenManifest m = readScreenManifest();
    for (const std::string& p : m.problems) world.log().write(p);
    auto it = m.scenes.find(scene);
    if (it == m.scenes.end()) {
        // Logged only when the manifest had no problems, since one of those may already explain
        // the missing list.
        if (m.problems.empty()) world.log().write("data/ui/screens.json: scenes: has no list for the scene " + scene);
        return {};
    }
    return it->second;
}

UiScreenLoader screenLoader(World& world) {
    UiScreenLoader loader(world, uiDirectory());
    registerUiComponents(loader);
    return loader;
}

// Loads every screen before binding the first, so that `beforeBind` sees them all and a controller
// carried by one screen can be bound to objects on another.
std::vector<std::string> loadScreens(UiScreenLoader& loader, GameObject& parent, const std::vector<std::string>& names, UiBinder& binder,
                                     std::vector<UiScreen>* out, const BeforeBind& beforeBind) {
    std::vector<std::string> problems;
    std::vector<UiScreen> screens;
    for (const std::string& name : names) {
        // Each file a layer of its own, in the scene's order: what a screen spawns beside its
        // templates (a lesson's hand, a hint) stays in its layer, under the panels of later files.
        GameObject& layer = parent.world().create("ui/" + name, &parent);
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
    // Comes last because it empties the local screens; their problems were copied out earlier, so
    // the returned list is unaffected.
    if (out) out->insert(out->end(), std::make_move_iterator(screens.begin()), std::make_move_iterator(screens.end()));
    return problems;
}

std::vector<std::string> reportUnbound(World& world, const UiBinder& binder, const std::string& typeName) {
    auto missing = binder.unboundFields(typeName);
    for (const std::string& m : missing) world.log().write("Screen: " + m);
    return missing;
}

}  // namespace scenes
