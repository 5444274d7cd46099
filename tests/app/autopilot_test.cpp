// The autopilot flying the real run scene through the world the program builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/autopilot.h"
#include "app/world_setup.h"
#include "platform/box_collider.h"
#include "platform/rigidbody.h"
#include "platform/store_system.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "scenes/gameplay_parts.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Counts the times it touches the hero; stands in for an enemy shot whatever the weapons do.
class HitCounter : public engine::Behaviour<HitCounter> {
public:
    // Shared by the shots, because each one carries its own HitCounter and the tests want the
    // total. It outlives a world, so it has to be set back to 0 before a new count.
    static inline int hits = 0;
    void onTriggerEnter(GameObject& other) override {
        if (other.tag == "Player") ++hits;
    }
};

// Holds one world at a time together with the data directory it saves to. launch() builds the
// world, frames() steps it at 60 frames a second, and the other helpers look things up in
// whichever world is current, so pointers from before a second launch() must not be kept.
class AutopilotRun : public testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so that two tests do not share saved data. Removing it
        // first clears what an interrupted earlier run left behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("skyguard-autopilot-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        HitCounter::hits = 0;
    }
    void TearDown() override {
        // The world goes first, since it keeps its store in the directory deleted next.
        world.reset();
        std::filesystem::remove_all(dir_);
    }

    void launch(int tutorialStage, bool autopilot = true, uint64_t seed = 3) {
        // The old world is destroyed before the next one is made on the same directory. The
        // directory itself is not emptied here, so a second launch in a test starts from whatever
        // the first one left there.
        world.reset();
        app::WorldSetup setup;
        setup.seed = seed;
        setup.dataDir = dir_.string();
        setup.autopilot = autopilot;
        setup.botSkill = "expert";  // the pilot's own steering, without a player model's limits
        world = app::makeWorld(setup);
        world->loadSceneNow("GamePlay");
        // Stored after the scene is loaded, as the store belongs to the new world, but before the
        // first frame is stepped.
        store().setInt(GameData::TUTORIAL, tutorialStage);
    }
    engine::KeyValueStore& store() { return world->system<engine::StoreSystem>()->store(); }
    app::Autopilot* pilot() { return world->system<app::Autopilot>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
    }
    GameObject* hero() { return world->findWithTag("Player"); }

    // A shot from above, aimed at where the hero is now, moved by its body's velocity.
    void fireAtHero(float speed) {
        // The start point is 0.6 to the right and 3.2 above, about 3.26 units away. At speed 7 the
        // shot arrives after roughly 0.47 s (28 frames), at speed 4 after roughly 0.81 s (49
        // frames). It does not home, so a hero that moves away in that time is missed.
        const Vec2 target = hero()->position().xy();
        const Vec2 from{target.x + 0.6f, target.y + 3.2f};
        GameObject& shot = world->create("TestShot");
        shot.tag = "BulletBoss";
        shot.layer = scenes::gameplay::kLayerEnemyBullet;
        shot.localPosition = {from.x, from.y, 0};
        shot.addComponent<engine::BoxCollider2D>().size = {0.25f, 0.25f};
        shot.addComponent<HitCounter>();
        auto& body = shot.addComponent<engine::Rigidbody2D>();
        // Kinematic and without gravity, the shot keeps a straight line at constant speed.
        body.setBodyType(engine::BodyType::Kinematic);
        body.setGravityScale(0);
        body.setVelocity((target - from).normalized() * speed);
        world->destroy(&shot, 2.0f);
    }

    std::unique_ptr<engine::World> world;

private:
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(AutopilotRun, FliesTheFirstRunToItsEndPressingStartAndHyper) {
    launch(0);
    // Looks twice a second, for at most 20 * 30 frames = 10 s, until the intro flag is set. The
    // instance is tested first because it may still be null.
    for (int s = 0; s < 20 && !(AirControll::instance && AirControll::instance->Intro); ++s) frames(30);
    ASSERT_GE(pilot()->startPresses(), 1);
    // The lesson's last courier drops a hyper charge, and the first charge of the first run
    // pauses everything until it is spent.
    ASSERT_NE(PlayerControll::instance, nullptr);
    // At most 150 s of game time; leaving the GamePlay scene ends the wait early.
    for (int s = 0; s < 150 && world->sceneName() == "GamePlay"; ++s) frames(60);
    EXPECT_EQ(world->sceneName(), "Menu") << "the first run ends with the fly-out";
    EXPECT_EQ(store().getInt(GameData::TUTORIAL), 1);
    EXPECT_EQ(pilot()->hyperPresses(), 1);
    frames(2);
    EXPECT_FALSE(pilot()->fingerDown()) << "outside the run the finger is lifted";
    EXPECT_EQ(world->input().touchCount(), 0);
}

TEST_F(AutopilotRun, KeepsOneFingerDownAndMovesTheHeroByDragging) {
    launch(1);
    frames(90);  // the fly-in
    ASSERT_TRUE(AirControll::instance && AirControll::instance->Intro);
    // Start values beyond any real position, so the first sample replaces both.
    float lowX = 1e9f, highX = -1e9f;
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1);
        ASSERT_EQ(world->input().touchCount(), 1) << "frame " << i;
        // Asked after each of 1200 frames (20 s): a single frame with the finger lifted, newly
        // pressed or resting would fail here.
        ASSERT_EQ(world->input().getTouch(0).phase, engine::TouchPhase::Moved) << "frame " << i;
        const float x = hero()->position().x;
        lowX = std::min(lowX, x);
        highX = std::max(highX, x);
    }
    EXPECT_TRUE(pilot()->fingerDown());
    EXPECT_GT(highX - lowX, 1.0f) << "it flies about, chasing enemies and coins";
}

TEST_F(AutopilotRun, TheSameSeedFliesTheSameRun) {
    // Builds a new world from seed 11 and samples x and y once a second for 30 s, giving 60
    // floats. The two lists are compared exactly, without a tolerance, so randomness that does not
    // come from the seed shows up as a difference.
    auto track = [this] {
        launch(1, true, 11);
        std::vector<float> xs;
        for (int s = 0; s < 30; ++s) {
            frames(60);
            xs.push_back(hero()->position().x);
            xs.push_back(hero()->position().y);
        }
        return xs;
    };
    const auto first = track();
    const auto second = track();
    EXPECT_EQ(first, second);
}

TEST_F(AutopilotRun, DodgesShotsAimedAtTheHeroThatHitAHeroStandingStill) {
    // Runs the same 16 shots, one every half second, with or without the pilot. The run without it
    // is the control: only because those shots hit does a count of 0 with the pilot mean that it
    // dodged.
    auto hitsTaken = [this](bool autopilot) {
        launch(1, autopilot);
        frames(90);
        // Clears the total left by the previous call, which is still in the static counter.
        HitCounter::hits = 0;
        for (int i = 0; i < 16; ++i) {
            fireAtHero(7);
            frames(30);
        }
        // One more second lets the last shot finish its flight of about half a second.
        frames(60);
        return HitCounter::hits;
    };
    const int standingStill = hitsTaken(false);
    const int flown = hitsTaken(true);
    EXPECT_GE(standingStill, 12) << "the shots are aimed well";
    EXPECT_EQ(flown, 0);
}

TEST_F(AutopilotRun, SpendsAHyperChargeWhenTheSkyFillsUpNotBefore) {
    launch(1);
    frames(90);
    ASSERT_NE(PlayerControll::instance, nullptr);
    PlayerControll::instance->plusHyperSkill();
    frames(60);
    EXPECT_EQ(pilot()->hyperPresses(), 0) << "a quiet sky is no reason";
    EXPECT_EQ(PlayerControll::instance->countuseSkill, 1);
    // Six slow shots at once plus ten enemies in a row from x = -2.0 to 1.6 make the sky crowded.
    // In the 30 frames that follow, a shot at speed 4 covers 2 of its 3.26 units, so the threat is
    // still in the air while the pilot decides.
    for (int i = 0; i < 6; ++i) fireAtHero(4);
    for (int i = 0; i < 10; ++i) {
        GameObject& crowd = world->create("TestEnemy");
        crowd.tag = "Enemy";
        crowd.localPosition = {-2.0f + 0.4f * static_cast<float>(i), 2.5f, 0};
    }
    frames(30);
    EXPECT_EQ(pilot()->hyperPresses(), 1);
    EXPECT_EQ(PlayerControll::instance->countuseSkill, 0);
}
