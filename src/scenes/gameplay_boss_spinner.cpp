// The BossSpinner template: the spinning path boss. Mode one drops slow heavy orbs straight
// down while it patrols; mode two glows red for 1.2 s (the warning), jumps to the left end of a
// shallow V path and sprays a spiral of small shots while it spins along it.
//
// Tuned for a hero with a few upgrades to win in 30-60 s: the orbs are far apart and slow,
// the spiral arms leave gaps of about one ship width near the bottom of the screen.
#include "bosses/boss_two.h"
#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/rigidbody.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

GameObject& spinnerShot(World& world, const BulletDef& look, bool spins) {
    GameObject& b = makeBullet(world, look);
    b.getComponent<SpriteRenderer>()->blend = BlendMode::Alpha;
    auto& bullet = *b.getComponent<Bullet>();
    bullet.isEnemy = true;
    bullet.isRotate = spins;
    bullet.RotateAmount = 200;
    return b;
}

void addStates(Animator& anim) {
    AnimationState idle{"Idle", {}, true, {{"Fire", TransitionWhen::BoolTrue, "Fire"}, {"FireTwo", TransitionWhen::BoolTrue, "FireTwo"}}};
    idle.clip.scale = {{0, {1, 1}}, {0.8f, {1.03f, 0.97f}}, {1.6f, {1, 1}}};
    // Mode one: a steady throb while the orbs drop.
    AnimationState fire{"Fire", {}, true, {{"FireTwo", TransitionWhen::BoolTrue, "FireTwo"}, {"Idle", TransitionWhen::BoolFalse, "Fire"}}};
    fire.clip.scale = {{0, {1, 1}}, {0.25f, {1.06f, 1.06f}}, {0.5f, {1, 1}}};
    // Mode two: a hot red pulse, first as the warning before the jump, then while it spins.
    AnimationState spin{"FireTwo", {}, true, {{"Idle", TransitionWhen::BoolFalse, "FireTwo"}}};
    spin.clip.tint = {{0, colors::white}, {0.15f, Color(1, 0.45f, 0.4f)}, {0.3f, colors::white}};
    spin.clip.scale = {{0, {1, 1}}, {0.15f, {1.08f, 1.08f}}, {0.3f, {1, 1}}};
    anim.addState(idle);
    anim.addState(fire);
    anim.addState(spin);
}

}  // namespace

GameObject& makeBossSpinner(World& world, Templates& t) {
    GameObject& b = makeBossBody(world, {.name = "BossSpinner", .picture = "boss_2", .size = {2.3f, 2.3f}}, t);
    auto& body = b.addComponent<Rigidbody2D>();
    body.setBodyType(BodyType::Kinematic);
    body.setGravityScale(0);
    addStates(*b.getComponent<Animator>());

    GameObject& main = world.create("FirePoint", &b);
    main.localPosition = {0, -0.95f, 0};
    main.localRotation = 180;  // up points down the screen
    GameObject& spray = world.create("SprayPoint", &b);
    spray.localPosition = {0, -0.85f, 0};
    spray.localRotation = 180;

    auto& boss = b.addComponent<BossTwo>();
    boss.dieEffect = {t.fx.explosion, t.fx.bigExplosion, t.fx.explosion};
    boss.startSpeed = 1.2f;
    boss.bulletSpeed = 160;  // 3.2 units a second before the run's bonus
    boss.StartTimeFire = 0.7f;
    boss.bullet = {&spinnerShot(world, {.name = "SpinnerOrb", .picture = "bullet_boss_big", .size = {0.55f, 0.55f}}, false),
                   &spinnerShot(world, {.name = "SpinnerPetal", .picture = "bullet_boss_petal", .size = {0.42f, 0.42f}}, true)};
    boss.firePoint = {&main, &spray};
    boss.startTimeToChange = 6;
    boss.startFireRate = 12;
    boss.startTimeIntroTwo = 0.4f;
    boss.startTimeTwo = 7;
    boss.listPathPoint = {{-1.4f, 3.3f, 0}, {0, 2.1f, 0}, {1.4f, 3.3f, 0}};
    boss.moveSpeed = 1.6f;
    return b;
}

}  // namespace scenes::gameplay
