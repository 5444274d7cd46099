// The BossCrab template: the twin-arm boss. A body with a centre cannon at its eye and two
// claw arms hanging from its side pods; each arm is a muzzle turned to face down whose first
// child is the claw tip the shots leave from (its picture sits on a second child turned back
// upright). The rest points of the arms ride along as children of the body.
//
// The cannon's volleys are clusters of bullets that fly on their own (no push): a slow fan
// of big orbs, then a ring of petals that speeds up, then the fan again; they are removed with
// the volley after 4 s, well off screen by then.
#include <cmath>
#include <string>

#include "bosses/boss.h"
#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

constexpr Vec2 kBodySize{2.6f, 2.6f};
constexpr Vec2 kArmSize{0.72f, 1.44f};
constexpr Vec3 kLeftArmRest{-1.02f, -0.42f, 0};
constexpr Vec3 kRightArmRest{1.02f, -0.42f, 0};
constexpr float kClawReach = 0.66f;  // arm centre to claw tip

// One bullet of a volley: flies along `degrees` (0 up, counter-clockwise) from the cannon at
// `speed`, gaining `speedUp` a second.
struct VolleyBulletDef {
    std::string picture;
    Vec2 size{0.5f, 0.5f};
    float degrees = 180;
    float speed = 1;
    float speedUp = 0;
};

void addVolleyBullet(World& world, GameObject& volley, const VolleyBulletDef& def) {
    GameObject& b = world.create("VolleyBullet", &volley);
    b.tag = "BulletBoss";
    b.layer = kLayerEnemyBullet;
    sprite(b, def.picture, def.size, kEnemyShotDrawLayer);
    box(b, def.size * 0.55f);
    auto& bullet = b.addComponent<Bullet>();
    bullet.isEnemy = true;
    const Vec2 along = rotate({0, 1}, def.degrees);
    bullet.isUseCurve = true;
    bullet.velocity = Vec3(along * def.speed);
    bullet.force = Vec3(along * def.speedUp);
    bullet.angleV = def.degrees;
}

// A fan of big orbs straight down, `count` of them `step` degrees apart.
GameObject& makeFanVolley(World& world) {
    GameObject& v = templ(world, "CrabFanVolley", "BulletBoss", kLayerEnemyBullet);
    const int count = 7;
    const float step = 17;
    for (int i = 0; i < count; ++i) {
        const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step;
        addVolleyBullet(world, v, {.picture = "bullet_boss_big", .size = {0.5f, 0.5f}, .degrees = 180 + offset, .speed = 2.4f});
    }
    return v;
}

// A full ring of petals turned half a gap off the fan's lines, slow at first, then faster.
GameObject& makeRingVolley(World& world) {
    GameObject& v = templ(world, "CrabRingVolley", "BulletBoss", kLayerEnemyBullet);
    const int count = 14;
    const float step = 360.0f / count;
    for (int i = 0; i < count; ++i)
        addVolleyBullet(world, v,
                        {.picture = "bullet_boss_petal",
                         .size = {0.34f, 0.52f},
                         .degrees = 180 + step * 0.5f + step * static_cast<float>(i),
                         .speed = 1.1f,
                         .speedUp = 1.4f});
    return v;
}

// A claw shot: pooled, moved by its body after the boss's one push. Heavier-looking than the
// volley bullets: it is the one aimed at the hero.
GameObject& makeClawShot(World& world, const std::string& name) {
    const Vec2 size{0.44f, 0.44f};
    GameObject& b = makeBullet(world, {.name = name, .picture = "bullet_boss_big", .size = size});
    b.getComponent<SpriteRenderer>()->blend = BlendMode::Alpha;
    b.getComponent<SpriteRenderer>()->layer = kEnemyShotDrawLayer;
    b.getComponent<BoxCollider2D>()->size = size * 0.55f;
    b.getComponent<Bullet>()->isEnemy = true;
    return b;
}

// A glow that swells and fades where a shot leaves.
GameObject& makeFlash(World& world, const std::string& name, float size, const char* tint) {
    GameObject& fx = templ(world, name);
    addGlow(fx, {.picture = "fx_glow", .lifetime = 0.35f, .size = size, .sizeStart = 0.4f, .sizeEnd = 1.2f, .from = Color::hex(tint), .count = 2});
    return fx;
}

struct ArmDef {
    std::string name;
    std::string picture;
    Vec3 rest;  // where the arm sits on the body between attacks
};

GameObject& makeArm(World& world, GameObject& body, const ArmDef& def) {
    GameObject& a = world.create(def.name, &body);
    a.localPosition = def.rest;
    a.localRotation = 180;  // up() points down: the shots' push
    GameObject& claw = world.create("Claw", &a);
    claw.localPosition = {0, kClawReach, 0};
    GameObject& look = world.create("ArmPicture", &a);
    look.localRotation = 180;
    sprite(look, def.picture, kArmSize, 10);
    return a;
}

// Scale tracks only: an offset or a turn of the body would move the descent's and the
// patrol's reference point (they read the body's own position and axes).
void addStates(Animator& anim) {
    // Idle: a slow breathing sway.
    AnimationState hover{"Hover", {}, true, {}};
    hover.clip.scale = {{0, {1, 1}}, {0.8f, {1.03f, 0.97f}}, {1.6f, {1, 1}}};
    hover.transitions = {{"Fire", TransitionWhen::BoolTrue, "Fire"}, {"FireTwo", TransitionWhen::BoolTrue, "FireTwo"}};
    // The cannon charging: the body swells, then throbs with each volley.
    AnimationState fire{"Fire", {}, true, {}};
    fire.clip.scale = {{0, {1, 1}}, {0.6f, {1.08f, 1.08f}}, {0.9f, {1.02f, 1.02f}}};
    fire.transitions = {{"Hover", TransitionWhen::BoolFalse, "Fire"}};
    // Arms at work: a quick squash with each shot's rhythm.
    AnimationState fireTwo{"FireTwo", {}, true, {}};
    fireTwo.clip.scale = {{0, {1, 1}}, {0.1f, {1.04f, 0.95f}}, {0.6f, {1, 1}}};
    fireTwo.transitions = {{"Fire", TransitionWhen::BoolTrue, "Fire"}, {"Hover", TransitionWhen::BoolFalse, "FireTwo"}};
    anim.addState(hover);
    anim.addState(fire);
    anim.addState(fireTwo);
}

}  // namespace

GameObject& makeBossCrab(World& world, Templates& t) {
    GameObject& b = makeBossBody(world, {.name = "BossCrab", .picture = "boss_1", .size = kBodySize}, t);
    auto& body = b.addComponent<Rigidbody2D>();
    body.setBodyType(BodyType::Kinematic);
    body.setGravityScale(0);
    addStates(*b.getComponent<Animator>());

    auto& boss = b.addComponent<Boss>();
    boss.startSpeed = 0.9f;
    boss.StartTimeFire = 0.6f;
    boss.timetoFire = 0;
    boss.startTimeToChange = 6;
    boss.startFireRate = 3;
    boss.startTimeFireTwo = 7;
    boss.startTimeIntroTwo = 1;
    boss.startTimeIntro = 3;
    boss.dieEffect = {t.fx.explosion, t.fx.bigExplosion, &makeExplosion(world, "CrabCoreBurst", 1.4f)};
    boss.bullet = {&makeFanVolley(world), &makeClawShot(world, "CrabClawShotLeft"), &makeClawShot(world, "CrabClawShotRight"),
                   &makeRingVolley(world)};
    boss.shootEffect = &makeFlash(world, "CrabCannonFlash", 1.6f, "#ff5fa8ff");
    boss.shootEffectTwo = &makeFlash(world, "CrabClawFlash", 0.8f, "#ffb0d8ff");

    GameObject& cannon = world.create("FirePoint", &b);
    cannon.localPosition = {0, -0.2f, 0};
    boss.firePoint = &cannon;
    GameObject& restLeft = world.create("PosLaser", &b);
    restLeft.localPosition = kLeftArmRest;
    GameObject& restRight = world.create("PosLaser1", &b);
    restRight.localPosition = kRightArmRest;
    boss.posLaser = &restLeft;
    boss.posLaser1 = &restRight;
    boss.firePointLaser = {&makeArm(world, b, {.name = "ArmLeft", .picture = "boss_1_arm_left", .rest = kLeftArmRest}),
                           &makeArm(world, b, {.name = "ArmRight", .picture = "boss_1_arm_right", .rest = kRightArmRest})};
    return b;
}

}  // namespace scenes::gameplay
