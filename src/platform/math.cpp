/*
 * Parses "#RRGGBB" or "#RRGGBBAA" text into a Color, giving white for null or malformed input.
 */
#include "platform/math.h"

#include <cstring>

namespace engine {

Color Color::hex(const char* text) {
    if (!text || text[0] != '#') return colors::white;
    // The '#' test above has already rejected "", so text + 1 stays inside the string.
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return colors::white;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Six digits leave alpha at 255: "#FF8000" gives 255, 128, 0, 255.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = nibble(text[1 + 2 * i]), lo = nibble(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return colors::white;
        v[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return rgba8(v[0], v[1], v[2], v[3]);
}

}  // namespace engine
