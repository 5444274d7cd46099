/*
 * Watches the level director's stage number each frame and restarts the banner's clock when it
 * changes; alpha and scale then follow from that age alone.
 */
#include "run/stage_banner.h"

#include <string>

#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "run/level_controll.h"

using namespace engine;

StageBanner::Look StageBanner::lookAt(float age) const {
    if (age < 0 || age >= popSeconds + holdSeconds + fadeSeconds) return {0, 1};
    // Halfway through the default pop, at 0.125 s, t is 0.5: alpha 0.5, scale 1.175.
    if (age < popSeconds) {
        float t = age / popSeconds;
        return {t, 1.35f - 0.35f * t};  // lands from a little larger, like a stamp
    }
    float fading = age - popSeconds - holdSeconds;
    return {fading > 0 ? 1 - fading / fadeSeconds : 1, 1};
}

void StageBanner::update() {
    UiText* text = gameObject().getComponentInChildren<UiText>(true);
    LevelControll* level = LevelControll::instance;
    if (!text) return;
    if (level && tutorialStage() != 0 && level->stage != shownStage_) {
        // A negative age keeps the first banner invisible until firstDelay has passed; later
        // stages pop at once.
        age_ = shownStage_ == 0 ? -firstDelay : 0;
        shownStage_ = level->stage;
        text->text = "STAGE " + std::to_string(shownStage_);
    }
    age_ += world().time().frameDelta;
    Look look = lookAt(age_);
    text->color = text->color.withAlpha(look.alpha);
    text->outline = text->outline.withAlpha(look.alpha);
    gameObject().localScale = {look.scale, look.scale, 1};
}
