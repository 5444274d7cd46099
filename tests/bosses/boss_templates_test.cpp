// Every boss of the run's list keeps its class when spawned and takes its death over from Enemy.
#include <typeinfo>

#include "bosses/boss_frame.h"
#include "bosses/boss_tuning.h"
#include "enemies/enemy.h"
#include "platform/content_root.h"
#include "run/level_controll.h"
#include "../run/run_fixture.h"

using namespace engine;

class BossTemplatesTest : public RunFixture {};

TEST_F(BossTemplatesTest, EverySpawnedBossIsItsOwnClassAndHandsItsDeathToIt) {
    launch(1);
    frames(2);
    const auto& bosses = LevelControll::instance->BossINFORs;
    ASSERT_GE(bosses.size(), 5u);
    for (const auto& info : bosses) {
        GameObject* templ = info.Boss.get();
        ASSERT_TRUE(templ);
        SCOPED_TRACE(templ->name);
        // Height 2.5 is already below 3, where the descent ends, so the boss need not fly in
        // first.
        GameObject& copy = world->instantiate(*templ, {0, 2.5f, 0}, 0);
        BossFrame* boss = bossOn(copy);
        ASSERT_TRUE(boss);
        // typeid on the dereferenced pointer gives the dynamic type, so a copy sliced to the
        // shared base would show up here.
        EXPECT_NE(typeid(*boss), typeid(BossFrame)) << "the copy lost its boss class";
        // The copy starts on its first frame, so this must run before the killing hit.
        frames(1);
        copy.getComponent<Enemy>()->DamagePlayer(1e9f);
        EXPECT_TRUE(boss->isDie);
        EXPECT_FALSE(copy.destroyPending()) << "the boss class plays the death, not Enemy";
        // Destruction takes effect at the end of a frame, so the next boss spawns without this one
        // around.
        world->destroy(&copy);
        frames(1);
    }
}

TEST_F(BossTemplatesTest, EveryBossTemplateTakesItsBaseHealthFromTheBossFile) {
    const std::vector<std::string> names = {"BossCrab", "BossSpinner", "BossSlime", "BossNinja", "BossChaser"};
    const BossTuningResult tuned = loadBossTuning(contentPath("data/bosses.json"), names);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    ASSERT_TRUE(tuned.problems.empty()) << tuned.problems.front();
    launch(1);
    frames(2);
    int checked = 0;
    for (const auto& info : LevelControll::instance->BossINFORs) {
        GameObject* templ = info.Boss.get();
        ASSERT_TRUE(templ);
        EXPECT_EQ(templ->getComponent<Enemy>()->stats.MaxHealth, tuned.table.of(templ->name).health) << templ->name;
        // Counts only templates whose object name has an entry in the table; the minimum of five
        // below stops an empty or mismatched list from passing.
        checked += tuned.table.byName.count(templ->name) > 0;
    }
    EXPECT_GE(checked, 5);
}
