// Enemy fire must read on top of the hero's own wide volleys: every shot that can hurt the hero
// is drawn above every shot of the hero and its pets, and the hero's hit core between them.
#include <algorithm>
#include <climits>

#include "../run/run_fixture.h"
#include "platform/sprite_renderer.h"
#include "weapons/bullet.h"

using namespace engine;

class ShotLayersTest : public RunFixture {};

TEST_F(ShotLayersTest, EveryEnemyShotIsDrawnAboveEveryShotOfTheHeroAndItsPets) {
    launch(1);
    frames(1);
    int ownTop = INT_MIN, enemyBottom = INT_MAX, ownShots = 0, enemyShots = 0;
    // The templates too: what every copy will be drawn with.
    world->forEachObject([&](GameObject& o) {
        auto* bullet = o.getComponent<Bullet>();
        auto* look = o.getComponent<SpriteRenderer>();
        if (!bullet || !look || look->sprite.empty()) return;
        if (o.tag == "BulletBoss") {
            enemyBottom = std::min(enemyBottom, look->layer);
            ++enemyShots;
        } else if (o.tag == "Bullet") {
            ownTop = std::max(ownTop, look->layer);
            ++ownShots;
        }
    });
    ASSERT_GT(ownShots, 0);
    ASSERT_GT(enemyShots, 0);
    EXPECT_GT(enemyBottom, ownTop);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const int core = hero->findChild("HitBox")->getComponent<SpriteRenderer>()->layer;
    EXPECT_GT(core, ownTop);
    EXPECT_LT(core, enemyBottom);
}
