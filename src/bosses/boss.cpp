/*
 * Runs the boss as two alternating modes, chosen each frame by fireTwo once the descent is over.
 * Mode one counts timetoChange down and starts the cannon coroutine; mode two counts timetoFireTwo
 * down and fires bursts of FireRate shots from one arm. isRotate and isRotateTwo say which arm is
 * firing, and delayed coroutines swap them. timetoFire is shared: a once-only latch for the cannon
 * in mode one, the gap between arm shots in mode two. Each mode therefore sets it for the other on
 * leaving.
 */
#include "bosses/boss.h"

#include "platform/world.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {
Vec3 planar(Vec3 p) { return {p.x, p.y, 0}; }
}  // namespace

// The result is below 0.5 whatever the inputs. From 0.6, a skill of 0 leaves 0.6, which is
// replaced by 0.3; a skill of 0.2 gives 0.4, which is kept. A start value of 0.4 is returned
// unchanged.
float Boss::adjustedStartTimeFire(float startTimeFire, float enemyTimeSkill) {
    if (startTimeFire >= 0.5f) {
        startTimeFire -= enemyTimeSkill;
        if (startTimeFire >= 0.5f) startTimeFire = 0.3f;
    }
    return startTimeFire;
}

void Boss::start() {
    GameObject& o = gameObject();
    rigidbody = o.getComponent<Rigidbody2D>();
    anm = o.getComponent<Animator>();
    boxCollider2D = o.getComponent<BoxCollider2D>();
    frameStart(true);
    timetoChange = startTimeToChange;
    FireRate = startFireRate;
    timeIntro = startTimeIntro;
    StartTimeFire = adjustedStartTimeFire(StartTimeFire, GameControll::instance ? GameControll::instance->EnemyTimeSKill : 0);
}

void Boss::update() {
    if (!player) FindPlayer();
    // No mode timer runs until the descent has finished. A dying boss still patrols but no longer
    // counts or fires.
    if (!descend()) return;
    patrol();
    if (dying()) return;
    const float dt = world().time().frameDelta;
    if (fireTwo) modeTwo(dt);
    else modeOne(dt);
}

GameObject* Boss::arm(size_t k) const { return k < firePointLaser.size() ? firePointLaser[k].get() : nullptr; }

void Boss::slideArm(GameObject* armMuzzle, Vec3 target, float maxStep) {
    if (!armMuzzle) return;
    armMuzzle->setPosition(moveTowards(planar(armMuzzle->position()), planar(target), maxStep));
}

void Boss::setAnimBool(const char* name, bool value) {
    if (Animator* a = anm.get()) a->setBool(name, value);
}

void Boss::modeOne(float dt) {
    if (posLaser1) slideArm(arm(1), posLaser1->position(), kRestSpeed * dt);
    if (posLaser) slideArm(arm(0), posLaser->position(), kRestSpeed * dt);
    timetoChange -= dt;
    // timetoFire is not counted down here: the cannon fires once per mode one, the first time
    // the boss is inside the band.
    if (timetoFire <= 0 && insideBand(kFireBand)) {
        Speed = 0;
        setAnimBool("Fire", true);
        timetoFire = StartTimeFire;
        startCoroutine(Shoot());
    }
    // If the boss never came inside the band, this mode one ends without a salvo, since timetoFire
    // is overwritten here. The first arm always opens mode two, because isRotate is tested before
    // isRotateTwo.
    if (timetoChange <= 0) {
        fireTwo = true;
        timetoChange = startTimeToChange;
        isRotate = true;
        timetoFire = kArmShotGap;
        IntroTwo = true;
        Speed = startSpeed;
        timetoIntroTwo = startTimeIntroTwo;
    }
}

void Boss::modeTwo(float dt) {
    // The pause returns early, so it uses up none of timetoFireTwo.
    if (IntroTwo) {
        timetoIntroTwo -= dt;
        if (timetoIntroTwo <= 0) {
            IntroTwo = false;
            timetoIntroTwo = 0;
        }
        return;
    }
    if (timetoFireTwo > 0) {
        timetoFireTwo -= dt;
        if (isRotate) RotateToWard();
        else if (isRotateTwo) RotateToWardTwo();
        if (timetoFire <= 0 && FireRate > 0) {
            // The band decides only whether the boss stops and animates; the arm shot below is
            // fired either way.
            if (insideBand(kFireBand)) {
                Speed = 0;
                setAnimBool("FireTwo", true);
            }
            InitBullet();
            FireRate -= 1;
            timetoFire = kArmShotGap;
        } else if (timetoFire > 0) {
            timetoFire -= dt;
        }
        // Reached with an empty burst: the swap is scheduled and the burst refilled at once, so
        // the same arm goes on firing. With 3 shots 0.6 s apart, a burst ends after about 1.8 s
        // and the swap comes at about 3.8 s, after a second burst from that arm.
        if (FireRate > 0) return;
        if (isRotate) startCoroutine(ChangeRotate());
        else if (isRotateTwo) startCoroutine(ChangeRotateTwo());
        FireRate = startFireRate;
    }
    // Runs on a later frame when time runs out in the middle of a burst, and the remaining shots
    // are dropped by the refill.
    if (timetoFireTwo <= 0) {
        fireTwo = false;
        timetoFire = 0;
        Speed = startSpeed;
        timetoFireTwo = startTimeFireTwo;
        setAnimBool("FireTwo", false);
        FireRate = startFireRate;
    }
}

void Boss::RotateToWard() {
    const float step = kFollowSpeed * world().time().frameDelta;
    GameObject* first = arm(0);
    GameObject* second = arm(1);
    if (second && second->activeInHierarchy() && posLaser1) slideArm(second, posLaser1->position(), step);
    // Without a hero (it is respawning) the arm holds still.
    if (first && first->activeInHierarchy() && player) slideArm(first, {player->position().x, first->position().y, 0}, step);
}

// Mirror of RotateToWard: the second arm follows the hero's x at its own height while the first
// returns to rest.
void Boss::RotateToWardTwo() {
    const float step = kFollowSpeed * world().time().frameDelta;
    GameObject* first = arm(0);
    GameObject* second = arm(1);
    if (first && first->activeInHierarchy() && posLaser) slideArm(first, posLaser->position(), step);
    if (second && second->activeInHierarchy() && player) slideArm(second, {player->position().x, second->position().y, 0}, step);
}

void Boss::InitBullet() {
    size_t k = 0, which = 0;
    if (isRotate) {
        k = 0;
        which = 1;
    } else if (isRotateTwo) {
        k = 1;
        which = 2;
    } else {
        return;
    }
    GameObject* muzzle = arm(k);
    GameObject* shot = which < bullet.size() ? bullet[which].get() : nullptr;
    if (!muzzle || !shot) return;
    World& w = world();
    sfx::play("BossAttack");
    const Vec3 at = muzzle->child(0) ? muzzle->child(0)->position() : muzzle->position();
    GameObject& copy = w.pool().spawn(*shot, at, 0);
    if (GameObject* fx = shootEffectTwo.get()) w.destroy(&w.instantiate(*fx, at, 0), 0.5f);
    // The shot is spawned with rotation 0, so its direction comes from the muzzle's up vector
    // alone.
    if (auto* rb = copy.getComponent<Rigidbody2D>()) rb->addForce(muzzle->up() * bulletSpeed);
}

// Without a fire point nothing happens, not even the sound; without a volley template the sound
// and flash still play.
void Boss::fireVolley(size_t index) {
    World& w = world();
    GameObject* from = firePoint.get();
    if (!from) return;
    sfx::play("BossAura");
    const Vec3 at = from->position();
    if (GameObject* fx = shootEffect.get()) w.destroy(&w.instantiate(*fx, at, 0), 0.5f);
    if (GameObject* volley = index < bullet.size() ? bullet[index].get() : nullptr) w.destroy(&w.instantiate(*volley, at, 0), 4);
}

// Volleys leave at 0.9, 1.8 and 2.7 s, and the boss moves again at 3.2 s.
Task Boss::Shoot() {
    co_await WaitSeconds{0.9f};
    fireVolley(0);
    co_await WaitSeconds{0.9f};
    fireVolley(3);
    co_await WaitSeconds{0.9f};
    fireVolley(0);
    co_await WaitSeconds{0.5f};
    sfx::stop("BossAura");
    Speed = startSpeed;
    setAnimBool("Fire", false);
}

// A second burst can start this again before the first wait ends; the later one just sets the same
// values, as long as no swap back came between.
Task Boss::ChangeRotate() {
    co_await WaitSeconds{kArmTurnDelay};
    isRotate = false;
    isRotateTwo = true;
}

Task Boss::ChangeRotateTwo() {
    co_await WaitSeconds{kArmTurnDelay};
    isRotate = true;
    isRotateTwo = false;
}
