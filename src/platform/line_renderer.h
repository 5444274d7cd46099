// A polyline through a list of points (lasers, tethers, aim guides).
//
// Points are world units when useWorldSpace, else local to the object: they then follow its
// position, rotation and lossy scale. Widths are world units and never scaled.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

class LineRenderer : public Behaviour<LineRenderer>, public Drawable {
public:
    bool useWorldSpace = true;
    float widthStart = 0.1f, widthEnd = 0.1f;
    Color colorStart = colors::white, colorEnd = colors::white;
    BlendMode blend = BlendMode::Additive;
    int layer = 0;
    int order = 0;

    void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
    // Out-of-range indices are ignored; grow the line with setPositionCount first.
    void setPosition(int index, Vec3 point);
    Vec3 getPosition(int index) const;
    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points start at the origin of the line's space.
    void setPositionCount(int count);
    const std::vector<Vec3>& positions() const { return points_; }

    // Fewer than two points draw nothing.
    void draw(DrawList& out) const override;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
