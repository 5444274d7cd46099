/*
 * Runs a boss that alternates between two attacks, with fireTwo choosing the one for each frame.
 * modeOne spends firerate on chasing shots and then sets fireTwo; modeTwo fires spreads, which
 * InitBullet tallies in countShoot, until Change puts the fields back. Both modes count down the
 * same timetoFire, so each switch has to reload it for the mode that follows.
 */
#include "bosses/boss_cay.h"

#include "platform/world.h"
#include "sound/audio_manager.h"
#include "weapons/bullet.h"

using namespace engine;

void BossCay::start() {
    rigidbody = gameObject().getComponent<Rigidbody2D>();
    anm = gameObject().getComponent<Animator>();
    boxCollider2D = gameObject().getComponent<BoxCollider2D>();
    frameStart(false);
    timetoChange = startTimeToChange;
    timetoFire = StartTimeFire * 0.5f;
    timeIntro = startTimeIntro;
    firerate = startFireRate;
}

// Returning during the descent holds all attack timers still, so mode one's time starts only when
// the boss is in place.
void BossCay::update() {
    if (!player) FindPlayer();
    if (!descend()) return;
    patrol();
    if (dying()) return;
    const float dt = world().time().frameDelta;
    if (!fireTwo) modeOne(dt);
    else modeTwo(dt);
}

// With the default values and the boss inside the band, shots leave at about 0.5, 1, 1.5 and 2 s,
// and the mode ends at about 5 s. Outside the band no shot is spent and the timer stays run out,
// so the shot leaves on the first frame back inside.
void BossCay::modeOne(float dt) {
    timetoChange -= dt;
    if (timetoFire > 0) {
        timetoFire -= dt;
    } else if (firerate > 0) {
        setFlag("Fire", true);
        if (insideBand(kEdgeMargin)) {
            Speed = 0;
            if (!firePoint.empty() && firePoint[0]) spawnEffect(0, {.at = *firePoint[0], .parent = &gameObject(), .life = kChargeEffectLife});
            sfx::play("BossHeat");
            InitBullet();
            firerate -= 1;
            timetoFire = StartTimeFire * 0.5f;
        }
    }
    if (timetoChange <= 0 && firerate <= 0) {
        timetoChange = startTimeToChange;
        setFlag("Fire", false);
        IntroTwo = true;
        fireTwo = true;
        timetoIntroTwo = startTimeIntroTwo;
        Speed = startSpeed;
        timetoFire = StartTimeFire + kModeTwoExtra;
    }
}

void BossCay::modeTwo(float dt) {
    if (IntroTwo) {
        timetoIntroTwo -= dt;
        if (timetoIntroTwo <= 0) {
            IntroTwo = false;
            timetoIntroTwo = 0;
        }
        // timetoFire does not run during the pause: by default the first spread comes 1 + 1.5 =
        // 2.5 s after the switch.
        return;
    }
    if (timetoFire > 0) {
        if (insideBand(kEdgeMargin)) {
            Speed = 0;
            setFlag("FireTwo", true);
        }
        // Counts down outside the band too, so the band decides only whether the boss stops, not
        // whether it fires.
        timetoFire -= dt;
    } else {
        if (!firePoint.empty() && firePoint[0]) spawnEffect(1, {.at = *firePoint[0], .rotation = firePoint[0]->rotation(), .life = kFlashLife});
        sfx::play("BossFire");
        InitBullet();
        timetoFire = StartTimeFire + kModeTwoExtra;
        setFlag("FireTwo", false);
    }
    if (countShoot >= kSpreadBulletsToChange) startCoroutine(Change());
}

// The callers do not learn whether a shot appeared. In mode one a missing template still uses up
// firerate; in mode two countShoot then stays put and the mode does not end.
void BossCay::InitBullet() {
    World& w = world();
    if (!fireTwo) {
        if (bullet.empty() || !bullet[0] || firePoint.empty() || !firePoint[0]) return;
        GameObject& shot = w.pool().spawn(*bullet[0], firePoint[0]->position(), 0);
        if (auto* b = shot.getComponent<Bullet>()) {
            b->target = player;
            b->isMoveToward = true;
        }
        if (chaseShotLife > 0) w.pool().despawn(&shot, chaseShotLife);
        return;
    }
    if (bullet.size() < 2 || !bullet[1]) return;
    for (const ObjectRef& m : firePoint) {
        GameObject* muzzle = m.get();
        if (!muzzle) continue;
        GameObject& shot = w.pool().spawn(*bullet[1], muzzle->position(), muzzle->rotation());
        if (auto* rb = shot.getComponent<Rigidbody2D>()) rb->addForce(muzzle->up() * kSpreadPush);
        // Counts bullets, not spreads: two muzzles reach 4 on the second spread, which passes the
        // limit of 3.
        countShoot += 1;
        w.pool().despawn(&shot, kSpreadLife);
    }
}

// timetoChange needs no reset here, as modeOne reloaded it on leaving.
Task BossCay::Change() {
    co_await WaitSeconds{kChangeWait};
    fireTwo = false;
    Speed = startSpeed;
    setFlag("FireTwo", false);
    countShoot = 0;
    firerate = startFireRate;
    timetoFire = StartTimeFire * 0.5f;
}

// A missing effect is skipped, so the attack goes on without it.
void BossCay::spawnEffect(size_t index, const EffectSpawn& spawn) {
    if (index >= effectPT.size()) return;
    GameObject* fx = effectPT[index].get();
    if (!fx) return;
    World& w = world();
    w.destroy(&w.instantiate(*fx, spawn.at.position(), spawn.rotation, spawn.parent), spawn.life);
}

void BossCay::setFlag(const char* name, bool value) {
    if (Animator* a = anm.get()) a->setBool(name, value);
}
