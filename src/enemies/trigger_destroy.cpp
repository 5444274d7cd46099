#include "enemies/trigger_destroy.h"

#include "platform/world.h"
#include "run/level_controll.h"
#include "weapons/bullet.h"

using namespace engine;

void TriggerDestroy::onTriggerEnter(GameObject& other) {
    // An object already on its way out (two zones meet at the corners) is not counted twice.
    if (other.destroyPending()) return;
    const std::string& tag = other.tag;
    const bool kept = tag == "Player" || tag == "Boss" || tag == "Enemy" || tag == "Pet" || tag == "FireBall";
    const bool topDown = tag == "TopDown";
    if (!kept) {
        auto* bullet = other.getComponent<Bullet>();
        if (bullet && bullet->YoYo) world().destroy(&other);
        if (!topDown) world().pool().despawn(&other);
    }
    if (destroyFireBall && tag == "FireBall") world().pool().despawn(&other);
    if (topDown) {
        if (LevelControll::instance) LevelControll::instance->setCountTImeToBoss();
        world().destroy(&other);
    }
}
