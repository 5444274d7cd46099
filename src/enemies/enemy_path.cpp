/*
 * Flies an enemy along its path as a tween and runs its firing phases from update() as a small
 * state machine. A pause (notMove) is tested first, then ice, then flight (start_ true), then
 * firing (start_ false), so an earlier state holds up all later ones. fire() uses up FireRate, and
 * when nothing is left Change() refills the counters and sets start_ again, which makes update()
 * play the tween once more.
 */
#include "enemies/enemy_path.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/skeleton.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"

using namespace engine;

void EnemyPath::start() {
    GameControll* gc = GameControll::instance;
    // With speed 5 and EnemySpeed 1 a pass takes 4 s; speed 2 would give 1 s and is raised to 1.5
    // s.
    if (speed >= 0.5f && gc) speed -= gc->EnemySpeed;
    speed = std::max(speed, kMinDuration);
    if (!notRanTime) startTimeToSkill += world().random().range(1.0f, 1.5f);
    start_ = true;
    FireRate = startTimeToFireRate;
    timetoFire = startTimeToFire;
    const float skill = gc ? gc->EnemyTimeSKill : 0;
    // The result is written back into startTimeToSkill because Change() reloads the timer from it.
    // Running start() twice would therefore add and subtract twice.
    startTimeToSkill = startTimeToSkill - skill > 0 ? startTimeToSkill - skill : 0.2f;
    timetoSkill = startTimeToSkill;
    if (notMove || _x.empty()) return;
    gameObject().setPosition(_x.front());
    auto* tweens = world().system<TweenSystem>();
    if (!tweens) return;
    Tween = tweens->movePath(gameObject(), _x, speed, pathType, 10)
                .setEase(Ease::Linear)
                .setLookAhead(0.05f, angleOffset)
                .setLoops(loop, loopType);
}

void EnemyPath::findPlayer() {
    const double now = world().time().time;
    if (nextTimeToSearch > now) return;
    if (GameObject* p = world().findWithTag("Player")) target = p;
    nextTimeToSearch = now + 0.5;
}

bool EnemyPath::insideFiringBand() const {
    CameraEdges edges;
    if (CameraControll::instance) edges = CameraControll::instance->cameraEdges;
    const float x = gameObject().position().x;
    // w is the left edge and y the right one: with edges at -3 and 3, x must lie strictly between
    // -2 and 2.
    return x > edges.w + kSideBand && x < edges.y - kSideBand;
}

void EnemyPath::update() {
    const float dt = world().time().frameDelta;
    if (!target) findPlayer();
    if (notMove) {
        Tween.pause();
        return;
    }
    if (isIce) {
        updateIce(dt);
        return;
    }
    if (start_) {
        if (isNinja) setNinjaVisible(false);
        Tween.play();
        // Leaving before the countdown keeps such an enemy in the moving phase for good.
        if (notFire) return;
        if (timetoSkill > 0) timetoSkill -= dt;
        // Outside the band the timer stays at 0, so the position is tested again each frame until
        // the enemy may stop.
        if (timetoSkill <= 0) {
            timetoSkill = 0;
            if (insideFiringBand()) start_ = false;
        }
        return;
    }
    // isNinjaEffect is set by the first pass and cleared in flight, which limits the puff to one
    // per stop.
    if (isNinja && !isNinjaEffect) {
        setNinjaVisible(true);
        if (GameObject* puff = ninjaEffect.get())
            world().destroy(&world().instantiate(*puff, gameObject().position(), 0), 1);
    }
    if (timetoFire <= 0 && FireRate > 0) {
        fire();
    } else if (timetoFire > 0) {
        timetoFire -= dt;
        // Every frame: the side of the next shot depends on the frame count, as designed.
        isLeftFlip = !isLeftFlip;
    }
    // FireRate stays at 0 for the second Change() takes; without the changing() test each of those
    // frames would start another one.
    if (FireRate <= 0 && !changing()) change_ = startCoroutine(Change());
}

void EnemyPath::updateIce(float dt) {
    Tween.pause();
    // Zero marks the first frozen frame. onTriggerEnter() sets only isIce, so a further hit leaves
    // a running countdown alone.
    if (timetoIce == 0) {
        setAnimationRunning(false);
        if (GameObject* fx = iceEffect.get()) {
            GameObject& ice = world().instantiate(*fx, gameObject().position(), 0, &gameObject());
            world().destroy(&ice, startTimeToIce);
        }
        // A freeze of no length would read as "first frame" for ever.
        timetoIce = std::max(startTimeToIce, 1e-4f);
        return;
    }
    timetoIce -= dt;
    if (timetoIce > 0) return;
    if (!isUseEffect) setFireFlag(false);
    setAnimationRunning(true);
    timetoIce = 0;
    isIce = false;
}

void EnemyPath::fire() {
    GameObject& self = gameObject();
    if (auto* skel = self.getComponent<SkeletonAnimation>()) skel->flipX = !isLeftFlip;
    else if (auto* s = self.getComponent<SpriteRenderer>()) s->flipX = !isLeftFlip;
    GameObject* muzzle = firePoin ? firePoin.get() : &self;
    if (isUseEffect || isuseEffAnm) {
        if (GameObject* fx = effectFire.get()) {
            GameObject& flash = world().instantiate(*fx, muzzle->position(), fx->rotation(), &self);
            world().destroy(&flash, isUseEffect ? 1.5f : 2.0f);
        }
        setFireFlag(true);
    }
    // The tween stops at the first shot, not when start_ turns false; the next moving phase plays
    // it again.
    Tween.pause();
    if (GameObject* shot = bullet.get()) world().destroy(&world().instantiate(*shot, muzzle->position(), 0), 2);
    timetoFire = startTimeToFire;
    FireRate -= 1;
}

Task EnemyPath::Change() {
    co_await WaitSeconds{0.2f};
    if (!isUseEffect) setFireFlag(false);
    co_await WaitSeconds{0.8f};
    // A timer of 0 lets the next firing phase shoot in its first frame.
    timetoFire = 0;
    timetoSkill = startTimeToSkill;
    FireRate = startTimeToFireRate;
    start_ = true;
}

void EnemyPath::onTriggerEnter(GameObject& other) {
    if (other.tag == "BulletIce") isIce = true;
}

// The collider follows the visibility, so an unseen ninja is not touched by shots.
void EnemyPath::setNinjaVisible(bool visible) {
    GameObject& self = gameObject();
    const float alpha = visible ? 1.0f : 0.0f;
    if (auto* skel = self.getComponent<SkeletonAnimation>()) skel->tint.a = alpha;
    else if (auto* s = self.getComponent<SpriteRenderer>()) s->color.a = alpha;
    if (auto* box = self.getComponent<BoxCollider2D>()) box->enabled = visible;
    isNinjaEffect = visible;
}

void EnemyPath::setFireFlag(bool on) {
    if (auto* a = gameObject().getComponent<Animator>()) a->setBool("Fire", on);
}

void EnemyPath::setAnimationRunning(bool on) {
    if (auto* a = gameObject().getComponent<Animator>()) a->enabled = on;
}

void EnemyPath::PauseGame() {
    notMove = true;
    Tween.pause();
    setAnimationRunning(false);
}

void EnemyPath::StartGame() {
    notMove = false;
    Tween.play();
    setAnimationRunning(true);
}
