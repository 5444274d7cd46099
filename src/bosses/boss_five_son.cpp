/*
 * Drives one shadow through three flights, each switched by a flag: out to its post, around the
 * path, and home. The first starts through Init(), the other two when the boss sets isMovePath or
 * isMoveReturn, and with no flag set the shadow stays where it is. update() first checks that the
 * boss is alive, so Init() has to run before the first update: without a boss set, the shadow
 * destroys itself. It reports progress by raising the boss's arraySon, at the post and again at
 * home.
 */
#include "bosses/boss_five_son.h"

#include <algorithm>

#include "bosses/boss_five.h"
#include "platform/skeleton.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {
constexpr float kArrived = 0.1f;
}  // namespace

void BossFiveSon::start() {
    if (GameControll* gc = GameControll::instance) {
        bulletSpeed += gc->EnemyBulletSpeed;
        moveSpeed += gc->EnemySpeed;
    }
    // scaleTowards() fades from whatever tint it finds when a flight begins, so black here is what
    // the growing shadow brightens from.
    setTint(colors::black);
}

void BossFiveSon::Init(const std::vector<Vec3>& list, int indexPath, bool MoveTo, BossFive* boss) {
    listPath = list;
    Boss_ = boss;
    index_ = indexPath;
    isMoveTo = MoveTo;
    directionMove = 1;
    anm = gameObject().getComponent<Animator>();
}

void BossFiveSon::Return(GameObject* target) {
    isMovePath = false;
    targetPlayer = target;
    isMoveReturn = true;
}

void BossFiveSon::update() {
    if (bossGone()) return;
    if (isMoveTo) moveToPost();
    if (isMovePath) circlePath();
    if (isMoveReturn) flyHome();
}

bool BossFiveSon::bossGone() {
    BossFive* boss = Boss_.get();
    if (boss && !boss->isDie) return false;
    if (GameObject* fx = vanishEffect.get()) world().destroy(&world().instantiate(*fx, gameObject().position(), 0), 2);
    world().destroy(&gameObject());
    return true;
}

Vec3 BossFiveSon::pathPoint(int index) const {
    if (listPath.empty()) return gameObject().position();
    const int last = static_cast<int>(listPath.size()) - 1;
    return listPath[static_cast<size_t>(std::clamp(index, 0, last))];
}

void BossFiveSon::moveToPost() {
    if (growth_ != Growth::Growing) {
        growth_ = Growth::Growing;
        scaleTowards(kPostedScale, colors::white);
    }
    GameObject& o = gameObject();
    const Vec3 post = pathPoint(index_);
    o.setPosition(moveTowards(o.position(), post, moveSpeed * world().time().frameDelta));
    // Clearing isMoveTo makes the arrival count once. The shadow then hovers until the boss has
    // counted three and sets isMovePath.
    if (samePosition(o.position(), post)) {
        isMoveTo = false;
        if (BossFive* boss = Boss_.get()) boss->arraySon += 1;
    }
}

void BossFiveSon::circlePath() {
    GameObject& o = gameObject();
    const float dt = world().time().frameDelta;
    targetPoint = pathPoint(index_);
    distance = engine::distance(o.position().xy(), targetPoint.xy());
    o.setPosition(moveTowards(o.position(), targetPoint, moveSpeed * dt));
    // The path starts at the shadow's own post, where the distance is 0, so a shadow from post 1
    // heads for point 2 from the next frame on.
    if (distance < kArrived) {
        index_ += directionMove;
        // The last point only closes the loop; a four-point path must not step past its end.
        if (index_ + 1 >= static_cast<int>(listPath.size())) index_ = 0;
    }
    if (timetoFire <= 0) {
        mirror();
        setFire(true);
        sfx::play("MonsterAttack");
        InitBullet();
        timetoFire = StartTimeFire;
    } else {
        timetoFire -= dt;
        setFire(false);
    }
}

void BossFiveSon::flyHome() {
    if (growth_ != Growth::Shrinking) {
        growth_ = Growth::Shrinking;
        scaleTowards(kHomeScale, colors::black);
    }
    GameObject* home = targetPlayer.get();
    if (!home) return;
    GameObject& o = gameObject();
    o.setPosition(moveTowards(o.position(), home->position(), moveSpeed * world().time().frameDelta));
    if (samePosition(o.position(), home->position())) {
        // Counted before the object goes, and isMoveReturn is cleared so that another update
        // before the removal can't count it twice.
        if (BossFive* boss = Boss_.get()) boss->arraySon += 1;
        world().destroy(&o);
        isMoveReturn = false;
    }
}

void BossFiveSon::InitBullet() {
    GameObject* shot = bullet.get();
    GameObject* muzzle = firePoint.get();
    if (shot && muzzle) world().instantiate(*shot, muzzle->position(), shot->rotation());
}

// One tween each of the scale and the tint, started when a flight begins (not every frame,
// which would pile up tweens).
void BossFiveSon::scaleTowards(float scale, Color tint) {
    auto* tweens = world().system<TweenSystem>();
    GameObject& o = gameObject();
    auto* skeleton = o.getComponent<SkeletonAnimation>();
    if (!tweens) {
        o.localScale = {scale, scale, o.localScale.z};
        setTint(tint);
        return;
    }
    // If the growth is still running when the recall comes, its tweens have to stop first, or two
    // would write the same scale and tint.
    tweens->killAll(o);
    tweens->scaleTo(o, {scale, scale, o.localScale.z}, kScaleSeconds);
    if (!skeleton) return;
    Ref<SkeletonAnimation> ref = skeleton;
    const Color from = skeleton->tint;
    // k runs from 0 to 1, so at 0.5 the tint is halfway between the two. The tween holds a Ref
    // rather than the raw pointer, so it can tell when the skeleton is gone.
    tweens->tweenFloat(o, 0, 1, kScaleSeconds, [ref, from, tint](float k) {
        if (auto* s = ref.get()) s->tint = lerp(from, tint, k);
    });
}

// The drawing turns, not the scale: the scale belongs to the grow and shrink tweens.
void BossFiveSon::mirror() {
    if (auto* s = gameObject().getComponent<SkeletonAnimation>()) s->flipX = !s->flipX;
}

void BossFiveSon::setTint(Color tint) {
    if (auto* s = gameObject().getComponent<SkeletonAnimation>()) s->tint = tint;
}

void BossFiveSon::setFire(bool on) {
    if (auto* a = anm.get()) a->setBool("Fire", on);
}
