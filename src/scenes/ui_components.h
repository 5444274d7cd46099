// The game components that screen files may put on their objects ({"type": ...}).
#pragma once

namespace engine {
class UiScreenLoader;
}

namespace scenes {

// Pulse {"amount", "period", "flag"}: a gentle scale beat, only while the Animator flag is on
// when a flag is named.
void registerUiComponents(engine::UiScreenLoader& loader);

}  // namespace scenes
