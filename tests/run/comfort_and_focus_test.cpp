// What players of the genre take for granted in a run: it pauses itself when the window loses
// focus and stays paused, keys fly the hero inside the same bounds as the drag, and screen
// shake can be switched off.
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/sprite_renderer.h"
#include "platform/camera.h"
#include "platform/physics_system.h"
#include "player/air_controll.h"
#include "progress/game_data.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "menus/ui_controll.h"
#include "run_fixture.h"

using namespace engine;

namespace {
using K = app::ScriptCommand::Kind;
app::ScriptCommand focus(double at, bool gained) {
    app::ScriptCommand c{K::Focus};
    c.at = at;
    c.hasFocus = gained;
    return c;
}
app::ScriptCommand key(K kind, double at, Key k) {
    app::ScriptCommand c{kind};
    c.at = at;
    c.key = k;
    return c;
}
}  // namespace

class ComfortAndFocusTest : public RunFixture {};

TEST_F(ComfortAndFocusTest, LosingFocusPausesTheRunAndItStaysPausedWhenFocusReturns) {
    // Focus is back at 4 s, well before the checks at 4.9 s, so they prove that regained focus
    // doesn't lift the pause by itself.
    launch(1, {focus(3.0, false), focus(4.0, true)});
    seconds(2.9f);
    // Read 0.1 s before the focus loss, so the clock may still run from 2.9 to 3.0 and then has to
    // stand. The 0.02 of slack is about one frame at 60 a second.
    const double before = world->time().time;
    seconds(2.0f);  // focus lost at 3 s, back at 4 s
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_NEAR(world->time().time, before + 0.1, 0.02) << "game time stopped at the focus loss";
    EXPECT_TRUE(UIControll::instance->isPaused());
    EXPECT_NE(world->find("UIE - Pause"), nullptr) << "the pause panel is up";
    EXPECT_TRUE(world->applicationFocused());
    // Only the player resumes.
    UIControll::instance->btResume();
    seconds(0.5f);
    EXPECT_EQ(world->time().timeScale, 1);
    // About 0.1 s passed before the pause and 0.5 s after the resume, so some 0.6 s is expected
    // and the bound leaves a margin.
    EXPECT_GT(world->time().time, before + 0.5);
}

TEST_F(ComfortAndFocusTest, EscapePausesAndResumes) {
    launch(1, {key(K::KeyDown, 2.0, Key::Escape), key(K::KeyUp, 2.1, Key::Escape), key(K::KeyDown, 2.5, Key::Escape),
               key(K::KeyUp, 2.6, Key::Escape)});
    // 2.2 s lies between the two presses, and the next check at 2.7 s follows the second one. That
    // press is due while game time stands still, so the script needs a clock the pause doesn't
    // stop.
    seconds(2.2f);
    EXPECT_TRUE(UIControll::instance->isPaused());
    seconds(0.5f);
    EXPECT_FALSE(UIControll::instance->isPaused());
    EXPECT_EQ(world->time().timeScale, 1);
}

TEST_F(ComfortAndFocusTest, KeysFlyTheHeroAtASteadySpeedInsideTheDragBounds) {
    // After the fly-in: right for 0.2 s, then up-left until well past the corner.
    launch(1, {key(K::KeyDown, 2.0, Key::Right), key(K::KeyUp, 2.2, Key::Right), key(K::KeyDown, 3.0, Key::Up),
               key(K::KeyDown, 3.0, Key::A), key(K::KeyUp, 5.0, Key::Up), key(K::KeyUp, 5.0, Key::A)});
    seconds(1.95f);
    GameObject& anchor = AirControll::instance->gameObject();
    const Vec3 start = anchor.position();
    // Runs to 2.55 s: the whole press of Right is over and Up with A, due at 3 s, hasn't begun, so
    // the move measured is sideways alone.
    seconds(0.6f);
    const float moved = anchor.position().x - start.x;
    EXPECT_NEAR(moved, AirControll::instance->keyboardSpeed * 0.2f, 0.16f);  // 0.2 s, to a physics step
    EXPECT_NEAR(anchor.position().y, start.y, 1e-4f);
    // Ends at 5.15 s, just after both keys are released. Two seconds of holding them is meant to
    // be more than the way to the corner, so the position shows the bounds and not the speed.
    seconds(2.6f);
    // As the checks use them, w is the left limit and x the top one. The hero may reach the left
    // limit itself but stops 0.5 short of the top.
    const CameraEdges e = CameraControll::instance->cameraEdges;
    EXPECT_NEAR(anchor.position().x, e.w, 1e-4f) << "stopped at the left edge";
    EXPECT_NEAR(anchor.position().y, e.x - 0.5f, 1e-4f) << "and half a unit under the top";
}

TEST_F(ComfortAndFocusTest, WithScreenShakeOffTheCameraStaysStill) {
    // The pass with the shake on is the control: without it, a camera that stays still in the
    // second pass could just mean that the coroutine does nothing.
    for (bool shake : {true, false}) {
        launch(1);
        GameData::Instance->SetScreenShake(shake);
        seconds(2.0f);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const Vec3 rest = cam->gameObject().position();
        GameControll::instance->startCoroutine(GameControll::instance->ShakeCam());
        // Keeps the largest distance over 20 frames, a third of a second, because a shake can
        // swing back through the rest position and a single sample could miss it.
        float furthest = 0;
        for (int i = 0; i < 20; ++i) {
            frames(1);
            furthest = std::max(furthest, distance(cam->gameObject().position(), rest));
        }
        if (shake)
            EXPECT_GT(furthest, 0.02f) << "the shake moves the camera";
        else
            EXPECT_EQ(furthest, 0.0f) << "no shake at all";
    }
}

TEST_F(ComfortAndFocusTest, TheHerosHitBoxIsASmallCoreShownWhileItMovesAndPickupsUseABiggerBox) {
    launch(1, {key(K::KeyDown, 2.0, Key::Left), key(K::KeyUp, 2.3, Key::Left)});
    // Stops 0.1 s before Left goes down, so the first look at the dot finds a hero at rest. The
    // next is at 2.15 s with the key held, the last at 3.65 s, 1.35 s after its release.
    seconds(1.9f);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const Rect core = hero->getComponent<BoxCollider2D>()->bounds();
    const Vec2 picture = hero->getComponent<SpriteRenderer>()->size;
    EXPECT_LT(core.size().x, picture.x / 3);
    EXPECT_LT(core.size().y, picture.y / 3);
    const Rect pickups = hero->findChild("PickupZone")->getComponent<BoxCollider2D>()->bounds();
    EXPECT_GT(pickups.size().x, 3 * core.size().x);
    EXPECT_TRUE(pickups.contains(core.center()));
    auto* dot = hero->findChild("HitBox")->getComponent<SpriteRenderer>();
    EXPECT_FALSE(dot->visible) << "still: no dot";
    seconds(0.25f);
    EXPECT_TRUE(dot->visible) << "moving: the core shows";
    EXPECT_GT(dot->color.a, 0.5f);
    seconds(1.5f);
    EXPECT_FALSE(dot->visible) << "it fades once the hero rests";
}

TEST_F(ComfortAndFocusTest, TheHitCoreShowsOnAStillHeroWhileEnemyFireIsNear) {
    launch(1);
    seconds(1.9f);
    // The first check wants the dot hidden, which needs no other fire near the hero; hence this
    // call, with a frame to take effect, before the test's own shot exists.
    GameControll::instance->DesTroyBullet();
    frames(1);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    auto* dot = hero->findChild("HitBox")->getComponent<SpriteRenderer>();
    // A still shot of the enemy's layer, first far from the hero, then beside it, then gone.
    GameObject& shot = world->create("NearShot");
    shot.layer = world->system<PhysicsSystem>()->layers().nameToLayer("EnemyBullet");
    ASSERT_GE(shot.layer, 0);
    shot.addComponent<BoxCollider2D>().size = {0.2f, 0.2f};
    // 4.5 units straight up counts as far. The later offset of 0.8 and 1.0 is about 1.28 units
    // away and counts as near, so the reach must lie between the two.
    shot.localPosition = hero->position() + Vec3{0, 4.5f, 0};
    seconds(0.5f);
    EXPECT_FALSE(dot->visible) << "fire far away: no dot";
    shot.localPosition = hero->position() + Vec3{0.8f, 1.0f, 0};
    seconds(0.25f);
    EXPECT_TRUE(dot->visible) << "fire within reach: the core shows";
    EXPECT_GT(dot->color.a, 0.5f);
    world->destroy(&shot);
    seconds(1.5f);
    EXPECT_FALSE(dot->visible) << "it fades once the fire is gone";
}

TEST_F(ComfortAndFocusTest, TheFlashLimitSettingKeepsFullScreenFlashesUnderThreeASecond) {
    launch(1);
    frames(2);
    GameData::Instance->SetFlashLimit(true);
    // Asking is what uses up the allowance: two calls are granted and the third, in the same
    // frame, is refused.
    EXPECT_TRUE(GameControll::instance->allowScreenFlash());
    EXPECT_TRUE(GameControll::instance->allowScreenFlash());
    EXPECT_FALSE(GameControll::instance->allowScreenFlash()) << "a third within the second";
    // A little over the one-second window, so both earlier grants have lapsed.
    seconds(1.1f);
    EXPECT_TRUE(GameControll::instance->allowScreenFlash());
    GameData::Instance->SetFlashLimit(false);
    // With the limit off, five requests in one frame pass, although one was granted just before
    // under the limit.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(GameControll::instance->allowScreenFlash());
}
