// A fading ribbon behind a moving object (bullets, dashes, the hero's engines).
//
// Records the object's world position in lateUpdate (after game code moved it) while
// `emitting`; each point lives `time` seconds of scaled game time, so pause freezes the
// trail. Start values are at the head (the object), end values at the tail, as designers
// set them: widthStart 0.3 -> widthEnd 0 tapers towards the tail and colorEnd's alpha fades
// it. The DrawLine itself runs from the oldest point to the head, so its start fields hold
// the tail's values.
//
// Becoming active again (a pooled copy handed out at a new place) clears the trail, so it
// never streaks across the screen from the previous life.
#pragma once

#include <deque>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

class TrailRenderer : public Behaviour<TrailRenderer>, public Drawable {
public:
    float time = 0.5f;               // seconds each point lives
    float minVertexDistance = 0.1f;  // world units between recorded points
    float widthStart = 0.2f, widthEnd = 0;
    Color colorStart = colors::white;
    Color colorEnd = colors::white.withAlpha(0);
    BlendMode blend = BlendMode::Additive;
    int layer = 0;
    int order = 0;
    // Off: nothing new is recorded and the tail shrinks away as its points expire.
    bool emitting = true;

    void clear() { state_.points.clear(); }
    // Recorded points still alive, oldest first (the live head is not among them).
    size_t pointCount() const { return state_.points.size(); }
    Vec2 point(size_t i) const { return state_.points[i].position; }

    void onEnable() override { clear(); }
    void lateUpdate() override;
    // Needs two points (recorded ones plus the head while emitting) to draw anything.
    void draw(DrawList& out) const override;

private:
    struct TrailPoint {
        Vec2 position;
        double born;  // world time (scaled)
    };
    // A copy of a template starts with no points.
    struct State {
        std::deque<TrailPoint> points;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State state_;
};

}  // namespace engine
