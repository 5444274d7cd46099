/*
 * Runs the boss's frame step as a chain of gates: look for the hero, finish the descent, patrol,
 * stop if dying, then one of two attack modes picked by fireTwo. Timers and flags on the object
 * carry the state between frames, and coroutines make the delayed switches. In mode two doneInit
 * and isHurtReturn choose between posting the shadows, circling and recalling them. The shadows
 * report back by raising arraySon, first at their posts and again at home, so it has to be cleared
 * in between.
 */
#include "bosses/boss_five.h"

#include "bosses/boss_five_son.h"
#include "platform/animator.h"
#include "platform/rigidbody.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"
#include "weapons/bullet.h"

using namespace engine;

namespace {
// Leaves z out, so a difference in depth can't hold up an arrival check. It stands outside the
// class because the member named distance hides the engine function of that name inside BossFive's
// methods.
float planarDistance(Vec3 a, Vec3 b) { return distance(a.xy(), b.xy()); }
}  // namespace

void BossFive::start() {
    frameStart(true);
    directionMove = 1;
    timeIntro = startTimeIntro;
    timetoChange = startTimeToChange;
    FireRate = startFireRate;
    const float runSpeed = GameControll::instance ? GameControll::instance->EnemySpeed : 0;
    skiltwoSpeed += runSpeed;
    timetoWait = startTimeToWAIT;
    // frameStart has already copied startSpeed into Speed, so Speed is set again once the run's
    // bonus is in.
    startSpeed += runSpeed;
    Speed = startSpeed;
}

void BossFive::update() {
    if (!player) FindPlayer();
    if (!descend()) return;
    patrol();
    if (dying()) return;
    if (fireTwo) modeTwo();
    else modeOne();
}

void BossFive::onTriggerEnter(GameObject& other) {
    if (doneInit && other.compareTag("Bullet")) ++countHurt;
}

// --- mode one: shuriken salvos -----------------------------------------------------------

void BossFive::modeOne() {
    const float dt = world().time().frameDelta;
    timetoChange -= dt;
    // timetoFire is zero or less during a salvo and above zero during the cool-down, so its sign
    // picks the block that runs. It starts at 0, so the first salvo begins as soon as the boss is
    // inside the band.
    if (timetoFire <= 0 && insideBand(kFireBand)) {
        Speed = 0;
        if (!isWaiting) {
            timetoWait = startTimeToWAIT;
            mirror();
            setFlag("Fire", true);
            InitBullet();
        } else if (FireRate >= 1) {
            timetoWait -= dt;
            if (timetoWait <= 0) {
                setFlag("Fire", false);
                isWaiting = false;
            }
        } else {
            // Entries stay listed, so a shuriken that is gone counts again every frame.
            for (const ObjectRef& s : listsuriken)
                if (!s) ++count;
            // A gone shuriken is listed twice and adds 2 a frame, so with a single one gone count
            // reaches 20 and passes the limit on the tenth frame; more of them get there sooner.
            if (count > kTallyToRest) {
                startCoroutine(TimeTo());
                setFlag("Fire", false);
            }
        }
    }
    if (timetoFire > 0) {
        Speed = startSpeed;
        count = 0;
        isWaiting = false;
        timetoFire -= dt;
        std::erase_if(listsuriken, [](const ObjectRef& s) { return !s; });
        timetoWait = startTimeToWAIT;
        FireRate = startFireRate;
    }
    if (timetoChange <= 0) {
        // The pause doesn't use up this half second, as modeTwo returns before anything counts it
        // down. posting() spends it at the first path point, so the first shadow comes out about
        // 0.5 s after arrival.
        timetoFire = 0.5f;
        IntroTwo = true;
        fireTwo = true;
        timetoChange = startTimeToChange;
        timetoIntroTwo = startTimeIntroTwo;
        timetoWait = startTimeToWAIT;
        FireRate = startFireRate;
        Speed = startSpeed;
    }
}

void BossFive::InitBullet() {
    if (fireTwo) {
        sfx::play("BossAttack");
        GameObject* shot = bullet.size() > 1 ? bullet[1].get() : nullptr;
        GameObject* muzzle = firePoint.size() > 1 ? firePoint[1].get() : nullptr;
        if (shot && muzzle) world().instantiate(*shot, muzzle->position(), shot->rotation());
        return;
    }
    throwVolley();
}

void BossFive::throwVolley() {
    GameObject* shuriken = bullet.empty() ? nullptr : bullet[0].get();
    const Vec3 home = gameObject().position();
    for (const ObjectRef& m : firePoint) {
        GameObject* muzzle = m.get();
        if (!muzzle || !shuriken) continue;
        sfx::play("MonsterAttack");
        // A plain copy, not a pooled one: the salvo waits for its shurikens to be destroyed.
        GameObject& s = world().instantiate(*shuriken, muzzle->position(), 0);
        listsuriken.push_back(&s);
        if (auto* b = s.getComponent<Bullet>()) b->Return(home, true);
        if (auto* rb = s.getComponent<Rigidbody2D>()) rb->addForce(muzzle->up() * bulletSpeed);
        listsuriken.push_back(&s);
    }
    // Set even when no shuriken could be made, so the salvo still advances. With startFireRate 3,
    // FireRate goes 2, 1, 0: modeOne pauses after the first two volleys, and 0 sends it straight
    // to the tally.
    isWaiting = true;
    FireRate -= 1;
}

Task BossFive::TimeTo() {
    co_await WaitSeconds{2};
    timetoFire = StartTimeFire;
}

// --- mode two: the shadows and the path ----------------------------------------------------

void BossFive::modeTwo() {
    if (IntroTwo) {
        timetoIntroTwo -= world().time().frameDelta;
        if (timetoIntroTwo <= 0) {
            IntroTwo = false;
            timetoIntroTwo = 0;
        }
        return;
    }
    // posting() can set doneInit and pathPhase() can set isHurtReturn, so the next step starts in
    // the same frame. The isHurtReturn test keeps new shadows from being released during a recall,
    // when doneInit is false again.
    if (!doneInit && !isHurtReturn) posting();
    if (doneInit) pathPhase();
    if (isHurtReturn) recall();
}

void BossFive::posting() {
    note("GOOOOOO");
    GameObject& o = gameObject();
    const float dt = world().time().frameDelta;
    if (insideBand(kPostingBand)) {
        Speed = 0;
        const Vec3 post = pathPoint(0);
        o.setPosition(moveTowards(o.position(), post, skiltwoSpeed * dt));
        if (indexPathSon <= kShadows && samePosition(o.position(), post)) {
            if (timetoFire <= 0) {
                InitShaDow(indexPathSon);
                timetoFire = kShadowInterval;
            } else {
                timetoFire -= dt;
            }
        }
    }
    if (arraySon >= kShadows) {
        for (const ObjectRef& s : listSon)
            if (GameObject* so = s.get())
                if (auto* son = so->getComponent<BossFiveSon>()) son->isMovePath = true;
        doneInit = true;
    }
}

void BossFive::pathPhase() {
    note("INITTTTT");
    GameObject& o = gameObject();
    const float dt = world().time().frameDelta;
    // Cleared on each path frame so that recall() counts homecomings from 0 instead of from the
    // three arrivals already in it.
    arraySon = 0;
    targetPoint = pathPoint(indexPathBoss);
    distance = planarDistance(o.position(), targetPoint);
    o.setPosition(moveTowards(o.position(), targetPoint, skiltwoSpeed / 3 * dt));
    // The distance is from before this frame's move. With five points the targets run 0, 1, 2, 3:
    // after 3 the index becomes 4, 4 + 1 reaches the size of 5, and it goes back to 0.
    if (distance < kArrived) {
        indexPathBoss += directionMove;
        if (indexPathBoss + 1 >= static_cast<int>(listPath.size())) indexPathBoss = 0;
    }
    if (timetoFire <= 0) {
        mirror();
        setFlag("Fire", true);
        sfx::play("BossHeat");
        InitBullet();
        timetoFire = kPathShotInterval;
    } else {
        timetoFire -= dt;
        setFlag("Fire", false);
    }
    if (countHurt >= kHitsToRecall) {
        doneInit = false;
        isHurtReturn = true;
    }
}

void BossFive::recall() {
    GameObject& o = gameObject();
    if (arraySon < kShadows) {
        for (const ObjectRef& s : listSon)
            if (GameObject* so = s.get())
                if (auto* son = so->getComponent<BossFiveSon>()) {
                    son->isMoveReturn = true;
                    son->isMovePath = false;
                    son->targetPlayer = &o;
                }
        return;
    }
    note("MOVEEEE");
    const Vec3 home = pathPoint(0);
    o.setPosition(moveTowards(o.position(), home, kRecallSpeed * world().time().frameDelta));
    DisTance = planarDistance(o.position(), home);
    std::erase_if(listSon, [](const ObjectRef& s) { return !s; });
    // The boss stays within range until Changee() has done its reset, so without the running check
    // a second one could be started meanwhile.
    if (DisTance <= kArrived && !isCoroutineRunning(changee_)) changee_ = startCoroutine(Changee());
}

void BossFive::InitShaDow(int index) {
    GameObject* templ = bossSon.get();
    if (!templ) return;
    GameObject& s = world().instantiate(*templ, gameObject().position(), 0);
    listSon.push_back(&s);
    if (auto* son = s.getComponent<BossFiveSon>()) son->Init(listPath, index, true, this);
    indexPathSon += 1;
}

Task BossFive::Changee() {
    co_await NextFrame{};
    fireTwo = false;
    Speed = startSpeed;
    timetoChange = startTimeToChange;
    indexPathBoss = 0;
    indexPathSon = 1;
    arraySon = 0;
    countHurt = 0;
    isHurtReturn = false;
}

Task BossFive::Change() {
    co_await WaitSeconds{2};
    fireTwo = false;
    setFlag("FireTwo", false);
    timetoFire = StartTimeFire;
    FireRate = startFireRate;
}

// --- helpers -----------------------------------------------------------------------------

void BossFive::mirror() { gameObject().localScale.x = -gameObject().localScale.x; }

void BossFive::setFlag(const char* name, bool on) {
    if (auto* a = gameObject().getComponent<Animator>()) a->setBool(name, on);
}

void BossFive::note(const char* line) {
    // Compares addresses, not text. The callers pass string literals, which live as long as the
    // program, so the kept pointer stays valid.
    if (lastNote_ == line) return;
    lastNote_ = line;
    world().log().write(line);
}

Vec3 BossFive::pathPoint(int index) const {
    if (listPath.empty()) return gameObject().position();
    const int last = static_cast<int>(listPath.size()) - 1;
    return listPath[static_cast<size_t>(std::clamp(index, 0, last))];
}
