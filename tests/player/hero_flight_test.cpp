// The hero's fly-in, relative drag inside the screen, camera sway and the first run's wait,
// driven by scripted touches through the frame loop.
#include <algorithm>

#include "platform/camera.h"
#include "platform/ui_system.h"
#include "player/air_controll.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "../run/run_fixture.h"

using namespace engine;

namespace {
// Builds one scripted finger event. The time is in seconds and the point is a fraction of the
// screen with y growing downwards, so (0.99, 0.01) is near the top right corner. An Up event can
// leave the point out.
app::ScriptCommand touch(app::ScriptCommand::Kind kind, double at, float x = 0, float y = 0) {
    app::ScriptCommand c{kind};
    c.at = at;
    c.point = {x, y};
    return c;
}
using K = app::ScriptCommand::Kind;
// The view is 10 units high, so a 1080 by 1920 screen is 5.625 units wide.
constexpr float kWidth = 10.0f * 1080 / 1920;  // world units across the screen
}  // namespace

class HeroFlightTest : public RunFixture {
protected:
    // Goes through the static instance, so launch() must have run first.
    GameObject& anchor() { return AirControll::instance->gameObject(); }
};

TEST_F(HeroFlightTest, TheFlyInStopsJustAboveMinusThreeAndHandsTheHeroToTheFinger) {
    launch(1);
    frames(1);
    EXPECT_FALSE(AirControll::instance->Intro);
    EXPECT_LT(anchor().position().y, -3);
    seconds(1.5f);
    EXPECT_TRUE(AirControll::instance->Intro);
    // The resting height is checked as a narrow band because movement advances in steps and need
    // not land on an exact value.
    EXPECT_GT(anchor().position().y, -3);
    EXPECT_LT(anchor().position().y, -2.85f);
    EXPECT_TRUE(LevelControll::instance->StartGame);
    EXPECT_TRUE(world->log().contains("StartShoot_1"));
    EXPECT_FALSE(world->findAllWithTag("Bullet").empty()) << "the hero fires";
}

TEST_F(HeroFlightTest, ADragFarFromTheHeroMovesItByTheFingersMotionOnly) {
    launch(1, {touch(K::Down, 1.5, 0.9f, 0.2f), touch(K::Move, 1.6, 0.88f, 0.2f), touch(K::Move, 2.0, 0.78f, 0.25f),
               touch(K::Up, 2.5)});
    // Samples between the press at 1.5 and the first move at 1.6, while the finger is down but has
    // not travelled.
    seconds(1.55f);
    const Vec3 before = anchor().position();
    seconds(1.5f);
    const Vec3 after = anchor().position();
    // The expected shift runs from the first move event, 0.88 to 0.78, which is -0.5625 units; the
    // 0.02 between press and first move is not part of it. A hero that jumped to the finger would
    // end near x = 1.575.
    EXPECT_NEAR(after.x - before.x, -0.1f * kWidth, 0.01f) << "moved with the finger, not to it";
    // Screen y grows from 0.2 to 0.25, and 0.05 of 10 units downwards is -0.5.
    EXPECT_NEAR(after.y - before.y, -0.5f, 0.01f);
    EXPECT_FALSE(AirControll::instance->clicked) << "the finger left";
}

TEST_F(HeroFlightTest, TheHeroNeverLeavesTheScreenRectangleMeasuredAtTheStart) {
    // Right to the far edge and up to the top; a second drag down and left past the other corner.
    std::vector<app::ScriptCommand> script = {
        touch(K::Down, 1.2, 0.1f, 0.9f),  touch(K::Move, 1.3, 0.12f, 0.9f),  touch(K::Move, 1.7, 0.6f, 0.6f),
        touch(K::Move, 2.1, 0.99f, 0.01f), touch(K::Move, 2.5, 0.99f, 0.01f), touch(K::Up, 2.7),
        touch(K::Down, 2.8, 0.95f, 0.1f), touch(K::Move, 2.9, 0.94f, 0.1f),  touch(K::Move, 3.3, 0.01f, 0.99f),
        touch(K::Move, 3.7, 0.01f, 0.99f), touch(K::Up, 4.5)};
    launch(1, script);
    const CameraEdges e = CameraControll::instance ? CameraControll::instance->cameraEdges : CameraEdges{};
    // Each extreme starts beyond the opposite side of the screen, so the first sample replaces it.
    float maxX = -10, maxY = -10, minX = 10, minY = 10;
    // Five seconds outlast the script, whose last event is at 4.5.
    for (int i = 0; i < 60 * 5; ++i) {
        frames(1);
        if (!AirControll::instance->Intro) continue;  // the fly-in comes from below the screen
        const Vec3 p = anchor().position();
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y), minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    }
    // In these edges y is the right side, x the top, w the left and z the bottom.
    EXPECT_FLOAT_EQ(e.y, kWidth / 2);
    EXPECT_FLOAT_EQ(e.x, 5);
    EXPECT_LE(maxX, e.y + 1e-4f);
    EXPECT_GE(minX, e.w - 1e-4f);
    // Vertically the hero is held half a unit inside the edges, between -4.5 and 4.5.
    EXPECT_LE(maxY, e.x - 0.5f + 1e-4f);
    EXPECT_GE(minY, e.z + 0.5f - 1e-4f);
    // Without these lower bounds, the limits above would also pass for a hero that hardly moved.
    EXPECT_GT(maxX, e.y - 0.3f) << "the drag reached the right edge";
    EXPECT_GT(maxY, e.x - 0.8f) << "and the top";
    EXPECT_LT(minX, e.w + 0.3f) << "and the left edge";
}

TEST_F(HeroFlightTest, TheCameraSwaysAPhysicsStepAtATimeToHalfAUnitAndBack) {
    launch(1);
    // Lets the fly-in finish first, so that it does not compete with the positions set by hand
    // below.
    seconds(1.5f);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    anchor().setPosition({CameraControll::instance->cameraEdges.w + 0.5f, -2, 0});
    const double t0 = world->time().fixedTime;
    frames(3);
    // Three frames are 0.05 s, which may hold two or three physics steps, so the count is taken
    // from fixedTime instead of being assumed.
    const double steps = (world->time().fixedTime - t0) / Time::kFixedDeltaTime;
    EXPECT_NEAR(cam->gameObject().position().x, -0.05f * static_cast<float>(steps), 1e-4f);
    // At 0.05 per step the half unit takes ten steps, or 0.2 s; a full second shows that the sway
    // then stops.
    seconds(1);
    EXPECT_FLOAT_EQ(cam->gameObject().position().x, -0.5f);
    anchor().setPosition({0, -2, 0});
    const double t1 = world->time().fixedTime;
    // Four frames stay well under the ten steps needed to return, so the camera is caught halfway.
    frames(4);
    const double back = (world->time().fixedTime - t1) / Time::kFixedDeltaTime;
    EXPECT_NEAR(cam->gameObject().position().x, -0.5f + 0.05f * static_cast<float>(back), 1e-4f);
    seconds(1);
    EXPECT_FLOAT_EQ(cam->gameObject().position().x, 0);
    EXPECT_FLOAT_EQ(CameraControll::instance->cameraEdges.w, -kWidth / 2) << "the edges do not follow the sway";
}

TEST_F(HeroFlightTest, TheFirstRunWaitsAboveMinusThreeForTheStartButtonAndNothingShootsUntilThen) {
    launch(0);
    seconds(4);
    EXPECT_GT(anchor().position().y, -3);
    EXPECT_LT(anchor().position().y, -2.85f);
    // The height matches the normal fly-in, but Intro stays false: the hand-over depends on the
    // button and not on arrival.
    EXPECT_FALSE(AirControll::instance->Intro);
    EXPECT_FALSE(LevelControll::instance->StartGame);
    EXPECT_TRUE(world->findAllWithTag("Bullet").empty());
    ASSERT_TRUE(world->system<UiSystem>()->clickButton(*world, "btTutorialUp"));
    EXPECT_FALSE(GameControll::instance->btTutorial->activeInHierarchy());
    seconds(0.5f);
    EXPECT_TRUE(AirControll::instance->Intro);
    EXPECT_TRUE(LevelControll::instance->StartGame);
    EXPECT_FALSE(world->findAllWithTag("Bullet").empty());
}

TEST_F(HeroFlightTest, TheTutorialFlyOutClimbsSavesStageOneAndGoesBackToTheMenuOnce) {
    launch(0);
    seconds(1);
    // Starts the run directly instead of through the button, then gives it half a second before
    // the fly-out is triggered by the Tutorial flag.
    AirControll::instance->StartGameNow();
    seconds(0.5f);
    AirControll::instance->Tutorial = true;
    const float y0 = anchor().position().y;
    frames(30);
    // 30 frames are half a second, so a climb of 7 units per second covers 3.5.
    EXPECT_NEAR(anchor().position().y - y0, 7 * 0.5f, 0.05f);
    EXPECT_EQ(anchor().findChild("petPoint"), world->find("petPoint")) << "the pets ride along";
    // The save is checked before the scene change, as the stage is stored first and the menu
    // follows later.
    seconds(2);
    EXPECT_EQ(GameData::Instance->GetTutorial(), 1);
    seconds(1.5f);
    EXPECT_EQ(world->sceneName(), "Menu");
}

TEST_F(HeroFlightTest, ThePetAnchorsFollowBesideAndBelowTheHero) {
    // Filled before launch() so that the run starts with a pet on each side.
    keys = {{"PetLeftIndex", 2}, {"PetRightIndex", 3}};
    launch(1);
    seconds(3);
    const Vec3 a = anchor().position();
    EXPECT_NEAR(world->find("petPoint")->position().x, a.x - 0.85f, 1e-3f);
    EXPECT_NEAR(world->find("petPoint2")->position().x, a.x + 0.85f, 1e-3f);
    EXPECT_NEAR(world->find("petPoint")->position().y, a.y - 0.23f, 1e-3f);
}
