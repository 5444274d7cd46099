/*
 * Moves an enemy between patrol and dash, or a pet between rest and dash, with one timer for both.
 * update() counts timetoSkill down and clears start_ when a dash may begin; updateEnemy() or
 * updatePet() then moves the object according to start_ and isMoveToTar. After the way back a
 * coroutine waits 1 s, reloads the timer and sets start_, which closes the cycle.
 */
#include "enemies/follow_path.h"

#include <algorithm>
#include <cmath>

#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/trail_renderer.h"
#include "platform/world.h"
#include "player/echo_effect.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "weapons/gun.h"

using namespace engine;

void FollowPath::start() {
    timetoSkill = startTimeToFire;
    start_ = true;
    setTrail(false);
    if (isPet) {
        // The parent at this moment becomes the anchor the pet returns to; its collider stays off
        // except during a dash.
        parentPOS = gameObject().parent();
        setCollider(false);
        return;
    }
    if (!listPathPoint.empty()) gameObject().setPosition(listPathPoint.front());
    if (GameControll::instance) moveSpeed += GameControll::instance->EnemySpeed;
}

Vec3 FollowPath::getPointAt(int p) const {
    if (p < 0 || p >= static_cast<int>(listPathPoint.size())) return {};
    return listPathPoint[static_cast<size_t>(p)];
}

bool FollowPath::dashAllowed() const {
    auto* gun = gameObject().getComponentInChildren<Gun>(true);
    return !gun || gun->StartGame;
}

void FollowPath::update() {
    const float dt = world().time().frameDelta;
    // This branch is also what clears isMoveToTar after a dash, so startTimeToFire must be above 0
    // or the next dash would begin as a return.
    if (timetoSkill > 0) {
        setSkill(false);
        isMoveToTar = false;
        timetoSkill -= dt;
    }
    // Not an else: the step that uses up the timer can start the dash in the same frame. While the
    // gun forbids it, start_ stays true and the test repeats.
    if (timetoSkill <= 0 && dashAllowed()) {
        start_ = false;
        timetoSkill = 0;
    }
    if (isPet) updatePet(dt);
    else updateEnemy(dt);
}

void FollowPath::findHero() {
    const double now = world().time().time;
    if (nextTimeToSearch > now) return;
    if (GameObject* p = world().findWithTag("Player")) target = p;
    nextTimeToSearch = now + 0.5;
}

void FollowPath::updateEnemy(float dt) {
    if (!target) findHero();
    GameObject& self = gameObject();
    if (start_) {
        if (listPathPoint.empty()) return;
        nextPath = std::clamp(nextPath, 0, static_cast<int>(listPathPoint.size()) - 1);
        // Kept in a member because the way back from a dash heads for the last point set here.
        targetPoint = listPathPoint[static_cast<size_t>(nextPath)];
        Distance = distance(self.position(), targetPoint);
        self.setPosition(moveTowards(self.position(), targetPoint, moveSpeed * dt));
        // Distance was measured before the step. With three points nextPath runs 0, 1, 2, 1, 0; a
        // single point is never left.
        if (Distance < 0.1f) {
            if (nextPath == 0) directionMove = 1;
            if (nextPath == static_cast<int>(listPathPoint.size()) - 1) directionMove = -1;
            if (listPathPoint.size() > 1) nextPath += directionMove;
        }
        return;
    }
    GameObject* hero = target.get();
    // Depth is ignored here. Once isMoveToTar is set the enemy keeps returning even if the hero
    // comes close again, for 1 s and thus at most 5 units, and then patrols from wherever it is.
    if (hero && distance(self.position().xy(), hero->position().xy()) <= kReachHero) {
        isMoveToTar = true;
        if (!isCoroutineRunning(change_)) change_ = startCoroutine(Change());
    }
    if (isMoveToTar) {
        setTrail(false);
        setSkill(false);
        self.setPosition(moveTowards(self.position(), targetPoint, kEnemyDashSpeed * dt));
    } else {
        setTrail(true);
        setSkill(true);
        if (hero) {
            Vec3 to{hero->position().x, hero->position().y, self.position().z};
            self.setPosition(moveTowards(self.position(), to, kEnemyDashSpeed * dt));
        }
    }
}

Task FollowPath::Change() {
    co_await WaitSeconds{1};
    MoveReturn = false;
    timetoSkill = startTimeToFire;
    start_ = true;
}

void FollowPath::findPrey() {
    const double now = world().time().time;
    if (nextTimeToSearch > now) return;
    const bool boss = LevelControll::instance && LevelControll::instance->spawnBoss;
    if (GameObject* prey = world().findWithTag(boss ? "Boss" : "Enemy")) target = prey;
    nextTimeToSearch = now + 0.5;
}

void FollowPath::updatePet(float dt) {
    if (start_) return;
    GameObject& self = gameObject();
    // isMoveToTar means that this dash has had its prey. If the prey vanishes midway, the pet goes
    // home instead of picking another.
    if (!isMoveToTar) {
        if (!target) findPrey();
        if (!target) return;
        isMoveToTar = true;
    }
    EchoEffect* trailFx = echo();
    GameObject* prey = target.get();
    if (prey && !prey->destroyPending() && !MoveReturn) {
        setCollider(true);
        setSkill(true);
        const Vec2 to = prey->position().xy() - self.position().xy();
        // A zero offset has no direction to turn to.
        if (to.lengthSquared() > 1e-8f) {
            const float aim = std::atan2(-to.x, to.y) * kRad2Deg;  // up axis at the target
            // The remainder picks the shorter way round: aim -170 and rotation 170 differ by -340,
            // which becomes a turn of 20 degrees. Only the fraction dt of it is applied per frame,
            // and the flight itself does not depend on the rotation.
            float turn = std::remainder(aim - self.rotation(), 360.0f);
            self.setRotation(self.rotation() + turn * std::min(dt, 1.0f));
        }
        Distance2 = to.length();
        self.setPosition(moveTowards(self.position(), Vec3{prey->position().x, prey->position().y, self.position().z},
                                     kPetDashSpeed * dt));
        if (trailFx) {
            trailFx->q = self.rotation();
            trailFx->startSigning = Distance2 <= kBrightEcho;
        }
        // From the next frame on MoveReturn sends the pet down the return branch, even though its
        // prey is still there.
        if (Distance2 <= kPetReach) MoveReturn = true;
        else if (trailFx) trailFx->startEcho = true;
        setTrail(!MoveReturn);
        return;
    }
    // Back to the anchor.
    setCollider(false);
    setSkill(false);
    setTrail(false);
    if (trailFx) trailFx->startEcho = false;
    GameObject* anchor = parentPOS.get();
    if (!anchor) return;
    Distance1 = distance(self.position().xy(), anchor->position().xy());
    self.setPosition(moveTowards(self.position(), Vec3{anchor->position().x, anchor->position().y, self.position().z},
                                 kPetDashSpeed * dt));
    if (Distance1 <= kPetReach) {
        self.localRotation = 0;
        // This place is reached each frame of the rest, so the flag keeps it to one endOfDash().
        if (!resting_) {
            resting_ = true;
            startCoroutine(endOfDash());
        }
    }
}

Task FollowPath::endOfDash() {
    co_await WaitSeconds{1};
    MoveReturn = false;
    timetoSkill = startTimeToFire;
    start_ = true;
    resting_ = false;
}

void FollowPath::setSkill(bool on) {
    if (auto* a = gameObject().getComponent<Animator>()) a->setBool("Skill", on);
}

void FollowPath::setTrail(bool on) {
    if (auto* t = gameObject().getComponentInChildren<TrailRenderer>(true)) t->emitting = on;
}

void FollowPath::setCollider(bool on) {
    if (auto* b = gameObject().getComponent<BoxCollider2D>()) b->enabled = on;
}

EchoEffect* FollowPath::echo() const { return gameObject().getComponent<EchoEffect>(); }
