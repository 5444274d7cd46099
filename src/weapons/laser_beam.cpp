/*
 * Draws flickering lightning along each fire point's line, or a plain straight beam through
 * Laseroption. On every update Lightningoption refills the three point lists, moves the clock on,
 * then either writes the blended points to the line or starts a new cycle. UpdateVectors supplies
 * a straight line and its jittered target, and slerp blends between them. The lists and the clock
 * belong to the beam, so each fire point with a line refills the lists and advances the clock
 * again.
 */
#include "weapons/laser_beam.h"

#include <cmath>

#include "platform/physics_system.h"
#include "platform/world.h"

using namespace engine;

// Blends length and direction apart. From (2, 0, 0) to (0, 4, 0) at k = 0.5 the angle is 90
// degrees, both weights are 0.707 and the length is 3, which gives about (2.12, 2.12, 0).
Vec3 slerp(Vec3 from, Vec3 to, float k) {
    const float la = from.length(), lb = to.length();
    if (la < 1e-6f || lb < 1e-6f) return lerp(from, to, k);
    const Vec3 ua = from / la, ub = to / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float dot = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
    const float theta = std::acos(dot);
    const float len = lerp(la, lb, k);
    if (theta < 1e-4f) return lerp(ua, ub, k).normalized() * len;
    const float s = std::sin(theta);
    const Vec3 dir = ua * (std::sin((1 - k) * theta) / s) + ub * (std::sin(k * theta) / s);
    return dir * len;
}

void LaserBeam::styleLine(LineRenderer& line) const {
    line.enabled = true;
    line.widthStart = std::fabs(startLaserWidth);
    line.widthEnd = endLaserWidth;
    line.colorStart = startLaserColor;
    line.colorEnd = endLaserColor;
    line.blend = laserMaterial;
}

// Expects all three lists to hold at least dis entries already, because it writes by index without
// resizing.
void LaserBeam::UpdateVectors() {
    Random& rnd = world().random();
    const size_t n = static_cast<size_t>(std::max(dis, 0));
    for (size_t k = 0; k < n; ++k) {
        newPos[k] = {rnd.range(-jump, jump), static_cast<float>(k), rnd.range(-jump, jump)};
        curPos[k].y = static_cast<float>(k);
        oldPos[k] = curPos[k];
    }
    // The last target vertex gets no sideways jitter, so the far end stays on the axis; lines of
    // one or two vertices keep theirs.
    if (dis > 2) newPos[n - 1] = {0, static_cast<float>(dis - 1), 0};
    if (n == 0) return;
    curPos[0].y = newPos[0].y;
    curPos[n - 1].y = newPos[n - 1].y;
    oldPos[0] = curPos[0];
    oldPos[n - 1] = curPos[n - 1];
}

void LaserBeam::UpdateDis() {
    // Each list against its own length: never shorter, so nothing changes.
    if (static_cast<int>(newPos.size()) < dis) FixNewVectors(static_cast<int>(newPos.size()));
}

void LaserBeam::FixNewVectors(int end) {
    Random& rnd = world().random();
    newPos.resize(static_cast<size_t>(std::max(dis, 0)));
    curPos.resize(newPos.size());
    oldPos.resize(newPos.size());
    for (size_t k = static_cast<size_t>(std::max(end, 0)); k < newPos.size(); ++k) {
        newPos[k] = {rnd.range(-jump, jump), static_cast<float>(k), rnd.range(-jump, jump)};
        curPos[k].y = newPos[k].y;
        oldPos[k] = curPos[k];
    }
}

void LaserBeam::Lightningoption() {
    World& w = world();
    auto* physics = w.system<PhysicsSystem>();
    const size_t n = static_cast<size_t>(std::max(dis, 0));
    for (const ObjectRef& ref : firePoints) {
        GameObject* point = ref.get();
        if (!point) continue;
        auto* line = point->getComponent<LineRenderer>();
        if (!line) continue;
        styleLine(*line);
        if (physics) {
            auto hit = physics->raycast(point->position().xy(), gameObject().up(), 100, mask);
            // The vertex count is set further down, so a line may still be too short here to have
            // a vertex dis - 1.
            if (hit && hit->object && hit->object->compareTag("Enemy") && line->positionCount() >= dis && dis > 0)
                line->setPosition(dis - 1, line->useWorldSpace ? hit->object->position()
                                                               : point->inverseTransformPoint(hit->object->position()));
        }
        oldPos.assign(n, Vec3{});
        curPos.assign(n, Vec3{});
        newPos.assign(n, Vec3{});
        UpdateVectors();
        if (updateDistance) UpdateDis();
        curTime += speed * w.time().frameDelta;
        // With a delay of 0 and a clock that is not negative this branch is taken, so curTime /
        // delay does not divide by zero. At the defaults a 1/60 s frame adds 0.5, so a single fire
        // point comes here about every second frame.
        if (curTime >= delay) {
            i = 0;
            UpdateVectors();
            curTime = 0;
        } else {
            line->setPositionCount(dis);
            for (size_t k = static_cast<size_t>(std::max(i, 0)); k < n; ++k) {
                curPos[k] = slerp(oldPos[k], newPos[k], curTime / delay);
                line->setPosition(static_cast<int>(k), curPos[k]);
            }
            i = 0;
        }
    }
}

void LaserBeam::Laseroption() {
    auto* physics = world().system<PhysicsSystem>();
    for (const ObjectRef& ref : firePoints) {
        GameObject* point = ref.get();
        if (!point) continue;
        auto* line = point->getComponent<LineRenderer>();
        if (!line) continue;
        line->setPositions({{0, laserLenght, 0}, {0, 0, 0}});
        styleLine(*line);
        if (!physics) continue;
        // The hit would be told "LaserFuction", which nothing in this game receives.
        (void)physics->raycast(point->position().xy(), gameObject().up(), 1000, mask);
    }
}
