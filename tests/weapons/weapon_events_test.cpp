// An enemy bullet's hit reaches the hero's lives through the world's events, at the moment of
// the hit: the lives drop before the bullet is hidden.
#include "player/player_controll.h"
#include "support/event_probe.h"
#include "weapons/weapon_events.h"
#include "weapons_fixture.h"

using namespace engine;
using testsupport::EventProbe;
using testsupport::yesNo;

class WeaponEventsTest : public WeaponsFixture {};

TEST_F(WeaponEventsTest, AnEnemyBulletOnTheHeroTakesALifeWhileTheBulletIsStillShown) {
    launch(1);
    seconds(1.5f);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    // Taken before the hit, so the listener can report the lives lost rather than a total.
    const int lives = PlayerControll::_remainingLives;
    Bullet& hitting = bulletAt(hero->position(), scenes::gameplay::kLayerEnemyBullet, "BulletBoss");
    hitting.isEnemy = true;
    // A reference that turns false once the bullet is gone, which the last check relies on.
    ObjectRef bullet = &hitting.gameObject();
    EventProbe& p = EventProbe::in(*world);
    // The text is built inside the listener and so records the state at the moment of the event;
    // after the frames have run, the bullet could no longer be seen as shown.
    p.listen<HeroHitByBullet>("hit", [&](const HeroHitByBullet&) {
        return "lives=" + std::to_string(lives - PlayerControll::_remainingLives) + " down, bullet shown=" +
               yesNo(bullet && bullet->activeSelf());
    });
    frames(2);
    // Exactly one entry: two frames of overlap must not cost a second life.
    EXPECT_EQ(p.heard, (std::vector<std::string>{"hit lives=1 down, bullet shown=yes"}));
    EXPECT_FALSE(bullet);
}

TEST_F(WeaponEventsTest, AProtectedHeroHearsNoHit) {
    launch(1);
    seconds(1.5f);
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    // The one difference in setup from the test above, set before the bullet exists so that no
    // frame runs unprotected.
    gc().isNotHurt = true;
    Bullet& passing = bulletAt(hero->position(), scenes::gameplay::kLayerEnemyBullet, "BulletBoss");
    passing.isEnemy = true;
    EventProbe& p = EventProbe::in(*world);
    p.listen<HeroHitByBullet>("hit");
    frames(2);
    EXPECT_TRUE(p.heard.empty());
}
