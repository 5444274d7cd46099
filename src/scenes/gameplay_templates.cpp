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
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"
#include "weapons/gun.h"
#include "weapons/gun_player.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

GameObject& templ(World& world, const std::string& name, const std::string& tag = "Untagged", int layer = 0) {
    GameObject& o = world.create(name);
    o.setActive(false);
    o.tag = tag;
    o.layer = layer;
    return o;
}

SpriteRenderer& sprite(GameObject& o, const std::string& picture, Vec2 size, int layer, int order = 0) {
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = picture;
    s.size = size;
    s.layer = layer;
    s.order = order;
    return s;
}

BoxCollider2D& box(GameObject& o, Vec2 size) {
    auto& b = o.addComponent<BoxCollider2D>();
    b.size = size;
    return b;
}

GameObject& makeExplosion(World& world, const std::string& name, float scale) {
    GameObject& boom = templ(world, name);
    auto& sparks = boom.addComponent<ParticleSystem>();
    sparks.sprite = "fx_spark";
    sparks.looping = false;
    sparks.duration = 1;
    sparks.rateOverTime = 0;
    sparks.bursts = {{0, static_cast<int>(26 * scale)}};
    sparks.startLifetime = {0.35f, 0.8f};
    sparks.startSpeed = {1.5f * scale, 5.5f * scale};
    sparks.startSize = {0.18f * scale, 0.4f * scale};
    sparks.shape = EmitterShape::Circle;
    sparks.radius = 0.15f * scale;
    sparks.drag = 3;
    sparks.colorStart = Color::hex("#fff3b0");
    sparks.colorEnd = Color::hex("#ff3d2e00");
    sparks.sizeEnd = 0.2f;
    sparks.layer = 30;
    GameObject& glow = world.create("Glow", &boom);
    auto& flash = glow.addComponent<ParticleSystem>();
    flash.sprite = "fx_glow";
    flash.looping = false;
    flash.rateOverTime = 0;
    flash.bursts = {{0, 2}};
    flash.startLifetime = {0.3f, 0.35f};
    flash.startSpeed = 0.0f;
    flash.startSize = {1.6f * scale, 2.0f * scale};
    flash.colorStart = Color::hex("#ffd27aff");
    flash.colorEnd = Color::hex("#ff6a0000");
    flash.sizeEnd = 1.6f;
    flash.layer = 29;
    GameObject& smoke = world.create("Smoke", &boom);
    auto& puff = smoke.addComponent<ParticleSystem>();
    puff.sprite = "fx_smoke";
    puff.blend = BlendMode::Alpha;
    puff.looping = false;
    puff.rateOverTime = 0;
    puff.bursts = {{0.05f, static_cast<int>(5 * scale)}};
    puff.startLifetime = {0.6f, 1.0f};
    puff.startSpeed = {0.3f, 1.0f * scale};
    puff.startSize = {0.5f * scale, 0.9f * scale};
    puff.colorStart = Color::hex("#5a4a6acc");
    puff.colorEnd = Color::hex("#2a203a00");
    puff.sizeEnd = 1.8f;
    puff.layer = 28;
    return boom;
}

GameObject& makeRevive(World& world) {
    GameObject& fx = templ(world, "ReviveFx");
    auto& p = fx.addComponent<ParticleSystem>();
    p.sprite = "fx_revive";
    p.looping = false;
    p.rateOverTime = 0;
    p.bursts = {{0, 1}};
    p.startLifetime = 1.2f;
    p.startSpeed = 0.0f;
    p.startSize = 3.0f;
    p.sizeStart = 0.4f;
    p.sizeEnd = 1.4f;
    p.colorEnd = Color::hex("#ffffff00");
    p.layer = 31;
    return fx;
}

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

GameObject& makeCloud(World& world) {
    GameObject& cloud = templ(world, "Cloud");
    cloud.localPosition = {0, 10, 0};
    const char* pictures[] = {"fx_cloud_1", "fx_cloud_2", "fx_cloud_3", "fx_cloud_2", "fx_cloud_1"};
    const Vec2 at[] = {{-2.2f, 0}, {0.6f, 0.8f}, {2.6f, -0.3f}, {-0.9f, -1.9f}, {1.6f, -2.4f}};
    for (int i = 0; i < 5; ++i) {
        GameObject& part = world.create("CloudPart", &cloud);
        part.localPosition = {at[i].x, at[i].y, 0};
        auto& s = sprite(part, pictures[i], {5.2f, 3.4f}, 60, i);
        s.color = Color::hex("#f4f6ffee");
    }
    cloud.addComponent<DriftDown>().speed = 4.2f;
    return cloud;
}

GameObject& makeBullet(World& world, const std::string& name, const std::string& tag, int layer, const std::string& picture,
                       Vec2 size, float speed) {
    GameObject& b = templ(world, name, tag, layer);
    sprite(b, picture, size, 20).blend = BlendMode::Additive;
    box(b, {size.x * 0.6f, size.y * 0.8f});
    b.addComponent<Bullet>().speed = speed;
    return b;
}

GameObject& makeFireBall(World& world) {
    GameObject& shot = makeBullet(world, "FireBallShot", "FireBall", kLayerEnemyBullet, "bullet_fireball", {0.9f, 0.9f}, 5.5f);
    shot.getComponent<SpriteRenderer>()->blend = BlendMode::Alpha;
    GameObject& launcher = templ(world, "FireBall");
    auto& gun = launcher.addComponent<Gun>();
    gun.autoFire = false;
    gun.listBullet = {&shot};
    return launcher;
}

void addThruster(World& world, GameObject& hero, const std::string& color) {
    GameObject& flame = world.create("Thruster", &hero);
    flame.localPosition = {0, -0.55f, 0};
    flame.localRotation = 180;
    auto& p = flame.addComponent<ParticleSystem>();
    p.sprite = "fx_glow";
    p.rateOverTime = 70;
    p.shape = EmitterShape::Cone;
    p.coneAngle = 12;
    p.startLifetime = {0.15f, 0.28f};
    p.startSpeed = {2.5f, 4};
    p.startSize = {0.3f, 0.45f};
    p.colorStart = Color::hex(color.c_str());
    p.colorEnd = Color::hex("#2f6bff00");
    p.sizeEnd = 0.3f;
    p.layer = 14;
}

GameObject& makeHero(World& world, int index, const Templates& t) {
    static const char* flames[9] = {"#9ff3ffd0", "#c8ff9ad0", "#ffd29ad0", "#ffb070d0", "#d8b8ffd0",
                                    "#ff9ae0d0", "#a0f8ffd0", "#ffe0a0d0", "#fff0a0d0"};
    GameObject& hero = templ(world, "Hero" + std::to_string(index + 1), "Player", kLayerPlayer);
    sprite(hero, "hero_" + std::to_string(index + 1), {1.3f, 1.3f}, 15);
    box(hero, {0.55f, 0.7f});
    hero.addComponent<Player>();
    auto& gun = hero.addComponent<GunPlayer>();
    gun.listBullet.assign(t.heroBullets.begin(), t.heroBullets.end());
    gun.bulletSprites = t.heroBulletSprites;
    gun.fireInterval = 0.11f + 0.005f * static_cast<float>(index % 4);
    GameObject& muzzle = world.create("FirePoint", &hero);
    muzzle.localPosition = {0, 0.6f, 0};
    gun.firePoint = &muzzle;
    addThruster(world, hero, flames[index]);
    auto& anim = hero.addComponent<Animator>();
    AnimationState idle{"Idle", {}, true, {}};
    idle.clip.rotation = {{0, -2}, {0.6f, 2}, {1.2f, -2}};
    anim.addState(idle);
    return hero;
}

GameObject& makePet(World& world, int look) {
    static const char* glows[4] = {"#6aff7a90", "#ffd23a90", "#6ae0ff90", "#ff8ad890"};
    const std::string n = std::to_string(look + 1);
    GameObject& bullet = makeBullet(world, "PetBullet" + n, "Bullet", kLayerPlayerBullet, "bullet_pet_" + n, {0.32f, 0.32f}, 12);
    auto& b = *bullet.getComponent<Bullet>();
    b.fromPet = true;
    b.petDamage = 25;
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
    gun.listBullet = {&bullet};
    gun.fireInterval = 0.38f + 0.04f * static_cast<float>(look);
    return pet;
}

struct EnemyKind {
    const char* name;
    const char* picture;
    int baseHealth;
    bool timedPath;  // EnemyPath (even pace) instead of MovePath (out-quad)
    float duration;
    std::vector<Vec3> path;
};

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

Templates makeTemplates(World& world) {
    Templates t;
    t.fx.explosion = &makeExplosion(world, "Explosion", 1);
    t.fx.bigExplosion = &makeExplosion(world, "BigExplosion", 2.2f);
    t.fx.revive = &makeRevive(world);
    t.fx.coin = &makeCoin(world);
    t.fx.cloud = &makeCloud(world);
    t.fx.fireBall = &makeFireBall(world);
    for (int level = 0; level < GunPlayer::kLevels; ++level) {
        const float w = 0.36f + 0.014f * static_cast<float>(level);
        const std::string picture = "bullet_hero_" + std::to_string(level);
        t.heroBullets.push_back(
            &makeBullet(world, "HeroBullet" + std::to_string(level), "Bullet", kLayerPlayerBullet, picture, {w, w * 2}, 16));
        t.heroBulletSprites.push_back(picture);
    }
    for (int i = 0; i < 9; ++i) t.heroes.push_back(&makeHero(world, i, t));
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
    return t;
}

}  // namespace scenes::gameplay
