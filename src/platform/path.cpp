/*
 * Turns a list of points into a curve that is walked by distance. The constructor samples each
 * segment once into a table of running lengths; lookups then search that table and interpolate
 * between two neighbouring samples. Points, type and resolution must not change without rebuilding
 * the table, because its indices encode both segment and sample.
 */
#include "platform/path.h"

#include <algorithm>

namespace engine {

Path::Path(std::vector<Vec3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::clamp(resolution, 1, kMaxResolution)) {
    buildLengthTable();
}

// Three points at 10 samples per segment give 2 * 10 + 1 = 21 entries. Fewer than two points leave
// the table empty, which length() reads as 0.
void Path::buildLengthTable() {
    lengths_.clear();
    size_t segments = segmentCount();
    if (segments == 0) return;
    int perSegment = samplesPerSegment();
    lengths_.reserve(segments * perSegment + 1);
    lengths_.push_back(0);
    Vec3 previous = points_.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= perSegment; ++k) {
            Vec3 p = segmentPoint(s, static_cast<float>(k) / perSegment);
            lengths_.push_back(lengths_.back() + distance(previous, p));
            previous = p;
        }
    }
}

Vec3 Path::segmentPoint(size_t segment, float u) const {
    const Vec3& p1 = points_[segment];
    const Vec3& p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return lerp(p1, p2, u);
    // Mirrored neighbours keep the end tangents along the first and last segment.
    Vec3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2 - p2;
    Vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vec3 Path::pointAt(float t) const {
    if (points_.empty()) return {};
    float total = length();
    if (!(total > 0)) return points_.front();  // one point, repeated points, or NaN input
    float target = clamp01(t) * total;
    if (!(target > 0)) return points_.front();
    if (target >= total) return points_.back();
    // First sample at or past target; the sample before it starts the interval.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    size_t hi = static_cast<size_t>(it - lengths_.begin());
    // hi is at least 1, since target is above 0 and lengths_[0] is 0.
    size_t lo = hi - 1;
    float span = lengths_[hi] - lengths_[lo];
    float within = span > 0 ? (target - lengths_[lo]) / span : 0.0f;
    int perSegment = samplesPerSegment();
    // With 10 samples per segment, lo = 13 and within = 0.5 give segment 1 and u = (3 + 0.5) / 10
    // = 0.35.
    size_t segment = lo / perSegment;
    float u = (static_cast<float>(lo % perSegment) + within) / perSegment;
    return segmentPoint(segment, u);
}

float Path::fractionAtPoint(size_t index) const {
    float total = length();
    if (!(total > 0) || index == 0) return 0;
    // An index past the end becomes the last point, whose entry is the total, so the result is 1.
    index = std::min(index, segmentCount());
    return lengths_[index * samplesPerSegment()] / total;
}

bool Path::closed() const { return points_.size() > 2 && samePosition(points_.front(), points_.back()); }

}  // namespace engine
