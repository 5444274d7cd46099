// Small vector, colour and scalar helpers shared by the whole engine layer.
// World units: the camera shows 10 units of height; y points up; angles are degrees.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Two positions closer than this count as equal.
constexpr float kPositionEpsilon = 0.00001f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly; positions that come out of arithmetic are better compared with
    // samePosition().
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    // A vector of almost no length gives zero instead of a division by nearly nothing, so the
    // result is not guaranteed to have length 1.
    Vec2 normalized() const { float l = length(); return l > 1e-8f ? Vec2{x / l, y / l} : Vec2{}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const { float l = length(); return l > 1e-8f ? Vec3{x / l, y / l, z / l} : Vec3{}; }
};

inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// Not transitive: a can match b and b match c while a and c lie too far apart.
inline bool samePosition(Vec3 a, Vec3 b) { return distance(a, b) < kPositionEpsilon; }

// Moves from `from` towards `to` by at most `maxStep`; lands exactly on `to` when it is closer.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    // From (0, 0) to (3, 4) with maxStep 2, the length is 5, the direction (0.6, 0.8) and the
    // result (1.2, 1.6).
    Vec3 d = to - from;
    float len = d.length();
    // The second test catches a zero distance when maxStep is negative, where the division below
    // would be by zero.
    if (len <= maxStep || len < 1e-9f) return to;
    return from + d / len * maxStep;
}
inline Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
    // Both z values are 0, so the three-dimensional version gives the flat result.
    Vec3 r = moveTowards(Vec3(from), Vec3(to), maxStep);
    return r.xy();
}
inline float moveTowards(float from, float to, float maxStep) {
    // Returning the target itself avoids overshooting it. Moving from 10 to 4 with step 2.5 gives
    // 7.5, then 5, then exactly 4.
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

// t is not clamped, so values outside 0..1 extrapolate: lerp(0, 10, 1.5) is 15. Use clamp01()
// first where that is unwanted.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rotates v by `degrees` counter-clockwise about the screen axis.
inline Vec2 rotate(Vec2 v, float degrees) {
    // Rotating (1, 0) by 90 gives (0, 1), up to float rounding.
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // 255 maps to exactly 1 and 51 to 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa"; anything else reads as opaque white.
    static Color hex(const char* text);
    constexpr bool operator==(const Color&) const = default;
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};
inline Color lerp(Color a, Color b, float t) {
    // Alpha is blended on its own like the other channels; the colours are not weighted by it.
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

namespace colors {
constexpr Color white{1, 1, 1, 1};
constexpr Color black{0, 0, 0, 1};
constexpr Color clear{0, 0, 0, 0};
constexpr Color grey{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

// Axis-aligned rectangle in world units.
struct Rect {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool overlaps(const Rect& o) const {
        // The comparisons are strict, so rectangles that only share an edge don't overlap: x from
        // 0 to 1 and x from 1 to 2 gives false.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // Edges count as inside here, unlike in overlaps(), so a point on a shared edge is in both
    // rectangles.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace engine
