/*
 * Runs a beam from a muzzle to a far point, held in fake, for as long as isStart is set.
 * startLaser arms it; update then spawns the muzzle effect, moves the far point, hurts what the
 * ray meets and counts down. The ray works from the first frame, while enableLazer shows the line
 * half a second later. The beam ends by itself through fadeOut, or at once through stopLaser.
 */
#include "weapons/laser.h"

#include <cmath>

#include "enemies/enemy.h"
#include "platform/particle_system.h"
#include "platform/physics_system.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {
void stopBeamSounds() {
    sfx::stop("ShootPower");
    sfx::stop("ShootLight");
    sfx::stop("ShootLaser");
}
}  // namespace

Vec3 Laser::muzzle() const {
    const GameObject* a = transformPointA.get();
    return a ? a->position() : gameObject().position();
}

Vec2 Laser::muzzleUp() const {
    const GameObject* a = transformPointA.get();
    return a ? a->up() : gameObject().up();
}

LineRenderer* Laser::halo() const {
    auto lines = gameObject().getComponents<LineRenderer>();
    return lines.size() > 1 ? lines[1] : nullptr;
}

void Laser::start() {
    timetoFire = startTimeFire;
    alpha = 1;
    lRend = gameObject().getComponent<LineRenderer>();
    points.assign(static_cast<size_t>(std::max(pointsCount, 0)), Vec3{});
    if (auto* line = lRend.get()) line->setPositionCount(pointsCount);
    if (auto* h = halo()) h->setPositionCount(pointsCount);
    const Vec3 a = muzzle();
    fake = {a.x, a.y + 15, 0};
    // A beam armed before start ran is left as it is.
    if (!isStart) showLine(false);
}

void Laser::setLineColor(Color c) {
    if (auto* line = lRend.get()) line->colorStart = line->colorEnd = c;
    if (auto* h = halo()) {
        // The halo keeps its own tint and follows the core's fade.
        h->colorStart.a = h->colorEnd.a = c.a * 0.55f;
    }
}

void Laser::showLine(bool on) {
    if (auto* line = lRend.get()) line->enabled = on;
    if (auto* h = halo()) h->enabled = on;
}

// Dropping the old effect matters as much as the timers: update starts enableLazer only when
// shooteffect is empty. After a fade the old effect lives on for 2 seconds, and a restart in that
// time would otherwise leave the line hidden.
void Laser::startLaser() {
    if (GameObject* fx = shooteffect.get()) world().destroy(fx);
    shooteffect.reset();
    timetoFire = startTimeFire;
    alpha = 1;
    setLineColor(Color(1, 1, 1, 1));
    isStart = true;
}

void Laser::stopLaser() {
    if (GameObject* fx = shooteffect.get()) world().destroy(fx);
    shooteffect.reset();
    stopBeamSounds();
    showLine(false);
    isStart = false;
}

// The beam may be stopped during the wait, so isStart is read again; without that the line would
// come back on a dead beam.
Task Laser::enableLazer() {
    co_await WaitSeconds{0.5f};
    if (isStart) {
        showLine(true);
    } else {
        stopBeamSounds();
        showLine(false);
    }
}

// This is the midpoint only while half is 2.
Vec3 Laser::GetCenter(Vec3 a, Vec3 b) const { return (a + b) / static_cast<float>(half); }

// Both ends stay fixed so the line still meets the muzzle and its far point. The others shift in x
// and z but not in y.
void Laser::SetRandomness() {
    Random& rnd = world().random();
    for (size_t k = 0; k < points.size(); ++k) {
        if (static_cast<int>(k) == pointIndexA || static_cast<int>(k) == pointIndexE) continue;
        points[k].x += rnd.range(-jump, jump);
        points[k].z += rnd.range(-jump, jump);
    }
}

// Redraws at intervals, not on every frame: with speed 2 and a limit of 0.05, at 60 frames a
// second the timer reaches 0.033, then 0.067, so the line changes every second frame.
void Laser::CalculatePoints() {
    timer += speed * world().time().frameDelta;
    if (!(timer > timerTimeOut)) return;
    timer = 0;
    const auto at = [&](int index) -> Vec3& { return points[static_cast<size_t>(index)]; };
    const int n = static_cast<int>(points.size());
    // An index outside the points leaves the line as it was; with the default indices that means
    // fewer than 5 points.
    for (int index : {pointIndexA, pointIndexB, pointIndexC, pointIndexD, pointIndexE})
        if (index < 0 || index >= n) return;
    const Vec3 a = muzzle();
    at(pointIndexA) = {a.x, a.y, 0};
    at(pointIndexE) = fake;
    // C has to come first, since B and D are halfway from it to the ends: with A at height 0 and E
    // at 8, C is 4, B is 2 and D is 6.
    at(pointIndexC) = GetCenter(at(pointIndexA), at(pointIndexE));
    at(pointIndexB) = GetCenter(at(pointIndexA), at(pointIndexC));
    at(pointIndexD) = GetCenter(at(pointIndexC), at(pointIndexE));
    const float d = distance(a, fake) / static_cast<float>(std::max(pointsCount, 1));
    mainTextureScale.x = d;
    // The offset uses the spread of the previous redraw, which is 0 at first; the new one follows
    // below. For a beam 10 long with 5 points, d is 2 and the spread 0.2.
    mainTextureOffset.x = world().random().range(-randomness, randomness);
    randomness = d / static_cast<float>(std::max(pointsCount * half, 1));
    SetRandomness();
    if (auto* line = lRend.get()) line->setPositions(points);
    if (auto* h = halo()) h->setPositions(points);
}

// Looks for a target at most once in half a second, since update calls this on each frame without
// one.
void Laser::FindEnemy() {
    const double now = world().time().time;
    if (now < nextTimeToSearch) return;
    if (GameObject* e = world().findWithTag("Enemy")) targetMove = e;
    nextTimeToSearch = now + 0.5;
}

void Laser::damage(GameObject& hit) {
    auto* enemy = hit.getComponent<Enemy>();
    if (!enemy) return;
    if (ispet) {
        enemy->DamagePlayer(static_cast<float>(DamePet));
    } else {
        // The fraction is cut before multiplying: 12.9 becomes 12 and deals 60, not 64.5.
        const int perFrame = GameControll::instance ? static_cast<int>(GameControll::instance->DamePlayer) : 0;
        enemy->DamagePlayer(static_cast<float>(perFrame * 5));
    }
}

// Does nothing until the firing time is used up, then lowers alpha by 1 a second. isStart stays
// set meanwhile, so a fading beam still hurts. At the end the time and colour are restored for the
// next start.
void Laser::fadeOut(float dt) {
    if (timetoFire > 0) return;
    alpha -= dt;
    setLineColor(Color(1, 1, 1, alpha));
    if (alpha > 0) return;
    timetoFire = startTimeFire;
    alpha = 1;
    setLineColor(Color(1, 1, 1, 1));
    showLine(false);
    isStart = false;
    if (GameObject* fx = shooteffect.get()) {
        for (auto* p : fx->getComponents<ParticleSystem>()) p->looping = false;
        world().destroy(fx, 2);
    }
}

// Only a pet's beam stops at game over. update also calls this when the beam is off, so one armed
// later is put out again.
void Laser::stopForGameOver() {
    if (ispet && GameControll::instance && GameControll::instance->isGameOver) {
        isStart = false;
        stopLaser();
    }
}

void Laser::update() {
    World& w = world();
    const float dt = w.time().frameDelta;
    auto* physics = w.system<PhysicsSystem>();
    if (isStart) {
        const Vec3 a = muzzle();
        if (!shooteffect) {
            if (GameObject* fx = ShootEffect.get()) shooteffect = &w.instantiate(*fx, a, 0, &gameObject());
            startCoroutine(enableLazer());
        }
        if (!isFollow) {
            timetoFire -= dt;
            // The line is built before the ray is cast, so it uses the far point of the frame
            // before.
            CalculatePoints();
            auto hit = physics ? physics->raycast(a.xy(), muzzleUp(), 100, whattohit) : std::nullopt;
            if (hit && hit->object) {
                if (GameObject* fx = hitEffect.get()) w.destroy(&w.instantiate(*fx, Vec3(hit->point, 0), 0), 0.5f);
                fake = {hit->point.x, hit->point.y, 0};
                damage(*hit->object);
            } else {
                fake = {a.x, a.y + 11, 0};
            }
            fadeOut(dt);
            if (ispet && GameControll::instance && GameControll::instance->isGameOver) {
                stopForGameOver();
                return;
            }
        } else {
            timetoFire -= dt;
            CalculatePoints();
            if (GameObject* enemy = targetMove.get()) {
                const Vec3 e = enemy->position();
                fake = {e.x, e.y - 1, 0};
                // The ray is aimed at the target but hurts whatever it meets first, which may be a
                // nearer enemy; the line is still drawn to the target.
                auto hit = physics ? physics->raycast(a.xy(), e.xy() - a.xy(), 100, whattohit) : std::nullopt;
                if (hit && hit->object) damage(*hit->object);
            } else {
                FindEnemy();
                fake = {a.x, a.y + 11, 0};
            }
            fadeOut(dt);
        }
    }
    stopForGameOver();
}
