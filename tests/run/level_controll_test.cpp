// The wave director driven by the frame loop: group timing, the clear-screen rule, the
// progress bar and the boss, harder levels, and the level records' loader.
#include <algorithm>
#include <vector>

#include "enemies/enemy.h"
#include "platform/camera.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/level_data.h"
#include "platform/hud_text.h"
#include "run/status_indicator.h"
#include "run_fixture.h"
#include "platform/content_root.h"

using namespace engine;

namespace {

// Finds a spawn template: an inactive object without a parent. Live copies are active and so are
// passed over. The first match wins, and null is returned if there is none.
GameObject* templateNamed(World& w, const std::string& name) {
    GameObject* found = nullptr;
    w.forEachObject([&](GameObject& o) {
        if (!found && o.name == name && !o.activeSelf() && !o.parent()) found = &o;
    });
    return found;
}

// Counts live copies by exact name. A template has the same name but is inactive, so it is not
// counted.
int activeNamed(World& w, const std::string& name) {
    int n = 0;
    w.forEachObject([&](GameObject& o) {
        if (o.name == name && o.activeInHierarchy()) ++n;
    });
    return n;
}

}  // namespace

// Cases launch a run, build their own level and put it in every record before the first frame, so
// that whichever level is drawn is theirs. The records can't be built with group() before
// launch(), because it takes the templates from the launched world.
class LevelControllTest : public RunFixture {
protected:
    // A normal run whose every level is `level` (records 0..2 alike, so the draw gives 1).
    LevelControll& runWith(const LevelINFOR& level) {
        launch(1);
        LevelControll& lc = *LevelControll::instance;
        lc.LevelINFORs = {level, level, level};
        return lc;
    }
    // Describes `count` copies of one enemy spawned delay / rate seconds apart. With the default
    // delay, rate 2 gives 0.25 s and rate 1 gives 0.5 s.
    EnemyInfs group(const std::string& enemy, int count, float rate, float delay = 0.5f) {
        EnemyInfs g;
        g.enemy = templateNamed(*world, enemy);
        g.enemyName = enemy;
        g.count = count;
        g.rate = rate;
        g.timeDelay = delay;
        return g;
    }
};

TEST_F(LevelControllTest, AGroupSpawnsEveryDelayOverRateAndHandsOverAfterItsLastWait) {
    launch(1);
    LevelINFOR level;
    level.timeToNextWave = 0.5f;
    level.waves.push_back({"timing", {group("Drone", 3, 2), group("Scout", 1, 1)}, false});
    LevelControll& lc = *LevelControll::instance;
    lc.LevelINFORs = {level, level, level};
    std::vector<double> drones, scouts;
    // Counts are taken before and after each frame, and a rise is logged as a spawn at that
    // frame's time. The loop ends at the first Scout, or after 6 s if none comes.
    for (int i = 0; i < 60 * 6 && scouts.empty(); ++i) {
        int d = activeNamed(*world, "Drone"), s = activeNamed(*world, "Scout");
        frames(1);
        if (activeNamed(*world, "Drone") > d) drones.push_back(world->time().time);
        if (activeNamed(*world, "Scout") > s) scouts.push_back(world->time().time);
    }
    ASSERT_EQ(drones.size(), 3u);
    ASSERT_EQ(scouts.size(), 1u);
    // Spawns can only land on frames, so a time may be off by one frame; the small extra covers
    // rounding.
    const double frame = 1.0 / 60 + 1e-6;
    EXPECT_NEAR(drones[1] - drones[0], 0.25, frame);
    EXPECT_NEAR(drones[2] - drones[0], 0.5, frame);
    // Three drones mean three waits of 0.5 / 2 = 0.25 s. The last wait comes after the third
    // drone, so the next group starts at 0.75 s and not at 0.5 s.
    EXPECT_NEAR(scouts[0] - drones[0], 0.75, frame);
}

TEST_F(LevelControllTest, AWaveNeverStartsWhileAnEnemyIsOnScreen) {
    LevelINFOR level;
    level.timeToNextWave = 0.5f;
    launch(1);
    level.waves.push_back({"w", {group("Scout", 2, 2)}, false});
    LevelControll& lc = *LevelControll::instance;
    lc.LevelINFORs = {level, level, level};
    // The tag alone makes this an enemy for the director, so an empty object is enough to hold the
    // wave back.
    GameObject& blocker = world->create("Blocker");  // an enemy nothing can shoot
    blocker.tag = "Enemy";
    // Ten times the pause of 0.5 s, so only the blocker can be what holds the wave back.
    seconds(5);
    EXPECT_LE(lc.waveCountdown, 0) << "the pause is over";
    EXPECT_EQ(activeNamed(*world, "Scout"), 0);
    EXPECT_EQ(lc.state, SpawnState::COUNTING);
    world->destroy(&blocker);
    // The pause ran out long ago, so the wave starts at once. Its first enemy comes without a
    // wait; the 0.25 s applies only after it.
    frames(2);
    EXPECT_EQ(activeNamed(*world, "Scout"), 1);
    EXPECT_EQ(lc.state, SpawnState::SPAWNING);
}

TEST_F(LevelControllTest, WithFourRecordsNormalRunsPlayOnlyLevelsOneAndTwo) {
    launch(1);
    LevelControll& lc = *LevelControll::instance;
    // Only the drawn index matters here, so the contents of the records don't.
    lc.LevelINFORs.resize(4);
    std::vector<int> seen(4, 0);
    // An even draw gives about 1000 each, with a spread of about 22. The floor of 800 is so far
    // off that chance won't fail the test, while a lopsided draw will.
    for (int i = 0; i < 2000; ++i) ++seen[static_cast<size_t>(lc.drawLevel())];
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[3], 0);
    EXPECT_GT(seen[1], 800);
    EXPECT_GT(seen[2], 800);
}

TEST_F(LevelControllTest, TwelveEnemiesFillTheBarOnTheTwelfthAndAnnounceTheBoss) {
    launch(1);
    frames(1);
    LevelControll& lc = *LevelControll::instance;
    StatusIndicator& bar = *lc.statusIndicate;
    // Gives the bar a size of 12 by hand, so the test doesn't depend on how many enemies the drawn
    // level has.
    bar.resetStatus(12);
    // Each call adds one step, so eleven leave the bar at 11/12, about 0.917, and the boss must
    // not be announced yet.
    for (int i = 1; i <= 11; ++i) lc.setCountTImeToBoss();
    EXPECT_NE(lc.state, SpawnState::BOSS);
    EXPECT_NEAR(bar.fill(), 11.0f / 12, 1e-5);
    // The call that fills the bar changes the state itself; no frame runs between it and the
    // checks.
    lc.setCountTImeToBoss();
    EXPECT_EQ(lc.state, SpawnState::BOSS);
    EXPECT_FLOAT_EQ(bar.fill(), 1);
    EXPECT_FALSE(hud::text(GameControll::instance->txtnameBoss).empty()) << "the plate shows the boss's name";
}

TEST_F(LevelControllTest, TheBossStateHoldsWhenTheBarFillsWhileTheLastWaveIsSpawning) {
    LevelINFOR level;
    level.timeToNextWave = 0.3f;
    launch(1);
    // Four drones with a wait of 0.5 / 1 s each take 2 s, so the 3 s stepped below cover the whole
    // wave and its end.
    level.waves.push_back({"only", {group("Drone", 4, 1, 0.5f)}, false});
    LevelControll& lc = *LevelControll::instance;
    lc.LevelINFORs = {level, level, level};
    // The limit of 600 frames turns a wave that never starts into a failed assert instead of an
    // endless loop.
    for (int i = 0; i < 600 && lc.state != SpawnState::SPAWNING; ++i) frames(1);
    ASSERT_EQ(lc.state, SpawnState::SPAWNING);
    // With a size of 1, a single step fills the bar while drones are still to come.
    lc.statusIndicate->resetStatus(1);
    lc.setCountTImeToBoss();  // the bar fills in the middle of the spawning
    seconds(3);
    EXPECT_EQ(activeNamed(*world, "Drone"), 4) << "the wave finishes spawning";
    // The end of the wave must not write its own state over BOSS, or the boss would be lost.
    EXPECT_EQ(lc.state, SpawnState::BOSS);
}

TEST_F(LevelControllTest, EachLevelChangeAddsTheSameStepsCumulatively) {
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    LevelControll& lc = *LevelControll::instance;
    // Taken as baselines after the first frame, so these three checks measure only what the
    // changes add, whatever the tuning starts from.
    const float enemy = gc.healthEnemy, boss = gc.healthBoss, speed = gc.EnemySpeed;
    // Set to a value other than 0, so that the reset done by a level change can be seen.
    gc.GiftSkillCount = 1;
    lc.Change();
    lc.Change();
    lc.Change();
    EXPECT_FLOAT_EQ(gc.healthEnemy, enemy + 3 * 350);
    EXPECT_FLOAT_EQ(gc.healthBoss, boss + 3 * 13000);
    EXPECT_NEAR(gc.EnemySpeed, speed + 0.9f, 1e-5);
    // This and the bullet speed are compared with fixed numbers, not with a baseline, so new
    // starting values in the tuning may call for new numbers here.
    EXPECT_NEAR(gc.EnemyTimeSKill, 0.15f, 1e-5);
    EXPECT_FLOAT_EQ(gc.EnemyBulletSpeed, 45);
    EXPECT_EQ(gc.GiftSkillCount, 0);
    EXPECT_EQ(lc.state, SpawnState::LOADING);
    EXPECT_GE(lc.indexLevel, 1);
    // The level is random, so only its range is checked: neither record 0, the tutorial, nor the
    // last one may be drawn. Seven records would give 1 to 5.
    EXPECT_LE(lc.indexLevel, static_cast<int>(lc.LevelINFORs.size()) - 2);
}

TEST_F(LevelControllTest, AfterTheBossTheCloudsComeOnScheduleThenTheNextLevel) {
    launch(1);
    frames(1);
    LevelControll& lc = *LevelControll::instance;
    seconds(1);  // the fly-in is over and the director runs
    ASSERT_TRUE(lc.StartGame);
    for (GameObject* e : world->findAllWithTag("Enemy")) world->destroyImmediate(e);
    // Starts the boss phase directly, without playing waves until the bar is full.
    lc.BOSS();
    int clouds = 0;
    std::vector<double> cloudTimes;
    double bossGone = -1, levelChanged = -1;
    // Runs until the level change has been seen. The limit of 30 s must cover the boss's arrival,
    // all the clouds and the final wait.
    for (int i = 0; i < 60 * 30 && levelChanged < 0; ++i) {
        frames(1);
        // Enemies are removed on every frame, so that none left on screen can hold up the steps
        // being timed.
        for (GameObject* e : world->findAllWithTag("Enemy")) world->destroyImmediate(e);
        if (lc.spawnBoss && bossGone < 0)
            if (GameObject* boss = world->findWithTag("Boss")) {
                world->destroyImmediate(boss);  // the boss is beaten at once
                bossGone = world->time().time;
            }
        // A rise in the number of clouds is one new cloud. The count is refreshed on every frame,
        // so a cloud that leaves doesn't hide the next one.
        if (activeNamed(*world, "Cloud") > clouds) cloudTimes.push_back(world->time().time);
        clouds = activeNamed(*world, "Cloud");
        if (lc.ChangeLevel && levelChanged < 0) levelChanged = world->time().time;
    }
    ASSERT_GE(bossGone, 0) << "state " << static_cast<int>(lc.state) << " spawnBoss " << lc.spawnBoss;
    ASSERT_EQ(static_cast<int>(cloudTimes.size()), lc.startFireRate);
    const double frame = 2.0 / 60 + 1e-3;  // each countdown ends on the frame after it reaches 0
    // The first cloud waits 15 times startTimeToFire after the boss is gone; a value of 0.2 would
    // mean 3 s.
    EXPECT_NEAR(cloudTimes[0] - bossGone, lc.startTimeToFire * 15, frame);
    // Later clouds come at a fixed 2 s, which doesn't depend on startTimeToFire.
    for (size_t i = 1; i < cloudTimes.size(); ++i) EXPECT_NEAR(cloudTimes[i] - cloudTimes[i - 1], 2, frame);
    EXPECT_NEAR(levelChanged - cloudTimes.back(), lc.startTimeToChange, frame);
}

TEST(LevelDataTest, ProblemsNameTheFileTheEntryAndWhatIsWrong) {
    engine::World w;
    GameObject& scout = w.create("Scout");
    // The parser asks these functions for its objects, so no scene is needed. An empty reference
    // means the name is unknown and makes the parser report it.
    auto enemies = [&scout](const std::string& n) { return n == "Scout" ? ObjectRef(&scout) : ObjectRef{}; };
    auto none = [](const std::string&) { return ObjectRef{}; };
    // Level 0 is good. In level 1 each group has one mistake of its own, and level 2 has only a
    // bad pause, so each expected line has a single cause.
    const std::string text = R"({"levels": [
        {"timeToNextWave": 1, "waves": [{"groups": [{"enemy": "Scout", "count": 2, "rate": 1}]}]},
        {"timeToNextWave": 1, "waves": [{"groups": [{"enemy": "Scot", "count": 2, "rate": 1},
                                                    {"enemy": "Scout", "count": 0, "rate": 1},
                                                    {"enemy": "Scout", "count": 3, "rate": 0},
                                                    {"enemy": "Scout", "count": 3, "rate": 1e-30},
                                                    {"enemy": "Scout", "count": 3, "rate": 0.04, "timeDelay": 0.5}]}]},
        {"timeToNextWave": -2, "waves": [{"groups": [{"enemy": "Scout", "count": 1, "rate": 1}]}]}],
      "bosses": [{"boss": "Crab", "Name": "X"}]})";
    LevelDataResult r = parseLevelData(text, "levels.json", enemies, none);
    auto has = [&r](const std::string& line) { return std::find(r.problems.begin(), r.problems.end(), line) != r.problems.end(); };
    EXPECT_TRUE(has("levels.json: levels[1].waves[0].groups[0].enemy: unknown enemy \"Scot\""));
    EXPECT_TRUE(has("levels.json: levels[1].waves[0].groups[1].count: must be a whole number from 1 to 500, got 0"));
    EXPECT_TRUE(has("levels.json: levels[1].waves[0].groups[2].rate: must be a number above 0 and at most 1000, got 0"));
    // The rate is above 0 and so passes the range check, but the group leaves timeDelay at 0.5,
    // and 0.5 / 1e-30 is 5e29 s. The limit on the wait catches what the range lets through.
    EXPECT_TRUE(has("levels.json: levels[1].waves[0].groups[3].rate: waits 5e+29 s (timeDelay / rate) between two enemies; at most 10 s"));
    // Same rule with ordinary numbers: 0.5 / 0.04 = 12.5 s, above the 10 s allowed.
    EXPECT_TRUE(has("levels.json: levels[1].waves[0].groups[4].rate: waits 12.5 s (timeDelay / rate) between two enemies; at most 10 s"));
    EXPECT_TRUE(has("levels.json: levels[2].timeToNextWave: must be a number from 0 to 600, got -2"));
    EXPECT_TRUE(has("levels.json: bosses[0].boss: unknown boss \"Crab\""));
    // Level 1 has no usable group left and level 2 has a bad pause, so both are dropped and one
    // level of the needed three remains.
    EXPECT_TRUE(has("levels.json: needs at least 3 usable levels (the tutorial, a normal level, the last record), has 1"));
    ASSERT_EQ(r.levels.size(), 1u);
    EXPECT_EQ(r.levels[0].totalEnemy, 2);
}

TEST(LevelDataTest, TheShippedLevelsLoadCleanWithATutorialLevelFirst) {
    engine::World w;
    GameObject& any = w.create("Any");
    // Every name is answered with the same object, so this checks the file's structure and ranges,
    // not whether its names exist in the scene.
    auto known = [&any](const std::string&) { return ObjectRef(&any); };
    LevelDataResult r = loadLevelData(engine::contentPath("data/levels.json"), known, known);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    ASSERT_GE(r.levels.size(), 7u) << "the tutorial, five normal levels and the last record";
    EXPECT_TRUE(std::any_of(r.levels[0].waves.begin(), r.levels[0].waves.end(), [](const Wave& w) { return w.istutorial; }));
    EXPECT_TRUE(std::any_of(r.levels.begin(), r.levels.end(), [](const LevelINFOR& l) { return l.iserverwing; }));
    EXPECT_GE(r.bosses.size(), 1u);
}

TEST_F(LevelControllTest, AJumpBeginsAtItsLevelAsHardAsTheChangesBeforeItAndTheTutorialIgnoresIt) {
    // The normal run shows the jump at work; the tutorial run then gets the same settings and must
    // ignore them. launch() starts a new run each time, so the pointers are fetched again.
    for (int stage : {1, 0}) {
        launch(stage);
        LevelControll& lc = *LevelControll::instance;
        GameControll& gc = *GameControll::instance;
        const float health = gc.healthEnemy, bossHealth = gc.healthBoss, speed = gc.EnemySpeed;
        // Both must be set before the first frame, which is when the jump is made. The baselines
        // above are read before it for the same reason.
        lc.jumpToLevel = 4;
        lc.jumpToBoss = 1;
        frames(1);
        if (stage == 0) {
            EXPECT_EQ(lc.indexLevel, 0) << "the first run plays the tutorial level";
            EXPECT_FLOAT_EQ(gc.healthEnemy, health);
            EXPECT_NE(lc.state, SpawnState::BOSS) << "and its waves, not a boss";
            continue;
        }
        EXPECT_EQ(lc.indexLevel, 4);
        // Starting at level 4 counts as three changes made before it, so enemy health rises by 3 *
        // 350 = 1050.
        EXPECT_FLOAT_EQ(gc.healthEnemy, health + 3 * 350);
        EXPECT_FLOAT_EQ(gc.healthBoss, bossHealth + 3 * 13000);
        EXPECT_FLOAT_EQ(gc.EnemySpeed, speed + 3 * 0.3f);
        EXPECT_EQ(lc.state, SpawnState::BOSS);
        // The boss number is an index into BossINFORs, so 1 is the second boss, and its name must
        // be the one on the plate.
        EXPECT_EQ(lc.randBoss, 1);
        EXPECT_EQ(hud::text(gc.txtnameBoss), lc.BossINFORs[1].Name);
    }
}

TEST_F(LevelControllTest, WithTooFewRecordsTheDrawStaysOnARecordThatExists) {
    launch(1);
    LevelControll& lc = *LevelControll::instance;
    // Normal levels run from 1 to the size less 2, which is an empty range for one or two records.
    // The draw then gives the last record: 0 of one, 1 of two.
    for (size_t records : {1u, 2u}) {
        lc.LevelINFORs.resize(records);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(lc.drawLevel(), static_cast<int>(records) - 1) << records << " records";
    }
}

// A wave that hovers or patrols must not hold the level bar up: each enemy leaves when its
// group's time is up and counts as one that left; a group without a limit keeps its enemy.
TEST_F(LevelControllTest, AnEnemyThatNeverLeavesIsSentOffAfterItsGroupsTime) {
    struct Case {
        float timeToLeave;
        bool goneAtTheEnd;
    };
    for (const Case c : {Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE(c.timeToLeave);
        launch(1);
        LevelINFOR level;
        level.timeToNextWave = 0.3f;
        // The Wasp is used because it doesn't leave on its own, so only the group's time can send
        // it off.
        EnemyInfs patrol = group("Wasp", 1, 1);
        patrol.timeToLeave = c.timeToLeave;
        level.waves.push_back({"hover", {patrol}, false});
        level.waves.push_back({"after", {group("Drone", 1, 1)}, false});
        LevelControll& lc = *LevelControll::instance;
        lc.LevelINFORs = {level, level, level};
        GameObject* wasp = nullptr;
        for (int i = 0; i < 600 && !wasp; ++i) {
            frames(1);
            for (GameObject* e : world->findAllWithTag("Enemy"))
                if (e->name == "Wasp") wasp = e;
        }
        ASSERT_NE(wasp, nullptr);
        // The reference turns false once its object is destroyed. The raw pointer would not show
        // that, so the checks below use the reference.
        ObjectRef ref = wasp;
        Enemy& unit = *wasp->getComponent<Enemy>();
        frames(1);  // its health is set on its first frame; make it one no gun can kill
        unit.stats.MaxHealth = 1 << 30;
        unit.stats.setCurHealth(unit.stats.MaxHealth);
        // Read as a baseline, so that only the step counted for this Wasp is measured.
        const float before = lc.statusIndicate->CurCount;
        // 2.5 s is still inside the 3 s limit and the next second goes past it, so the two checks
        // bracket the moment of leaving.
        seconds(2.5f);
        ASSERT_TRUE(ref) << "still within its time";
        seconds(1);
        EXPECT_EQ(!ref, c.goneAtTheEnd);
        EXPECT_FLOAT_EQ(lc.statusIndicate->CurCount - before, c.goneAtTheEnd ? 1.0f : 0.0f)
            << "leaving counts one step on the bar, once";
        // Enough for the next wave's pause of 0.3 s. With no limit the Wasp is still on screen,
        // and no wave starts while an enemy is there, so no Drone comes.
        seconds(2);
        EXPECT_EQ(activeNamed(*world, "Drone") > 0, c.goneAtTheEnd) << "the next wave comes once the sky is clear";
    }
}

// Levels are drawn at random, so a level grows denser with the run through groups that join
// from a later stage: they neither spawn nor count on the bar before it.
TEST_F(LevelControllTest, AGroupFromALaterStageJoinsItsWaveAndTheBarOnlyFromThatStage) {
    // barSize is the two drones plus the scouts that join: 2 before stage 3 and 5 from it on.
    struct Case {
        int stage;
        int scouts;
        float barSize;
    };
    for (const Case c : {Case{1, 0, 2}, Case{2, 0, 2}, Case{3, 3, 5}, Case{4, 3, 5}}) {
        SCOPED_TRACE(c.stage);
        launch(1);
        LevelINFOR level;
        level.timeToNextWave = 0.3f;
        EnemyInfs later = group("Scout", 3, 2);
        later.fromStage = 3;
        level.waves.push_back({"mixed", {group("Drone", 2, 2), later}, false});
        LevelControll& lc = *LevelControll::instance;
        // Six records make levels 1 to 4 normal ones, so the jump to 4 below stays in range.
        lc.LevelINFORs = {level, level, level, level, level, level};
        // Stage 1 needs no jump. For the others the jump sets the stage along with the level,
        // which the check on lc.stage confirms.
        if (c.stage > 1) lc.jumpToLevel = c.stage;
        int drones = 0, scouts = 0;
        for (int i = 0; i < 60 * 4; ++i) {
            const int d = activeNamed(*world, "Drone"), s = activeNamed(*world, "Scout");
            frames(1);
            // Only rises are added up. An enemy that is shot or leaves lowers the count but must
            // not take back a spawn already seen.
            drones += std::max(0, activeNamed(*world, "Drone") - d);
            scouts += std::max(0, activeNamed(*world, "Scout") - s);
        }
        EXPECT_EQ(lc.stage, c.stage);
        EXPECT_EQ(drones, 2);
        EXPECT_EQ(scouts, c.scouts);
        EXPECT_FLOAT_EQ(lc.statusIndicate->MaxxCount, c.barSize);
    }
}

TEST(LevelDataTest, AGroupsFirstStageIsReadAndCheckedAndTheFileCountsTheFirstStage) {
    engine::World w;
    GameObject& scout = w.create("Scout");
    auto enemies = [&scout](const std::string& n) { return n == "Scout" ? ObjectRef(&scout) : ObjectRef{}; };
    auto none = [](const std::string&) { return ObjectRef{}; };
    const std::string text = R"({"levels": [
        {"timeToNextWave": 1, "waves": [{"groups": [{"enemy": "Scout", "count": 2, "rate": 1},
                                                    {"enemy": "Scout", "count": 4, "rate": 1, "fromStage": 3},
                                                    {"enemy": "Scout", "count": 1, "rate": 1, "fromStage": 0}]}]}]})";
    LevelDataResult r = parseLevelData(text, "levels.json", enemies, none);
    // The expected line is looked up rather than the problems counted, because a file with a
    // single level is also reported for having too few.
    EXPECT_NE(std::find(r.problems.begin(), r.problems.end(),
                        "levels.json: levels[0].waves[0].groups[2].fromStage: must be a whole number from 1 to 1000, got 0"),
              r.problems.end());
    ASSERT_EQ(r.levels.size(), 1u);
    // The group with the bad stage is dropped and the other two stay, so the level remains usable.
    ASSERT_EQ(r.levels[0].waves[0].enemyInfs.size(), 2u);
    EXPECT_EQ(r.levels[0].waves[0].enemyInfs[1].fromStage, 3);
    // Loading counts for stage 1, so the four scouts that join at stage 3 are left out.
    EXPECT_EQ(r.levels[0].totalEnemy, 2) << "the first stage's groups";
    // Counts afresh for the given stage: 2 + 4 = 6. Adding to the old total would give 8.
    r.levels[0].calEnemy(3);
    EXPECT_EQ(r.levels[0].totalEnemy, 6);
}
