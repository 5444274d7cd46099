// A screen file: any text builds what it can under the canvas and names its problems, never
// a crash, with every component type of the game registered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui_canvas.h"
#include "platform/ui_screen.h"
#include "platform/world.h"
#include "scenes/gameplay_ui_components.h"
#include "scenes/menu_ui_components.h"
#include "scenes/ui_components.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World world;
    world.log().setEcho(false);
    GameObject& canvas = world.create("Canvas");
    canvas.addComponent<UiCanvas>();
    UiScreenLoader loader(world, "/nonexistent-ui-dir");
    scenes::registerUiComponents(loader);
    scenes::registerMenuUiComponents(loader);
    scenes::registerGameplayUiComponents(loader);
    std::string text(reinterpret_cast<const char*>(data), size);
    loader.loadText(text, "ui/fuzz.json", canvas);
    return 0;
}
