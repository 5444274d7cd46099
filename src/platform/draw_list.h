// What a frame draws, as plain data. Render components and the UI toolkit append commands;
// the renderer (SDL2 renderer, on screen or offscreen) executes them. Keeping this as data
// lets logic and tests run without any graphics device.
//
// Two spaces:
//  - world: world units, y up, seen through the main camera;
//  - ui:    the 1080 x 1920 reference canvas, pixels, origin at the top-left, y down; the
//           renderer letterboxes the canvas into the screen.
// Commands draw in ascending (layer, order) and then in submission order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

enum class BlendMode : uint8_t { Alpha, Additive };

// A picture by asset name (file stem under assets/sprites, e.g. "hero_one"); empty = a
// plain filled rectangle of `color`.
struct DrawQuad {
    std::string sprite;
    Vec2 center;
    Vec2 size;               // full width and height; negative components mirror
    float rotation = 0;      // degrees, counter-clockwise in world space
    Color color = colors::white;
    float flash = 0;         // 0..1: blend towards white (the hit flash)
    Rect uv{{0, 0}, {1, 1}}; // texture window; values outside 0..1 repeat (scrolling tiles)
    BlendMode blend = BlendMode::Alpha;
    // Partial fill of an image (health bars, cooldown overlays): 1 = whole.
    float fill = 1;
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial } fillMethod = FillMethod::Horizontal;
    int layer = 0;
    int order = 0;
};

// A polyline with a width and a colour that both run from the first point to the last.
struct DrawLine {
    std::vector<Vec2> points;
    float widthStart = 0.1f, widthEnd = 0.1f;
    Color colorStart = colors::white, colorEnd = colors::white;
    BlendMode blend = BlendMode::Additive;
    int layer = 0;
    int order = 0;
};

enum class TextAlign : uint8_t { Left, Center, Right };

// What text does with a box too small for it (platform/text_fit.h).
enum class TextFit : uint8_t {
    Overflow,  // drawn at its size whatever the box
    Shrink,    // smaller until every line fits the box's width
    Wrap,      // breaks at spaces to fit the width, then smaller until the lines fit the height
};

// Text laid out inside a box (ui space only).
struct DrawText {
    std::string text;   // UTF-8; '\n' breaks lines
    Rect box;           // ui pixels
    float fontSize = 48;  // ui pixels
    Color color = colors::white;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    Color outline = colors::clear;  // alpha 0 = none
    TextFit fit = TextFit::Overflow;
    int layer = 0;
    int order = 0;
};

struct DrawList {
    struct Space {
        std::vector<DrawQuad> quads;
        std::vector<DrawLine> lines;
        std::vector<DrawText> texts;
        // Submission sequence, so quads, lines and texts interleave by (layer, order, seq).
        struct Item {
            uint8_t kind;  // 0 quad, 1 line, 2 text
            uint32_t index;
            int layer, order;
            uint32_t seq;
        };
        std::vector<Item> items;
        uint32_t seq = 0;
        void add(DrawQuad q) { items.push_back({0, static_cast<uint32_t>(quads.size()), q.layer, q.order, seq++}); quads.push_back(std::move(q)); }
        void add(DrawLine l) { items.push_back({1, static_cast<uint32_t>(lines.size()), l.layer, l.order, seq++}); lines.push_back(std::move(l)); }
        void add(DrawText t) { items.push_back({2, static_cast<uint32_t>(texts.size()), t.layer, t.order, seq++}); texts.push_back(std::move(t)); }
        void clear() { quads.clear(); lines.clear(); texts.clear(); items.clear(); seq = 0; }
    };
    Space world;
    Space ui;
    Color background{0.05f, 0.06f, 0.12f, 1};
    void clear() { world.clear(); ui.clear(); }
};

// Anything that draws: the renderer asks every active one each frame.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(DrawList& out) const = 0;
};

}  // namespace engine
