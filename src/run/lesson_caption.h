// The first run's lesson, a line at a time: as each wave of the tutorial level comes in, its
// hint (levels.json) shows on this text, holds and fades. Runs after the first show nothing.
// Sits on a UiText that stays active; it is see-through while there is nothing to say.
#pragma once

#include "platform/game_object.h"

class LessonCaption : public engine::Behaviour<LessonCaption> {
public:
    float holdSeconds = 4.5f;  // game time the line stays fully shown
    float fadeSeconds = 0.5f;  // then it fades out over this

    void start() override;
    void update() override;

private:
    void setAlpha(float a);
    int seenWaves_ = 0;
    double shownAt_ = -1;  // game time the current line came up; < 0: none
};
