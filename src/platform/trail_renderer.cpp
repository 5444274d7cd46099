/*
 * Keeps a queue of timed positions, oldest first: lateUpdate trims expired ones from the front and
 * appends at the back, while draw only reads it and adds the live position last.
 */
#include "platform/trail_renderer.h"

#include "platform/game_object.h"
#include "platform/world.h"

namespace engine {

void TrailRenderer::lateUpdate() {
    const double now = world().time().time;
    auto& points = state_.points;
    while (!points.empty() && now - points.front().born >= time) points.pop_front();
    if (!emitting) return;
    const Vec2 here = gameObject().position().xy();
    // Distance is measured from the last recorded point, so slow movement adds up: at 0.04 a frame
    // and the default 0.1, every third frame records.
    if (points.empty() || distance(points.back().position, here) >= minVertexDistance)
        points.push_back({here, now});
}

void TrailRenderer::draw(DrawList& out) const {
    if (!enabled) return;
    const auto& points = state_.points;
    DrawLine line;
    line.points.reserve(points.size() + 1);
    for (const TrailPoint& p : points) line.points.push_back(p.position);
    if (emitting) {
        const Vec2 head = gameObject().position().xy();
        // An object resting on its last point would otherwise add a zero-length segment.
        if (line.points.empty() || !(line.points.back() == head)) line.points.push_back(head);
    }
    if (line.points.size() < 2) return;
    line.widthStart = widthEnd;
    line.widthEnd = widthStart;
    line.colorStart = colorEnd;
    line.colorEnd = colorStart;
    line.blend = blend;
    line.layer = layer;
    line.order = order;
    out.world.add(std::move(line));
}

}  // namespace engine
