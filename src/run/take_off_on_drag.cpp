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
        travelled_ = 0;
    } else {
        travelled_ += input.getTouch(0).deltaPosition.length();
        takeOff = takeOff || travelled_ >= dragShare * static_cast<float>(world().screen().height);
    }
    if (takeOff) run->btTutorialUp();
}
