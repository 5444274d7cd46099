#include "menus/light_rotate.h"

#include <cmath>

#include "platform/world.h"

using namespace engine;

void LightRotate::update() {
    float& angle = gameObject().localRotation;
    // Kept within one turn so the angle keeps its precision through a long stay in the menu.
    angle = std::fmod(angle + kDegreesPerSecond * world().time().frameDelta, 360.0f);
}
