#include "weapons/bullet.h"

#include <cmath>

#include "enemies/enemy.h"
#include "platform/world.h"
#include "player/player_controll.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"

using namespace engine;

void Bullet::update() {
    const float dt = world().time().frameDelta;
    GameObject& self = gameObject();
    Vec3 p = self.position();
    self.setPosition({p.x + direction.x * speed * dt, p.y + direction.y * speed * dt, p.z});
    // The border zones take bullets back; this is the safety net for a scene without them.
    if (std::fabs(p.y) > 14 || std::fabs(p.x) > 10) world().pool().despawn(&self);
}

void Bullet::onTriggerEnter(GameObject& other) {
    if (used_) return;
    GameObject& self = gameObject();
    if (self.tag == "Bullet" && (other.tag == "Enemy" || other.tag == "Boss")) {
        auto* enemy = other.getComponent<Enemy>();
        if (!enemy) return;
        used_ = true;
        const float damage = fromPet ? petDamage : (GameControll::instance ? GameControll::instance->DamePlayer : 0);
        sfx::play("enemyHit");
        enemy->DamagePlayer(damage);
        world().pool().despawn(&self);
    } else if ((self.tag == "BulletBoss" || self.tag == "FireBall") && other.tag == "Player") {
        GameControll* gc = GameControll::instance;
        if (gc && gc->isNotHurt) return;
        used_ = true;
        sfx::play("PlayerHit");
        if (PlayerControll::instance) PlayerControll::instance->DamgeEnemy();
        world().pool().despawn(&self);
    }
}
