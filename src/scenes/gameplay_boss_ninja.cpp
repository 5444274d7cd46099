// The BossNinja template: the shuriken and shadow boss (BossFive) with its shadow template.
//
// Tuning: mode one throws three volleys of seven shurikens in a downward fan, lanes about
// 2.5 units apart where the hero flies; they turn after 0.95 s and fly back into the boss, so
// a player stays in a gap twice. Each beaten boss throws them harder, so they fly farther out:
// 4.4 units at the first stage, 6.2 by the seventh and 6.4 by the eighth, where they reach
// the hero's row (the lowest 1.5 units). Turning inside that row, a shuriken's jittery way home
// crosses the gaps beside its lane from below, where a player does not look: with the 1.25 s
// they once flew out, that came at stage 4 and the fight was lost at most tries from stage 5;
// with 1 s, at most tries at stage 8. Mode two puts boss and shadows on a diamond over
// the upper half of the screen, each dropping a slow needle about every second: a moving
// rain that reads well from below. The shadows are ghostly violet so the real boss (the one
// that flashes when hit) can be told apart.
#include <vector>

#include "bosses/boss_five.h"
#include "bosses/boss_five_son.h"
#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/rigidbody.h"
#include "platform/skeleton.h"
#include "platform/sprite_renderer.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

constexpr Vec2 kBodySize{1.9f, 1.9f};
constexpr int kShurikens = 7;
constexpr float kFanStepDegrees = 22;
constexpr float kNeedleFall = 4.2f;  // units a second, straight down

GameObject& makeShuriken(World& world) {
    GameObject& s = makeBullet(world, {.name = "BossNinjaShuriken", .picture = "boss_4_shuriken", .size = {0.55f, 0.55f}, .speed = 5});
    s.getComponent<SpriteRenderer>()->blend = BlendMode::Alpha;
    auto& b = *s.getComponent<Bullet>();
    b.isEnemy = true;
    b.isRotate = true;
    b.RotateAmount = 720;
    b.startTimeReturn = 0.95f;  // out at 4 units a second and 0.3 more a stage, then home at 5
    return s;
}

// Falls by its own velocity: the boss and its shadows drop it without a push.
GameObject& makeNeedle(World& world) {
    GameObject& n = makeBullet(world, {.name = "BossNinjaNeedle", .picture = "bullet_enemy_needle", .size = {0.26f, 0.66f}});
    n.getComponent<SpriteRenderer>()->blend = BlendMode::Alpha;
    n.getComponent<Bullet>()->isEnemy = true;
    n.getComponent<Rigidbody2D>()->setVelocity({0, -kNeedleFall});
    n.localRotation = 180;
    return n;
}

// The "Fire" flag: a short lunge down. Position and rotation only: the boss turns by its
// x scale and Enemy flashes the sprite's colour.
void addThrowStates(Animator& a, float lunge) {
    AnimationState idle{"Idle", {}, true, {{"Throw", TransitionWhen::BoolTrue, "Fire"}}};
    idle.clip.position = {{0, {0, 0}}, {0.9f, {0, 0.08f}}, {1.8f, {0, 0}}};
    AnimationState thrown{"Throw", {}, false, {{"Idle", TransitionWhen::BoolFalse, "Fire"}}};
    thrown.clip.position = {{0, {0, 0}}, {0.08f, {0, -lunge}}, {0.3f, {0, 0}}};
    thrown.clip.rotation = {{0, 0}, {0.08f, 6}, {0.3f, 0}};
    a.addState(idle);
    a.addState(thrown);
}

GameObject& makeShadow(World& world, Templates& t, GameObject& needle) {
    GameObject& s = templ(world, "BossNinjaShadow");
    s.localScale = {BossFiveSon::kHomeScale, BossFiveSon::kHomeScale, 1};
    auto& skeleton = s.addComponent<SkeletonAnimation>();
    skeleton.layer = 10;
    SkeletonPart aura{"Aura", "fx_shadow", {0, -0.2f}, {2.4f, 1.4f}, 0, 0, Color::hex("#ffffffff"), BlendMode::Alpha, {}};
    aura.motions = {{"Idle", 0, 1, 0, 1, 0.08f, 0.7f, 0}};
    SkeletonPart body{"Body", "boss_4", {0, 0}, kBodySize, 0, 1, Color::hex("#a896ffa8"), BlendMode::Alpha, {}};
    body.motions = {{"Idle", 0.06f, 0.55f, 3, 0.4f, 0, 1, 0}};
    skeleton.parts = {aura, body};
    skeleton.setAnimation("Idle");
    addThrowStates(s.addComponent<Animator>(), 0.12f);
    GameObject& muzzle = world.create("FirePoint", &s);
    muzzle.localPosition = {0, -0.7f, 0};
    auto& son = s.addComponent<BossFiveSon>();
    son.moveSpeed = 8.0f / 3;  // keeps pace with the boss on the path
    son.StartTimeFire = 1.3f;
    son.bullet = &needle;
    son.firePoint = &muzzle;
    son.vanishEffect = t.fx.ninjaPuff;
    return s;
}

}  // namespace

GameObject& makeBossNinja(World& world, Templates& t) {
    GameObject& b = makeBossBody(world, {.name = "BossNinja", .picture = "boss_4", .size = kBodySize}, t);
    addThrowStates(*b.getComponent<Animator>(), 0.18f);

    GameObject& needle = makeNeedle(world);
    auto& boss = b.addComponent<BossFive>();
    boss.dieEffect = {t.fx.explosion, t.fx.bigExplosion, t.fx.ninjaPuff};
    boss.startSpeed = 1.1f;
    boss.StartTimeFire = 1.2f;
    boss.bullet = {&makeShuriken(world), &needle};
    boss.startTimeToChange = 11;
    boss.startTimeToWAIT = 0.65f;
    boss.startFireRate = 3;
    boss.startTimeIntroTwo = 1;
    // A diamond over the upper half; the last point closes the loop.
    boss.listPath = {{0, 3, 0}, {1.7f, 1.5f, 0}, {0, 0, 0}, {-1.7f, 1.5f, 0}, {0, 3, 0}};
    boss.bossSon = &makeShadow(world, t, needle);

    // The throwing hand sits right of centre; turning round moves it to the left, so
    // alternate volleys come from either side.
    for (int i = 0; i < kShurikens; ++i) {
        GameObject& m = world.create("FirePoint" + std::to_string(i), &b);
        const float fromDown = (static_cast<float>(i) - (kShurikens - 1) * 0.5f) * kFanStepDegrees;
        m.localRotation = 180 + fromDown;
        m.localPosition = Vec3(Vec2{0.35f, -0.15f} + m.up() * 0.45f, 0);
        boss.firePoint.push_back(&m);
    }
    return b;
}

}  // namespace scenes::gameplay
