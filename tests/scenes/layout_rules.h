// The rules a screen keeps at a phone size, checked on what the canvas shows at that moment:
// only what lies above the top-most full-screen veil or backdrop counts (what is under it is
// covered; so is what a modal panel's veil, stopping taps, lies over). Each problem names the
// screen file, the object and the rule with its figures.
//
//   text-box      a text's ink runs past its own box
//   text-overlap  a text's ink overlaps another visible text's ink
//   outside-panel a control sits partly outside the panel that holds it (the smallest picture
//                 drawn before it that holds its centre and is at least twice its size, else the
//                 canvas) or outside the scroll view that shows it
//   tap-overlap   two tappable controls overlap
//   tap-covered   a tappable control lies partly under a later picture that stops fingers
//   tap-size      a tappable control is under 44 points on its short side
//   contrast      a text's contrast against what is drawn behind it is under 4.5:1 (WCAG's
//                 relative luminance, measured on the frame as drawn, at the glyphs' strokes;
//                 an outlined text reads against its outline where that is stronger)
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace layout {

struct PhoneSize {
    const char* name;
    int width, height;
    float pixelsPerPoint;  // the device's screen pixels per point (iOS) or dp (Android)
};

// A deliberate exception: `rule` is not applied to `object` or anything under it (with `other`,
// for the pair rules, or any object when empty). `why` says what makes it right.
struct Allowance {
    std::string object;
    std::string rule;
    std::string other;
    std::string why;
};

// Screen file of every top-level object of data/ui (by its name), for naming problems.
std::map<std::string, std::string> screenFilesByRoot(const std::string& uiDir);

// Checks what `world`'s canvas shows now, rendered by `renderer` (of the phone's size).
// `view` names the moment in the problems.
std::vector<std::string> check(engine::World& world, engine::Renderer& renderer, const PhoneSize& phone, const std::string& view,
                               const std::map<std::string, std::string>& files, const std::vector<Allowance>& allowances);

// WCAG 2 contrast ratio of two opaque colours (components 0..1, sRGB).
float contrastRatio(float r1, float g1, float b1, float r2, float g2, float b2);

}  // namespace layout
