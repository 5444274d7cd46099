// Loading a scene's screens from data/ui and binding them to the scene's controllers.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/ui_binding.h"
#include "platform/ui_screen.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Which screen files each scene loads, in drawing order, and the files only other screens
// include: data/ui/screens.json. Every file of data/ui is in it once, and every file in it is
// there, so a screen cannot be dropped or forgotten without the check saying so.
struct ScreenManifest {
    std::map<std::string, std::vector<std::string>> scenes;  // scene name -> file names without ".json"
    std::vector<std::string> included;
    std::vector<std::string> problems;  // "data/ui/screens.json: <path>: <what>"
};
ScreenManifest readScreenManifest();

// The files `scene` loads, read from the manifest each time (a scene build reads the content
// root of the moment); the manifest's problems go to the world's log.
std::vector<std::string> sceneScreenFiles(engine::World& world, const std::string& scene);

// A loader of data/ui with the component types every scene's screens may use.
engine::UiScreenLoader screenLoader(engine::World& world);

// Loads each screen into a layer of its own under `parent` (an object "ui/<name>" filling
// it, in the order given), then binds them all, and writes every problem to the
// world's log as "Screen: <problem>" (tests fail on any). `beforeBind` may add controllers
// that the screens themselves carry (components made by a screen file) to the binder. The
// loaded screens are appended to `out` if given. Returns the problems.
using BeforeBind = std::function<void(const std::vector<engine::UiScreen>& screens, engine::UiBinder& binder)>;
std::vector<std::string> loadScreens(engine::UiScreenLoader& loader, engine::GameObject& parent, const std::vector<std::string>& names,
                                     engine::UiBinder& binder, std::vector<engine::UiScreen>* out = nullptr,
                                     const BeforeBind& beforeBind = {});

// Logs the fields of a controller that no screen bound (for controllers whose every field
// belongs on this scene's screens).
std::vector<std::string> reportUnbound(engine::World& world, const engine::UiBinder& binder, const std::string& typeName);

}  // namespace scenes
