#include "app/autopilot_steering.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace app {

using engine::Vec2;

namespace {

// Look-ahead samples, seconds from now: dense early, where dodging still helps most.
constexpr float kSampleTimes[] = {0.017f, 0.033f, 0.05f, 0.067f, 0.1f, 0.133f, 0.167f, 0.217f, 0.283f, 0.35f};
constexpr float kHorizon = 0.35f;

constexpr float kShotWeight = 100;
constexpr float kBodyWeight = 140;
constexpr float kNearMiss = 0.3f;       // a graze, against 1 for a hit
constexpr float kCutoffSoftnesses = 3;  // clearance beyond which a threat is ignored
constexpr float kFade = 0.93f;          // weight of each later sample against the one before
constexpr float kShotSoftness = 0.15f;  // clearance over which a near miss stops mattering
constexpr float kBodySoftness = 0.25f;
constexpr float kFineStep = 0.35f;      // the grid around the hero
constexpr int kFineHalf = 4;
constexpr int kCoarseColumns = 7, kCoarseRows = 9;
constexpr size_t kMostTargets = 8;      // enemies and pickups given spots of their own
// Zigzagging enemies and curving shots stray from their straight line: the farther ahead,
// the wider they may be, by this share of their speed per second of look-ahead.
constexpr float kShotStray = 0.25f;
constexpr float kBodyStray = 0.6f;
// Keeping last frame's goal unless a clearly better one turns up: without it the pilot
// flips between two escapes each frame and takes neither.
constexpr float kKeepMargin = 2.0f;
constexpr float kKeepShare = 0.15f;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.lengthSquared();
    const float t = len2 > 1e-8f ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return engine::distance(p, a + ab * t);
}

// Where the hero is `t` seconds after it starts for `spot`.
Vec2 heroAt(const SteeringPicture& pic, Vec2 spot, float t) { return engine::moveTowards(pic.hero, spot, pic.heroSpeed * t); }

// 1 and more on contact (a hit outweighs any number of near misses), falling off with the
// clearance, nothing beyond a few softnesses.
float sampleDanger(const SteeringPicture& pic, const Mover& m, Vec2 hero, float t, float softness, float stray) {
    const Vec2 shift = m.velocity * t;
    const float spread = stray * m.velocity.length() * t;
    const float clearance = distanceToSegment(hero, m.a + shift, m.b + shift) - m.radius - spread - pic.heroRadius;
    if (clearance <= 0) return 1.0f + std::min(-clearance, 0.5f);
    if (clearance >= softness * kCutoffSoftnesses) return 0;
    return kNearMiss * std::exp(-clearance / softness);
}

// The worst sample of one threat; later samples count a little less (the threat may still
// turn, the hero may still react).
float threatDanger(const SteeringPicture& pic, const Mover& m, Vec2 spot, float softness, float stray) {
    float worst = 0;
    float fade = 1;
    for (float t : kSampleTimes) {
        if (t > pic.lookAhead) break;
        worst = std::max(worst, sampleDanger(pic, m, heroAt(pic, spot, t), t, softness, stray) * fade);
        fade *= kFade;
    }
    return worst;
}

// Threats that cannot come near the hero within the look-ahead, wherever it heads.
bool outOfReach(const SteeringPicture& pic, const Mover& m, float reach) {
    const float travel = (m.velocity.length() * (1 + kBodyStray) + pic.heroSpeed) * kHorizon + m.radius + pic.heroRadius + reach;
    return distanceToSegment(pic.hero, m.a, m.b) > travel;
}

float pull(const SteeringPicture& pic, Vec2 spot) {
    float score = 0;
    for (const Mover& p : pic.pickups) {
        const Vec2 at = p.a + p.velocity * 0.2f;
        // Gifts are worth a trip up the screen, but not into the enemies' half.
        const bool gift = p.weight > 1 && at.y < pic.boundsMin.y + 5.0f;
        const float falloff = gift ? 1.0f : 2.5f;
        score += p.weight * 6.0f / (1.0f + falloff * engine::distance(spot, at));
    }
    return score;
}

// Sitting under an enemy puts it in the line of fire; the nearest column counts most.
float aim(const SteeringPicture& pic, Vec2 spot) {
    float best = 0, sum = 0;
    for (const Mover& e : pic.bodies) {
        const Vec2 c = (e.a + e.b) * 0.5f + e.velocity * 0.15f;
        if (c.y < spot.y + 0.8f) continue;
        // One diving at the hero is a thing to leave, not to line up under.
        if (e.velocity.y < -2.0f && c.y < spot.y + 4.0f) continue;
        const float width = 0.35f + e.radius * 0.5f;
        const float dx = spot.x - c.x;
        const float v = e.weight * std::exp(-(dx * dx) / (2 * width * width));
        best = std::max(best, v);
        sum += v;
    }
    return 7.0f * best + 1.0f * std::min(sum, 3.0f);
}

// Enemies turn and dive faster than the look-ahead can tell: keep a berth from each.
float berth(const SteeringPicture& pic, Vec2 spot) {
    float cost = 0;
    for (const Mover& e : pic.bodies) {
        const float d = distanceToSegment(spot, e.a, e.b) - e.radius;
        if (d < 2.0f) cost += 8.0f * std::exp(-(d * d) / 0.8f);
    }
    return cost;
}

float placement(const SteeringPicture& pic, Vec2 spot) {
    float cost = berth(pic, spot);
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

// Shots are many and small: each sample time gets a grid of where they will be, so a spot
// only meets the shots near it. Bodies and long shots (beams) are few and checked one by one.
class Scorer {
public:
    explicit Scorer(const SteeringPicture& p) : pic_(p) {
        float extent = 0;
        for (const Mover& m : pic_.shots) {
            const float e = extentOf(m);
            if (e <= kSmallExtent) extent = std::max(extent, e + kShotStray * m.velocity.length() * kHorizon);
        }
        cutoff_ = kShotSoftness * kCutoffSoftnesses + extent + pic_.heroRadius;
        origin_ = pic_.boundsMin - Vec2{cutoff_, cutoff_};
        const Vec2 span = pic_.boundsMax - pic_.boundsMin + Vec2{2 * cutoff_, 2 * cutoff_};
        columns_ = std::max(1, static_cast<int>(std::ceil(span.x / cutoff_)));
        rows_ = std::max(1, static_cast<int>(std::ceil(span.y / cutoff_)));
        for (const Mover& m : pic_.shots) {
            if (outOfReach(pic_, m, 0.6f)) continue;
            if (extentOf(m) > kSmallExtent) large_.push_back(&m);
            else small_.push_back(&m);
        }
        for (const Mover& m : pic_.bodies)
            if (!outOfReach(pic_, m, 0.8f)) bodies_.push_back(&m);
        worst_.assign(small_.size(), 0);
        const size_t cells = static_cast<size_t>(columns_ * rows_);
        for (size_t k = 0; k < kSamples; ++k) {
            auto& start = cellStart_[k];
            auto& items = cellItems_[k];
            start.assign(cells + 1, 0);
            std::vector<int> cellOf(small_.size(), -1);
            for (size_t i = 0; i < small_.size(); ++i) {
                cellOf[i] = cellIndex(centre(*small_[i], kSampleTimes[k]));
                if (cellOf[i] >= 0) ++start[static_cast<size_t>(cellOf[i]) + 1];
            }
            for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
            items.assign(start[cells], 0);
            std::vector<int> fill(start.begin(), start.end() - 1);
            for (size_t i = 0; i < small_.size(); ++i)
                if (cellOf[i] >= 0) items[static_cast<size_t>(fill[static_cast<size_t>(cellOf[i])]++)] = static_cast<int>(i);
        }
    }

    float danger(Vec2 spot) {
        float total = 0;
        for (const Mover* m : large_) total += kShotWeight * threatDanger(pic_, *m, spot, kShotSoftness, kShotStray);
        for (const Mover* m : bodies_) total += kBodyWeight * threatDanger(pic_, *m, spot, kBodySoftness, kBodyStray);
        touched_.clear();
        float fade = 1;
        for (size_t k = 0; k < kSamples; ++k, fade *= kFade) {
            const float t = kSampleTimes[k];
            if (t > pic_.lookAhead) break;
            const Vec2 hero = heroAt(pic_, spot, t);
            const int cx = static_cast<int>(std::floor((hero.x - origin_.x) / cutoff_));
            const int cy = static_cast<int>(std::floor((hero.y - origin_.y) / cutoff_));
            for (int y = std::max(0, cy - 1); y <= std::min(rows_ - 1, cy + 1); ++y)
                for (int x = std::max(0, cx - 1); x <= std::min(columns_ - 1, cx + 1); ++x) {
                    const size_t c = static_cast<size_t>(y * columns_ + x);
                    for (int n = cellStart_[k][c]; n < cellStart_[k][c + 1]; ++n) {
                        const size_t i = static_cast<size_t>(cellItems_[k][static_cast<size_t>(n)]);
                        const float d = sampleDanger(pic_, *small_[i], hero, t, kShotSoftness, kShotStray) * fade;
                        if (d <= worst_[i]) continue;
                        if (worst_[i] == 0) touched_.push_back(i);
                        worst_[i] = d;
                    }
                }
        }
        for (size_t i : touched_) {
            total += kShotWeight * worst_[i];
            worst_[i] = 0;
        }
        return total;
    }

private:
    static constexpr size_t kSamples = std::size(kSampleTimes);
    static constexpr float kSmallExtent = 0.6f;  // longer than this: a beam, checked alone

    static float extentOf(const Mover& m) { return 0.5f * engine::distance(m.a, m.b) + m.radius; }

    static Vec2 centre(const Mover& m, float t) { return (m.a + m.b) * 0.5f + m.velocity * t; }
    int cellIndex(Vec2 p) const {
        const int x = static_cast<int>(std::floor((p.x - origin_.x) / cutoff_));
        const int y = static_cast<int>(std::floor((p.y - origin_.y) / cutoff_));
        if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return -1;
        return y * columns_ + x;
    }

    const SteeringPicture& pic_;
    std::vector<const Mover*> small_, large_, bodies_;
    float cutoff_ = 1;
    Vec2 origin_;
    int columns_ = 1, rows_ = 1;
    std::vector<int> cellStart_[kSamples], cellItems_[kSamples];
    std::vector<float> worst_;
    std::vector<size_t> touched_;
};

// The few nearest to `from`, nearest first (ties in list order).
std::vector<const Mover*> nearest(const std::vector<Mover>& all, Vec2 from) {
    std::vector<const Mover*> out;
    for (const Mover& m : all) out.push_back(&m);
    std::stable_sort(out.begin(), out.end(), [from](const Mover* a, const Mover* b) {
        return (a->a - from).lengthSquared() < (b->a - from).lengthSquared();
    });
    if (out.size() > kMostTargets) out.resize(kMostTargets);
    return out;
}

Vec2 clampToBounds(const SteeringPicture& pic, Vec2 p) {
    return {std::clamp(p.x, pic.boundsMin.x, pic.boundsMax.x), std::clamp(p.y, pic.boundsMin.y, pic.boundsMax.y)};
}

}  // namespace

float dangerAt(const SteeringPicture& picture, Vec2 spot) { return Scorer(picture).danger(spot); }

SteeringChoice chooseGoal(const SteeringPicture& pic) {
    Scorer scorer(pic);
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
    // Spots made for the things worth going for: under each enemy, on each pickup.
    const float low = pic.boundsMin.y + 0.9f;
    for (const Mover* e : nearest(pic.bodies, pic.hero)) {
        const float x = (e->a.x + e->b.x) * 0.5f + e->velocity.x * 0.15f;
        consider({x, low});
        consider({x, pic.hero.y});
    }
    for (const Mover* p : nearest(pic.pickups, pic.hero)) consider(p->a + p->velocity * 0.2f);
    if (pic.hasPreviousGoal) {
        const Vec2 kept = clampToBounds(pic, pic.previousGoal);
        const float danger = scorer.danger(kept);
        const float score = danger - pull(pic, kept) - aim(pic, kept) + placement(pic, kept);
        if (score <= best.score + kKeepMargin + kKeepShare * std::abs(best.score)) best = {kept, score, danger};
    }
    return best;
}

}  // namespace app
