/*
 * Watches LevelControll's wave counter during the tutorial, copies each new hint into the UiText
 * beside it and sets that text's alpha from the hint's age.
 */
#include "run/lesson_caption.h"

#include <algorithm>

#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "run/level_controll.h"

using namespace engine;

void LessonCaption::start() { setAlpha(0); }

void LessonCaption::setAlpha(float a) {
    if (auto* text = gameObject().getComponent<UiText>()) text->color.a = a;
}

void LessonCaption::update() {
    const LevelControll* director = LevelControll::instance;
    if (!director || tutorialStage() != 0) return;
    const double now = world().time().time;
    if (director->wavesStarted != seenWaves_) {
        seenWaves_ = director->wavesStarted;
        // A wave without a hint leaves the last line to fade on its own.
        if (!director->lessonHint.empty()) {
            if (auto* text = gameObject().getComponent<UiText>()) text->text = director->lessonHint;
            shownAt_ = now;
        }
    }
    if (shownAt_ < 0) return;
    const float age = static_cast<float>(now - shownAt_);
    // With the defaults, an age of 4.75 gives 1 - 0.25 / 0.5 = 0.5; earlier than 4.5 the clamp
    // holds it at 1.
    setAlpha(std::clamp(1 - (age - holdSeconds) / fadeSeconds, 0.0f, 1.0f));
    if (age > holdSeconds + fadeSeconds) shownAt_ = -1;
}
