/*
 * Feeds short JSON texts to parseBossTuning with a fixed pair of boss names, then compares the
 * full list of problem messages and the health the table gives for BossCrab. Messages are matched
 * word for word and in order, so a change of wording or of the entry index fails here.
 */
#include <gtest/gtest.h>

#include "bosses/boss_tuning.h"

namespace {
const std::vector<std::string> kBosses = {"BossCrab", "BossSlime"};
}

TEST(BossTuning, EntriesAreCheckedAgainstTheBossesTheSceneBuilds) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> problems;
        // A case whose BossCrab entry is absent or rejected expects the health of a default
        // BossTuning, not 0. In the case with two entries the first one wins: 4000 stays and the
        // later 2 is reported.
        int crabHealth;
    };
    const Case cases[] = {
        {"both bosses", R"({"bosses": [{"name": "BossCrab", "health": 4000}, {"name": "BossSlime", "health": 900, "childHealth": 40}]})", {}, 4000},
        {"an unknown boss", R"({"bosses": [{"name": "BossCrab", "health": 4000}, {"name": "BossSlime", "health": 900}, {"name": "BossCarb", "health": 1}]})",
         {"bosses.json: bosses[2].name: unknown boss \"BossCarb\""}, 4000},
        {"a boss left without numbers", R"({"bosses": [{"name": "BossSlime", "health": 900}]})",
         {"bosses.json: bosses: no usable entry for \"BossCrab\"; it keeps the built-in numbers"}, BossTuning{}.health},
        {"a health of zero", R"({"bosses": [{"name": "BossCrab", "health": 0}, {"name": "BossSlime", "health": 900}]})",
         {"bosses.json: bosses[0].health: must be a whole number from 1 to 10000000, got 0",
          "bosses.json: bosses: no usable entry for \"BossCrab\"; it keeps the built-in numbers"},
         BossTuning{}.health},
        {"a second entry", R"({"bosses": [{"name": "BossCrab", "health": 4000}, {"name": "BossSlime", "health": 900}, {"name": "BossCrab", "health": 2}]})",
         {"bosses.json: bosses[2].name: \"BossCrab\" has an entry already"}, 4000},
    };
    for (const Case& c : cases) {
        // The second argument only has to match the "bosses.json: " prefix of the expected
        // messages; the text itself comes from the case.
        const BossTuningResult r = parseBossTuning(c.text, "bosses.json", kBosses);
        EXPECT_EQ(r.problems, c.problems) << c.what;
        EXPECT_EQ(r.table.of("BossCrab").health, c.crabHealth) << c.what;
    }
    // The case table holds only crab health, so childHealth is checked apart.
    EXPECT_EQ(parseBossTuning(R"({"bosses": [{"name": "BossCrab", "health": 4000}, {"name": "BossSlime", "health": 900, "childHealth": 40}]})",
                              "bosses.json", kBosses)
                  .table.of("BossSlime")
                  .childHealth,
              40);
}
