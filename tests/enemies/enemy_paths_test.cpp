// Enemy flight: the firing band, the burst schedule, the fly-time floor, ice, ninjas, and the
// patrol that dashes only while its gun may fire.
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_path.h"
#include "enemies/follow_path.h"
#include "platform/box_collider.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "weapons/gun.h"
#include "../run/run_fixture.h"

using namespace engine;

// Builds enemies in a freshly launched run and steps them frame by frame, reading their public
// state between steps. SetUp leaves a run with its time and speed terms at zero and an inactive
// bullet object; flyer() hands out an enemy that fires copies of that bullet, and shots() counts
// the live ones. A test changes a flyer's fields before its next frames() or seconds() call, since
// the component first acts when the world steps. In these tests start_ true means flying and false
// means stopped to fire or dashing.
class EnemyPathsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        launch(1);
        frames(1);
        // At zero these leave the times given to flyer() as they are; the floor test raises
        // EnemyTimeSKill again to shorten one.
        GameControll::instance->EnemyTimeSKill = 0;
        GameControll::instance->EnemySpeed = 0;
        shot_ = &world->create("Shot");
        // Kept inactive so that shots() does not count it: an active object named "Shot" is a
        // fired copy.
        shot_->setActive(false);
    }
    EnemyPath& flyer(std::vector<Vec3> path, float skill = 0.5f) {
        GameObject& o = world->create("Flyer");
        o.tag = "Enemy";
        o.addComponent<BoxCollider2D>();
        auto& p = o.addComponent<EnemyPath>();
        p._x = std::move(path);
        p.speed = 6;
        p.notRanTime = true;
        p.startTimeToSkill = skill;
        p.startTimeToFire = 0.5f;
        p.startTimeToFireRate = 3;
        p.bullet = shot_;
        return p;
    }
    // Counts the shots alive right now, not a running total, so the burst test compares it from
    // frame to frame.
    int shots() const {
        int n = 0;
        world->forEachObject([&](GameObject& x) { n += x.name == "Shot" && x.activeSelf(); });
        return n;
    }
    GameObject* shot_ = nullptr;
};

TEST_F(EnemyPathsTest, NoStopToFireNearASide) {
    const float left = CameraControll::instance->cameraEdges.w;
    EnemyPath& p = flyer({{left + 0.5f, 3}, {left + 0.6f, 2}}, 0.1f);
    p.speed = 100;
    seconds(1);
    EXPECT_TRUE(p.start_) << "still flying half a unit inside the edge";
    EXPECT_EQ(shots(), 0);
    p.gameObject().setPosition({0, 2, 0});
    // Without this the tween could move the flyer back to its path beside the edge on the next
    // frame.
    p.Tween.kill();
    frames(1);
    EXPECT_FALSE(p.start_) << "stops once it is inside the band";
}

TEST_F(EnemyPathsTest, ABurstIsThreeShotsHalfASecondApartThenFlightOneSecondLater) {
    EnemyPath& p = flyer({{0, 3}, {0, 2}, {0, 1}}, 0.5f);
    // The first phase waits one shot interval; from the second on the shots start at once.
    std::vector<int> shotFrames;
    int resumed = -1, phases = 0, frame = 0, last = 0;
    bool wasFlying = true;
    // The 480-frame cap ends the loop even if the enemy never stops a second time; the assertion
    // on phases then fails.
    while (frame < 60 * 8 && phases < 2) {
        frames(1);
        ++frame;
        const int now = shots();
        // Checked before phases is raised below, so a shot fired on the very frame of the second
        // stop is still recorded. That is why the size is tested as at least three, not exactly
        // three.
        if (now > last && phases == 1) shotFrames.push_back(frame);
        last = now;
        if (wasFlying && !p.start_) ++phases;
        if (!wasFlying && p.start_ && phases == 1) resumed = frame;
        wasFlying = p.start_;
    }
    ASSERT_EQ(phases, 2);
    ASSERT_GE(resumed, 0);
    // shotFrames counts new shots only while phase 1 runs; the second phase's first shot ends it.
    ASSERT_GE(shotFrames.size(), 3u);
    // Half a second at 60 frames a second is 30 frames, with one frame of rounding allowed.
    EXPECT_NEAR(shotFrames[1] - shotFrames[0], 30, 1);
    EXPECT_NEAR(shotFrames[2] - shotFrames[1], 30, 1);
    EXPECT_NEAR(resumed - shotFrames[2], 60, 2) << "flies on 1 s after the last shot";
}

TEST_F(EnemyPathsTest, FlyTimeHasAFloorOfAFifthOfASecond) {
    GameControll::instance->EnemyTimeSKill = 10;
    EnemyPath& p = flyer({{0, 3}, {0, 2}}, 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(p.startTimeToSkill, 0.2f);
    // The same frame that sets the floor also counts down once: 0.2 - 1/60 leaves about 0.183.
    EXPECT_FLOAT_EQ(p.timetoSkill, 0.2f - 1.0f / 60);
}

TEST_F(EnemyPathsTest, AnIcedEnemyHoldsStillAndSilentThenGoesOn) {
    // Five seconds of flight outlast the whole test, so a stop to fire cannot be mistaken for the
    // freeze.
    EnemyPath& p = flyer({{0, 4}, {0, -4}}, 5);
    p.startTimeToIce = 1;
    frames(10);
    GameObject& ice = world->create("Ice");
    ice.tag = "BulletIce";
    p.onTriggerEnter(ice);
    frames(1);
    const Vec3 at = p.gameObject().position();
    seconds(0.5f);
    p.onTriggerEnter(ice);  // a second hit does not lengthen the freeze
    // About 0.97 s of the 1 s freeze have passed here. The next 0.1 s goes past its end, while a
    // freeze restarted by the second hit would last to about 1.5 s.
    seconds(0.45f);
    EXPECT_EQ(p.gameObject().position(), at);
    EXPECT_EQ(shots(), 0);
    seconds(0.1f);
    EXPECT_FALSE(p.isIce);
    frames(5);
    EXPECT_LT(p.gameObject().position().y, at.y) << "flies on from where it was";
}

TEST_F(EnemyPathsTest, ANinjaCannotBeHitWhileFlyingButCanWhileFiring) {
    EnemyPath& p = flyer({{0, 3}, {0, 2}, {0, 1}}, 0.5f);
    p.isNinja = true;
    frames(5);
    auto* box = p.gameObject().getComponent<BoxCollider2D>();
    EXPECT_FALSE(box->enabled);
    EXPECT_FALSE(p.isNinjaEffect);
    for (int f = 0; f < 120 && p.start_; ++f) frames(1);
    ASSERT_FALSE(p.start_);
    // The collider is read a frame after start_ falls, not on the same one.
    frames(1);
    EXPECT_TRUE(box->enabled);
    EXPECT_TRUE(p.isNinjaEffect);
}

TEST_F(EnemyPathsTest, APatrolWhoseGunIsOffNeverDashes) {
    GameObject& o = world->create("Patrol");
    auto& f = o.addComponent<FollowPath>();
    f.listPathPoint = {{-1, 3}, {1, 3}};
    f.startTimeToFire = 0.3f;
    GameObject& g = world->create("Gun", &o);
    auto& gun = g.addComponent<Gun>();
    gun.StartGame = false;
    GameObject& hero = world->create("Hero");
    hero.tag = "Player";
    hero.localPosition = {0, -3, 0};
    float lowest = 10;
    // Three seconds is ten times startTimeToFire, so the timer alone would have allowed a dash
    // many times over.
    for (int i = 0; i < 180; ++i) {
        frames(1);
        lowest = std::min(lowest, o.position().y);
        ASSERT_TRUE(f.start_);
    }
    EXPECT_NEAR(lowest, 3, 1e-4f) << "stays on its patrol line";
    gun.StartGame = true;
    frames(30);
    EXPECT_FALSE(f.start_);
    EXPECT_LT(o.position().y, 3) << "dashes at the hero once its gun may fire";
}
