#include <gtest/gtest.h>

#include "platform/text_fit.h"

using namespace engine;

namespace {

// Every character half the size wide; lines 1.25 sizes apart. Plain numbers keep the cases easy to check.
TextMeasure halfWidth() {
    return {[](const std::string& line, int pixels) { return 0.5f * static_cast<float>(line.size() * pixels); },
            [](int pixels) { return 1.25f * static_cast<float>(pixels); }};
}

TEST(TextFit, ShrinkKeepsTextThatFitsAndShrinksTheWholeTextToTheWidestLine) {
    struct Case {
        const char* text;
        int pixels;
        float width;
        int expectPixels;
    } cases[] = {
        {"SCORE", 40, 100, 40},       // 5 * 20 = 100: exactly fits
        {"SCORE", 40, 99, 39},        // a hair too wide: the next size down
        {"WATCH A VIDEO", 60, 200, 30},  // 13 chars: 200 / 6.5 = 30.7
        {"AB\nLONGER LINE", 40, 110, 20},  // the longer line rules both
    };
    for (const Case& c : cases) {
        FittedText f = fitText(c.text, c.pixels, c.width, 1000, TextFit::Shrink, halfWidth());
        EXPECT_EQ(f.pixels, c.expectPixels) << c.text << " in " << c.width;
        EXPECT_EQ(f.lines, splitTextLines(c.text)) << "shrinking never moves words";
    }
}

TEST(TextFit, WrapBreaksAtSpacesBeforeShrinking) {
    // 40 px: 20 px a character, 200 px holds 10 characters a line.
    FittedText f = fitText("TAP TO WATCH A VIDEO", 40, 200, 200, TextFit::Wrap, halfWidth());
    EXPECT_EQ(f.pixels, 40);
    EXPECT_EQ(f.lines, (std::vector<std::string>{"TAP TO", "WATCH A", "VIDEO"}));
}

TEST(TextFit, WrapShrinksWhenTheLinesOverrunTheHeight) {
    // Three lines at 40 px need 150 px; the box has 100, so a smaller size takes fewer, shorter lines.
    FittedText f = fitText("TAP TO WATCH A VIDEO", 40, 200, 100, TextFit::Wrap, halfWidth());
    EXPECT_LT(f.pixels, 40);
    EXPECT_LE(1.25f * static_cast<float>(f.pixels * f.lines.size()), 100.0f);
    for (const std::string& l : f.lines) EXPECT_LE(0.5f * static_cast<float>(l.size() * f.pixels), 200.0f) << l;
}

TEST(TextFit, AWordWiderThanTheBoxShrinksInsteadOfBreakingMidWord) {
    FittedText f = fitText("DIAMONDS", 40, 80, 400, TextFit::Wrap, halfWidth());
    EXPECT_EQ(f.lines, (std::vector<std::string>{"DIAMONDS"}));
    EXPECT_EQ(f.pixels, 20);
}

TEST(TextFit, EdgeBoxesAndModesLeaveTheTextAsGiven) {
    // Overflow never changes anything; a box of no width is a point to centre on.
    for (auto [mode, width] : {std::pair{TextFit::Overflow, 10.0f}, std::pair{TextFit::Shrink, 0.0f}}) {
        FittedText f = fitText("A LONG LABEL", 48, width, 10, mode, halfWidth());
        EXPECT_EQ(f.pixels, 48);
        EXPECT_EQ(f.lines, (std::vector<std::string>{"A LONG LABEL"}));
    }
    // Too small even at the floor: stops at the floor rather than vanishing.
    FittedText tiny = fitText("A VERY LONG LABEL INDEED", 48, 20, 10, TextFit::Shrink, halfWidth());
    EXPECT_EQ(tiny.pixels, kMinTextPixels);
    // Empty lines survive wrapping, so blank rows in a text stay.
    FittedText blank = fitText("ONE\n\nTWO", 20, 500, 500, TextFit::Wrap, halfWidth());
    EXPECT_EQ(blank.lines, (std::vector<std::string>{"ONE", "", "TWO"}));
}

}  // namespace
