// Fitting text into its box: lines that would run past the box shrink the whole text (every
// line at one size, so a label keeps its look), and in wrap mode words move to new lines first.
// Measuring is handed in, so the rules run without a font.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/draw_list.h"

namespace engine {

struct TextMeasure {
    std::function<float(const std::string& line, int pixels)> width;  // pixels wide at that size
    std::function<float(int pixels)> lineSkip;                        // pixels from line to line
};

struct FittedText {
    std::vector<std::string> lines;
    int pixels = 0;
};

// Never below kMinPixels (or the asked size when that is smaller): past it the text overflows.
inline constexpr int kMinTextPixels = 8;

// `text` with '\n' line breaks, at `pixels`, into a box of boxWidth x boxHeight pixels.
FittedText fitText(const std::string& text, int pixels, float boxWidth, float boxHeight, TextFit mode,
                   const TextMeasure& measure);

std::vector<std::string> splitTextLines(const std::string& text);

}  // namespace engine
