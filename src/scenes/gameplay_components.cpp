/*
 * Moves objects by frame time: one motion comes down to a height and then sways on sine waves, the
 * other sinks at a steady speed.
 */
#include "scenes/gameplay_components.h"

#include <cmath>

#include "platform/world.h"

using namespace engine;

namespace scenes::gameplay {

void BossPatrol::update() {
    const float dt = world().time().frameDelta;
    GameObject& o = gameObject();
    Vec3 p = o.position();
    if (p.y > hoverY) {
        // The clamp ends the descent on hoverY even after a long frame.
        o.setPosition({p.x, std::max(hoverY, p.y - descendSpeed * dt), p.z});
        return;
    }
    swayTime_ += dt;
    o.setPosition({swayWidth * std::sin(swayTime_ * swayFrequency * 2 * kPi), hoverY + 0.2f * std::sin(swayTime_ * 1.7f), p.z});
}

void DriftDown::update() {
    GameObject& o = gameObject();
    o.translate({0, -speed * world().time().frameDelta, 0});
}

}  // namespace scenes::gameplay
