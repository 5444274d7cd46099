/*
 * Fires bullets and lasers in patterns chosen by flags. Once StartGame is set, update runs each
 * pattern whose flag is on; these count down shared timers and, when due, spawn shots from the
 * pool at the muzzles in firePoint. A shot then gets a physical push or has its flight set up
 * through Bullet. Because patterns share timeDelay, timetoFire and bulletMove, switching on two at
 * once lets one change the other's rhythm.
 */
#include "weapons/gun.h"

#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "weapons/bullet.h"
#include "weapons/laser.h"

using namespace engine;

void Gun::start() {
    if (isPET && GameControll::instance) bulletSpeed += GameControll::instance->EnemyBulletSpeed;
    timetoFire = startTimeToFire;
    FireRate = startFireRate;
    // Adds 2, 3 or 4 whole seconds, so guns with equal settings need not burst together.
    timetoShoot = startTimeToShoot + static_cast<float>(world().random().range(2, 5));
}

// Returns null both for an index past the end and for a muzzle that no longer exists, so callers
// skip the gap and go on.
GameObject* Gun::muzzle(size_t i) const { return i < firePoint.size() ? firePoint[i].get() : nullptr; }

// A missing template gives null rather than a shot, and callers must check for it.
GameObject* Gun::take(size_t templateIndex, const GameObject& at, float rotation) {
    if (templateIndex >= bullet.size()) return nullptr;
    GameObject* templ = bullet[templateIndex].get();
    if (!templ) return nullptr;
    return &world().pool().spawn(*templ, at.position(), rotation);
}

// The force adds to whatever speed the body has; Bullet::onDisable stops returned bullets so that
// this push starts from rest.
void Gun::push(GameObject& shot, Vec2 up) const {
    if (auto* rb = shot.getComponent<Rigidbody2D>()) rb->addForce(up * bulletSpeed);
}

// Grows the shot from a tenth to full size in 1.3 seconds. If it returns to the pool sooner,
// Bullet::onDisable ends the tween.
void Gun::scaleIn(GameObject& shot) const {
    shot.localScale = {0.1f, 0.1f, shot.localScale.z};
    if (auto* tweens = world().system<TweenSystem>()) tweens->scaleTo(shot, {1, 1, 1}, 1.3f);
}

// Only arms the pattern: fireBallPattern follows the target until timetoFireBall runs out, then
// shoots.
void Gun::FireBallWar(GameObject* targett, bool fireball) {
    FireBall = fireball;
    targetPlayer = targett;
    timetoFireBall = startTimetoFireBall;
}

// Fires one volley from a single template, then moves indexbulet on, so three templates go 0, 1,
// 2, 0. The notAddForce and differentBullet branches return early and leave the index alone.
void Gun::InitBullet() {
    if (!isCurve) {
        if (notAddForce) {
            for (size_t i = 0; i < firePoint.size(); ++i)
                if (GameObject* m = muzzle(i)) take(static_cast<size_t>(indexbulet), *m, m->rotation());
            return;
        }
        if (isRotate) gameObject().localRotation += static_cast<float>(rotateAmount) * world().time().frameDelta;
        if (isRotateRandom) gameObject().localRotation += static_cast<float>(world().random().range(-rotateAmount, rotateAmount));
        for (size_t i = 0; i < firePoint.size(); ++i) {
            GameObject* m = muzzle(i);
            if (!m) continue;
            GameObject* shot = take(static_cast<size_t>(indexbulet), *m, m->rotation());
            if (!shot) continue;
            if (isScaleInit) scaleIn(*shot);
            push(*shot, m->up());
        }
    } else if (differentBullet) {
        // Muzzle 0 fires template 0 and muzzle 1 fires template 1. They start with no speed and
        // gain it from curveSpeed alone.
        for (size_t i = 0; i < 2; ++i) {
            GameObject* m = muzzle(i);
            if (!m) continue;
            if (GameObject* shot = take(i, *m, m->rotation()))
                if (auto* b = shot->getComponent<Bullet>()) b->Init(curveSpeed, 0, 0, true, isDown);
        }
        return;
    } else {
        for (size_t i = 0; i < firePoint.size(); ++i) {
            GameObject* m = muzzle(i);
            if (!m) continue;
            if (GameObject* shot = take(static_cast<size_t>(indexbulet), *m, m->rotation()))
                if (auto* b = shot->getComponent<Bullet>()) b->Init(curveSpeed, 3, 0, true, isDown);
        }
    }
    // The check for an empty list prevents a remainder by zero.
    if (!bullet.empty()) indexbulet = (indexbulet + 1) % static_cast<int>(bullet.size());
}

// With two or more lasers, the first two take turns: isChangeLaser picks the second and is flipped
// after each shot. A single laser starts every time.
Task Gun::InitLaser() {
    co_await WaitSeconds{0.5f};
    if (laser.size() <= 1) {
        if (!laser.empty())
            if (Laser* l = laser[0].get()) l->isStart = true;
    } else if (isChangeLaser) {
        if (Laser* l = laser[1].get()) l->isStart = true;
        isChangeLaser = false;
    } else {
        if (Laser* l = laser[0].get()) l->isStart = true;
        isChangeLaser = true;
    }
}

// In burst mode FireRate counts the volleys left, timetoFire spaces them and timeDelay is the
// pause after the last. With startFireRate 3 and startTimeToFire 0.2, three volleys leave about
// 0.2 seconds apart, then the gun rests for starttimeDelay. Otherwise each delay ends in one
// volley or laser.
void Gun::plainPattern(float dt) {
    if (isFireRate) {
        if (timetoFire <= 0 && FireRate > 0) {
            InitBullet();
            timeDelay = starttimeDelay;
            FireRate -= 1;
            timetoFire = startTimeToFire;
        } else if (timetoFire > 0) {
            timetoFire -= dt;
        }
        if (FireRate < 1) {
            if (loop) {
                timeDelay -= dt;
                if (timeDelay <= 0) FireRate = startFireRate;
            } else {
                // FireRate is not refilled here, so a gun that does not loop falls silent after
                // one burst.
                timeDelay = 0;
                timetoFire = 0;
            }
        }
        return;
    }
    if (timeDelay <= 0) {
        if (isLaser) {
            if (GameObject* fx = readyLaserEff.get()) fx->setActive(false);
            startCoroutine(InitLaser());
        } else {
            InitBullet();
        }
        timeDelay = starttimeDelay;
    } else if (loop) {
        // The ready effect shows during the pause and is hidden when the laser is triggered.
        if (isLaser)
            if (GameObject* fx = readyLaserEff.get()) fx->setActive(true);
        timeDelay -= dt;
    } else {
        // Holding the delay above zero keeps a gun that does not loop from firing again.
        timeDelay = 1;
    }
}

// Waits out timetoShoot, then hands over to the plain pattern. update checks Normal before this
// step, so the first plain volley comes in a later frame.
void Gun::glideThenBurst(float dt) {
    GameObject& self = gameObject();
    if (timetoShoot > 0) {
        if (auto* tweens = world().system<TweenSystem>()) {
            // Restarted every frame as tuned; the newest tween carries on from where it is.
            tweens->killAll(self);
            tweens->scaleTo(self, {0.8f, 0.8f, 0.8f}, 6);
            if (auto* sr = self.getComponent<SpriteRenderer>()) {
                Ref<SpriteRenderer> ref = sr;
                tweens->fade(self, sr->color.a, 1, 6, [ref](float k) {
                    if (auto* s = ref.get()) s->color.a = k;
                });
            }
        }
        timetoShoot -= dt;
        return;
    }
    if (GameObject* fx = bombEffect.get()) world().destroy(&world().instantiate(*fx, self.position(), 0), 2);
    // Clears only the picture; the object stays because the gun goes on firing from it.
    if (auto* sr = self.getComponent<SpriteRenderer>()) sr->sprite.clear();
    if (auto* rb = self.getComponent<Rigidbody2D>()) rb->setAngularVelocity(0);
    isMoveto = false;
    Normal = true;
}

void Gun::randomMuzzle(float dt) {
    if (timeDelay > 0) {
        timeDelay -= dt;
        return;
    }
    const int p = world().random().range(0, static_cast<int>(firePoint.size()));
    if (p == previousPos) return;  // drawn again next frame
    GameObject* m = muzzle(static_cast<size_t>(p));
    if (m)
        if (GameObject* shot = take(0, *m, m->rotation())) push(*shot, m->up());
    // Recorded even if the muzzle or template was missing, so an empty place uses up a turn.
    previousPos = p;
    timeDelay = starttimeDelay;
}

void Gun::randomMuzzleCurve(float dt) {
    if (timeDelay > 0) {
        timeDelay -= dt;
        return;
    }
    const int p = world().random().range(0, static_cast<int>(firePoint.size()));
    if (p == previousPos) return;
    // Muzzle and template share the index, and only the first three can fire; a higher draw just
    // spends the delay.
    if (p <= 2)
        if (GameObject* m = muzzle(static_cast<size_t>(p)))
            if (GameObject* shot = take(static_cast<size_t>(p), *m, m->rotation()))
                if (auto* b = shot->getComponent<Bullet>()) b->Init(curveSpeed, 1, 0, true, isDown);
    previousPos = p;
    timeDelay = starttimeDelay;
}

void Gun::dropDestroyed() {
    std::erase_if(bulletMove, [](const ObjectRef& r) { return !r; });
}

// Sends shots from the gun's centre out to the muzzles, from where Bullet homes on enemies.
// Nothing here counts timeDelay down: the next ring is released only when no shot of the last one
// is left in bulletMove.
void Gun::ringOfHoming() {
    if (timeDelay <= 0) {
        for (size_t i = 0; i < firePoint.size(); ++i) {
            GameObject* m = muzzle(i);
            if (!m) continue;
            GameObject* shot = take(0, gameObject(), m->rotation());
            if (!shot) continue;
            bulletMove.push_back(shot);
            // The muzzle's position is taken once, so a gun that moves later does not shift the
            // point the shot flies to.
            if (auto* b = shot->getComponent<Bullet>()) b->MovetoTarget(m->position(), true);
            shot->setParent(&gameObject());
        }
        timeDelay = starttimeDelay;
        return;
    }
    dropDestroyed();
    if (bulletMove.empty()) timeDelay = 0;
}

// Unlike ringOfHoming, this repeats by time and does not wait for earlier shots; they stop
// steering once they reach their muzzle points.
void Gun::ringToMuzzles(float dt) {
    if (timeDelay <= 0) {
        for (size_t i = 0; i < firePoint.size(); ++i) {
            GameObject* m = muzzle(i);
            if (!m) continue;
            GameObject* shot = take(0, gameObject(), m->rotation());
            if (!shot) continue;
            if (auto* b = shot->getComponent<Bullet>()) b->MovetoPOS(m->position(), true);
            shot->setParent(&gameObject());
        }
        timeDelay = starttimeDelay;
    } else if (loop) {
        timeDelay -= dt;
    } else {
        timeDelay = 1;
    }
}

void Gun::fireBallPattern(float dt) {
    GameObject& self = gameObject();
    if (timetoFireBall > 0) {
        if (GameObject* hero = targetPlayer.get()) {
            const Vec3 p = self.position();
            // Follows the hero sideways only, at 1 unit per second; the height stays as it was.
            const Vec2 next = moveTowards(p.xy(), Vec2{hero->position().x, p.y}, 1 * dt);
            self.setPosition({next.x, next.y, 0});
        }
        timetoFireBall -= dt;
        return;
    }
    if (GameObject* m = muzzle(0); m && !bullet.empty())
        if (GameObject* templ = bullet[0].get()) {
            const Vec3 at = m->position();
            GameObject& shot = world().pool().spawn(*templ, {at.x, at.y + 2, at.z}, 0);
            push(shot, m->up());
        }
    // The gun is spent after this one shot, and clearing FireBall keeps the pattern from running
    // again.
    world().destroy(&self);
    FireBall = false;
}

// Keeps one shot out at a time. The timer is refilled every frame while the shot exists, so the
// full startTimeToFire passes after it is gone.
void Gun::yoYoPattern(float dt) {
    if (!bulletMove.empty()) {
        dropDestroyed();
        timetoFire = startTimeToFire;
        return;
    }
    timetoFire -= dt;
    if (timetoFire > 0) return;
    GameObject* m = muzzle(0);
    // The timer stays at or below zero here, so the gun tries again next frame.
    if (!m || bullet.empty() || !bullet[0]) return;
    GameObject& shot = world().pool().spawn(*bullet[0], m->position(), bullet[0]->rotation());
    scaleIn(shot);
    bulletMove.push_back(&shot);
}

void Gun::update() {
    if (!StartGame) return;
    const float dt = world().time().frameDelta;
    if (Normal) plainPattern(dt);
    if (isMoveto) glideThenBurst(dt);
    if (RandomPoin) randomMuzzle(dt);
    if (RandomPoinCurve) randomMuzzleCurve(dt);
    if (ArrayMove && !isFireRate) ringOfHoming();
    if (MovetoPOS && !isFireRate) ringToMuzzles(dt);
    if (FireBall) fireBallPattern(dt);
    if (YoYo) yoYoPattern(dt);
}
