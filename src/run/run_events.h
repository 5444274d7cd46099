// What the run announces to the screens over it. Each is sent where the run used to show the
// change itself, so the screens hear it at the same point of the frame.
#pragma once

#include "platform/coroutine.h"

namespace engine {
class Component;
}

// A lesson text that blinks while it shows. The blinking sequence runs on the announcer, so it
// ends with it (a pause or a freeze of the announcer stops it), and the announcer keeps its id
// to stop it early.
struct LessonBlink {
    engine::Component& owner;
    engine::CoroutineId& id;
};

// GameControll::start, before the run reads the stored choices: the settings load.
struct RunStarting {};
// The first run's "touch" lesson shows (at the start), and ends when the player lifts off.
struct TouchLessonShown {
    LessonBlink blink;
};
struct TouchLessonEnded {};
// A lesson wave holds the hero's fire and shows the waiting text; a normal wave hides it.
struct WaitLessonShown {
    LessonBlink blink;
};
struct WaitLessonHidden {};
// A boss arrives, or the level changes after one.
struct BossStatusChanged {};
// Every frame of the continue offer's countdown.
struct ContinueCountdownTicked {};
// The results panel opened.
struct ResultsShown {};
