// The shipped data files with one number made absurd: each loader names the file, the member
// and the range it broke, so a typo cannot overflow the path code, stall a run or rasterise a
// picture a million pixels wide.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "enemies/enemy_kinds.h"
#include "platform/content_root.h"
#include "platform/sprite_size_table.h"
#include "platform/world.h"
#include "run/level_data.h"
#include "run/run_tuning.h"
#include "weapons/gun_patterns.h"
#include "weapons/weapon_tuning.h"

namespace {

// Reads the whole file into one string. A file that can't be opened raises nothing here and comes
// back as empty text.
std::string shipped(const std::string& name) {
    std::ifstream in(engine::contentPath("data/" + name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The problems of one data file's text, read by its own loader.
using Loader = std::function<std::vector<std::string>(const std::string& text)>;

// Gives the differing parsers one shape, text in and problems out, so the test can treat the files
// alike. The levels loader keeps a reference to the world, which must outlive it. A name with no
// branch yields an empty function, which the test catches before calling it.
Loader loaderFor(const std::string& name, engine::World& world) {
    const std::string file = "data/" + name;
    if (name == "levels.json")
        return [file, &world](const std::string& text) {
            // Both lookups answer any name with this one object, so a problem in the result can't
            // come from a name the world lacks. Each call of the loader creates another such
            // object.
            engine::ObjectRef any(&world.create("Any"));
            auto known = [any](const std::string&) { return any; };
            return parseLevelData(text, file, known, known).problems;
        };
    if (name == "enemies.json")
        return [file](const std::string& text) {
            // Enemy kinds are parsed against gun patterns, so the shipped ones are read afresh on
            // each call. Only the patterns are taken; problems in guns.json are covered by its own
            // loader.
            const GunPatterns guns = parseGunPatterns(shipped("guns.json"), "data/guns.json").patterns;
            return parseEnemyKinds(text, file, guns).problems;
        };
    if (name == "weapons.json") return [file](const std::string& text) { return parseWeaponTuning(text, file).problems; };
    if (name == "guns.json") return [file](const std::string& text) { return parseGunPatterns(text, file).problems; };
    if (name == "run_tuning.json") return [file](const std::string& text) { return parseRunTuning(text, file).problems; };
    if (name == "sprite_sizes.json")
        return [](const std::string& text) {
            // This parser reports through a single string, so its list holds one problem at most,
            // and an empty string becomes an empty list.
            std::string error;
            engine::SpriteSizeTable::parse(text, &error);
            return error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error};
        };
    return nullptr;
}

}  // namespace

TEST(DataRanges, AnAbsurdNumberInAShippedFileIsNamedWithItsRange) {
    struct Case {
        std::string file, pointer;
        nlohmann::json value;
        std::string problem;
    };
    // The two count cases differ in kind: 2147483647 still fits a signed 32-bit int, while
    // 18446744073709551615 is the largest unsigned 64-bit value and would turn into -1 if narrowed
    // to a signed type before the range check.
    const std::vector<Case> cases = {
        {"levels.json", "/levels/1/waves/0/groups/0/count", 2147483647,
         "data/levels.json: levels[1].waves[0].groups[0].count: must be a whole number from 1 to 500, got 2147483647"},
        {"levels.json", "/levels/1/waves/0/groups/0/count", 18446744073709551615ull,
         "data/levels.json: levels[1].waves[0].groups[0].count: must be a whole number from 1 to 500, got 18446744073709551615"},
        {"levels.json", "/levels/1/timeToNextWave", 1e30,
         "data/levels.json: levels[1].timeToNextWave: must be a number from 0 to 600, got 1e+30"},
        {"enemies.json", "/enemies/5/moveSpeed", 1e30,
         "data/enemies.json: enemies[5].moveSpeed: must be a number above 0 and at most 1000, got 1e+30"},
        {"enemies.json", "/enemies/0/path/1", nlohmann::json::array({1e30, 2}),
         "data/enemies.json: enemies[0].path: must be a list of at least two [x, y] points, each from -100 to 100, got"},
        {"weapons.json", "/heroes/0/bulletSpeed", 1e30,
         "data/weapons.json: heroes[0].bulletSpeed: must be a number above 0 and at most 10000, got 1e+30"},
        {"weapons.json", "/heroes/0/starttimeDelay", 1e30,
         "data/weapons.json: heroes[0].starttimeDelay: must be a number from 0.02 to 60, got 1e+30"},
        {"guns.json", "/patterns/0/bulletSpeed", 1e30,
         "data/guns.json: patterns[0].bulletSpeed: must be a number from 0 to 100, got 1e+30"},
        {"run_tuning.json", "/EnemySpeed", 1e30, "data/run_tuning.json: EnemySpeed: must be a number from 0 to 100, got 1e+30"},
        {"sprite_sizes.json", "/sizes/0/world", 1e6,
         "sprite sizes: sizes[0].world: must be a number above 0 and at most 30 or [width, height] of two, got 1000000.0"},
    };
    for (const Case& c : cases) {
        engine::World world;
        const Loader load = loaderFor(c.file, world);
        ASSERT_TRUE(load) << c.file;
        const std::string text = shipped(c.file);
        // The untouched file must load without problems first, so that a problem found after the
        // edit is due to the edit.
        ASSERT_EQ(load(text), std::vector<std::string>{}) << c.file << " as shipped";
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
        // Writing through a JSON pointer creates a member that isn't there, so an outdated path
        // would add a stray value instead of spoiling an existing one.
        ASSERT_TRUE(doc.contains(nlohmann::ordered_json::json_pointer(c.pointer))) << c.file << c.pointer;
        doc[nlohmann::ordered_json::json_pointer(c.pointer)] = c.value;
        const std::vector<std::string> problems = load(doc.dump());
        bool named = false;
        // Matches the start of the message only, which lets the path case stop at "got" without
        // spelling out the printed points. Further problems beside the expected one are allowed.
        for (const std::string& p : problems) named = named || p.rfind(c.problem, 0) == 0;
        EXPECT_TRUE(named) << c.file << c.pointer << ": " << (problems.empty() ? "no problem" : problems.front());
    }
}
