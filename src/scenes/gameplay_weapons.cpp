// The heroes with their guns, the hero bullets of the twenty gun levels, the fireball.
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

}  // namespace

void makeWeaponTemplates(World& world, Templates& t) {
    t.fx.fireBall = &makeFireBall(world);
    for (int level = 0; level < GunPlayer::kLevels; ++level) {
        const float w = 0.36f + 0.014f * static_cast<float>(level);
        const std::string picture = "bullet_hero_" + std::to_string(level);
        t.heroBullets.push_back(
            &makeBullet(world, "HeroBullet" + std::to_string(level), "Bullet", kLayerPlayerBullet, picture, {w, w * 2}, 16));
        t.heroBulletSprites.push_back(picture);
    }
    for (int i = 0; i < 9; ++i) t.heroes.push_back(&makeHero(world, i, t));
}

}  // namespace scenes::gameplay
