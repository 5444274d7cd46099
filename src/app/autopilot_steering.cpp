#include "app/autopilot_steering.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Vec2;

namespace {

// Look-ahead samples, seconds from now: dense early, where dodging still helps most.
constexpr float kSampleTimes[] = {0.017f, 0.033f, 0.05f, 0.067f, 0.1f, 0.133f, 0.167f, 0.217f, 0.283f, 0.35f};
constexpr float kHorizon = 0.35f;

constexpr float kShotWeight = 100;
constexpr float kBodyWeight = 140;
constexpr float kShotSoftness = 0.22f;  // clearance over which a near miss stops mattering
constexpr float kBodySoftness = 0.35f;
constexpr float kFineStep = 0.3f;       // the grid around the hero
constexpr int kFineHalf = 5;
constexpr int kCoarseColumns = 7, kCoarseRows = 9;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.lengthSquared();
    const float t = len2 > 1e-8f ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return engine::distance(p, a + ab * t);
}

// Where the hero is `t` seconds after it starts for `spot`.
Vec2 heroAt(const SteeringPicture& pic, Vec2 spot, float t) { return engine::moveTowards(pic.hero, spot, pic.heroSpeed * t); }

// 1 on contact, falling off with the clearance; later samples count a little less (the
// threat may still turn, the hero may still react).
float threatDanger(const SteeringPicture& pic, const Mover& m, Vec2 spot, float softness) {
    float worst = 0;
    float fade = 1;
    for (float t : kSampleTimes) {
        const Vec2 shift = m.velocity * t;
        const float clearance = distanceToSegment(heroAt(pic, spot, t), m.a + shift, m.b + shift) - m.radius - pic.heroRadius;
        const float d = clearance <= 0 ? 1.0f + std::min(-clearance, 0.5f) : std::exp(-clearance / softness);
        worst = std::max(worst, d * fade);
        fade *= 0.93f;
    }
    return worst;
}

// Threats that cannot come near the hero within the look-ahead, wherever it heads.
bool outOfReach(const SteeringPicture& pic, const Mover& m, float reach) {
    const float travel = (m.velocity.length() + pic.heroSpeed) * kHorizon + m.radius + pic.heroRadius + reach;
    return distanceToSegment(pic.hero, m.a, m.b) > travel;
}

float pull(const SteeringPicture& pic, Vec2 spot) {
    float score = 0;
    for (const Mover& p : pic.pickups) {
        const Vec2 at = p.a + p.velocity * 0.2f;
        score += p.weight * 6.0f / (1.0f + 2.5f * engine::distance(spot, at));
    }
    return score;
}

// Sitting under an enemy puts it in the line of fire; the nearest column counts most.
float aim(const SteeringPicture& pic, Vec2 spot) {
    float best = 0, sum = 0;
    for (const Mover& e : pic.bodies) {
        const Vec2 c = (e.a + e.b) * 0.5f + e.velocity * 0.15f;
        if (c.y < spot.y + 0.8f) continue;
        const float width = 0.35f + e.radius * 0.5f;
        const float dx = spot.x - c.x;
        const float v = e.weight * std::exp(-(dx * dx) / (2 * width * width));
        best = std::max(best, v);
        sum += v;
    }
    return 7.0f * best + 1.0f * std::min(sum, 3.0f);
}

float placement(const SteeringPicture& pic, Vec2 spot) {
    float cost = 0;
    // Low, with room to dodge below.
    const float comfortY = pic.boundsMin.y + 1.3f;
    cost += 2.5f * std::max(0.0f, spot.y - comfortY);
    cost += 4.0f * std::max(0.0f, pic.boundsMin.y + 0.4f - spot.y);
    // Away from the side walls, where a shot can pin the hero.
    const float wall = std::min(spot.x - pic.boundsMin.x, pic.boundsMax.x - spot.x);
    cost += 5.0f * std::max(0.0f, 0.5f - wall);
    // A steady course: moving costs a little, staying near the last goal saves a little.
    cost += 0.4f * engine::distance(spot, pic.hero);
    if (pic.hasPreviousGoal) cost -= 0.8f * std::exp(-(spot - pic.previousGoal).lengthSquared() / 0.08f);
    cost += 0.15f * engine::distance(spot, pic.wander);
    return cost;
}

struct Scorer {
    const SteeringPicture& pic;
    std::vector<const Mover*> shots, bodies;

    explicit Scorer(const SteeringPicture& p) : pic(p) {
        for (const Mover& m : pic.shots)
            if (!outOfReach(pic, m, 0.6f)) shots.push_back(&m);
        for (const Mover& m : pic.bodies)
            if (!outOfReach(pic, m, 0.8f)) bodies.push_back(&m);
    }

    float danger(Vec2 spot) const {
        float total = 0;
        for (const Mover* m : shots) total += kShotWeight * threatDanger(pic, *m, spot, kShotSoftness);
        for (const Mover* m : bodies) total += kBodyWeight * threatDanger(pic, *m, spot, kBodySoftness);
        return total;
    }
};

Vec2 clampToBounds(const SteeringPicture& pic, Vec2 p) {
    return {std::clamp(p.x, pic.boundsMin.x, pic.boundsMax.x), std::clamp(p.y, pic.boundsMin.y, pic.boundsMax.y)};
}

}  // namespace

float dangerAt(const SteeringPicture& picture, Vec2 spot) { return Scorer(picture).danger(spot); }

SteeringChoice chooseGoal(const SteeringPicture& pic) {
    const Scorer scorer(pic);
    SteeringChoice best;
    bool any = false;
    auto consider = [&](Vec2 spot) {
        spot = clampToBounds(pic, spot);
        const float danger = scorer.danger(spot);
        const float score = danger - pull(pic, spot) - aim(pic, spot) + placement(pic, spot);
        if (!any || score < best.score) {
            best = {spot, score, danger};
            any = true;
        }
    };
    consider(pic.hero);
    for (int j = -kFineHalf; j <= kFineHalf; ++j)
        for (int i = -kFineHalf; i <= kFineHalf; ++i)
            if (i != 0 || j != 0) consider(pic.hero + Vec2{static_cast<float>(i), static_cast<float>(j)} * kFineStep);
    const Vec2 span = pic.boundsMax - pic.boundsMin;
    for (int j = 0; j < kCoarseRows; ++j)
        for (int i = 0; i < kCoarseColumns; ++i)
            consider(pic.boundsMin + Vec2{span.x * static_cast<float>(i) / (kCoarseColumns - 1),
                                          span.y * static_cast<float>(j) / (kCoarseRows - 1)});
    return best;
}

}  // namespace app
