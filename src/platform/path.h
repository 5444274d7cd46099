// A path through points, walked at constant speed.
//
// Linear paths are straight segments; CatmullRom paths are a smooth curve through every point
// (uniform Catmull-Rom, the missing end neighbours mirrored from the first and last segment).
// `resolution` is the number of samples per segment in the arc-length table: pointAt(t) takes t
// as the fraction of the path's length, so equal steps of t cover equal distances. Straight
// segments are measured exactly whatever the resolution; curves are measured along the samples.
// Units are world units. A path with no points sits at the origin; one with a single point or
// only repeated points has length 0 and stays on its first point.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class Path {
public:
    static constexpr int kDefaultResolution = 10;
    static constexpr int kMaxResolution = 1000;  // resolution is clamped to 1..kMaxResolution

    Path() = default;
    explicit Path(std::vector<Vec3> points, PathType type = PathType::Linear, int resolution = kDefaultResolution);

    // t is clamped to 0..1.
    Vec3 pointAt(float t) const;
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // The fraction of the length at which the path passes points()[index] (clamped index).
    float fractionAtPoint(size_t index) const;
    // True when the last point is the first again, so walking on past the end wraps round.
    bool closed() const;

    const std::vector<Vec3>& points() const { return points_; }
    PathType type() const { return type_; }
    int resolution() const { return resolution_; }

private:
    size_t segmentCount() const { return points_.size() < 2 ? 0 : points_.size() - 1; }
    int samplesPerSegment() const { return type_ == PathType::Linear ? 1 : resolution_; }
    // Raw curve parameter: u in 0..1 along segment `segment`.
    Vec3 segmentPoint(size_t segment, float u) const;
    void buildLengthTable();

    std::vector<Vec3> points_;
    PathType type_ = PathType::Linear;
    int resolution_ = kDefaultResolution;
    // lengths_[k] = distance along the path up to sample k; sample k sits at segment
    // k / samplesPerSegment, parameter (k % samplesPerSegment) / samplesPerSegment.
    std::vector<float> lengths_;
};

}  // namespace engine
