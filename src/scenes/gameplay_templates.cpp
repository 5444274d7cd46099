// The run's templates: effects, bullets, the nine heroes, pets, the enemy kinds with their
// flight paths, and the simple bosses.
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_path.h"
#include "enemies/move_path.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "player/pet.h"
#include "player/player.h"
#include "scenes/gameplay_components.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"
#include "weapons/gun.h"
#include "weapons/gun_player.h"

using namespace engine;

namespace scenes::gameplay {


Templates makeTemplates(World& world) {
    Templates t;
    t.fx.explosion = &makeExplosion(world, "Explosion", 1);
    t.fx.bigExplosion = &makeExplosion(world, "BigExplosion", 2.2f);
    t.fx.revive = &makeRevive(world);
    t.fx.cloud = &makeCloud(world);
    makeBulletTemplates(world, t);
    makeEnemyTemplates(world, t);
    makeWeaponTemplates(world, t);
    makeEnemyKindTemplates(world, t);
    makeBossTemplates(world, t);
    return t;
}

}  // namespace scenes::gameplay
