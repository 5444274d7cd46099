// What the hero announces to the screens over the run.
#pragma once

namespace engine {
class Component;
}

// The tutorial's hero starts flying off the top: the closing text shows and blinks. The blinking
// runs on `owner` (the hero's anchor) and ends with it.
struct TutorialFlightEnding {
    engine::Component& owner;
};
// The tutorial's hero has left the screen.
struct TutorialFlightOver {};
