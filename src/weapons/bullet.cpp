/*
 * Moves a projectile by the flight modes its flags switch on, and turns its trigger contacts into
 * damage, effects and removal. The modes run in a fixed order in update(), and several can act in
 * one frame, each starting from the position the one before it left; some return early and cut off
 * the rest. Bullets can be pooled, so one object may live several lives: onDisable stops its
 * motion and tweens but leaves flags and timers as they are. MovetoTarget and MovetoPOS share one
 * target point, so the later call decides it for both.
 */
#include "weapons/bullet.h"

#include <cmath>

#include "enemies/enemy.h"
#include "platform/box_collider.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "player/pet.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"
#include "weapons/weapon_events.h"

using namespace engine;

// Linear between keys and constant outside them; the keys must be in ascending order of time. Keys
// (0, 0) and (2, 4) give 1 at time 0.5 and 4 at time 3.
float BulletCurve::evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& k0 = keys[i - 1];
            const Key& k1 = keys[i];
            const float span = k1.time - k0.time;
            return span > 0 ? engine::lerp(k0.value, k1.value, (time - k0.time) / span) : k1.value;
        }
    }
    return keys.back().value;
}

namespace {
// Steps built from planar points also leave the bullet itself at z 0, whatever depth it or its
// target had.
Vec3 planar(Vec3 p) { return {p.x, p.y, 0}; }
}  // namespace

void Bullet::start() {
    rigidbody = gameObject().getComponent<Rigidbody2D>();
    if (isMoveToward && !target) FindPlayer();
    if (isFire) {
        timetoDestroyFire = startTimetofire;
        StepOneFire();
    }
    if (ismovetoTaget) timetomove = startTimetoMove;
    // Replaces the configured damage: DamePlayer 10 gives Dame 50. Without a GameControll the
    // configured value stays.
    if (isBulletGift && GameControll::instance) Dame = GameControll::instance->DamePlayer * 5;
}

// The body is looked up afresh because `rigidbody` is filled in start(), and a bullet can be
// disabled before that.
void Bullet::onDisable() {
    // A returned bullet rests: its next shooter's push alone sets its speed, and tweens of
    // this life must not run on into the next one.
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) {
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
    if (auto* tweens = world().system<TweenSystem>()) tweens->killAll(gameObject());
}

void Bullet::Init(float forceAmount, float initVelocity, float angle, bool isUsecurve, bool isdown) {
    angleV = angle;
    isDown = isdown;
    // The radian value is used as a number of degrees: the designers tuned the look with it.
    const float r = (angle + 90) * 0.017453292f;
    gameObject().spinY = r;
    // The 90 added above makes angle 0 point straight up, (0, 1), and angle 90 point left, (-1,
    // 0).
    const Vec3 d = Vec3(std::cos(r), std::sin(r), 0).normalized();
    // In curved flight update() treats force as an acceleration: it adds to velocity over time,
    // and velocity moves the bullet.
    force = d * forceAmount;
    velocity = d * initVelocity;
    isUseCurve = isUsecurve;
}

void Bullet::MovetoTarget(Vec3 targetPos, bool imove) {
    ismovetoTaget = imove;
    // Counts as a hero bullet from here on: it deals the hero's damage, and homing first flies to
    // tagetPos before it looks for an enemy.
    isPlayer = true;
    tagetPos = targetPos;
    timetomove = startTimetoMove;
}

void Bullet::MovetoPOS(Vec3 targetPos, bool moveto) {
    isMovetoPOS = moveto;
    tagetPos = targetPos;
}

// Only arms the flight back; update() first runs timetoReturn down and then starts moving.
void Bullet::Return(Vec3 Posre, bool doReturn) {
    posReturn = Posre;
    isMoveReturn = doReturn;
    timetoReturn = startTimeReturn;
}

// Puts the flame back to its first frame. The three progress values and the scale belong together,
// since update() picks the colour phase by scale and blends by these values.
void Bullet::StepOneFire() {
    t = f = a = 0;
    gameObject().localScale = {0.1f, 0.6f, 0};
    setColor(colors::white);
    timetoDestroyFire = startTimetofire;
}

void Bullet::StepTwoFire() {
    auto* tweens = world().system<TweenSystem>();
    auto* sr = gameObject().getComponent<SpriteRenderer>();
    if (!tweens || !sr) return;
    Ref<SpriteRenderer> ref = sr;
    const Color from = sr->color;
    const Color to = colorHSVOne;
    tweens->tweenFloat(gameObject(), 0, 1, 1, [ref, from, to](float k) {
        // Keeps whatever alpha the sprite has now, because the second tween drives it; writing the
        // blended alpha would undo that fade.
        if (auto* s = ref.get()) s->color = lerp(from, to, k).withAlpha(s->color.a);
    });
    tweens->fade(gameObject(), sr->color.a, 0, 1, [ref](float k) {
        if (auto* s = ref.get()) s->color.a = k;
    });
}

void Bullet::FindPlayer() {
    const double now = world().time().time;
    if (now < nextTimeToSearch) return;
    if (GameObject* p = world().findWithTag("Player")) target = p;
    nextTimeToSearch = now + 0.5;
}

void Bullet::FindEnemy() {
    const double now = world().time().time;
    if (now < nextTimeToSearch) return;
    // When no enemy is found, targetMove keeps its previous value.
    if (GameObject* e = world().findWithTag("Enemy")) targetMove = e;
    nextTimeToSearch = now + 0.5;
}

// Refilling the timer a second later sends homingStep back to its search phase.
Task Bullet::findEnemy() {
    co_await WaitSeconds{1};
    timetomove = startTimetoMove;
}

// One run takes 4 * 0.2 = 0.8 seconds and leaves the sprite white at alpha 0.5.
Task Bullet::ChangerColor() {
    const float alphas[] = {1, 0.5f, 1, 0.5f};
    for (float alpha : alphas) {
        setColor(Color(1, 1, 1, alpha));
        co_await WaitSeconds{0.2f};
    }
}

void Bullet::setColor(Color c) {
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->color = c;
}

void Bullet::setAlpha(float alpha) {
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->color.a = alpha;
}

void Bullet::note(const char* line) {
    // Homing calls this every frame, so a repeated line is dropped to keep the log short.
    if (lastNote_ == line) return;
    lastNote_ = line;
    world().log().write(line);
}

void Bullet::update() {
    GameObject& self = gameObject();
    World& w = world();
    const float dt = w.time().frameDelta;

    // 1. Grow after spawn: a fixed step per frame.
    if (isScale && self.localScale.x < 0.7f) self.localScale += Vec3(0.03f, 0.03f, 0);

    // 2. Blink.
    if (bulletFadeColor) startCoroutine(ChangerColor());

    // 3. Flame look and lifetime.
    if (isFire) {
        if (timetoDestroyFire > 0) {
            auto* sr = self.getComponent<SpriteRenderer>();
            // Below scale 1 the colour runs from white to colorHSV. From 1 on, f counts out 0.04
            // seconds, then a fades to colorHSVFade in 0.11 seconds while growth rises from 2.5 to
            // 2.5 + 3.5 = 6 per second. Without isScale, a flame starting at 0.1 gets to scale 1
            // after 0.9 / 2.5 = 0.36 seconds, with t at about 0.6.
            if (self.localScale.x >= 1) {
                if (f < 1) f += dt / 0.04f;
                if (f >= 1) {
                    a += dt / 0.11f;
                    self.localScale += Vec3(1, 1, 1) * (dt * 3.5f);
                }
                if (sr) sr->color = lerp(colorHSV, colorHSVFade, clamp01(a));
            } else {
                if (sr) sr->color = lerp(colors::white, colorHSV, clamp01(t));
                if (t < 1) t += dt / 0.6f;
            }
            self.localScale += Vec3(1, 1, 1) * (dt * 2.5f);
            timetoDestroyFire -= dt;
        } else {
            w.pool().despawn(&self);
            // Reset now, so that the next life does not begin with a large, faded flame and a
            // spent timer.
            StepOneFire();
            if (!self.activeInHierarchy()) return;
        }
    }

    // 4. Fly back to a point.
    if (isMoveReturn) {
        // Drawn even while the delay is still running, so this mode takes one number from the
        // world's random stream per frame; moving the call would change what later draws return.
        const float r = w.random().range(-0.2f, 0.2f);
        timetoReturn -= dt;
        if (timetoReturn <= 0) {
            if (auto* rb = rigidbody.get()) {
                // Stopped on each frame of the return so that leftover physics speed does not pull
                // against the steps below.
                rb->setVelocity({0, 0});
                rb->setAngularVelocity(0);
            }
            Vec3 p = self.position();
            // The jitter shifts the start of the step and not its goal, so the bullet wavers but
            // is still drawn to posReturn.
            self.setPosition(moveTowards(Vec3(p.x + r, p.y, p.z), posReturn, 5 * dt));
            if (samePosition(self.position(), posReturn)) {
                w.destroy(&self);
                return;
            }
        }
    }

    // 5. Curved flight.
    if (isUseCurve) {
        velocity += force * dt;
        Vec3 p = self.position();
        // isDown flies the same path mirrored: velocity (0, 3) with dt 0.1 changes y by -0.3
        // instead of 0.3.
        p = isDown ? p - velocity * dt : p + velocity * dt;
        // The curve is read at world time, not at the bullet's age, so bullets with the same curve
        // shift alike in the same frame.
        p.x += curveValueX.evaluate(static_cast<float>(w.time().time));
        self.setPosition(p);
        // Init left an angle in spinY; it is cleared so that angleV alone sets the rotation.
        self.spinY = 0;
        self.setRotation(angleV);
    }

    // 6. Chase the hero; without one the rest of this frame is skipped.
    if (isMoveToward) {
        if (!target) FindPlayer();
        GameObject* hero = target.get();
        if (!hero) return;
        self.setPosition(moveTowards(planar(self.position()), planar(hero->position()), Speed * dt));
        if (isScaleMoveToward) {
            if (auto* tweens = w.system<TweenSystem>()) {
                // Restarted every frame as tuned; the previous one gives way to the new one.
                tweens->killAll(self);
                tweens->scaleTo(self, {0.8f, 0.8f, 0.8f}, 1.1f);
                if (auto* sr = self.getComponent<SpriteRenderer>()) {
                    Ref<SpriteRenderer> ref = sr;
                    tweens->fade(self, sr->color.a, 1, 1.1f, [ref](float k) {
                        if (auto* s = ref.get()) s->color.a = k;
                    });
                }
            }
        }
    }

    // 7. Spin.
    if (isRotate) {
        if (rotateY) self.spinY += RotateAmount * dt;
        else self.localRotation += RotateAmount * dt;
    }

    // 8. Home on an enemy.
    if (ismovetoTaget) homingStep(dt);

    // 9. Fly to a point.
    if (isMovetoPOS) {
        self.setPosition(moveTowards(planar(self.position()), planar(tagetPos), Speed * dt));
        // Measured in x and y only, because the step above puts the bullet at z 0 while tagetPos
        // may have another depth.
        if (distance(self.position().xy(), tagetPos.xy()) < 0.1f) isMovetoPOS = false;
    }

    // 10. Bounce off a yo-yo pet.
    if (YoYo) {
        auto* rb = rigidbody.get();
        if (collisYoYo) {
            self.setPosition(self.position() - direction * (5 * dt));
            if (rb) rb->setGravityScale(0);
        }
        // The bounce ends at height 3, where gravity takes over again and lets the bullet fall.
        if (self.position().y >= 3 && collisYoYo) {
            if (rb) rb->setGravityScale(1);
            collisYoYo = false;
        }
    }
}

// Runs in phases: a hero bullet flies to tagetPos, then searches while timetomove runs down, then
// follows targetMove or, without one, climbs. Other bullets skip the first phase.
void Bullet::homingStep(float dt) {
    GameObject& self = gameObject();
    if (isPlayer) {
        if (!istarget && !samePosition(self.position(), tagetPos))
            self.setPosition(moveTowards(planar(self.position()), planar(tagetPos), Speed * dt));
        // Tested again after the move, so the frame that arrives goes straight on to the search.
        if (samePosition(self.position(), tagetPos)) istarget = true;
        else if (!istarget) return;
    } else {
        istarget = true;
    }
    if (timetomove > 0) {
        FindEnemy();
        // During the search this method does not move the bullet; it only waits for the timer.
        timetomove -= dt;
    } else if (GameObject* enemy = targetMove.get()) {
        note("Follow");
        self.setPosition(moveTowards(planar(self.position()), planar(enemy->position()), Speed * dt));
    } else {
        note("Up");
        // Climbs along its own up direction at twice Speed until findEnemy reopens the search.
        self.translate(Vec3(self.up() * (Speed * 2 * dt), 0));
        startCoroutine(findEnemy());
    }
}

int Bullet::petDamage() const {
    const GameControll* gc = GameControll::instance;
    int bonus = 0;
    if (gc) bonus = isPetLeft ? gc->lvPetLeft * gc->vsPetLeft : gc->lvPetRight * gc->vsPetRight;
    // Dame loses its fraction before the bonus is added: Dame 7.8 with level 2 and 3 per level
    // gives 7 + 6 = 13. Without a GameControll there is no bonus.
    return static_cast<int>(Dame) + bonus;
}

void Bullet::backToPool() {
    GameObject& self = gameObject();
    if (world().pool().isPooled(&self) || !self.parent()) world().pool().despawn(&self);
    else self.setActive(false);  // one stream of a volley: its carrier comes back as a whole
}

void Bullet::spawnHitEffect(Vec3 at, float life) {
    GameObject* fx = hitEffect.get();
    if (!fx) return;
    // The effect takes its template's rotation, not the bullet's, and goes back to the pool after
    // `life`.
    GameObject& copy = world().pool().spawn(*fx, at, fx->rotation());
    world().pool().despawn(&copy, life);
}

void Bullet::onTriggerEnter(GameObject& other) {
    GameObject& self = gameObject();
    GameControll* gc = GameControll::instance;

    // 1. Hero or pet bullet on an enemy or boss.
    if ((isPlayer || isPet) && (other.compareTag("Enemy") || other.compareTag("Boss"))) {
        if (auto* enemy = other.getComponent<Enemy>()) {
            // Read before the damage is dealt, so that placing the effect does not depend on what
            // the hit does to the enemy.
            const bool bossThree = enemy->isBossThree;
            sfx::play("enemyHit");
            if (isPlayer) enemy->DamagePlayer(static_cast<float>(gc ? static_cast<int>(gc->DamePlayer) : 0));
            // A bullet with both flags set hits twice, once with each amount.
            if (isPet) enemy->DamagePlayer(static_cast<float>(petDamage()));
            if (hitEffect) {
                float halfHeight = 0;
                if (auto* box = other.getComponent<BoxCollider2D>()) halfHeight = box->bounds().size().y * 0.5f;
                // Places the effect at the bullet's x and the enemy's lower edge: centre y 4 and
                // box height 2 give y 3, or 4 for a boss with isBossThree.
                const Vec3 me = self.position();
                spawnHitEffect({me.x, other.position().y - halfHeight + (bossThree ? 1.0f : 0.0f), me.z}, 0.35f);
            }
            if (!notDestroy) {
                if (isFire) StepOneFire();
                backToPool();
            }
        }
    }
    // A bullet that was just sent back must not go on to bounce or to hit the hero.
    if (!self.activeInHierarchy()) return;

    // 2. Bounce off a yo-yo pet.
    if (YoYo && other.compareTag("Pet")) {
        if (auto* pet = other.getComponent<Pet>(); pet && pet->isYoyoPet) {
            if (auto* rb = rigidbody.get()) {
                // Physics is switched off for the bounce, as update() moves the bullet itself
                // until gravity returns.
                rb->setVelocity({0, 0});
                rb->setAngularVelocity(0);
                rb->setGravityScale(0);
            }
            // Points from the bullet to the pet; update() subtracts it, which drives the bullet
            // away.
            direction = (other.position() - self.position()).normalized();
            collisYoYo = true;
        }
    }

    // 3. Enemy bullet on the hero.
    if (isEnemy && other.compareTag("Player") && !(gc && gc->isNotHurt)) {
        if (isFireBall) spawnHitEffect(self.position(), 0.35f);
        sfx::play("PlayerHit");
        // No damage is applied here; the hit is only announced, and its effect on the hero is up
        // to the event's listeners.
        world().events().publish(HeroHitByBullet{});
        // Destroyed, not returned; hidden at once so the rest of this step ignores it.
        self.setActive(false);
        world().destroy(&self);
    }
}
