// The BossChaser template: the chaser boss. Mode one fires three red seekers that follow the
// hero for a few seconds (a ring closes in on the muzzle as each one leaves); mode two lets
// slow walls of spinning petals drift down from five muzzles.
//
// Tuned for a hero with a few upgrades to win in 30-60 s: the seekers are slower than the hero,
// 0.7 s apart, and burn out after 4.5 s, so a player who keeps moving shakes them off; the petal
// walls are slow (0.8 units a second) with gaps wider than the ship. The two come one after the
// other: mode one lasts 5 s, so its seekers are gone when the first wall leaves. Nothing of this
// boss grows with the run but its health, so a long fight late in a run is many rounds: with
// four seekers 0.55 s apart that lived 6 s and still chased the hero through the first wall,
// it was lost at most tries from stage 6.
#include "bosses/boss_cay.h"
#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

GameObject& chaserShot(World& world, const BulletDef& look) {
    GameObject& b = makeBullet(world, look);
    b.getComponent<SpriteRenderer>()->blend = BlendMode::Alpha;
    auto& bullet = *b.getComponent<Bullet>();
    bullet.isEnemy = true;
    bullet.isRotate = true;
    bullet.RotateAmount = 160;
    return b;
}

// A ring that closes in on the muzzle: the seeker's charge.
GameObject& makeCharge(World& world) {
    GameObject& fx = templ(world, "ChaserCharge");
    auto& p = addGlow(fx, {.picture = "fx_ring", .lifetime = 0.45f, .size = 1.3f, .sizeEnd = 0.15f, .from = Color::hex("#ff5a4aff"),
                           .to = Color::hex("#ffd0a000")});
    p.bursts = {{0, 1}, {0.12f, 1}};
    p.simulateInWorldSpace = false;
    return fx;
}

GameObject& makeFlash(World& world) {
    GameObject& fx = templ(world, "ChaserFlash");
    addGlow(fx, {.picture = "fx_muzzle", .lifetime = 0.3f, .size = 1.1f, .sizeStart = 0.6f, .sizeEnd = 1.4f, .from = Color::hex("#ffb0e0ff")});
    return fx;
}

void addStates(Animator& anim) {
    AnimationState idle{"Idle", {}, true, {{"Fire", TransitionWhen::BoolTrue, "Fire"}, {"FireTwo", TransitionWhen::BoolTrue, "FireTwo"}}};
    idle.clip.scale = {{0, {1, 1}}, {0.8f, {1.03f, 0.97f}}, {1.6f, {1, 1}}};
    // Hunting: a red glow that beats with the seekers.
    AnimationState fire{"Fire", {}, true, {{"Idle", TransitionWhen::BoolFalse, "Fire"}}};
    fire.clip.tint = {{0, colors::white}, {0.25f, Color(1, 0.55f, 0.5f)}, {0.5f, colors::white}};
    // Drawing breath before a petal wall: it swells, then the wall leaves.
    AnimationState spread{"FireTwo", {}, true, {{"Idle", TransitionWhen::BoolFalse, "FireTwo"}}};
    spread.clip.scale = {{0, {1, 1}}, {0.6f, {1.08f, 1.08f}}, {1.2f, {1.1f, 1.1f}}};
    spread.clip.tint = {{0, colors::white}, {1.2f, Color(1, 0.7f, 0.95f)}};
    anim.addState(idle);
    anim.addState(fire);
    anim.addState(spread);
}

}  // namespace

GameObject& makeBossChaser(World& world, Templates& t) {
    GameObject& b = makeBossBody(world, {.name = "BossChaser", .picture = "boss_5", .size = {2.3f, 2.3f}}, t);
    auto& body = b.addComponent<Rigidbody2D>();
    body.setBodyType(BodyType::Kinematic);
    body.setGravityScale(0);
    addStates(*b.getComponent<Animator>());

    auto& boss = b.addComponent<BossCay>();
    // Muzzle 0 points straight down; the others fan out on a ring round the body.
    const float angles[] = {180, 150, 210, 120, 240};
    for (float angle : angles) {
        GameObject& m = world.create("FirePoint", &b);
        m.localRotation = angle;
        m.localPosition = Vec3(rotate({0, 0.9f}, angle), 0);
        boss.firePoint.push_back(&m);
    }
    boss.dieEffect = {t.fx.explosion, t.fx.bigExplosion, t.fx.explosion};
    boss.startSpeed = 1.1f;
    boss.StartTimeFire = 1.4f;
    boss.bullet = {&chaserShot(world, {.name = "ChaserSeeker", .picture = "bullet_enemy_star", .size = {0.46f, 0.46f}, .speed = 2.2f}),
                   &chaserShot(world, {.name = "ChaserPetal", .picture = "bullet_boss_petal", .size = {0.42f, 0.42f}})};
    boss.startTimeToChange = 5;
    boss.startFireRate = 3;
    boss.startTimeIntroTwo = 0.8f;
    boss.effectPT = {&makeCharge(world), &makeFlash(world)};
    boss.chaseShotLife = 4.5f;
    return b;
}

}  // namespace scenes::gameplay
