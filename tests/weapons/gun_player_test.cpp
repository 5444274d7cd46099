// The hero gun: the gun-level table of every hero, the level step and its top, the spread
// skill, the power skills (laser and side gun with the wing) and the hyper charge.
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/content_root.h"
#include "platform/sprite_renderer.h"
#include "player/player_controll.h"
#include "weapons/gun.h"
#include "weapons/laser.h"
#include "weapons/weapon_tuning.h"
#include "support/param_names.h"
#include "weapons_fixture.h"

using namespace engine;

namespace {
// EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and do not compile
// in a function that returns one.
WeaponTuning shippedTuning() {
    WeaponTuningResult r = loadWeaponTuning(engine::contentPath("data/weapons.json"));
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    return r.tuning;
}
// Counts direct children that carry a Bullet; one on the shot itself or deeper down is not
// counted.
int streams(const GameObject& shot) {
    int n = 0;
    for (GameObject* c : shot.children()) n += c->getComponent<Bullet>() != nullptr;
    return n;
}
}  // namespace

class GunPlayerTest : public WeaponsFixture {};

TEST_F(GunPlayerTest, EveryHeroHasTwentyLevelsThatGrowInDamageStreamsAndPicture) {
    const WeaponTuning tuning = shippedTuning();
    launch(1);
    frames(1);
    ASSERT_EQ(gc().listPlayer.size(), 9u);
    for (int hero = 0; hero < 9; ++hero) {
        GunPlayer* gun = heroTemplate(hero)->getComponent<GunPlayer>();
        ASSERT_NE(gun, nullptr);
        ASSERT_EQ(gun->bullet.size(), 20u);
        EXPECT_EQ(gun->firePoint.size(), tuning.muzzles.size());
        int lastStreams = 0;
        // Below any real damage, so level 0 passes the strict comparison too. Damage must rise at
        // each level, while the stream count may stay level but not fall.
        float lastDamage = -1;
        for (int level = 0; level < 20; ++level) {
            SCOPED_TRACE("hero " + std::to_string(hero) + " level " + std::to_string(level));
            GameObject& shot = *gun->bullet[static_cast<size_t>(level)];
            // Ties the gun built in the scene to the data file: both must give the same damage for
            // the same hero and level.
            EXPECT_FLOAT_EQ(gun->levelDamage(level), tuning.heroes[static_cast<size_t>(hero)].damageAt(level));
            EXPECT_GT(gun->levelDamage(level), lastDamage);
            EXPECT_GE(streams(shot), lastStreams);
            EXPECT_EQ(gun->bulletSprite(level), "bullet_hero_" + std::to_string(level));
            lastDamage = gun->levelDamage(level);
            lastStreams = streams(shot);
        }
        EXPECT_EQ(streams(*gun->bullet[0]), 1);
        EXPECT_EQ(streams(*gun->bullet[19]), 5);
        // Anything but "sidegun" counts as a laser skill, so a "lightning" hero must have beams as
        // well.
        EXPECT_EQ(gun->isSkillLaser, tuning.heroes[static_cast<size_t>(hero)].power != "sidegun");
        // The condition picks the part this hero needs, beams or a side gun, and is true when that
        // part is missing; hence the comparison with false.
        EXPECT_EQ(gun->isSkillLaser ? gun->laser.empty() : !gun->anotherSkill, false) << "has its power skill";
    }
}

struct LevelCase {
    int hero, storedLevel;
};
class GunLevelTest : public WeaponsFixture, public testing::WithParamInterface<LevelCase> {};

TEST_P(GunLevelTest, TheRunStartsAtTheStoredLevelAndEachPickupStepsItUpToNineteen) {
    const LevelCase c = GetParam();
    const WeaponTuning tuning = shippedTuning();
    const HeroWeapon& h = tuning.heroes[static_cast<size_t>(c.hero)];
    // The stored level sits under the hero's name from the tuning plus "Skill". Both keys are set
    // before launch, so the run starts from them.
    keys = {{"IndexSelected", c.hero}, {h.name + "Skill", c.storedLevel}};
    launch(1);
    seconds(1.5f);
    GunPlayer* gun = heroGun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->indexSKill, c.storedLevel);
    EXPECT_FLOAT_EQ(gc().DamePlayer, h.damageAt(c.storedLevel));
    // A gun-level pickup: the gun's step, then the hero controller's.
    gun->UpdateLVbullet();
    PlayerControll::instance->UpdateSKill();
    // Below the top, the two calls together must move the level by one, not two: stored level 18
    // ends at 19, and gun and controller agree on it.
    if (c.storedLevel < 19) {
        EXPECT_EQ(gun->indexSKill, c.storedLevel + 1);
        EXPECT_EQ(gc().levelSkill, c.storedLevel + 1);
        EXPECT_FLOAT_EQ(gc().DamePlayer, h.damageAt(c.storedLevel + 1));
    } else {
        // At the top the level stays and damage grows instead. Hero 0 gets a step of 10, as 10 * 0
        // would add nothing; hero 8 gets 80, and with both calls adding it ends at damageAt(19) +
        // 160.
        const float step = c.hero == 0 ? 10.0f : 10.0f * static_cast<float>(c.hero);
        EXPECT_EQ(gun->indexSKill, 19);
        EXPECT_EQ(gc().levelSkill, 19);
        EXPECT_FLOAT_EQ(gc().DamePlayer, h.damageAt(19) + 2 * step) << "both steps add at the top";
    }
}

// Covers the lowest level, the last step up, the top for the first and last hero, and a middle
// level of another hero.
INSTANTIATE_TEST_SUITE_P(Levels, GunLevelTest,
                         testing::Values(LevelCase{0, 0}, LevelCase{0, 18}, LevelCase{0, 19}, LevelCase{4, 10}, LevelCase{8, 19}),
                         [](const auto& info) {
                             // Gives names such as hero4_level10. gtest accepts only letters,
                             // digits and underscores here, and each name must be unique in the
                             // suite.
                             return "hero" + std::to_string(info.param.hero) + "_level" + std::to_string(info.param.storedLevel);
                         });

TEST_F(GunPlayerTest, TheSpreadSkillFiresEveryMuzzleOnTheNextActiveFrame) {
    launch(1);
    seconds(1.5f);
    GunPlayer* gun = heroGun();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->StartGame);
    gun->bulletSpeed = 0;  // new shots stay at the hero; the fast ones leave the screen
    seconds(1.5f);
    // Collects the hero shots now in play. rfind(..., 0) == 0 is a prefix test, and inactive
    // objects are passed over.
    auto shots = [&] {
        std::set<GameObject*> out;
        world->forEachObject([&](GameObject& o) {
            if (o.activeInHierarchy() && o.name.rfind("HeroShot", 0) == 0) out.insert(&o);
        });
        return out;
    };
    // Shots of the normal fire may still be at the hero, so they are remembered and skipped in the
    // count below.
    const std::set<GameObject*> before = shots();
    gun->useSkilld();
    frames(1);
    std::vector<int> perMuzzle(gun->firePoint.size(), 0);
    for (GameObject* o : shots()) {
        if (before.count(o)) continue;
        // Credits a new shot to its closest muzzle, which works because a speed of 0 keeps it
        // where it was fired. A silent muzzle then shows as 0 and a double shot as 2.
        size_t nearest = 0;
        for (size_t i = 1; i < perMuzzle.size(); ++i)
            if (distance(o->position(), gun->firePoint[i]->position()) < distance(o->position(), gun->firePoint[nearest]->position()))
                nearest = i;
        ++perMuzzle[nearest];
    }
    EXPECT_EQ(perMuzzle, std::vector<int>(gun->firePoint.size(), 1)) << "one shot from each muzzle at once";
    EXPECT_TRUE(gun->useSkill);
    seconds(gun->startTimeSkill + 0.1f);
    EXPECT_FALSE(gun->useSkill);
}

TEST_F(GunPlayerTest, TheLaserPowerSkillFiresItsBeamsWithTheWingAndEndsItAfterItsTime) {
    keys = {{"IndexSelected", 0}};
    launch(1);
    seconds(1.5f);
    GunPlayer* gun = heroGun();
    // The null test comes first, so a missing gun fails the check instead of crashing it.
    ASSERT_TRUE(gun && gun->isSkillLaser);
    PlayerControll::instance->useLaser();
    EXPECT_TRUE(gun->startWingSkill);
    ASSERT_TRUE(gun->wingEffect);
    EXPECT_EQ(gun->wingEffect->parent(), &gun->gameObject());
    // Read before any frame has run: the call itself must start the beams. Their picture and the
    // animation are checked a second later.
    for (auto& l : gun->laser) EXPECT_TRUE(l->isStart);
    seconds(1);
    EXPECT_TRUE(gun->anm->getBool("Skill"));
    EXPECT_TRUE(gun->laser[0]->lRend->enabled);
    // A second pickup only restarts the time.
    ObjectRef wing = gun->wingEffect;
    PlayerControll::instance->useLaser();
    EXPECT_EQ(gun->wingEffect, wing);
    // Counted from the second call: the whole skill time again, plus 0.7 s of slack for the
    // ending.
    seconds(gun->starttimetoWing + 0.7f);
    EXPECT_FALSE(gun->startWingSkill);
    EXPECT_FALSE(gun->wingEffect);
    EXPECT_FALSE(gun->anm->getBool("Skill"));
}

TEST_F(GunPlayerTest, TheSideGunPowerSkillFiresForItsTimeAndGameOverEndsItAtOnce) {
    keys = {{"IndexSelected", 1}};
    launch(1);
    seconds(1.5f);
    GunPlayer* gun = heroGun();
    ASSERT_TRUE(gun && !gun->isSkillLaser);
    gun->useLaser();
    ASSERT_TRUE(gun->cloneAnotherSkill);
    // Keeps hold of the side gun itself, so that it can still be examined after the skill has
    // ended.
    GameObject& side = *gun->cloneAnotherSkill;
    EXPECT_TRUE(side.getComponent<Gun>()->StartGame);
    EXPECT_EQ(side.parent(), gun->firePoint[0].get());
    frames(30);
    int sideShots = 0;
    world->forEachObject([&](GameObject& o) { sideShots += o.activeInHierarchy() && o.name.rfind("SideShot", 0) == 0; });
    EXPECT_GT(sideShots, 0);
    // No frame runs between this call and the two checks after it, so the side gun must be off
    // immediately. The wing is checked a frame later.
    gun->DestroywingSkill();
    EXPECT_FALSE(gun->startWingSkill);
    EXPECT_FALSE(side.activeSelf()) << "back in the pool at once";
    frames(1);
    EXPECT_FALSE(gun->wingEffect);
}

TEST_F(GunPlayerTest, AHyperChargeBlastsAndDamagesEveryEnemyAndAPendingRequestWaitsForTheGun) {
    launch(1);
    seconds(1.5f);
    GunPlayer* gun = heroGun();
    ASSERT_NE(gun, nullptr);
    PlayerControll& pc = *PlayerControll::instance;
    pc.plusHyperSkill();
    ASSERT_EQ(pc.countuseSkill, 1);
    // Enough health to survive the blast, so the damage can be read as a difference in health.
    Enemy& e = enemyAt({kSideX, 3, 0}, 10000000);
    frames(1);
    // Read after a frame, because the enemy's health is raised by the run health when it starts.
    const int full = e.stats.curHealth();
    gun->StartGame = false;
    pc.useHyperSkill();
    // The charge is spent on request, even though the gun is off and the blast has yet to come.
    EXPECT_EQ(pc.countuseSkill, 0);
    EXPECT_TRUE(gun->StartHyper);
    frames(30);
    EXPECT_TRUE(gun->StartHyper) << "pending while the gun is off";
    EXPECT_EQ(e.stats.curHealth(), full);
    gun->StartGame = true;
    // One frame with the gun on is enough to take up the waiting request.
    frames(1);
    EXPECT_FALSE(gun->StartHyper);
    int blasts = 0;
    world->forEachObject([&](GameObject& o) { blasts += o.activeSelf() && o.name.rfind("HyperBlast", 0) == 0; });
    EXPECT_EQ(blasts, 1);
    seconds(1.1f);  // 0.1 + 0.3 s to the blast call, then 0.5 s
    // The cast drops the fraction: with a healthBoss of 5000, 20000 / 3.5 = 5714.29 would count as
    // 5714.
    EXPECT_EQ(full - e.stats.curHealth(), static_cast<int>((gc().healthBoss + 15000) / 3.5f));
}

TEST(WeaponTuningTest, ProblemsNameTheFileAndTheEntryAndKeepTheDefault) {
    // Six faults around one good value, sideGun.Speed, which must still be taken over.
    const std::string text = R"({"heroes": 3, "volley": [], "laser": {"startTimeFire": -1, "colour": 1},
        "muzzles": [[0, 1]], "sideGun": {"Speed": 4}, "spread": true})";
    WeaponTuningResult r = parseWeaponTuning(text, "weapons.json");
    const WeaponTuning defaults;
    EXPECT_FLOAT_EQ(r.tuning.laserStartTimeFire, defaults.laserStartTimeFire);
    EXPECT_FLOAT_EQ(r.tuning.sideGunSpeed, 4);
    EXPECT_EQ(r.tuning.muzzles.size(), defaults.muzzles.size());
    // A set makes the order of the messages irrelevant; the count of r.problems further down
    // catches extra or repeated ones.
    const std::set<std::string> got(r.problems.begin(), r.problems.end());
    for (const char* expected : {"weapons.json: heroes: must be a list of 9 heroes, got 3",
                                 "weapons.json: volley: must be a list of 20 gun levels, got []",
                                 "weapons.json: laser.startTimeFire: must be a number above 0 and at most 60, got -1",
                                 "weapons.json: laser.colour: unknown member",
                                 "weapons.json: muzzles: must be a list of at least one [x, y, degrees] (x, y from -10 to 10), got [[0,1]]",
                                 "weapons.json: spread: unknown member"})
        EXPECT_TRUE(got.count(expected)) << expected;
    EXPECT_EQ(r.problems.size(), 6u);
    EXPECT_EQ(parseWeaponTuning("[1]", "w.json").problems, std::vector<std::string>{"w.json: must be an object, got [1]"});
    // Nine entries satisfy the length rule and empty ones are accepted as they are, which leaves
    // the power at index 2 as the only problem.
    WeaponTuningResult hero = parseWeaponTuning(R"({"heroes": [{}, {}, {"power": "sword"}, {}, {}, {}, {}, {}, {}]})", "w.json");
    ASSERT_EQ(hero.problems.size(), 1u);
    EXPECT_EQ(hero.problems[0], "w.json: heroes[2].power: must be one of laser, lightning, sidegun, got \"sword\"");
}
