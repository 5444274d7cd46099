#include "platform/text_fit.h"

#include <algorithm>

namespace engine {

std::vector<std::string> splitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return lines;
        start = nl + 1;
    }
}

namespace {

// Greedy word wrap of each given line; a single word wider than the box keeps a line of its own.
std::vector<std::string> wrapLines(const std::vector<std::string>& given, int pixels, float boxWidth,
                                   const TextMeasure& measure) {
    std::vector<std::string> out;
    for (const std::string& line : given) {
        std::string current;
        size_t pos = 0;
        bool any = false;
        while (pos <= line.size()) {
            size_t space = line.find(' ', pos);
            std::string word = line.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            pos = space == std::string::npos ? line.size() + 1 : space + 1;
            if (word.empty()) continue;
            std::string joined = current.empty() ? word : current + " " + word;
            if (!current.empty() && measure.width(joined, pixels) > boxWidth) {
                out.push_back(current);
                current = word;
            } else {
                current = joined;
            }
            any = true;
        }
        out.push_back(any ? current : std::string());
    }
    return out;
}

float widest(const std::vector<std::string>& lines, int pixels, const TextMeasure& measure) {
    float w = 0;
    for (const std::string& l : lines)
        if (!l.empty()) w = std::max(w, measure.width(l, pixels));
    return w;
}

bool fits(const std::vector<std::string>& lines, int pixels, float boxWidth, float boxHeight, TextFit mode,
          const TextMeasure& measure) {
    if (widest(lines, pixels, measure) > boxWidth) return false;
    // One line may stand taller than a tight box (its glyphs rarely fill the line skip).
    if (mode == TextFit::Wrap && lines.size() > 1)
        return measure.lineSkip(pixels) * static_cast<float>(lines.size()) <= boxHeight;
    return true;
}

}  // namespace

FittedText fitText(const std::string& text, int pixels, float boxWidth, float boxHeight, TextFit mode,
                   const TextMeasure& measure) {
    std::vector<std::string> given = splitTextLines(text);
    FittedText out{given, pixels};
    // A box with no width is a point to centre on, not a frame to fit.
    if (mode == TextFit::Overflow || pixels <= 0 || boxWidth <= 0) return out;
    const int floor = std::min(pixels, kMinTextPixels);
    for (int p = pixels; p >= floor; --p) {
        out.lines = mode == TextFit::Wrap ? wrapLines(given, p, boxWidth, measure) : given;
        out.pixels = p;
        if (fits(out.lines, p, boxWidth, boxHeight, mode, measure)) return out;
        // Jump near the size that fits the width instead of stepping one pixel at a time.
        float w = widest(out.lines, p, measure);
        if (mode == TextFit::Shrink && w > boxWidth && w > 0) {
            int next = std::max(static_cast<int>(static_cast<float>(p) * boxWidth / w), floor);
            if (next < p - 1) p = next + 1;  // the loop's step lands on `next`
        }
    }
    return out;
}

}  // namespace engine
