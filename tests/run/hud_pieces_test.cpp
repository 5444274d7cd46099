// The scrolling background, the bars and the decorative strip scroller.
#include <set>
#include <string>

#include "platform/camera.h"
#include "platform/sprite_renderer.h"
#include "run/bg_loop.h"
#include "run/game_controll.h"
#include "run/status_indicator.h"
#include "run/warning_loop.h"
#include "run_fixture.h"

using namespace engine;

class HudPiecesTest : public RunFixture {};

TEST_F(HudPiecesTest, TheTilesStayOneTileLengthApartAndALeavingTileReappearsAtTileOnesStart) {
    launch(1);
    frames(1);
    BGloop& bg = *BGloop::instance;
    GameObject& tile0 = *bg.background[0];
    GameObject& tile1 = *bg.background[1];
    const float speed = bg.Speed;
    EXPECT_NEAR(speed, 4 + GameControll::instance->EnemySpeed / 3, 1e-5f) << "the first change already speeds it up";
    EXPECT_EQ(tile0.getComponent<SpriteRenderer>()->sprite, tile1.getComponent<SpriteRenderer>()->sprite);
    Camera* cam = Camera::main();
    bool jumped = false;
    for (int i = 0; i < 60 * 12; ++i) {
        const float y0 = tile0.position().y;
        frames(1);
        // Off screen at the top, the pair may be one frame's step further apart until the next frame.
        EXPECT_NEAR(distance(tile0.position(), tile1.position()), BGloop::kTileLength, speed / 60 + 1e-3f);
        if (tile0.position().y > y0) {
            jumped = true;
            EXPECT_NEAR(tile0.position().y, bg.bgPOS1.y, 1e-4f);
            EXPECT_EQ(bg.gameObject().child(0), &tile0) << "the tile that came back is the upper one";
        }
        // Whatever the moment, the two tiles cover the screen from bottom to top.
        const float lowTop = std::min(tile0.position().y, tile1.position().y);
        EXPECT_LE(lowTop - BGloop::kTileLength, cam->worldRect().min.y + 1e-3f);
        EXPECT_GE(std::max(tile0.position().y, tile1.position().y), cam->worldRect().max.y);
    }
    EXPECT_TRUE(jumped);
    bg.PauseGame();
    const Vec3 held = tile0.position();
    frames(10);
    EXPECT_EQ(tile0.position(), held);
}

TEST_F(HudPiecesTest, ABossBarFillsIn100FramesThenFollowsHealth) {
    launch(1);
    frames(1);
    GameObject* bar = world->findWithTag("BossStatus");
    ASSERT_EQ(bar, nullptr) << "the boss bar is hidden until a boss comes";
    GameControll::instance->healthBoss = 0;
    GameObject* group = nullptr;
    world->forEachObject([&](GameObject& o) {
        if (o.tag == "BossStatus") group = &o;
    });
    ASSERT_NE(group, nullptr);
    StatusIndicator& s = *group->getComponent<StatusIndicator>();
    group->parent()->setActive(true);
    frames(1);
    s.setStatus(1000);
    frames(50);
    EXPECT_NEAR(s.fill(), 0.5f, 0.011f);
    frames(50);
    EXPECT_FLOAT_EQ(s.fill(), 1);
    EXPECT_FALSE(s.isPlus);
    s.SetHealth(250, 1000);
    EXPECT_FLOAT_EQ(s.fill(), 0.25f);
}

TEST_F(HudPiecesTest, AStripScrollerKeepsItsStripsOneStripApart) {
    launch(1);
    frames(1);
    GameObject& root = world->create("Strips");
    GameObject& upper = world->create("Strip1", &root);
    GameObject& lower = world->create("Strip0", &root);
    lower.localPosition = {0, -5 + WarningLoop::kStripLength, 0};
    upper.localPosition = {0, -5 + 2 * WarningLoop::kStripLength, 0};
    auto& loop = root.addComponent<WarningLoop>();
    loop.background[0] = &lower;
    loop.background[1] = &upper;
    bool jumped = false;
    for (int i = 0; i < 60 * 6; ++i) {
        const float y0 = lower.position().y;
        frames(1);
        EXPECT_NEAR(distance(lower.position(), upper.position()), WarningLoop::kStripLength, loop.Speed / 60 + 1e-3f);
        jumped |= lower.position().y > y0;
    }
    EXPECT_TRUE(jumped);
}

// Drawn at random, yet a new level never flies over the world it left; every world comes up.
TEST_F(HudPiecesTest, EachNewBackgroundIsAnotherWorldThanTheOneShowing) {
    launch(1);
    frames(1);
    BGloop& bg = *BGloop::instance;
    auto showing = [&] { return bg.background[0]->getComponent<SpriteRenderer>()->sprite; };
    std::set<std::string> seen{showing()};
    for (int change = 0; change < 60; ++change) {
        const std::string before = showing();
        bg.ChangeBG();
        EXPECT_NE(showing(), before);
        EXPECT_EQ(bg.background[1]->getComponent<SpriteRenderer>()->sprite, showing());
        seen.insert(showing());
    }
    EXPECT_EQ(seen.size(), GameControll::instance->listBG.size());
}
