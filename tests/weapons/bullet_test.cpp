// Bullet behaviour through the run scene: the grow step, the three hit rules and their edge
// cases, the chase without a hero.
#include <set>

#include "player/player_controll.h"
#include "support/param_names.h"
#include "weapons_fixture.h"

using namespace engine;

namespace {
// Takes a snapshot of the objects that are active along with their parents and whose name starts
// with the prefix: rfind(prefix, 0) can match only at position 0. Two snapshots can be compared by
// address, which is how the grow test below picks out a new shot among those already flying.
std::set<GameObject*> activeNamed(World& w, const std::string& prefix) {
    std::set<GameObject*> out;
    w.forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.name.rfind(prefix, 0) == 0) out.insert(&o);
    });
    return out;
}
}  // namespace

class BulletTest : public WeaponsFixture {};

class BulletGrowTest : public WeaponsFixture, public testing::WithParamInterface<float> {};

// Each growing frame adds 0.03: 0.1 + 21 * 0.03 = 0.73. The count is 21 at all three frame times,
// so growth goes by frames and not by seconds; scaling the step by the frame time would break this
// test.
TEST_P(BulletGrowTest, AHeroShotGrowsFor21FramesToAbout073WhateverTheFrameRate) {
    const float frameTime = GetParam();
    launch(1);
    seconds(1.5f);  // the hero is on screen and shooting
    GunPlayer* gun = heroGun();
    ASSERT_NE(gun, nullptr);
    // Must be taken before InitBullet(), because the gun is already shooting and other hero shots
    // are active. A shot missing from this set is the one InitBullet() made.
    const auto before = activeNamed(*world, "HeroShot");
    gun->bulletSpeed = 0;  // stays on screen: only the grow step is watched
    gun->InitBullet();
    GameObject* shot = nullptr;
    for (GameObject* o : activeNamed(*world, "HeroShot"))
        if (!before.count(o)) shot = o;
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->localScale.x, 0.1f);
    // The reference turns false once the object is destroyed, so the loop and the final check ask
    // it before they touch the raw pointer.
    ObjectRef ref = shot;
    int growing = 0;
    // 40 frames leave 19 after the last growing one, which shows that the growth stops rather than
    // merely reaching 0.73 on the way.
    for (int i = 0; i < 40 && ref && shot->activeInHierarchy(); ++i) {
        const float was = shot->localScale.x;
        world->frame(frameTime);
        if (shot->localScale.x > was) ++growing;
    }
    ASSERT_TRUE(ref && shot->activeInHierarchy()) << "still flying after 40 frames";
    EXPECT_EQ(growing, 21);
    EXPECT_NEAR(shot->localScale.x, 0.73f, 0.001f);
    EXPECT_NEAR(shot->localScale.y, 0.73f, 0.001f);
}

// The reciprocal of a float such as 1/60 need not be exactly 60, so it is rounded before it
// becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(FrameRates, BulletGrowTest, testing::Values(1.0f / 60, 1.0f / 30, 1.0f / 120),
                         [](const auto& info) { return "fps" + testsupport::numberName(std::round(1 / info.param)); });

// One pet shot. Both sides get a level (lv) and a stage (vs), so that reading the wrong side gives
// a different total from the expected one.
struct PetCase {
    const char* name;
    bool left;
    float dame;
    int lvLeft, vsLeft, lvRight, vsRight;
    int expected;
};

class PetBulletTest : public WeaponsFixture, public testing::WithParamInterface<PetCase> {};

// The damage is the truncated Dame plus level times stage of the side that isPetLeft selects. The
// enemy's health is read before the bullet exists, so the drop belongs to this bullet alone.
TEST_P(PetBulletTest, APetBulletDealsItsTruncatedDamePlusItsSidesLevelTimesStage) {
    const PetCase c = GetParam();
    launch(1);
    frames(1);
    gc().lvPetLeft = c.lvLeft;
    gc().vsPetLeft = c.vsLeft;
    gc().lvPetRight = c.lvRight;
    gc().vsPetRight = c.vsRight;
    gc().DamePlayer = 1000;  // must not count for a pet bullet
    Enemy& e = enemyAt({kSideX, 0, 0});
    frames(1);
    const int full = e.stats.curHealth();
    Bullet& b = bulletAt({kSideX, 0, 0});
    b.isPet = true;
    b.Dame = c.dame;
    b.isPetLeft = c.left;
    // Taken before the hit, because b refers to a component that goes away with its object; after
    // the frames only this reference may be asked.
    ObjectRef shot = &b.gameObject();
    frames(2);
    EXPECT_EQ(full - e.stats.curHealth(), c.expected);
    EXPECT_FALSE(shot) << "a bullet that was not pooled is destroyed when it would go back";
}

// In order: 12 + 3 * 4 = 24, where the left side would give 12 + 9 * 9 = 93; 12 + 2 * 3 = 18,
// where the right side would give 24; and 5 + 0 * 1 = 5, where rounding 5.99 would give 6.
INSTANTIATE_TEST_SUITE_P(Sides, PetBulletTest,
                         testing::Values(PetCase{"rightPetReadsTheRightSide", false, 12.7f, 9, 9, 3, 4, 24},
                                         PetCase{"leftPetReadsTheLeftSide", true, 12.7f, 2, 3, 3, 4, 18},
                                         PetCase{"levelZeroPetDealsItsTruncatedDame", false, 5.99f, 0, 1, 0, 1, 5}),
                         testsupport::ByCaseName{});

// DamePlayer 37.9 costs the enemy 37. Unlike the pet bullet above, this one came from the pool, so
// after the hit it is switched off instead of destroyed.
TEST_F(BulletTest, AHeroBulletDealsTheTruncatedRunDamageAndGoesBackToThePool) {
    launch(1);
    frames(1);
    Enemy& e = enemyAt({kSideX, 0, 0});
    frames(1);
    const int full = e.stats.curHealth();
    gc().DamePlayer = 37.9f;
    // A pooled copy, as the guns fire them.
    Bullet& templ = bulletAt({0, 0, 0});
    // Set on the template before the spawn so that the copy carries it. The template is then
    // switched off and takes no part in the frames that follow.
    templ.isPlayer = true;
    templ.gameObject().setActive(false);
    GameObject& shot = world->pool().spawn(templ.gameObject(), {kSideX, 0, 0}, 0);
    frames(2);
    EXPECT_EQ(full - e.stats.curHealth(), 37);
    EXPECT_FALSE(shot.destroyed());
    EXPECT_FALSE(shot.activeSelf()) << "back in the pool, still existing";
}

TEST_F(BulletTest, ANotDestroyBulletHitsEveryEnemyOnceForEachContact) {
    launch(1);
    frames(1);
    gc().DamePlayer = 10;
    Enemy& low = enemyAt({kSideX, 0, 0});
    Enemy& high = enemyAt({kSideX, 1.5f, 0});
    frames(1);
    const int fullLow = low.stats.curHealth(), fullHigh = high.stats.curHealth();
    // The steps take it from y = -1.2 by 80 * 0.05 = 4 up to 2.8, past the enemies at 0 and 1.5.
    // It overlaps each of them for many frames, yet each loses 10 only once.
    Bullet& b = bulletAt({kSideX, -1.2f, 0});
    b.isPlayer = true;
    b.notDestroy = true;
    GameObject& o = b.gameObject();
    // Up through both and clear of them, 0.05 units a frame.
    for (int i = 0; i < 80; ++i) {
        o.translate({0, 0.05f, 0});
        frames(1);
    }
    ASSERT_FALSE(o.destroyed());
    EXPECT_EQ(fullLow - low.stats.curHealth(), 10);
    EXPECT_EQ(fullHigh - high.stats.curHealth(), 10);
    // Back down through the upper one: a second contact.
    for (int i = 0; i < 30; ++i) {
        // 30 steps lower it by 1.5, from 2.8 to 1.3: into the upper enemy again but short of the
        // lower one, whose loss therefore stays at 10.
        o.translate({0, -0.05f, 0});
        frames(1);
    }
    EXPECT_EQ(fullHigh - high.stats.curHealth(), 20);
    EXPECT_EQ(fullLow - low.stats.curHealth(), 10);
}

TEST_F(BulletTest, AnEnemyBulletHurtsTheHeroUnlessItIsProtectedAndIsDestroyed) {
    launch(1);
    seconds(1.5f);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const int lives = PlayerControll::_remainingLives;
    gc().isNotHurt = true;
    Bullet& passing = bulletAt(hero->position(), scenes::gameplay::kLayerEnemyBullet, "BulletBoss");
    passing.isEnemy = true;
    ObjectRef first = &passing.gameObject();
    frames(2);
    EXPECT_EQ(PlayerControll::_remainingLives, lives);
    EXPECT_TRUE(first && first->activeSelf()) << "passes through without effect";
    // The first bullet is still active on the hero. It has to go before the protection ends, or it
    // could take a life too and the loss could not be put down to the second bullet.
    world->destroy(first.get());
    gc().isNotHurt = false;
    Bullet& hitting = bulletAt(hero->position(), scenes::gameplay::kLayerEnemyBullet, "BulletBoss");
    hitting.isEnemy = true;
    ObjectRef second = &hitting.gameObject();
    frames(2);
    EXPECT_EQ(PlayerControll::_remainingLives, lives - 1);
    EXPECT_FALSE(second);
}

// The effect appears 0.4 below the enemy's own position, whatever the bullet's height, and one
// unit higher for a boss with isBossThree. With both enemies at y = 0 that gives -0.4 and 0.6.
TEST_F(BulletTest, AHitOnTheThirdBossShowsItsEffectOneUnitHigher) {
    launch(1);
    frames(1);
    GameObject& spark = world->create("SparkTemplate");
    spark.setActive(false);
    Enemy& plain = enemyAt({kSideX, 0, 0});
    Enemy& boss = enemyAt({-kSideX, 0, 0}, 100000, "Boss");
    boss.isBossThree = true;
    frames(1);
    for (float x : {kSideX, -kSideX}) {
        Bullet& b = bulletAt({x, 0.1f, 0});
        b.isPlayer = true;
        b.hitEffect = &spark;
    }
    frames(1);
    std::vector<float> ys;
    world->forEachObject([&](GameObject& o) {
        // Matches the effects by the template's name; the template itself is inactive and drops
        // out through activeSelf().
        if (o.name == "SparkTemplate" && o.activeSelf()) ys.push_back(o.position().y);
    });
    ASSERT_EQ(ys.size(), 2u);
    // Sorting makes the result independent of the order in which objects are visited: the plain
    // enemy's effect is the lower one.
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], plain.gameObject().position().y - 0.4f, 1e-4f);
    EXPECT_NEAR(ys[1], boss.gameObject().position().y - 0.4f + 1, 1e-4f);
}

TEST_F(BulletTest, AChasingBulletWithoutAHeroDoesNothingElseThatFrame) {
    launch(1);
    seconds(1.5f);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    // The bullet looks the hero up by tag, so changing the tag hides the hero while the object
    // stays in the world and can be brought back later.
    hero->tag = "Untagged";
    Bullet& b = bulletAt({kSideX, 2, 0}, scenes::gameplay::kLayerEnemyBullet, "BulletBoss");
    b.isMoveToward = true;
    b.Speed = 3;
    b.isRotate = true;
    b.isMovetoPOS = true;
    // Straight below the start, so a fly-to-point step would show up as a change in y. While the
    // chase finds no hero, neither this move nor the spin may run.
    b.tagetPos = {kSideX, -3, 0};
    frames(10);
    EXPECT_FLOAT_EQ(b.gameObject().localRotation, 0) << "no spin";
    EXPECT_NEAR(b.gameObject().position().y, 2, 1e-5f) << "no fly-to-point";
    // The 40 frames after this last about 0.67 s at 60 a second, longer than the 0.5 s search
    // interval.
    hero->tag = "Player";
    frames(40);  // the next search finds it (at most 0.5 s later)
    EXPECT_GT(b.gameObject().localRotation, 0);
    EXPECT_LT(distance(b.gameObject().position().xy(), hero->position().xy()), distance(Vec2{kSideX, 2}, hero->position().xy()));
}
