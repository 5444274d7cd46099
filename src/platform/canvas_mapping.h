// Where the 1080 x 1920 reference canvas lands on a screen of another size: scaled to fit
// whole and centred (letterboxed). The world view fills the same area (see camera.h), so a
// screen of any shape shows the same portrait frame with bars at the sides or top and
// bottom. Canvas pixels have the origin at the top-left, y down;
// screen pixels here too have the origin at the top-left (convert Input's bottom-left
// positions with screenFromInput).
#pragma once

#include <algorithm>

#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

struct CanvasMapping {
    float scale = 1;    // screen pixels per canvas pixel
    Vec2 offset;        // screen pixel of the canvas's top-left corner

    static CanvasMapping forScreen(int screenWidth, int screenHeight) {
        float sx = static_cast<float>(screenWidth) / kCanvasWidth;
        float sy = static_cast<float>(screenHeight) / kCanvasHeight;
        CanvasMapping m;
        m.scale = std::min(sx, sy);
        m.offset = {(static_cast<float>(screenWidth) - kCanvasWidth * m.scale) * 0.5f,
                    (static_cast<float>(screenHeight) - kCanvasHeight * m.scale) * 0.5f};
        return m;
    }
    Vec2 toScreen(Vec2 canvas) const { return offset + canvas * scale; }
    // The frame's area in screen pixels (top-left origin); outside it are the bars.
    Rect area() const { return {offset, offset + Vec2{kCanvasWidth, kCanvasHeight} * scale}; }
    Vec2 toCanvas(Vec2 screenTopLeft) const { return (screenTopLeft - offset) / scale; }
    // Input reports bottom-left-origin pixels; this flips them to top-left.
    static Vec2 screenFromInput(Vec2 inputPixel, int screenHeight) {
        return {inputPixel.x, static_cast<float>(screenHeight) - inputPixel.y};
    }
};

}  // namespace engine
