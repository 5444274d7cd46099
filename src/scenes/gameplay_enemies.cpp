// The enemy kinds with their flight paths, the bosses, coins and pets.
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

namespace {

struct EnemyKind {
    const char* name;
    const char* picture;
    int baseHealth;
    bool timedPath;  // EnemyPath (even pace) instead of MovePath (out-quad)
    float duration;
    std::vector<Vec3> path;
};

GameObject& makeCoin(World& world) {
    GameObject& c = templ(world, "Coin", "Coin", kLayerPickup);
    sprite(c, "coin_small", {0.42f, 0.42f}, 18);
    box(c, {0.4f, 0.4f});
    auto& rb = c.addComponent<Rigidbody2D>();
    rb.setGravityScale(1);
    rb.setVelocity({0, 2.5f});
    c.addComponent<CoinValue>().myMoney = 1;
    auto& anim = c.addComponent<Animator>();
    AnimationState spin{"Spin", {}, true, {}};
    spin.clip.scale = {{0, {1, 1}}, {0.25f, {0.15f, 1}}, {0.5f, {1, 1}}};
    anim.addState(spin);
    return c;
}

GameObject& makePet(World& world, int look) {
    static const char* glows[4] = {"#6aff7a90", "#ffd23a90", "#6ae0ff90", "#ff8ad890"};
    const std::string n = std::to_string(look + 1);
    GameObject& bullet = makeBullet(world, "PetBullet" + n, "Bullet", kLayerPlayerBullet, "bullet_pet_" + n, {0.32f, 0.32f}, 12);
    auto& b = *bullet.getComponent<Bullet>();
    b.isPet = true;
    b.Dame = 25;
    GameObject& pet = templ(world, "Pet" + n, "Pet", kLayerPet);
    GameObject& halo = world.create("Halo", &pet);
    sprite(halo, "fx_glow", {1.1f, 1.1f}, 13).color = Color::hex(glows[look]);
    halo.getComponent<SpriteRenderer>()->blend = BlendMode::Additive;
    sprite(pet, "bullet_pet_" + n, {0.62f, 0.62f}, 14);
    box(pet, {0.5f, 0.5f});
    pet.addComponent<Pet>().isDesColl = look == 2;
    auto& anim = pet.addComponent<Animator>();
    AnimationState bob{"Bob", {}, true, {}};
    bob.clip.position = {{0, {0, 0}}, {0.5f, {0, 0.08f}}, {1.0f, {0, 0}}};
    bob.clip.scale = {{0, {1, 1}}, {0.5f, {1.08f, 1.08f}}, {1.0f, {1, 1}}};
    anim.addState(bob);
    GameObject& gunObj = world.create("PetGun", &pet);
    gunObj.localPosition = {0, 0.3f, 0};
    auto& gun = gunObj.addComponent<Gun>();
    gun.bullet = {&bullet};
    gun.firePoint = {&gunObj};
    gun.Normal = true;
    gun.bulletSpeed = 600;
    gun.starttimeDelay = 0.38f + 0.04f * static_cast<float>(look);
    return pet;
}

std::vector<EnemyKind> enemyKinds() {
    return {
        {"Drone", "enemy_1", 0, true, 9, {{-1.5f, 6.3f}, {-1.1f, 2.6f}, {0, 2.0f}, {1.1f, 2.6f}, {1.5f, 6.3f}}},
        {"Scout", "enemy_1", 30, true, 7, {{-2.2f, 6.3f}, {-1.8f, 3}, {1.8f, 1.5f}, {1.5f, -0.5f}, {-1.5f, 0.5f}, {-2.0f, 3.5f}, {0, 6.3f}}},
        {"Gunmetal", "enemy_2", 60, true, 7, {{-1.5f, 6.3f}, {-1.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 6.3f}}},
        {"Bat", "enemy_3", 30, false, 8, {{2.4f, 6.3f}, {1, 3.5f}, {-1.6f, 2.5f}, {1.2f, 1}, {-1.2f, 0}, {2.2f, 2.5f}, {2.4f, 6.3f}}},
        {"Crimson", "enemy_4", 80, false, 7, {{0, 6.3f}, {0, 3}, {1.6f, 1.6f}, {0, 0.2f}, {-1.6f, 1.6f}, {0, 3}, {0.3f, 6.3f}}},
        {"Amber", "enemy_5", 100, true, 9, {{0, 6.3f}, {0, 2}, {1.5f, 3}, {1.5f, 1}, {0, 2}, {-1.5f, 3}, {-1.5f, 1}, {0, 2}, {0, 6.3f}}},
        {"Olive", "enemy_6", 40, true, 9, {{-3.6f, 3.8f}, {-1, 2.2f}, {1, 2.2f}, {3.6f, 3.8f}, {3.7f, 1}, {1, -0.5f}, {-1, -0.5f}, {-3.7f, 1}}},
        {"Ninja", "enemy_7", 40, false, 5, {{1.8f, 6.3f}, {0.5f, -1.5f}, {-0.6f, -2}, {-1.8f, 6.3f}}},
        {"Orange", "enemy_8", 30, true, 8, {{-2.5f, 6.3f}, {-2.2f, 4}, {2.2f, 3}, {-2.2f, 2}, {2.2f, 1}, {2.5f, 6.3f}}},
        {"Mine", "enemy_9", 120, true, 12, {{-1, 6.3f}, {-0.6f, 2.5f}, {0.8f, 1.5f}, {1.2f, -1}, {0, -2}, {-1.2f, 0}, {-1, 6.3f}}},
        {"Plum", "enemy_10", 100, false, 10, {{0, 6.3f}, {2, 3}, {0, 1}, {-2, 3}, {0, 4}, {1, 2.5f}, {0, 1.8f}, {-0.8f, 2.6f}, {0, 6.3f}}},
    };
}

GameObject& makeEnemy(World& world, const EnemyKind& kind, const Effects& fx) {
    GameObject& e = templ(world, kind.name, "Enemy", kLayerEnemy);
    sprite(e, kind.picture, {0.95f, 0.95f}, 10);
    box(e, {0.72f, 0.72f});
    auto& enemy = e.addComponent<Enemy>();
    enemy.stats.MaxHealth = kind.baseHealth;
    enemy.dieEffect = fx.explosion;
    enemy.Coint = fx.coin;
    if (kind.timedPath) {
        auto& p = e.addComponent<EnemyPath>();
        p._x = kind.path;
        p.speed = kind.duration;
    } else {
        auto& p = e.addComponent<MovePath>();
        p._x = kind.path;
        p.speed = static_cast<int>(kind.duration);
    }
    return e;
}

GameObject& makeBoss(World& world, const std::string& name, const std::string& picture, Vec2 size, const Effects& fx) {
    GameObject& b = templ(world, name, "Boss", kLayerEnemy);
    sprite(b, picture, size, 11);
    box(b, {size.x * 0.7f, size.y * 0.55f});
    auto& enemy = b.addComponent<Enemy>();
    enemy.isBoss = true;
    enemy.stats.MaxHealth = 1000;
    enemy.dieEffect = fx.bigExplosion;
    enemy.Coint = fx.coin;
    enemy.bossCoins = 20;
    enemy.ranX = 1.5f;
    b.addComponent<BossPatrol>();
    auto& anim = b.addComponent<Animator>();
    AnimationState hover{"Hover", {}, true, {}};
    hover.clip.scale = {{0, {1, 1}}, {0.8f, {1.03f, 0.97f}}, {1.6f, {1, 1}}};
    anim.addState(hover);
    return b;
}

}  // namespace

void makeEnemyTemplates(World& world, Templates& t) {
    t.fx.coin = &makeCoin(world);
    std::vector<GameObject*> looks;
    for (int look = 0; look < 4; ++look) looks.push_back(&makePet(world, look));
    t.pets.assign(46, nullptr);
    for (int kind = 1; kind <= 45; ++kind) t.pets[static_cast<size_t>(kind)] = looks[static_cast<size_t>((kind - 1) % 4)];
    for (const EnemyKind& kind : enemyKinds()) t.enemies[kind.name] = &makeEnemy(world, kind, t.fx);
    t.bosses["BossCrab"] = &makeBoss(world, "BossCrab", "boss_1", {2.8f, 2.8f}, t.fx);
    t.bosses["BossSpinner"] = &makeBoss(world, "BossSpinner", "boss_2", {2.6f, 2.6f}, t.fx);
    t.bosses["BossSlime"] = &makeBoss(world, "BossSlime", "boss_3", {2.6f, 2.6f}, t.fx);
    t.bosses["BossNinja"] = &makeBoss(world, "BossNinja", "boss_4", {2.5f, 2.5f}, t.fx);
    t.bosses["BossChaser"] = &makeBoss(world, "BossChaser", "boss_5", {2.6f, 2.6f}, t.fx);
}

}  // namespace scenes::gameplay
