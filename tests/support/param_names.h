// Names of parametrised cases that read well in ctest's list and stay the same from build to
// build (gtest's default prints the bytes of a struct, addresses included). gtest accepts
// letters, digits and '_' only.
#pragma once

#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testsupport {

// "at the right turn" -> "at_the_right_turn", "weapons_level0.png" -> "weapons_level0_png".
inline std::string caseName(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            out += ch;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "case" : out;
}

// A number as a name: 0.5 -> "0_5", 2 -> "2", -0.7 -> "minus0_7" (three decimals at most).
inline std::string numberName(double value) {
    const long long thousandths = std::llround(std::fabs(value) * 1000);
    std::string out = (value < 0 ? "minus" : "") + std::to_string(thousandths / 1000);
    if (long long frac = thousandths % 1000) {
        std::string digits = std::to_string(frac);
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        out += "_" + digits;
    }
    return out;
}

// The generator for cases that carry their own `name`.
struct ByCaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return caseName(info.param.name);
    }
};

}  // namespace testsupport
