// The BossSlime template: the jumping and splitting slime, its four-way children, the
// landing splash and the split and landing splats.
//
// Tuning: the slow 5 units/s jump gives the hero time to slip aside; the splash is eight slow
// drops with wide gaps, aimed nowhere, so it punishes standing still rather than moving.
// The fight's length: the boss carries the same health raise as every boss, yet it cannot be
// hit for a good part of it (2 s landed level with the hero, the jumps, six splits), so it
// sits a long 4 s at the top between jumps, where the guns reach it, and its body and its
// children are hit over the whole of their blobs. Children are weak (their base is the
// run's enemy health alone) and bring little back, so ignoring them costs time, not the fight.
#include <cmath>
#include <numbers>

#include "bosses/boss_son.h"
#include "bosses/boss_three.h"
#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

constexpr int kSplashDrops = 8;
constexpr float kDropSpeed = 2.6f;  // units a second at the start
constexpr float kDropPull = 0.5f;   // units a second squared, outwards: the ring opens a little faster

// The landing shot: a carrier tagged like a boss bullet (so the death clearing takes it)
// with a ring of drops that fly straight out on their own.
GameObject& makeSplash(World& world) {
    GameObject& carrier = templ(world, "SlimeSplash", "BulletBoss", kLayerEnemyBullet);
    for (int i = 0; i < kSplashDrops; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / kSplashDrops + 22.5f;
        const float r = degrees * std::numbers::pi_v<float> / 180;
        const Vec3 out{std::cos(r), std::sin(r), 0};
        GameObject& drop = world.create("SlimeDrop", &carrier);
        drop.tag = "BulletBoss";
        drop.layer = kLayerEnemyBullet;
        drop.localPosition = out * 0.3f;
        auto& look = sprite(drop, "bullet_enemy_orb", {0.5f, 0.5f}, kEnemyShotDrawLayer);
        look.color = Color::hex("#c8ff9a");
        look.blend = BlendMode::Alpha;  // solid drops read against the bright slime
        box(drop, {0.26f, 0.26f});
        drop.addComponent<Rigidbody2D>().setGravityScale(0);
        auto& b = drop.addComponent<Bullet>();
        b.isEnemy = true;
        b.isUseCurve = true;  // straight flight: velocity and pull set here, no curve keys
        b.velocity = out * kDropSpeed;
        b.force = out * kDropPull;
        b.angleV = degrees;
    }
    return carrier;
}

// A splat of slime: droplets, a glow and a ring.
GameObject& makeSplat(World& world, const std::string& name, float scale, const char* tint) {
    GameObject& fx = templ(world, name);
    auto& drops = fx.addComponent<ParticleSystem>();
    drops.sprite = "fx_spark";
    drops.looping = false;
    drops.rateOverTime = 0;
    drops.bursts = {{0, static_cast<int>(18 * scale)}};
    drops.startLifetime = {0.35f, 0.7f};
    drops.startSpeed = {1.5f * scale, 4.5f * scale};
    drops.startSize = {0.16f * scale, 0.34f * scale};
    drops.shape = EmitterShape::Circle;
    drops.radius = 0.3f * scale;
    drops.drag = 3;
    drops.colorStart = Color::hex(tint);
    drops.colorEnd = Color::hex("#3fae2a00");
    drops.sizeEnd = 0.3f;
    drops.layer = 30;
    addGlow(world.create("Ring", &fx), {.picture = "fx_ring",
                                         .lifetime = 0.45f,
                                         .size = 1.4f * scale,
                                         .sizeStart = 0.4f,
                                         .sizeEnd = 1.6f,
                                         .from = Color::hex(tint),
                                         .to = Color::hex("#9dff7a00"),
                                         .layer = 29});
    return fx;
}

GameObject& makeChild(World& world, const Templates& t) {
    GameObject& c = templ(world, "BossSlimeChild", "Enemy", kLayerEnemy);
    // Big enough to hunt at half size, their size while out.
    sprite(c, "boss_3_child", {1.8f, 1.8f}, 10);
    box(c, {1.5f, 1.4f});
    auto& enemy = c.addComponent<Enemy>();
    enemy.stats.MaxHealth = t.bossTuning.of("BossSlime").childHealth;
    enemy.NotCount = true;  // not a wave kill: the level bar stays put
    enemy.dieEffect = t.fx.explosion;
    enemy.Coint = t.fx.coin;
    enemy.ranX = 0.3f;
    c.addComponent<BossSon>();
    return c;
}

// Tint only: the jump and the split drive the boss's position and scale themselves.
void addStates(Animator& anim) {
    AnimationState idle{"Idle", {}, true, {{"Split", TransitionWhen::BoolTrue, "FireTwo"}, {"Jump", TransitionWhen::BoolTrue, "Fire"}}};
    AnimationState jump{"Jump", {}, true, {{"Split", TransitionWhen::BoolTrue, "FireTwo"}, {"Idle", TransitionWhen::BoolFalse, "Fire"}}};
    jump.clip.tint = {{0, Color::hex("#ffffff")}, {0.2f, Color::hex("#dcffd0")}, {0.4f, Color::hex("#ffffff")}};
    // Split: a red throb while it cannot be hit.
    AnimationState split{"Split", {}, true, {{"Idle", TransitionWhen::BoolFalse, "FireTwo"}}};
    split.clip.tint = {{0, Color::hex("#ffffff")}, {0.25f, Color::hex("#ff8c8c")}, {0.5f, Color::hex("#ffffff")}};
    anim.addState(idle);
    anim.addState(jump);
    anim.addState(split);
}

}  // namespace

GameObject& makeBossSlime(World& world, Templates& t) {
    GameObject& b = makeBossBody(world, {.name = "BossSlime", .picture = "boss_3", .size = {2.6f, 2.6f}}, t);
    b.getComponent<Enemy>()->isBossThree = true;  // hit sparks sit higher on its tall body
    // The blob below the crown.
    auto* body = b.getComponent<BoxCollider2D>();
    body->size = {2.3f, 1.75f};
    body->offset = {0, -0.1f};
    addStates(*b.getComponent<Animator>());
    GameObject& firePoint = world.create("FirePoint", &b);
    firePoint.localPosition = {0, -0.7f, 0};

    auto& boss = b.addComponent<BossThree>();
    boss.dieEffect = {t.fx.explosion, t.fx.bigExplosion, t.fx.explosion};
    boss.startSpeed = 1.2f;
    boss.StartTimeFire = 1;
    boss.startTimeToJump = 4;
    boss.startTimeIntro = 3;
    boss.bullet = {&makeSplash(world)};
    boss.firePoint = &firePoint;
    boss.effect = {&makeSplat(world, "SlimeSplitSplat", 2, "#d6ff9c"), &makeSplat(world, "SlimeLandSplat", 1.2f, "#b8ff8a")};
    boss.BossSon_ = &makeChild(world, t);
    return b;
}

}  // namespace scenes::gameplay
