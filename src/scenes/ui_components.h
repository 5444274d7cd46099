// The game components that screen files may put on their objects ({"type": ...}).
#pragma once

namespace engine {
class UiScreenLoader;
}

namespace scenes {

// Pulse {"amount", "period", "flag"}: a gentle scale beat, only while the Animator flag is on
// when a flag is named.
// GridLayout {"columns", "cell": [w, h], "spacing": [x, y], "padding": [x, y]}: see ui_grid_layout.h.
// ScrollList {"content": child name, "axis": "vertical|horizontal", "endPadding"}: a dragged viewport.
void registerUiComponents(engine::UiScreenLoader& loader);

}  // namespace scenes
