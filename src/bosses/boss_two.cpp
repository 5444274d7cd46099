/*
 * Runs a boss that alternates between two attack modes, with fireTwo choosing the mode each frame.
 * Mode one drops timed shots until timetoChange runs out, then loads mode two's timers and sets
 * the flag. Mode two waits out its intro, then flies the path firing bursts until timetowo runs
 * out and a coroutine clears the flag. Both modes share the shot timer timetoFire.
 */
#include "bosses/boss_two.h"

#include <algorithm>

#include "platform/world.h"
#include "sound/audio_manager.h"

using namespace engine;

void BossTwo::start() {
    rigidbody = gameObject().getComponent<Rigidbody2D>();
    anm = gameObject().getComponent<Animator>();
    boxCollider2D = gameObject().getComponent<BoxCollider2D>();
    frameStart(true);
    timeIntro = startTimeIntro;
    timetoChange = startTimeToChange;
    FireRate = startFireRate;
}

void BossTwo::update() {
    if (!player) FindPlayer();
    if (!descend()) return;
    patrol();
    if (isDie && !spawndie) Speed = 0;
    if (dying()) return;
    const float dt = world().time().frameDelta;
    if (!fireTwo) modeOne(dt);
    else modeTwo(dt);
}

void BossTwo::modeOne(float dt) {
    timetoChange -= dt;
    // timetoFire starts at 0, so the first shot falls on the first frame spent here. Firing comes
    // before the switch below, so InitBullet() still sees fireTwo false and uses slot 0.
    if (timetoFire <= 0) {
        setFlag("Fire", true);
        sfx::play("BossAttack");
        InitBullet();
        timetoFire = StartTimeFire;
    } else {
        timetoFire -= dt;
    }
    if (timetoChange <= 0) {
        fireTwo = true;
        timetoFire = kSprayInterval;
        timetoChange = startTimeToChange;
        setFlag("Fire", false);
        IntroTwo = true;
        timetowo = startTimeTwo;
        timetoIntroTwo = startTimeIntroTwo * 3;
    }
}

void BossTwo::modeTwo(float dt) {
    // This clock also runs during the intro: with the defaults the pause takes 0.4 x 3 = 1.2 s,
    // leaving about 4.8 of the 6 s for the path.
    timetowo -= dt;
    if (IntroTwo) {
        if (timetoIntroTwo > 0) {
            setFlag("FireTwo", true);
            timetoIntroTwo -= dt;
        } else {
            if (!listPathPoint.empty()) gameObject().setPosition(listPathPoint.front());
            IntroTwo = false;
            timetoIntroTwo = 0;
        }
        return;
    }
    // FireRate counts the shots left in the burst. The frame that finds it at 0 only refills it,
    // without moving, spinning or firing.
    if (FireRate <= 0) {
        FireRate = startFireRate;
    } else {
        GameObject& o = gameObject();
        if (insideBand(kEdgeMargin)) {
            Speed = 0;
            o.setRotation(o.rotation() + kSpinPerSecond * dt);
        }
        flyPath(dt);
        if (timetoFire <= 0 && FireRate > 0) {
            sfx::play("BossAttack");
            InitBullet();
            timetoFire = kSprayInterval;
            FireRate -= 1;
        } else if (timetoFire > 0) {
            timetoFire -= dt;
        }
    }
    if (timetowo <= 0) {
        // Repeated every frame until the first Change hands back to mode one.
        if (!listPathPoint.empty())
            gameObject().setPosition(moveTowards(gameObject().position(), listPathPoint.front(), kSettleStep));
        startCoroutine(Change());
        // Has to follow the Speed = 0 above, so that the patrol has its speed back when mode one
        // resumes.
        Speed = startSpeed;
    }
}

void BossTwo::flyPath(float dt) {
    // A path of one point is held; none leaves the boss where it is.
    if (listPathPoint.empty()) return;
    const int last = static_cast<int>(listPathPoint.size()) - 1;
    nextPath = std::clamp(nextPath, 0, last);
    GameObject& o = gameObject();
    targetPoint = listPathPoint[static_cast<size_t>(nextPath)];
    // Measured before the move, so the next point is chosen on the frame after the boss comes
    // within reach. With three points the index runs 0, 1, 2, 1, 0.
    Distance = distance(o.position(), targetPoint);
    o.setPosition(moveTowards(o.position(), targetPoint, moveSpeed * dt));
    if (Distance < kPathReach && last > 0) {
        if (nextPath == 0) directionMove = 1;
        if (nextPath == last) directionMove = -1;
        nextPath += directionMove;
    }
}

void BossTwo::InitBullet() {
    const size_t k = fireTwo ? 1 : 0;
    if (k >= bullet.size() || k >= firePoint.size()) return;
    GameObject* templ = bullet[k].get();
    GameObject* muzzle = firePoint[k].get();
    if (!templ || !muzzle) return;
    GameObject& shot = world().pool().spawn(*templ, muzzle->position(), 0);
    if (auto* rb = shot.getComponent<Rigidbody2D>()) rb->addForce(muzzle->up() * bulletSpeed);
}

Task BossTwo::Change() {
    GameObject& o = gameObject();
    o.setRotation(0);
    if (!listPathPoint.empty())
        o.setPosition(moveTowards(o.position(), listPathPoint.front(), moveSpeed * world().time().frameDelta));
    // fireTwo stays true during this wait, so modeTwo() keeps running until the flag is cleared
    // below.
    co_await WaitSeconds{kSettleWait};
    fireTwo = false;
    setFlag("FireTwo", false);
    FireRate = startFireRate;
}

void BossTwo::setFlag(const char* name, bool value) {
    if (Animator* a = anm.get()) a->setBool(name, value);
}
