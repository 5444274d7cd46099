// Patterns of the shooters' gun: random muzzle, ring of homing bullets, bursts, the plain
// timer with loop off, and the fire ball.
#include <map>
#include <set>

#include "weapons/gun.h"
#include "weapons_fixture.h"

using namespace engine;

// Builds a bare gun and reports its shots frame by frame. seen_ lasts for the whole test, so each
// object is reported once, even if it is switched off and on again later.
class GunTest : public WeaponsFixture {
protected:
    // A gun at the right edge with `muzzles` muzzles spread along x, and a still bullet
    // template (no push) so each shot stays where it was fired.
    Gun& gunWith(int muzzles) {
        GameObject& g = world->create("TestGun");
        g.setPosition({kSideX, 2, 0});
        auto& gun = g.addComponent<Gun>();
        for (int i = 0; i < muzzles; ++i) {
            GameObject& m = world->create("Muzzle", &g);
            // Spaced 0.3 apart (0, 0.3, 0.6 for three muzzles), so that a shot's position matches
            // one muzzle only.
            m.localPosition = {0.3f * static_cast<float>(i), 0, 0};
            gun.firePoint.push_back(&m);
        }
        GameObject& b = world->create("TestShot");
        b.addComponent<Bullet>();
        // Switched off, so the template, which has the same name as its shots, is not counted as
        // one.
        b.setActive(false);
        gun.bullet = {&b};
        gun.bulletSpeed = 0;
        // 0.05 s is 3 frames at 60 a second, far shorter than the waits in the tests, so a silent
        // gun is not merely a slow one.
        gun.starttimeDelay = 0.05f;
        gun.StartGame = true;
        return gun;
    }
    // Shots that appeared since the last call, with the muzzle index each came from.
    std::vector<int> newShots(const Gun& gun) {
        std::vector<int> out;
        world->forEachObject([&](GameObject& o) {
            if (o.name != "TestShot" || !o.activeSelf() || seen_.count(&o)) return;
            seen_.insert(&o);
            // Stays -1 if the shot is at no muzzle, for instance because it has moved since it was
            // fired.
            int index = -1;
            for (size_t i = 0; i < gun.firePoint.size(); ++i)
                if (samePosition(o.position(), gun.firePoint[i]->position())) index = static_cast<int>(i);
            out.push_back(index);
        });
        return out;
    }
    std::set<GameObject*> seen_;
};

// Collects the muzzles in firing order by asking after every frame. Over 600 frames, about 10 s,
// the first shot must not be from muzzle 0 and no two shots in a row may share a muzzle, yet all
// three must turn up.
TEST_F(GunTest, RandomMuzzleNeverStartsAtMuzzleZeroNorRepeatsAMuzzle) {
    launch(1, {}, 7);
    frames(1);
    Gun& gun = gunWith(3);
    gun.RandomPoin = true;
    std::vector<int> order;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        for (int m : newShots(gun)) order.push_back(m);
    }
    ASSERT_GT(order.size(), 50u);
    EXPECT_NE(order.front(), 0);
    std::map<int, int> uses;
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_GE(order[i], 0) << "every shot leaves from a muzzle";
        ++uses[order[i]];
        if (i > 0) {
            ASSERT_NE(order[i], order[i - 1]) << "shot " << i;
        }
    }
    EXPECT_EQ(uses.size(), 3u) << "every muzzle is used";
}

// Follows from the two rules above: the first shot may not leave from muzzle 0, and with a single
// muzzle there is no other to choose.
TEST_F(GunTest, RandomMuzzleWithASingleMuzzleNeverFires) {
    launch(1);
    frames(1);
    Gun& gun = gunWith(1);
    gun.RandomPoin = true;
    frames(120);
    EXPECT_TRUE(newShots(gun).empty());
}

// The gun waits for its last ring to stop existing, not to become inactive. Bullets that only go
// back to the pool therefore block it, and destroying them releases the next ring.
TEST_F(GunTest, ARingFiresAgainOnlyWhenEveryBulletOfTheLastOneIsDestroyed) {
    launch(1);
    frames(1);
    Gun& gun = gunWith(4);
    gun.ArrayMove = true;
    frames(1);
    std::vector<ObjectRef> ring;
    world->forEachObject([&](GameObject& o) {
        if (o.name == "TestShot" && o.activeSelf()) ring.push_back(&o);
    });
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring[0]->parent(), &gun.gameObject()) << "the ring rides with its gun";
    for (auto& r : ring) EXPECT_TRUE(r->getComponent<Bullet>()->ismovetoTaget);
    // Back in the pool they still exist and hold the next ring back.
    for (auto& r : ring) world->pool().despawn(r.get());
    // Half a second is ten times the delay of 0.05 s, so it is the pooled ring and not the timer
    // that holds the gun back.
    frames(30);
    int active = 0;
    world->forEachObject([&](GameObject& o) { active += o.name == "TestShot" && o.activeSelf(); });
    EXPECT_EQ(active, 0);
    for (auto& r : ring) world->destroy(r.get());
    frames(3);  // gone at the end of this frame, noticed in the next, fired in the one after
    active = 0;
    world->forEachObject([&](GameObject& o) { active += o.name == "TestShot" && o.activeSelf(); });
    EXPECT_EQ(active, 4) << "the next ring, at once";
}

// With shots 0.1 s apart the burst of 3 is over well within the first second. The 300 frames,
// about 5 s, show that no second burst follows while loop is off.
TEST_F(GunTest, ABurstGunWithoutLoopFiresExactlyItsBurstInItsLife) {
    launch(1);
    frames(1);
    Gun& gun = gunWith(1);
    gun.Normal = true;
    gun.isFireRate = true;
    gun.loop = false;
    gun.startFireRate = 3;
    gun.startTimeToFire = 0.1f;
    size_t shots = 0;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        shots += newShots(gun).size();
    }
    EXPECT_EQ(shots, 3u);
}

TEST_F(GunTest, APlainGunWithLoopOffHoldsItsTimerAtOneSecond) {
    launch(1);
    frames(1);
    Gun& gun = gunWith(2);
    gun.Normal = true;
    gun.starttimeDelay = 0.3f;
    frames(1);
    EXPECT_EQ(newShots(gun).size(), 2u) << "the first shot at once, one bullet per muzzle";
    gun.loop = false;
    frames(120);
    EXPECT_TRUE(newShots(gun).empty());
    EXPECT_FLOAT_EQ(gun.timeDelay, 1);
    gun.loop = true;
    // 58 frames are about 0.97 s and 62 about 1.03 s, so the two checks enclose the moment the
    // held second runs out.
    frames(58);
    EXPECT_TRUE(newShots(gun).empty());
    frames(4);
    EXPECT_EQ(newShots(gun).size(), 2u) << "1 s after loop is set again";
}

// The ball is a gun that follows the hero sideways for startTimetoFireBall seconds, then leaves
// one bullet behind and is destroyed. The checks 0.2 s before and 0.2 s after that time enclose
// the drop.
TEST_F(GunTest, TheFireBallAimsAtTheHeroThenDropsItsShotAndRemovesItself) {
    launch(1);
    seconds(1.5f);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    GameObject* templ = gc().FireBall.get();
    ASSERT_NE(templ, nullptr);
    GameObject& ball = world->instantiate(*templ, {0.12f, 3.48f, 0}, 0);
    Gun& gun = *ball.getComponent<Gun>();
    // Puts the hero well to the left of the ball's start at x = 0.12, so that the aiming shows as
    // a smaller x while y stays at 3.48.
    hero->setPosition({-1.5f, hero->position().y, 0});
    gun.FireBallWar(hero, true);
    ObjectRef ref = &ball;
    const float aim = gun.startTimetoFireBall;
    seconds(aim - 0.2f);
    ASSERT_TRUE(ref);
    EXPECT_LT(ball.position().x, 0.12f) << "moves towards the hero's x";
    EXPECT_NEAR(ball.position().y, 3.48f, 1e-4f);
    seconds(0.4f);
    EXPECT_FALSE(ref);
    std::vector<GameObject*> shots;
    // By now the ball itself is gone, so the single object found under this tag is the shot it
    // dropped.
    for (GameObject* o : world->findAllWithTag("FireBall")) shots.push_back(o);
    ASSERT_EQ(shots.size(), 1u);
    Bullet* b = shots[0]->getComponent<Bullet>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnemy && b->isFireBall);
    frames(5);
    EXPECT_LT(shots[0]->getComponent<Rigidbody2D>()->velocity().y, 0) << "falls towards the hero";
}
