#include "enemies/trigger_destroy.h"

#include "platform/world.h"
#include "run/level_controll.h"
#include "weapons/bullet.h"

using namespace engine;

void TriggerDestroy::onTriggerEnter(GameObject& other) {
    const std::string& tag = other.tag;
    if (tag != "Player" && tag != "Boss" && tag != "Enemy" && tag != "Pet" && tag != "FireBall") {
        if (tag == "TopDown") {
            if (LevelControll::instance) LevelControll::instance->setCountTImeToBoss();
            world().destroy(&other);
            return;
        }
        auto* bullet = other.getComponent<Bullet>();
        if (bullet && bullet->YoYo) world().destroy(&other);
        world().pool().despawn(&other);
        return;
    }
    if (destroyFireBall && tag == "FireBall") world().pool().despawn(&other);
}
