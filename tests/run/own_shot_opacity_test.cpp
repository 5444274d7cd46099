// The opacity of the hero's and pets' shots: stored by the settings slider, read when a run
// starts, and drawn on every copy of an own shot, the laser and the sparks of own hits, while
// enemy fire and everything else stays whole.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "menus/ui_controll.h"
#include "platform/box_collider.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_widgets.h"
#include "platform/hud_text.h"
#include "enemies/enemy.h"
#include "player/player_controll.h"
#include "run/own_shot_opacity.h"
#include "run_fixture.h"
#include "scenes/gameplay_parts.h"

using namespace engine;
using scenes::gameplay::kEnemyShotDrawLayer;
using scenes::gameplay::kOwnFireDrawLayers;
using scenes::gameplay::kOwnLaserDrawLayer;
using scenes::gameplay::kOwnShotDrawLayer;
using scenes::gameplay::kOwnSparkDrawLayer;

class OwnShotOpacityTest : public RunFixture {
protected:
    // The highest alpha of the quads drawn on `layer`, and how many there are.
    struct Seen {
        int quads = 0;
        float maxAlpha = 0;
        int petQuads = 0;  // of them, the pets' shots
        float petMaxAlpha = 0;
    };
    DrawList collectFrame() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Renderer renderer(54, 96, {.spriteCache = "", .log = [](const std::string&) {}});
        DrawList list;
        renderer.collect(*world, list);
        return list;
    }
    Seen drawnOn(int layer) {
        const DrawList list = collectFrame();
        Seen s;
        for (const DrawQuad& q : list.world.quads)
            if (q.layer == layer) {
                ++s.quads;
                s.maxAlpha = std::max(s.maxAlpha, q.color.a);
                if (q.sprite.rfind("bullet_pet", 0) == 0) {
                    ++s.petQuads;
                    s.petMaxAlpha = std::max(s.petMaxAlpha, q.color.a);
                }
            }
        return s;
    }
    // A copy of an enemy shot template in the middle of the screen, as a gun would fire it.
    void fireEnemyShot() {
        GameObject* shot = nullptr;
        world->forEachObject([&](GameObject& o) {
            if (!shot && o.tag == "BulletBoss" && o.getComponent<SpriteRenderer>()) shot = &o;
        });
        ASSERT_NE(shot, nullptr);
        world->instantiate(*shot, {0, 1, 0}, 0);
    }
    // A wide, tough enemy above the hero that its volley and its laser keep hitting.
    void placeTargetAboveHero() {
        const GameObject* hero = world->findWithTag("Player");
        ASSERT_NE(hero, nullptr);
        GameObject& o = world->create("TestTarget");
        o.tag = "Enemy";
        o.layer = scenes::gameplay::kLayerEnemy;
        o.setPosition(hero->position() + Vec3{0, 3, 0});
        o.addComponent<BoxCollider2D>().size = {4, 0.8f};
        o.addComponent<Enemy>().stats.MaxHealth = 10000000;
    }
    static bool ownFire(int layer) {
        return std::find(kOwnFireDrawLayers.begin(), kOwnFireDrawLayers.end(), layer) != kOwnFireDrawLayers.end();
    }
};

TEST_F(OwnShotOpacityTest, TheStoredStepThinsEveryOwnShotButNotEnemyFire) {
    struct Case {
        int stored;     // what the save holds
        float drawn;    // the own shots' alpha
    };
    const Case cases[] = {{45, 0.45f}, {70, 0.70f}, {100, 1.0f}, {60, 0.70f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A pet at each side fires beside the hero.
        keys = {{"OwnShotOpacity", c.stored}, {"PetLeftIndex", 3}, {"PetLeftLevel", 6}, {"PetRightIndex", 20}, {"PetRightLevel", 9}};
        launch(1);
        seconds(3.5f);  // flown in and firing
        fireEnemyShot();
        frames(1);
        ASSERT_NE(OwnShotOpacity::instance, nullptr);
        EXPECT_EQ(OwnShotOpacity::instance->percent(), c.stored == 60 ? 70 : c.stored);
        const Seen own = drawnOn(kOwnShotDrawLayer);
        const Seen enemy = drawnOn(kEnemyShotDrawLayer);
        ASSERT_GT(own.quads, 0) << "the hero fires";
        ASSERT_GT(enemy.quads, 0);
        EXPECT_NEAR(own.maxAlpha, c.drawn, 1e-4f);
        ASSERT_GT(own.petQuads, 0) << "the pets fire";
        EXPECT_NEAR(own.petMaxAlpha, c.drawn, 1e-4f);
        EXPECT_FLOAT_EQ(enemy.maxAlpha, 1);
    }
}

// The laser and the hit sparks fade in and out on their own, so each piece of the frame is
// compared with the same frame drawn at 100 %: own fire by the chosen share, the rest as it was.
TEST_F(OwnShotOpacityTest, TheLaserAndOwnHitSparksFollowTheStepAndNothingElseDoes) {
    struct Case {
        int stored;
        float share;
    };
    const Case cases[] = {{45, 0.45f}, {70, 0.70f}, {100, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        keys = {{"OwnShotOpacity", c.stored}};
        launch(1);
        seconds(3.5f);
        placeTargetAboveHero();
        PlayerControll::instance->useLaser();
        seconds(0.7f);  // the beam shows half a second after it starts
        fireEnemyShot();
        frames(1);
        const DrawList thinned = collectFrame();
        OwnShotOpacity::instance->apply(100);
        const DrawList whole = collectFrame();
        OwnShotOpacity::instance->apply(c.stored);

        ASSERT_EQ(thinned.world.quads.size(), whole.world.quads.size());
        ASSERT_EQ(thinned.world.lines.size(), whole.world.lines.size());
        int sparks = 0, beams = 0, others = 0;
        for (size_t i = 0; i < whole.world.quads.size(); ++i) {
            const DrawQuad& q = whole.world.quads[i];
            ASSERT_EQ(thinned.world.quads[i].layer, q.layer);
            EXPECT_NEAR(thinned.world.quads[i].color.a, q.color.a * (ownFire(q.layer) ? c.share : 1), 1e-4f) << q.sprite << " on " << q.layer;
            if (q.layer == kOwnSparkDrawLayer && q.sprite == "fx_spark" && q.color.a > 0.05f) ++sparks;
            if (!ownFire(q.layer)) ++others;
        }
        for (size_t i = 0; i < whole.world.lines.size(); ++i) {
            const DrawLine& l = whole.world.lines[i];
            const float share = ownFire(l.layer) ? c.share : 1;
            EXPECT_NEAR(thinned.world.lines[i].colorStart.a, l.colorStart.a * share, 1e-4f) << "line on " << l.layer;
            EXPECT_NEAR(thinned.world.lines[i].colorEnd.a, l.colorEnd.a * share, 1e-4f) << "line on " << l.layer;
            if (l.layer == kOwnLaserDrawLayer && l.colorStart.a > 0.05f) ++beams;
        }
        EXPECT_GT(sparks, 0) << "the volley and the laser strike the target";
        EXPECT_GE(beams, 2) << "two beams, each a core and a halo";
        EXPECT_GT(others, 0) << "enemy fire, the hero and the background are drawn too";
    }
}

TEST_F(OwnShotOpacityTest, TheSliderStoresItsStepAndAChangeInARunReachesTheShotsAtOnce) {
    launch(1);
    seconds(3.5f);
    UIControll& ui = *UIControll::instance;
    ASSERT_TRUE(ui.sliOwnShots);
    EXPECT_FLOAT_EQ(ui.sliOwnShots->getComponent<UiSlider>()->value(), 1) << "a fresh install starts on the middle step";
    EXPECT_EQ(hud::text(ui.txtOwnShots), "70%");
    ui.sliOwnShots->getComponent<UiSlider>()->setValue(0);
    EXPECT_EQ(store().getInt("OwnShotOpacity", -1), 45);
    EXPECT_EQ(hud::text(ui.txtOwnShots), "45%");
    frames(1);
    EXPECT_NEAR(drawnOn(kOwnShotDrawLayer).maxAlpha, 0.45f, 1e-4f);

    // The next run starts from what was stored; the menu between draws its layers whole.
    world->loadSceneNow("Menu");
    frames(2);
    EXPECT_EQ(OwnShotOpacity::instance, nullptr);
    launch(1);
    frames(2);
    EXPECT_FLOAT_EQ(UIControll::instance->sliOwnShots->getComponent<UiSlider>()->value(), 0);
    EXPECT_EQ(OwnShotOpacity::instance->percent(), 45);
}
