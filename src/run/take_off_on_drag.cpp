/*
 * Calls the run's btTutorialUp on any steering direction, or once the first touch has moved far
 * enough from where it landed.
 */
#include "run/take_off_on_drag.h"

#include "platform/input.h"
#include "platform/world.h"
#include "run/game_controll.h"

using namespace engine;

void TakeOffOnDrag::update() {
    GameControll* run = GameControll::instance;
    if (!run) return;
    const Input& input = world().input();
    bool takeOff = input.moveDirection().lengthSquared() > 0;
    if (input.touchCount() == 0) {
        touching_ = false;
    } else {
        const Vec2 at = input.getTouch(0).position;
        if (!touching_) {
            touching_ = true;
            downAt_ = at;
        }
        // On a screen 1000 pixels high the default share asks for 15 pixels, measured straight
        // from downAt_, so shaking back and forth does not add up.
        takeOff = takeOff || (at - downAt_).length() >= dragShare * static_cast<float>(world().screen().height);
    }
    if (takeOff) run->btTutorialUp();
}
