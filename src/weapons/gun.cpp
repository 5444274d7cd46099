#include "weapons/gun.h"

#include "platform/world.h"
#include "weapons/bullet.h"

using namespace engine;

void Gun::update() {
    if (!StartGame || !autoFire) return;
    timetoFire -= world().time().frameDelta;
    if (timetoFire > 0) return;
    timetoFire = fireInterval;
    fire(gameObject().up());
}

GameObject* Gun::fire(Vec2 direction) {
    if (listBullet.empty()) return nullptr;
    GameObject* templ = listBullet[0].get();
    if (!templ) return nullptr;
    Vec3 at = gameObject().position();
    GameObject& b = world().pool().spawn(*templ, {at.x, at.y, 0}, 0);
    if (auto* bullet = b.getComponent<Bullet>()) bullet->direction = direction.normalized();
    b.setUp(direction);
    return &b;
}

void Gun::FireBallWar(GameObject* target, bool destroyAfter) {
    Vec2 dir{0, -1};
    if (target) {
        Vec2 d = target->position().xy() - gameObject().position().xy();
        if (d.lengthSquared() > 1e-6f) dir = d.normalized();
    }
    fire(dir);
    if (destroyAfter) world().destroy(&gameObject(), 2);
}
