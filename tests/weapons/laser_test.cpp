// The damaging beam: damage on every frame of contact, the end point without a hit, the fade.
#include "platform/line_renderer.h"
#include "weapons/laser.h"
#include "weapons_fixture.h"

using namespace engine;

// Fires a Laser through simulated frames of a launched run and checks enemy health loss, the
// beam's end point and its shutdown. The shared helper builds a muzzle, a beam and a glow in the
// run's world. Tests then advance one frame before starting the beam, so that health baselines
// already include what the enemy gains on start.
class LaserTest : public WeaponsFixture {
protected:
    Laser& beamAt(Vec3 muzzleAt) {
        GameObject& muzzle = world->create("TestMuzzle");
        muzzle.setPosition(muzzleAt);
        GameObject& holder = world->create("TestLaser");
        holder.addComponent<LineRenderer>();
        holder.addComponent<LineRenderer>();  // halo
        auto& l = holder.addComponent<Laser>();
        l.transformPointA = &muzzle;
        // The mask holds one bit per layer, so only the enemy layer is selected.
        l.whattohit = 1u << scenes::gameplay::kLayerEnemy;
        l.startTimeFire = 2;
        GameObject& glow = world->create("TestMuzzleGlow");
        glow.setActive(false);
        l.ShootEffect = &glow;
        return l;
    }
};

TEST_F(LaserTest, AHeroBeamOnAnEnemyForNFramesDealsNTimesTruncatedDamageTimesFive) {
    launch(1);
    frames(1);
    // The fraction is dropped before multiplying: 12.6 becomes 12, so each frame costs 60 health
    // and 40 frames cost 2400, well below the enemy's 100000.
    gc().DamePlayer = 12.6f;
    Enemy& e = enemyAt({kSideX, 1, 0});
    Laser& l = beamAt({kSideX, -2, 0});
    frames(1);
    const int full = e.stats.curHealth();
    l.startLaser();
    for (int n = 1; n <= 40; ++n) {
        frames(1);
        ASSERT_EQ(full - e.stats.curHealth(), n * 12 * 5) << "after " << n << " frames";
    }
    // The end point sits where the ray met the enemy's box.
    EXPECT_NEAR(l.fake.y, 0.6f, 1e-4f);
    EXPECT_TRUE(l.lRend->enabled) << "shown 0.5 s after the start";
}

TEST_F(LaserTest, AStraightBeamThatHitsNothingEndsElevenAboveItsMuzzleAndFadesOut) {
    launch(1);
    frames(1);
    Laser& l = beamAt({kSideX, -2, 0});
    frames(1);
    l.startLaser();
    frames(20);
    EXPECT_FLOAT_EQ(l.fake.x, kSideX);
    // The muzzle is at y -2, and -2 + 11 = 9.
    EXPECT_FLOAT_EQ(l.fake.y, 9);
    const auto& points = l.lRend->positions();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_FLOAT_EQ(points.back().y, 9);
    EXPECT_FLOAT_EQ(points.front().y, -2);
    EXPECT_TRUE(l.shooteffect) << "muzzle effect while firing";
    // 2 s of fire and about 1 s of fade.
    seconds(2.5f);
    // By now the 2 s of fire are over and the fade is partway, so the beam still counts as
    // started.
    EXPECT_TRUE(l.isStart);
    EXPECT_LT(l.alpha, 1);
    seconds(0.7f);
    EXPECT_FALSE(l.isStart);
    EXPECT_FALSE(l.lRend->enabled);
}

TEST_F(LaserTest, APetBeamDealsItsOwnDamageAndSwitchesOffWhenTheRunEnds) {
    launch(1);
    frames(1);
    Enemy& e = enemyAt({kSideX, 1, 0});
    Laser& l = beamAt({kSideX, -2, 0});
    l.ispet = true;
    l.DamePet = 7;
    frames(1);
    const int full = e.stats.curHealth();
    l.isStart = true;
    frames(4);
    // Pet damage is not multiplied by five: 4 frames x 7 = 28.
    EXPECT_EQ(full - e.stats.curHealth(), 28);
    gc().isGameOver = true;
    frames(1);
    EXPECT_FALSE(l.isStart);
    EXPECT_FALSE(l.lRend->enabled);
}
