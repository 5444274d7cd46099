/*
 * Turns a list of points into one DrawLine in the world list, converting local points to world
 * units when needed and copying the widths, colours and sort values across.
 */
#include "platform/line_renderer.h"

#include "platform/game_object.h"

namespace engine {

void LineRenderer::setPosition(int index, Vec3 point) {
    if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = point;
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index >= 0 && index < positionCount()) return points_[static_cast<size_t>(index)];
    return {};
}

// A negative count is treated as zero. Shrinking drops points from the end.
void LineRenderer::setPositionCount(int count) { points_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::draw(DrawList& out) const {
    if (!enabled || points_.size() < 2) return;
    DrawLine line;
    line.points.reserve(points_.size());
    if (useWorldSpace) {
        for (const Vec3& p : points_) line.points.push_back(p.xy());
    } else {
        // One walk up the hierarchy for the whole line, not one per point.
        const GameObject& o = gameObject();
        const Vec2 origin = o.position().xy();
        const Vec3 scale = o.lossyScale();
        const float rotation = o.rotation();
        // Scale comes first, then rotation, then the offset. With scale 2, rotation 90 and origin
        // (3, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (3, 2).
        for (const Vec3& p : points_) line.points.push_back(origin + rotate({p.x * scale.x, p.y * scale.y}, rotation));
    }
    line.widthStart = widthStart;
    line.widthEnd = widthEnd;
    line.colorStart = colorStart;
    line.colorEnd = colorEnd;
    line.blend = blend;
    line.layer = layer;
    line.order = order;
    out.world.add(std::move(line));
}

}  // namespace engine
