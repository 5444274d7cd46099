// The slime boss in a launched run: its start values, the jump onto the hero's old spot, the
// splits (untouchable, children out, healing from returns only, the edge wait, six at most)
// and its death. The wave director is switched off, hero shots do no damage and the hero
// cannot be hurt, so only what a test does changes the boss's health.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "../weapons/weapons_fixture.h"
#include "boss_fight.h"
#include "bosses/boss_son.h"
#include "bosses/boss_three.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "player/player_controll.h"
#include "run/camera_controll.h"
#include "run/level_controll.h"

using namespace engine;

// Drives a slime boss through its jump, split and death in a launched run by writing its health
// and timers directly and stepping frames. Set-up leaves a quiet screen, spawn() copies the boss
// from the run's list, and ready() carries that copy through its descent and stops its patrol.
// Tests then set the boss's health to one of its thresholds, step a frame and look at the children
// that come out. The start values exist only after the first frame, so thresholds must be read
// after ready() or a frame. A separate disabled test at the end flies a whole fight instead.
class BossThreeTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        launch(1);
        seconds(3.5f);  // the hero has flown in
        // Switched off before the clearing below, so the director cannot refill the screen
        // afterwards.
        LevelControll::instance->enabled = false;
        gc().Destroyenemy();
        gc().DesTroyBullet();
        gc().DamePlayer = 0;
        gc().isNotHurt = true;
        hero = world->findWithTag("Player");
        ASSERT_NE(hero, nullptr);
    }

    // Matches the template object's own name, not the list entry's bossName, and gives null when
    // no entry fits.
    GameObject* slimeTemplate() {
        for (const BossInsFor& b : LevelControll::instance->BossINFORs)
            if (b.Boss && b.Boss->name == "BossSlime") return b.Boss.get();
        return nullptr;
    }

    // A slime copied from the run's boss list, before its first frame.
    BossThree& spawn(Vec3 at = {0, 6.5f, 0}) {
        GameObject* t = slimeTemplate();
        EXPECT_NE(t, nullptr);
        GameObject& o = world->instantiate(*t, at, 0);
        // Keeps a reference to the latest copy, so the death test can tell when the object has
        // gone.
        bossRef = &o;
        return *o.getComponent<BossThree>();
    }

    // Tests the condition before each frame, so one that already holds costs no frames. The check
    // after the loop counts the result of the last frame too: a limit of 10 s means up to 600
    // frames.
    template <class P>
    bool runUntil(P done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // Spawned and through the descent, held still in the middle of the screen.
    BossThree& ready(float x = 0) {
        BossThree& b = spawn();
        EXPECT_TRUE(runUntil([&] { return b.isIntro; }, 10));
        b.gameObject().setPosition({x, b.gameObject().position().y, 0});
        // Both are zeroed so that the boss stays still even if Speed is loaded again from
        // startSpeed.
        b.startSpeed = b.Speed = 0;
        return b;
    }

    static Enemy& health(BossThree& b) { return *b.gameObject().getComponent<Enemy>(); }
    static bool hittable(BossThree& b) { return b.gameObject().getComponent<BoxCollider2D>()->enabled; }

    std::vector<BossSon*> children() { return world->findComponents<BossSon>(); }

    // Deals far more damage than a child has health. Callers step two frames afterwards before
    // they expect the split to be over.
    void killChildren() {
        for (BossSon* s : children()) s->gameObject().getComponent<Enemy>()->DamagePlayer(1e6f);
    }

    // Inactive objects are left out, so pooled copies waiting for reuse do not count.
    int activeNamed(const std::string& name) {
        int n = 0;
        world->forEachObject([&](GameObject& o) {
            if (o.name == name && o.activeInHierarchy()) ++n;
        });
        return n;
    }

    // The fields are not in x, y order: w is the left edge, y the right, z the bottom and x the
    // top.
    const CameraEdges& edges() { return CameraControll::instance->cameraEdges; }

    GameObject* hero = nullptr;
    ObjectRef bossRef;
};

TEST_F(BossThreeTest, StartSetsTheJumpTimeAndSixThresholdsFromTheRunsMaximumHealth) {
    // The start value decides, not the result: 1.2 less 0.5 may go down to 0.7, yet 1.0 less 0.3
    // stays at 1.0 although it would also give 0.7.
    struct Case {
        float startTimeToJump, enemyTimeSkill, expected;
    } cases[] = {{2.0f, 0.3f, 1.7f}, {1.0f, 0.3f, 1.0f}, {1.2f, 0.5f, 0.7f}};
    gc().healthBoss = 3001;
    for (const Case& c : cases) {
        gc().EnemyTimeSKill = c.enemyTimeSkill;
        BossThree& b = spawn();
        // Set before the first frame, because the start step then reads it and adjusts it.
        b.startTimeToJump = c.startTimeToJump;
        frames(1);
        EXPECT_FLOAT_EQ(b.startTimeToJump, c.expected) << c.startTimeToJump << " less " << c.enemyTimeSkill;
        EXPECT_FLOAT_EQ(b.timetojump, c.expected);
        // The old copy is removed and a frame passes, so the cases do not share the screen.
        world->destroy(&b.gameObject());
        frames(1);
    }
    const int base = slimeTemplate()->getComponent<Enemy>()->stats.MaxHealth;  // data/bosses.json
    BossThree& b = spawn();
    frames(1);
    const int max = health(b).stats.MaxHealth;
    EXPECT_EQ(max, base + 3001) << "the run's boss bonus is in";
    EXPECT_FLOAT_EQ(b.MaxHealth, static_cast<float>(max));
    // Integer division drops the fraction: a maximum of 7000 would give 3500, 2333, 1750, 1400,
    // 1166 and 1000. The list falls from half to a seventh, the order in which the splits use it.
    EXPECT_EQ(b.listLvHeath, (std::vector<int>{max / 2, max / 3, max / 4, max / 5, max / 6, max / 7}));
    EXPECT_EQ(BossThree::instance, &b);
}

TEST_F(BossThreeTest, TheDescentCannotBeHitAndDoesNotAim) {
    BossThree& b = spawn();
    frames(1);
    // Read after one frame, when the start step has set the timer, so any later change would come
    // from aiming.
    const float aim = b.timetojump;
    const float y0 = b.gameObject().position().y;
    frames(30);
    EXPECT_FALSE(hittable(b));
    // The step is a fixed amount per frame, so 30 frames move the boss by exactly 30 steps
    // whatever time they cover.
    EXPECT_NEAR(b.gameObject().position().y, y0 - 30 * BossFrame::kDescentPerFrame, 1e-3f) << "per frame, not per second";
    EXPECT_FLOAT_EQ(b.timetojump, aim);
    ASSERT_TRUE(runUntil([&] { return b.isIntro; }, 10));
    EXPECT_LE(b.gameObject().position().y, 3.0f);
    EXPECT_TRUE(hittable(b));
}

TEST_F(BossThreeTest, ItJumpsToWhereTheHeroWasWhenTheAimEndedDropsOneSplashAndGoesHome) {
    BossThree& b = ready();
    const Vec3 home = b.gameObject().position();
    hero->setPosition({-1, -2, 0});
    // The target is taken at the moment the timer runs out, which is why the hero must already be
    // in place and is moved away only after this.
    ASSERT_TRUE(runUntil([&] { return b.timetojump <= 0; }, 5));
    EXPECT_NEAR(b.posTarget.x, -1, 1e-3f);
    EXPECT_NEAR(b.posTarget.y, -2, 1e-3f);
    hero->setPosition({1.5f, -3.5f, 0});  // moving away after the aim does not steer the jump
    ASSERT_TRUE(runUntil([&] { return samePosition(b.gameObject().position(), b.posTarget); }, 5));
    EXPECT_NEAR(b.gameObject().position().x, -1, 1e-3f);
    EXPECT_NEAR(b.gameObject().position().y, -2, 1e-3f);
    EXPECT_TRUE(b.anm->getBool("Fire"));
    // The splash comes one frame after the landing, not on the landing frame itself.
    frames(1);
    EXPECT_EQ(activeNamed("SlimeSplash"), 1);
    ASSERT_EQ(activeNamed("SlimeDrop"), 8);

    // The drops fly outwards on their own.
    auto spread = [&] {
        // Takes the farthest drop from the landing spot (-1, -2), so growth shows that drops move
        // outwards without following single ones.
        float d = 0;
        for (GameObject* o : world->findAllWithTag("BulletBoss"))
            if (o->name == "SlimeDrop") d = std::max(d, distance(o->position().xy(), Vec2{-1, -2}));
        return d;
    };
    const float early = spread();
    seconds(0.5f);
    EXPECT_GT(spread(), early + 1);

    // Two seconds on the spot, still one splash, then home.
    seconds(1.3f);
    // About 1.8 s have passed since the landing (one frame, 0.5 s and 1.3 s), so the boss is still
    // inside its two-second rest.
    EXPECT_TRUE(samePosition(b.gameObject().position(), {-1, -2, 0}));
    EXPECT_EQ(activeNamed("SlimeSplash"), 1);
    ASSERT_TRUE(runUntil([&] { return samePosition(b.gameObject().position(), home); }, 5));
    EXPECT_FALSE(b.anm->getBool("Fire"));
    EXPECT_FLOAT_EQ(b.timetojump, b.startTimeToJump);
    // The next aim runs its full length before the next jump.
    seconds(b.startTimeToJump - 0.2f);
    // Stops 0.2 s short of the full aim time, so the timer must still be running and the boss
    // still at home.
    EXPECT_GT(b.timetojump, 0);
    EXPECT_TRUE(samePosition(b.gameObject().position(), home));
}

TEST_F(BossThreeTest, WhileSplitItCannotBeHitAndKilledChildrenEndTheSplitWithoutHealing) {
    BossThree& b = ready();
    Enemy& e = health(b);
    const int threshold = b.listLvHeath[0];
    // Exactly the threshold is enough to start a split; health need not fall below it.
    e.stats.setCurHealth(threshold);
    frames(1);
    ASSERT_TRUE(b.isSplit);
    EXPECT_TRUE(b.fireTwo);
    EXPECT_TRUE(b.anm->getBool("FireTwo"));
    EXPECT_FALSE(hittable(b));
    const Vec3 home = b.gameObject().position();
    auto sons = children();
    ASSERT_EQ(sons.size(), 4u);
    EXPECT_EQ(b.listSon.size(), 4u);
    for (BossSon* s : sons) {
        EXPECT_TRUE(s->isMove);
        EXPECT_EQ(s->vectorReturn, home.xy());
        // Each child's outward target has to lie on the screen, between left and right here and
        // between bottom and top below.
        EXPECT_GE(s->vectormove.x, edges().w);
        EXPECT_LE(s->vectormove.x, edges().y);
        EXPECT_GE(s->vectormove.y, edges().z);
        EXPECT_LE(s->vectormove.y, edges().x);
    }

    // A pet shot: its damage is its own, the hero's stream stays harmless.
    auto shootBoss = [&] {
        Bullet& shot = bulletAt(b.gameObject().position());
        shot.isPet = true;
        shot.Dame = 500;
        // Read before the frames run, since the shot may be gone once it has hit.
        const int damage = shot.petDamage();
        frames(2);
        return damage;
    };
    shootBoss();
    EXPECT_EQ(e.stats.curHealth(), threshold) << "the collider is off";

    killChildren();
    frames(2);
    EXPECT_FALSE(b.isSplit);
    EXPECT_FALSE(b.fireTwo);
    EXPECT_TRUE(hittable(b));
    EXPECT_EQ(b.index_, 1);
    // Stays 0 because killed children add nothing, so the heal at the end of the split is 0 as
    // well.
    EXPECT_EQ(b.heathSon, 0);
    EXPECT_EQ(e.stats.curHealth(), threshold) << "dead children bring nothing back";

    const int damage = shootBoss();
    EXPECT_EQ(e.stats.curHealth(), threshold - damage) << "hittable again";
}

TEST_F(BossThreeTest, ReturningChildrenHealByAFifthOfEverythingBroughtHomeSoFar) {
    BossThree& b = ready();
    Enemy& e = health(b);
    e.stats.setCurHealth(b.listLvHeath[0]);
    frames(1);
    ASSERT_TRUE(b.isSplit);
    frames(1);  // the children have started: their run health is in
    auto sons = children();
    ASSERT_EQ(sons.size(), 4u);
    // Hurts one child so that the total must come from the health they have left, not from their
    // full health.
    sons[0]->gameObject().getComponent<Enemy>()->DamagePlayer(23);
    float brought = 0;
    for (BossSon* s : sons) {
        // Shortens the trip so that all four are back well within the 10 s limit.
        s->vectormove = s->gameObject().position().xy() + Vec2{0.4f, 0.8f};  // a short flight out
        brought += static_cast<float>(s->gameObject().getComponent<Enemy>()->stats.curHealth());
    }
    const int beforeReunion = e.stats.curHealth();
    ASSERT_TRUE(runUntil([&] { return !b.isSplit; }, 10));
    EXPECT_FLOAT_EQ(b.heathSon, brought);
    // The fifth is cut to a whole number: 377 health brought home heals 75, not 75.4.
    EXPECT_EQ(e.stats.curHealth(), beforeReunion + static_cast<int>(brought / 5));
    EXPECT_TRUE(children().empty());

    // The next split: all children shot, the heal is still a fifth of the earlier returns.
    e.stats.setCurHealth(b.listLvHeath[1]);
    frames(1);
    ASSERT_TRUE(b.isSplit);
    killChildren();
    frames(2);
    EXPECT_FALSE(b.isSplit);
    EXPECT_FLOAT_EQ(b.heathSon, brought);
    // heathSon is a running total that is not reset between splits, so the same fifth is paid
    // again although no child came back this time.
    EXPECT_EQ(e.stats.curHealth(), b.listLvHeath[1] + static_cast<int>(brought / 5));
}

TEST_F(BossThreeTest, ASplitNearTheEdgeWaitsUntilThePatrolBringsTheBossInside) {
    BossThree& b = ready(0);
    const float right = edges().y;
    // 0.3 units from the edge lies inside the margin where a split has to wait; the patrol speed
    // set next lets the boss leave it.
    b.gameObject().setPosition({right - 0.3f, b.gameObject().position().y, 0});
    b.startSpeed = b.Speed = 1;
    health(b).stats.setCurHealth(b.listLvHeath[0]);
    frames(1);
    EXPECT_TRUE(b.fireTwo) << "the jump stops at once";
    EXPECT_FALSE(b.isSplit);
    EXPECT_TRUE(children().empty());
    // Waiting is not yet splitting, so the boss can still be hit although fireTwo is already set.
    EXPECT_TRUE(hittable(b));
    ASSERT_TRUE(runUntil([&] { return b.isSplit; }, 3));
    const float x = b.gameObject().position().x;
    EXPECT_LT(x, right - BossFrame::kEdgeMargin);
    // At 1 unit a second a frame moves about 0.017 units, so the 0.05 allows roughly three frames
    // between crossing the margin and splitting.
    EXPECT_GT(x, right - BossFrame::kEdgeMargin - 0.05f);
    EXPECT_EQ(children().size(), 4u);
    EXPECT_EQ(b.Speed, 0);
}

TEST_F(BossThreeTest, AfterTheSixthSplitNoHealthLossStartsAnother) {
    BossThree& b = ready();
    Enemy& e = health(b);
    for (int i = 0; i < BossThree::kSplits; ++i) {
        e.stats.setCurHealth(b.listLvHeath[static_cast<size_t>(i)]);
        frames(1);
        ASSERT_TRUE(b.isSplit) << "split " << i;
        // Stop is set as the sixth split begins, not when it ends.
        EXPECT_EQ(b.Stop, i == BossThree::kSplits - 1);
        // Shot children bring no health home, so no heal disturbs the step down to the next
        // threshold.
        killChildren();
        frames(2);
        ASSERT_FALSE(b.isSplit);
    }
    // The index stays at 5, the last valid place in the six thresholds, instead of moving on to 6.
    EXPECT_EQ(b.index_, BossThree::kSplits - 1);
    e.stats.setCurHealth(1);
    frames(30);
    EXPECT_FALSE(b.fireTwo);
    EXPECT_FALSE(b.isSplit);
    EXPECT_TRUE(children().empty());
}

TEST_F(BossThreeTest, DeathClearsBossBulletsEveryFrameAndPaysFortyCoins) {
    BossThree& b = ready();
    std::set<GameObject*> coins;
    // Gathers distinct coin objects over many frames, so a coin that is picked up before the end
    // still counts.
    auto tally = [&] {
        world->forEachObject([&](GameObject& o) {
            if (o.name == "Coin" && o.activeInHierarchy()) coins.insert(&o);
        });
    };
    tally();
    const size_t coinsBefore = coins.size();
    health(b).DamagePlayer(1e7f);
    frames(1);
    ASSERT_TRUE(b.isDie);
    // Puts a new bullet in on each frame of the dying phase; a single clearing at the moment of
    // death would leave the later ones alive. The loop ends early if the boss is removed first.
    for (int i = 0; i < 60 && bossRef; ++i) {
        Bullet& stray = bulletAt({1, 0, 0}, scenes::gameplay::kLayerEnemyBullet, "BulletBoss");
        ObjectRef strayRef = &stray.gameObject();
        frames(1);
        EXPECT_FALSE(strayRef) << "cleared while dying, frame " << i;
        tally();
    }
    // The condition also tallies, so coins that appear while waiting for the boss to go are
    // counted.
    ASSERT_TRUE(runUntil([&] { tally(); return !bossRef; }, 4));
    tally();
    EXPECT_EQ(coins.size() - coinsBefore, 40u);
    EXPECT_TRUE(gc().isMagnet);
    // The shared pointer has to be cleared when the boss is removed, or it would point at a
    // destroyed object.
    EXPECT_EQ(BossThree::instance, nullptr);
}

// A fight flown by the autopilot with a hero of a few upgrades: how long it takes, how often
// the hero is hit, and pictures of it. Disabled in the normal suite (it writes into docs/);
// run with --gtest_also_run_disabled_tests --gtest_filter='BossThreeFight*'.
// SLIME_GUN picks another gun level.
TEST(BossThreeFight, DISABLED_TheAutopilotBeatsItAndThePictureIsWritten) {
    const char* gun = std::getenv("SLIME_GUN");
    BossFight fight("BossSlime", gun ? std::atoi(gun) : 6, 5, 4);
    ASSERT_TRUE(fight.ready());
    // Refers into the boss object, so the callback returns before using it once the boss is gone.
    const BossThree& slime = *fight.boss()->getComponent<BossThree>();
    // The docs picture: SLIME_DOC_AFTER seconds (default 0.9) after the first landing
    // splash, when its drops have spread.
    const char* after = std::getenv("SLIME_DOC_AFTER");
    const double docDelay = after ? std::atof(after) : 0.9;
    // Negative means no splash seen yet. With the default delay, a splash at 4.0 s allows the
    // picture from 4.9 s on.
    double splashAt = -1;
    bool docWritten = false;
    int splits = 0;
    bool wasSplit = false;
    float brought = 0;
    const bool beaten = fight.run([&] {
        if (!fight.boss()) return;
        // Counts the change from whole to split, so a split that lasts many frames counts once.
        if (slime.isSplit && !wasSplit) ++splits;
        wasSplit = slime.isSplit;
        // Copied out while the boss exists, because the total is printed after the fight.
        brought = slime.heathSon;
        const double now = fight.elapsed();
        if (splashAt < 0 && fight.world().find("SlimeSplash")) splashAt = now;
        // The flag takes the result of the picture call, so a failed attempt is tried again on the
        // next call.
        if (!docWritten && splashAt >= 0 && now >= splashAt + docDelay) docWritten = fight.picture(BossFight::docs("boss_slime.png"));
    });
    fight.report("slime");
    std::printf("slime: %d splits, health brought home %.0f\n", splits, brought);
    EXPECT_TRUE(beaten) << "beaten within 150 s";
}
