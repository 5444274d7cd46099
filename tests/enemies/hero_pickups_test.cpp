// The hero's pickup rules by tag, a bomber's parting shot, and the enemy kinds file.
#include "enemies/enemy.h"
#include "enemies/enemy_kinds.h"
#include "player/player.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "run/game_controll.h"
#include "../run/run_fixture.h"
#include "platform/content_root.h"

using namespace engine;

class HeroPickupsTest : public RunFixture {};

TEST_F(HeroPickupsTest, EachGiftTagHasItsEffectAndIsUsedUp) {
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    GameObject& hero = world->create("Hero");
    auto& player = hero.addComponent<Player>();
    struct Case {
        const char* tag;
        // Returns a number that must rise by exactly 101 when the gift is taken. For food and
        // diamonds the stored balance counts 100 and the run's counter 1, so a rise of 100 or 1
        // shows which of the two was missed.
        std::function<int()> measure;
    };
    // One tag here is the beginning of another, GiftSkill and GiftSkillTwo, so tags must be
    // compared whole. The flag and the skill counters are scaled to give the same 101 for one
    // step.
    const Case cases[] = {
        {"GiftFood", [&] { return GameData::Instance->store().getInt(GameData::MY_FOOD, 0) * 100 + gc.countFood; }},
        {"GiftDia", [&] { return GameData::Instance->store().getInt(GameData::MY_DIAMOND, 0) * 100 + gc.countDiamond; }},
        {"GiftMagnet", [&] { return gc.isMagnet ? 101 : 0; }},
        {"GiftSkillTwo", [&] { return PlayerControll::instance->countuseSkill * 101; }},
        {"GiftSkill", [&] { return gc.levelSkill * 101; }},
    };
    for (const Case& c : cases) {
        const int before = c.measure();
        GameObject& gift = world->create(c.tag);
        gift.tag = c.tag;
        // Calls the trigger handler directly, so no collider or movement is involved.
        player.onTriggerEnter(gift);
        EXPECT_EQ(c.measure() - before, 101) << c.tag;
        // The gift is only marked for destruction at this point, so it can still be read here.
        EXPECT_TRUE(gift.destroyPending()) << c.tag;
    }
    GameObject& rock = world->create("Rock");
    player.onTriggerEnter(rock);
    EXPECT_FALSE(rock.destroyPending()) << "untagged things are not picked up";
}

TEST_F(HeroPickupsTest, ABomberLeavesItsShotWhereItDied) {
    launch(1);
    frames(1);
    GameObject& shot = world->create("BombShot");
    // The shot serves as an inactive template, which keeps it out of the search for active shots
    // below.
    shot.setActive(false);
    GameObject& o = world->create("Bomber");
    o.localPosition = {1, 2, 0};
    auto& e = o.addComponent<Enemy>();
    e.isBombber = true;
    e.bomBullet = &shot;
    // Gives the enemy a frame to start before the damage that kills it.
    frames(1);
    e.DamagePlayer(1e6f);
    GameObject* left = nullptr;
    // Accepts only an active object with the template's name, so the sleeping template alone would
    // leave the pointer null.
    world->forEachObject([&](GameObject& x) {
        if (x.name == "BombShot" && x.activeSelf()) left = &x;
    });
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->position(), (Vec3{1, 2, 0}));
}

TEST(EnemyKinds, ProblemsNameTheMemberAndLeaveTheEntryOut) {
    GunPatterns guns;
    // Only "fan" exists: "fann" is therefore unknown, and the bomber fails for want of "ring".
    guns.byName["fan"] = GunPattern{};
    const auto r = parseEnemyKinds(R"({"enemies": [
        {"name": "A", "picture": "enemy_1", "path": [[0, 6], [0, 0]], "pattern": "fan"},
        {"name": "B", "picture": "enemy_2", "motion": "hover", "path": [[0, 6], [0, 0]]},
        {"name": "C", "picture": "enemy_3", "path": [[0, 6]]},
        {"name": "A", "picture": "enemy_4", "path": [[0, 6], [1, 1]]},
        {"name": "D", "picture": "enemy_5", "shots": 0, "path": [[0, 6], [1, 1]]},
        {"name": "E", "picture": "enemy_6", "path": [[0, 6], [1, 1]], "pattern": "fann"},
        {"name": "F", "picture": "enemy_7", "path": [[0, 6], [1, 1]], "bomber": true}]})",
                                   "enemies.json", guns);
    // Of seven entries only the first survives. The fourth has a valid path but repeats the name
    // "A", and the first holder keeps it.
    ASSERT_EQ(r.kinds.size(), 1u);
    EXPECT_EQ(r.kinds[0].name, "A");
    // Compares the full texts in file order; the indexes count from 0, so enemies[1] is entry B.
    EXPECT_EQ(r.problems, (std::vector<std::string>{
                              "enemies.json: enemies[1].motion: must be one of path, loop, patrol, got \"hover\"",
                              "enemies.json: enemies[2].path: must be a list of at least two [x, y] points, each from -100 to 100, got [[0,6]]",
                              "enemies.json: enemies[3].name: the name \"A\" is taken",
                              "enemies.json: enemies[4].shots: must be a whole number from 1 to 100, got 0",
                              "enemies.json: enemies[5].pattern: unknown gun pattern \"fann\"",
                              "enemies.json: enemies[6].bomber: bombers burst into the \"ring\" gun pattern, which is missing",
                          }));
}

TEST(EnemyKinds, TheShippedFileLoadsWithoutProblems) {
    // The gun patterns load first, because the enemy entries are checked against their names.
    const GunPatternsResult guns = loadGunPatterns(engine::contentPath("data/guns.json"));
    EXPECT_TRUE(guns.problems.empty()) << (guns.problems.empty() ? "" : guns.problems[0]);
    const auto r = loadEnemyKinds(engine::contentPath("data/enemies.json"), guns.patterns);
    EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems[0]);
    // A lower bound, so adding kinds to the file doesn't break the test.
    EXPECT_GE(r.kinds.size(), 10u);
}
