// The shuriken and shadow boss in a launched run: its start values, the shuriken salvo and the
// tally that ends it, the shadows' posting, path phase and recall, the stalls when a shadow
// is lost, and the death.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/world_setup.h"
#include "bosses/boss_five.h"
#include "bosses/boss_five_son.h"
#include "enemies/enemy.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "platform/store_system.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/run_fixture.h"
#include "boss_fight.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

int activeNamed(World& w, const std::string& name) {
    int n = 0;
    w.forEachObject([&](GameObject& o) { n += o.name == name && o.activeInHierarchy(); });
    return n;
}

std::vector<BossFiveSon*> shadows(World& w) { return w.findComponents<BossFiveSon>(); }

}  // namespace

// A run with no waves and no hero on screen: only the boss acts, so every bullet is its own.
class BossFiveTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        launch(1);
        LevelControll::instance->enabled = false;
        frames(1);
        if (GameObject* hero = world->findWithTag("Player")) hero->setActive(false);
    }

    GameObject& bossTemplate() {
        for (const BossInsFor& b : LevelControll::instance->BossINFORs)
            if (b.bossName == "BossNinja") return *b.Boss.get();
        ADD_FAILURE() << "no BossNinja in the boss list";
        return *LevelControll::instance->BossINFORs.at(0).Boss.get();
    }
    BossFive& spawn() {
        GameObject& b = world->instantiate(bossTemplate(), {0, 6.5f, 0}, 0);
        ref = &b;
        return *b.getComponent<BossFive>();
    }
    BossFive* boss() { return ref ? ref->getComponent<BossFive>() : nullptr; }
    // Frames until `done` holds, at most `limit` seconds; false if it never did.
    bool until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    BossFive& descended() {
        BossFive& b = spawn();
        EXPECT_TRUE(until([&] { return b.isIntro; }, 10));
        return b;
    }
    // Straight into mode two, its shadows posted and the path phase running.
    BossFive& onThePath() {
        BossFive& b = descended();
        b.timetoChange = 0;
        EXPECT_TRUE(until([&] { return b.doneInit; }, 15)) << "the shadows never took their posts";
        return b;
    }
    void hit(BossFive& b, int times, const std::string& tag = "Bullet") {
        GameObject& shot = world->create("HeroShot");
        shot.tag = tag;
        for (int i = 0; i < times; ++i) b.onTriggerEnter(shot);
        world->destroy(&shot);
    }

    ObjectRef ref;
};

TEST_F(BossFiveTest, StartAddsTheRunsSpeedsOnceAndTheBossCannotBeHitDuringItsDescent) {
    GameControll& gc = *GameControll::instance;
    gc.EnemySpeed = 0.5f;
    gc.EnemyBulletSpeed = 30;
    const BossFive& templ = *bossTemplate().getComponent<BossFive>();
    BossFive& b = spawn();
    frames(1);
    EXPECT_FLOAT_EQ(b.startSpeed, templ.startSpeed + 0.5f);
    EXPECT_FLOAT_EQ(b.Speed, b.startSpeed);
    EXPECT_FLOAT_EQ(b.skiltwoSpeed, templ.skiltwoSpeed + 0.5f);
    EXPECT_FLOAT_EQ(b.bulletSpeed, templ.bulletSpeed + 30);
    EXPECT_EQ(b.FireRate, templ.startFireRate);
    EXPECT_FLOAT_EQ(b.timetoChange, templ.startTimeToChange);

    auto* box = b.gameObject().getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    while (!b.isIntro) {
        EXPECT_FALSE(box->enabled) << "at y " << b.gameObject().position().y;
        EXPECT_TRUE(b.listsuriken.empty()) << "nothing is thrown during the descent";
        frames(1);
    }
    EXPECT_LE(b.gameObject().position().y, BossFrame::kDescentEndY);
    EXPECT_TRUE(box->enabled);
}

TEST_F(BossFiveTest, ASalvoIsStartFireRateVolleysFacingAlternateWaysAndEveryShurikenComesHome) {
    BossFive& b = descended();
    const size_t muzzles = b.firePoint.size();
    ASSERT_GE(muzzles, 2u);
    std::vector<float> facings;
    std::vector<ObjectRef> thrown;
    size_t listed = 0;
    ASSERT_TRUE(until(
        [&] {
            if (b.listsuriken.size() > listed) {
                EXPECT_EQ(b.listsuriken.size() - listed, 2 * muzzles) << "one shuriken a muzzle, each listed twice";
                EXPECT_FLOAT_EQ(b.Speed, 0) << "the boss stands while it throws";
                for (size_t i = listed; i < b.listsuriken.size(); i += 2) {
                    EXPECT_EQ(b.listsuriken[i], b.listsuriken[i + 1]);
                    thrown.push_back(b.listsuriken[i]);
                }
                facings.push_back(b.gameObject().localScale.x);
                listed = b.listsuriken.size();
            }
            return b.timetoFire > 0;  // the cool-down after the salvo
        },
        15));
    ASSERT_EQ(facings.size(), static_cast<size_t>(b.startFireRate));
    for (size_t i = 1; i < facings.size(); ++i) EXPECT_FLOAT_EQ(facings[i], -facings[i - 1]) << "volley " << i;

    frames(1);
    EXPECT_FLOAT_EQ(b.Speed, b.startSpeed) << "it patrols while it cools down";
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(b.FireRate, b.startFireRate);
    EXPECT_TRUE(until([&] { return std::none_of(thrown.begin(), thrown.end(), [](const ObjectRef& s) { return bool(s); }); }, 8))
        << "every shuriken flies back and vanishes";
}

// Four of the listed entries (two shurikens) are gone: 4, 8, 12, 16, 20 - the tally passes 19
// on the fifth frame, and the cool-down begins two seconds after that.
TEST_F(BossFiveTest, TheTallyGrowsByTheDestroyedEntriesEveryFrameAndRestsTwoSecondsAfterPassing19) {
    BossFive& b = descended();
    b.timetoChange = 1000;
    std::vector<GameObject*> stand;
    for (int i = 0; i < 3; ++i) stand.push_back(&world->create("Shuriken"));
    b.listsuriken.clear();
    for (GameObject* s : stand) b.listsuriken.insert(b.listsuriken.end(), {s, s});
    world->destroy(stand[0]);
    world->destroy(stand[1]);
    b.isWaiting = true;
    b.FireRate = 0;
    b.timetoFire = 0;
    frames(1);  // the destroys take effect at the end of this frame
    b.count = 0;
    for (int frame = 1; frame <= 5; ++frame) {
        frames(1);
        EXPECT_EQ(b.count, 4 * frame) << "frame " << frame;
    }
    int restAfter = 0;
    ASSERT_TRUE(until(
        [&] {
            ++restAfter;
            return b.timetoFire > 0;
        },
        4));
    EXPECT_NEAR(restAfter, 120, 2) << "frames from the fifth to the cool-down";
    frames(1);
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(b.listsuriken.size(), 2u) << "the cool-down drops the destroyed entries";
}

TEST_F(BossFiveTest, ModeTwoPostsThreeShadowsCirclesTheirPathAndThirtyHitsBringItBackToModeOne) {
    BossFive& b = descended();
    b.timetoChange = 0;
    frames(1);
    ASSERT_TRUE(b.fireTwo);
    EXPECT_TRUE(b.IntroTwo);

    // Posting: to the first path point, then a shadow every 0.5 s, posts 1, 2 and 3.
    ASSERT_TRUE(until([&] { return shadows(*world).size() == 1; }, 8));
    EXPECT_TRUE(samePosition(b.gameObject().position(), b.listPath[0]));
    std::vector<int> posts;
    std::vector<double> released;
    ASSERT_TRUE(until(
        [&] {
            for (BossFiveSon* s : shadows(*world))
                if (std::find(posts.begin(), posts.end(), s->index_) == posts.end() && s->isMoveTo) {
                    posts.push_back(s->index_);
                    released.push_back(world->time().time);
                }
            return b.doneInit;
        },
        8));
    EXPECT_EQ(posts, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(released.size(), 3u);
    EXPECT_NEAR(released[2] - released[0], 2 * BossFive::kShadowInterval, 3.0 / 60) << "0.5 s apart, to the frame";
    EXPECT_TRUE(world->log().contains("GOOOOOO"));
    EXPECT_EQ(std::count(world->log().lines().begin(), world->log().lines().end(), "GOOOOOO"), 1) << "logged once, not every frame";

    // Path phase: every shadow circles, the boss fires once a second.
    frames(1);
    for (BossFiveSon* s : shadows(*world)) EXPECT_TRUE(s->isMovePath);
    EXPECT_EQ(b.arraySon, 0);
    std::vector<ObjectRef> needles;
    std::vector<int> targets{b.indexPathBoss};
    for (int i = 0; i < 3 * 60; ++i) {
        frames(1);
        if (b.indexPathBoss != targets.back()) targets.push_back(b.indexPathBoss);
        world->forEachObject([&](GameObject& o) {
            if (o.name == "BossNinjaNeedle" && o.activeInHierarchy() && std::find(needles.begin(), needles.end(), &o) == needles.end())
                needles.push_back(&o);
        });
    }
    EXPECT_GE(needles.size(), 3u + 3u * 2u) << "in 3 s the boss and each shadow drop needles";
    // Round the first four points; the fifth only closes the loop for the designer.
    ASSERT_GE(targets.size(), 3u);
    for (size_t i = 1; i < targets.size(); ++i) EXPECT_EQ(targets[i], (targets[i - 1] + 1) % 4) << "target " << i;

    hit(b, BossFive::kHitsToRecall - 1);
    frames(1);
    EXPECT_TRUE(b.doneInit) << "29 hits are not enough";
    hit(b, 1);
    frames(1);
    EXPECT_TRUE(b.isHurtReturn);
    EXPECT_FALSE(b.doneInit);
    for (BossFiveSon* s : shadows(*world)) {
        EXPECT_TRUE(s->isMoveReturn);
        EXPECT_FALSE(s->isMovePath);
    }

    ASSERT_TRUE(until([&] { return !b.fireTwo; }, 15)) << "the boss never returned to mode one";
    EXPECT_TRUE(shadows(*world).empty()) << "every shadow came home";
    EXPECT_TRUE(b.listSon.empty());
    EXPECT_EQ(b.countHurt, 0);
    EXPECT_EQ(b.indexPathSon, 1);
    EXPECT_EQ(b.arraySon, 0);
    EXPECT_FALSE(b.isHurtReturn);
    EXPECT_FLOAT_EQ(b.Speed, b.startSpeed);
    EXPECT_FLOAT_EQ(b.timetoChange, b.startTimeToChange);
    EXPECT_LE(distance(b.gameObject().position().xy(), b.listPath[0].xy()), BossFive::kArrived + 1e-4f);
}

TEST_F(BossFiveTest, OnlyHeroBulletsDuringThePathPhaseCountTowardsTheRecall) {
    BossFive& b = descended();
    hit(b, 40);
    EXPECT_EQ(b.countHurt, 0) << "mode one";
    b.timetoChange = 0;
    ASSERT_TRUE(until([&] { return !b.IntroTwo && b.fireTwo; }, 5));
    hit(b, 40);
    EXPECT_EQ(b.countHurt, 0) << "posting";
    ASSERT_TRUE(until([&] { return b.doneInit; }, 10));
    hit(b, 5, "BulletBoss");
    EXPECT_EQ(b.countHurt, 0) << "not a hero bullet";
    hit(b, 5);
    EXPECT_EQ(b.countHurt, 5);
}

// A shadow lost on its way never counts, so the boss stays in that step until it dies.
TEST_F(BossFiveTest, AShadowLostOnItsWayStallsThatStep) {
    struct Case {
        const char* name;
        bool recalled;                            // lost on the way home, not on the way out
        std::function<bool(BossFive&)> stalled;  // the step it is stuck in
    };
    const std::vector<Case> cases = {
        {"before its post", false, [](BossFive& b) { return !b.doneInit && !b.isHurtReturn && b.fireTwo; }},
        {"before it comes home", true, [](BossFive& b) { return b.isHurtReturn && b.fireTwo; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (ref) world->destroyImmediate(ref.get());
        for (BossFiveSon* s : shadows(*world)) world->destroyImmediate(&s->gameObject());
        BossFive& b = descended();
        b.timetoChange = 0;
        if (c.recalled) {
            ASSERT_TRUE(until([&] { return b.doneInit; }, 15));
            hit(b, BossFive::kHitsToRecall);
            ASSERT_TRUE(until([&] { return b.isHurtReturn; }, 1));
        } else {
            ASSERT_TRUE(until([&] { return b.listSon.size() == 1; }, 15));
        }
        frames(1);
        ASSERT_FALSE(shadows(*world).empty());
        world->destroy(&shadows(*world).front()->gameObject());
        seconds(10);
        EXPECT_TRUE(c.stalled(b));
        EXPECT_LT(b.arraySon, BossFive::kShadows);
        EXPECT_NE(b.gameObject().getComponent<Enemy>(), nullptr);
    }
}

TEST_F(BossFiveTest, AFourPointPathWrapsFromTheLastPostToTheFirstPoint) {
    BossFive& b = descended();
    GameObject& o = world->instantiate(*b.bossSon.get(), {0, 0, 0}, 0);
    auto& son = *o.getComponent<BossFiveSon>();
    const std::vector<Vec3> path = {{0, 3, 0}, {1, 2, 0}, {0, 1, 0}, {-1, 2, 0}};
    son.Init(path, 3, false, &b);
    o.setPosition(path[3]);
    son.isMovePath = true;
    frames(1);
    EXPECT_EQ(son.index_, 0);
    seconds(0.2f);
    EXPECT_LT(distance(o.position().xy(), path[0].xy()), distance(path[3].xy(), path[0].xy())) << "on its way to point 0";
}

TEST_F(BossFiveTest, DeathClearsBulletsEveryFrameRemovesTheShadowsAndPaysFortyCoins) {
    BossFive& b = onThePath();
    ASSERT_EQ(shadows(*world).size(), 3u);
    Enemy& e = *b.gameObject().getComponent<Enemy>();
    const std::string coin = e.Coint.get()->name;
    e.DamagePlayer(static_cast<float>(e.stats.curHealth()));
    ASSERT_TRUE(b.isDie);

    int frameCount = 0;
    int coins = -1;
    while (ref && frameCount < 60 * 6) {
        GameObject& stray = world->create("Stray");
        stray.tag = "BulletBoss";
        ObjectRef strayRef = &stray;
        frames(1);
        ++frameCount;
        if (ref) {
            EXPECT_FALSE(strayRef) << "frame " << frameCount;
        } else {
            coins = activeNamed(*world, coin);
        }
        if (frameCount == 2) {
            EXPECT_TRUE(shadows(*world).empty()) << "the shadows go with their boss";
        }
    }
    EXPECT_FALSE(ref) << "the death sequence removes the boss";
    EXPECT_EQ(coins, BossFrame::kDeathCoins);
    EXPECT_TRUE(GameControll::instance->isMagnet);
}

// A whole fight flown by the autopilot with a hero of a few upgrades, for the tuning figures
// (printed) and the picture in docs/. Disabled in the normal suite (it writes into the source
// tree); run with --gtest_also_run_disabled_tests --gtest_filter='BossFiveFight*'.
// BOSS_FIVE_SHOTS=DIR also writes a picture every two seconds into DIR; BOSS_FIVE_SEED=N
// flies another run.
// BOSS_FIVE_SEED picks another seed; BOSS_FIVE_SHOTS names a directory for a picture every 2 s.
TEST(BossFiveFight, DISABLED_AutopilotBeatsTheBoss) {
    const char* seed = std::getenv("BOSS_FIVE_SEED");
    BossFight fight("BossNinja", 6, seed ? std::strtoull(seed, nullptr, 10) : 7, 4);
    ASSERT_TRUE(fight.ready());
    const char* shots = std::getenv("BOSS_FIVE_SHOTS");
    bool pictured = false;
    int frame = 0, shadowFrames = 0;
    const bool beaten = fight.run([&] {
        ++frame;
        BossFive* b = fight.boss() ? fight.boss()->getComponent<BossFive>() : nullptr;
        if (shots && frame % 120 == 0) fight.picture(std::filesystem::path(shots) / ("boss_five_" + std::to_string(frame / 60) + ".png"));
        // The picture for docs/: a salvo of shurikens in the air, or the shadows once they are out.
        shadowFrames = b && fight.world().findComponents<BossFiveSon>().size() >= 2 ? shadowFrames + 1 : 0;
        const bool salvo = b && b->isWaiting && b->FireRate < 1 && fight.elapsed() > 6;
        if (!pictured && (salvo || shadowFrames == 30)) pictured = fight.picture(BossFight::docs("boss_ninja.png"));
    });
    fight.report("BossFive");
    EXPECT_TRUE(beaten) << "not beaten in 150 s";
    EXPECT_TRUE(pictured);
}

// Each beaten boss throws the shurikens harder, so they fly out farther before they turn home.
// Through stage 7 they turn above the hero's row (the lowest 1.5 units of the screen), so the
// way home is the lane they came down; from the first stage they reach the lower half.
TEST_F(BossFiveTest, TheShurikensTurnHomeAboveTheHerosRowThroughStageSeven) {
    const float bottom = CameraControll::instance->cameraEdges.z;
    struct Case {
        int stage;
        float lowestAtLeast, lowestAtMost;
    };
    for (const Case& c : {Case{1, bottom + 1.5f, 0}, Case{4, bottom + 1.5f, 0}, Case{7, bottom + 1.5f, 0}}) {
        GameControll& gc = *GameControll::instance;
        gc.EnemyBulletSpeed = 15.0f * static_cast<float>(c.stage - 1);
        BossFive& b = descended();
        b.timetoChange = 1000;
        float lowest = 10;
        ASSERT_TRUE(until(
            [&] {
                for (const ObjectRef& s : b.listsuriken)
                    if (GameObject* o = s.get()) lowest = std::min(lowest, o->position().y);
                return b.timetoFire > 0;
            },
            15))
            << "stage " << c.stage;
        EXPECT_GE(lowest, c.lowestAtLeast) << "stage " << c.stage << ": a shuriken turned in the hero's row";
        EXPECT_LE(lowest, c.lowestAtMost) << "stage " << c.stage << ": the salvo stays in the upper half";
        world->destroy(&b.gameObject());
        frames(1);
    }
}
