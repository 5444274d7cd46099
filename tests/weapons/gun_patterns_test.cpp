/*
 * Checks the reader of gun patterns on the shipped data/guns.json and on small JSON texts written
 * in the tests. A result holds the accepted patterns beside a list of problem texts, so a bad
 * entry becomes a message while its good neighbours stay usable. The tests therefore look at both
 * halves: what was reported, and what can still be found by name.
 */
#include <gtest/gtest.h>

#include "platform/content_root.h"
#include "weapons/gun_patterns.h"

TEST(GunPatterns, TheShippedPatternsLoadWithTheBombersRing) {
    const GunPatternsResult r = loadGunPatterns(engine::contentPath("data/guns.json"));
    // front() is safe on an empty list here, because gtest evaluates the streamed message only
    // when the check fails.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    const GunPattern* ring = r.patterns.find("ring");
    ASSERT_NE(ring, nullptr);
    // Evenly spaced, with gaps wide enough to fly through.
    ASSERT_GE(ring->muzzles.size(), 3u);
    // Muzzles are angles in degrees. The floor of 40 allows nine at most: 360 / 9 = 40, while ten
    // would give 36.
    const float step = 360.0f / static_cast<float>(ring->muzzles.size());
    EXPECT_GE(step, 40.0f);
    for (size_t i = 1; i < ring->muzzles.size(); ++i) EXPECT_FLOAT_EQ(ring->muzzles[i] - ring->muzzles[i - 1], step);
    const GunPattern* curve = r.patterns.find("randomCurve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->fire, GunFire::RandomCurve);
    EXPECT_EQ(curve->bullets.size(), 3u);
}

TEST(GunPatterns, ABrokenPatternIsNamedAndLeftOut) {
    struct Case {
        const char* pattern;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"name": "a", "fire": "wobble", "muzzles": [0], "bullets": ["B"]})",
         "guns.json: patterns[1].fire: must be one of plain, burst, spin, grow, curve, randomMuzzle, randomCurve, ringToMuzzles, yoyo, "
         "glide, homing, got \"wobble\""},
        {R"({"name": "a", "fire": "plain", "muzzles": [], "bullets": ["B"]})", "guns.json: patterns[1].muzzles: needs at least one muzzle"},
        {R"({"name": "a", "fire": "plain", "muzzles": [0, "up"], "bullets": ["B"]})",
         "guns.json: patterns[1].muzzles: must be a list of numbers, each a number from -360 to 360, got [0,\"up\"]"},
        {R"({"name": "a", "fire": "plain", "muzzles": [0]})", "guns.json: patterns[1]: missing \"bullets\""},
        {R"({"name": "a", "fire": "plain", "muzzles": [0], "bullets": ["B"], "speed": 3})", "guns.json: patterns[1].speed: unknown member"},
        {R"({"name": "fan", "fire": "plain", "muzzles": [0], "bullets": ["B"]})", "guns.json: patterns[1].name: the name \"fan\" is taken"},
    };
    for (const Case& c : cases) {
        // The good "fan" comes first, so the entry under test is patterns[1] in the messages and
        // the last case can clash with its name.
        const std::string text = std::string(R"({"patterns": [{"name": "fan", "fire": "plain", "muzzles": [-20, 20], "bullets": ["B"]}, )") +
                                 c.pattern + "]}";
        const GunPatternsResult r = parseGunPatterns(text, "guns.json");
        // Comparing the whole list also fails on a second, follow-up problem for the same entry.
        EXPECT_EQ(r.problems, std::vector<std::string>{c.problem}) << c.pattern;
        EXPECT_EQ(r.patterns.byName.size(), 1u) << c.pattern;
        EXPECT_TRUE(r.patterns.has("fan"));
    }
}

TEST(GunPatterns, AHomingPatternFiresWithoutBullets) {
    // The same omission is an error for "plain" in the cases above; "homing" is exempt.
    const GunPatternsResult r = parseGunPatterns(R"({"patterns": [{"name": "seek", "fire": "homing", "muzzles": [-30, 30]}]})", "guns.json");
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    ASSERT_TRUE(r.patterns.has("seek"));
    EXPECT_TRUE(r.patterns.find("seek")->bullets.empty());
}
