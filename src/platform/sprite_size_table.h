// How big each sprite is drawn at most, so start-up can rasterise every picture at the right
// resolution before anything asks for it (data/sprite_sizes.json).
//
//   {"sizes": [
//     {"pattern": "bullet_hero_*", "world": 0.7},          // world units wide
//     {"pattern": "bg_*",          "world": [6.9, 20.47]}, // world units wide and tall
//     {"pattern": "pet_*",         "canvas": 400},         // canvas pixels wide (or [w, h])
//     {"pattern": "ui_title",      "screen": 1}            // fraction of the frame's height
//   ]}
//
// Patterns are whole names with `*` standing for any run of characters; the first matching
// entry in file order wins, so specific patterns go before general ones. A single number is
// the width (for "screen": the height); the other side follows the picture's aspect.
//
// Pixels: the frame is the letterboxed 9:16 area of the target (drawable pixels, so the
// pixel density is already in); 10 world units fill its height, canvas pixels scale with it.
// A name with no entry gets its picture's own size (viewBox units taken as canvas pixels),
// scaled by target height / 1920.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class SpriteSizeTable {
public:
    enum class Unit { World, Canvas, Screen };
    struct Rule {
        std::string pattern;
        Unit unit = Unit::World;
        double width = 0;
        double height = 0;  // 0: from the picture's aspect
    };

    SpriteSizeTable() = default;
    explicit SpriteSizeTable(std::vector<Rule> rules) : rules_(std::move(rules)) {}

    // Reads the table. Each problem is a line of `error` naming the file and the member; a
    // broken rule is left out, a missing or malformed file gives an empty table (every name
    // then falls back to its picture's size).
    static SpriteSizeTable load(const std::string& path, std::string* error = nullptr);
    static SpriteSizeTable parse(const std::string& jsonText, std::string* error = nullptr);

    static bool matches(const std::string& pattern, const std::string& name);
    const Rule* find(const std::string& name) const;

    // The drawn size in target pixels for `name`, a picture of `pictureW` x `pictureH` (its own
    // units) on a target of `targetW` x `targetH` pixels.
    struct Pixels {
        double width = 0, height = 0;
    };
    Pixels pixelsFor(const std::string& name, double pictureW, double pictureH, int targetW, int targetH) const;

    size_t size() const { return rules_.size(); }

private:
    std::vector<Rule> rules_;
};

}  // namespace engine
