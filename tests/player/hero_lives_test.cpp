// Lives, hurt blink, death into slow motion, and the hyper charges with their cooldown.
#include "enemies/enemy.h"
#include "platform/audio_source.h"
#include "platform/box_collider.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "run/game_controll.h"
#include "platform/hud_text.h"
#include "scenes/gameplay_parts.h"
#include "../run/run_fixture.h"

using namespace engine;

// The tests drive the run through `PlayerControll`, `AirControll` and `GameControll`, whose static
// `instance` pointers are filled in by launching, so a launch has to come before any of them is
// touched.
class HeroLivesTest : public RunFixture {
protected:
    // Searches by tag on each call, so it follows the hero of the current world even after a
    // second launch. The result is dereferenced at once, so a launched world with an object tagged
    // "Player" is a precondition.
    GameObject& hero() { return *world->findWithTag("Player"); }
    // An enemy that sits where the hero is and touches it on the next physics step.
    void ramHero() {
        // The position is taken at the moment of the call and the contact comes from the physics
        // step, so callers run frames right after it and before reading the lives.
        GameObject& e = world->create("Rammer");
        e.tag = "Enemy";
        e.layer = scenes::gameplay::kLayerEnemy;
        e.localPosition = hero().position();
        e.addComponent<BoxCollider2D>().size = {0.8f, 0.8f};
        e.addComponent<Enemy>();
    }
    int lives() const { return PlayerControll::_remainingLives; }
};

TEST_F(HeroLivesTest, ThreeLivesAndTwoHitsWithinTheBlinkCostOne) {
    launch(1);
    seconds(1.5f);
    EXPECT_EQ(lives(), 3);
    ramHero();
    frames(2);
    EXPECT_EQ(lives(), 2);
    EXPECT_TRUE(GameControll::instance->isNotHurt);
    EXPECT_FLOAT_EQ(hero().getComponent<SpriteRenderer>()->color.a, 0.3f) << "the blink starts";
    // About half a second into the blink the second enemy arrives. The blink must also not
    // restart: 0.5 s, 0.7 s and the few frames between add up to a little over 1.2 s since the
    // first hit, past 1.1 s, while a restart would keep the flag set until about 1.6 s.
    seconds(0.5f);
    ramHero();
    frames(2);
    EXPECT_EQ(lives(), 2) << "the second hit within 1.1 s is ignored";
    seconds(0.7f);
    EXPECT_FALSE(GameControll::instance->isNotHurt);
    ramHero();
    frames(2);
    EXPECT_EQ(lives(), 1);
    // Hearts are indexed from 0, so with one life left the heart at index 1 is the one just lost.
    const auto* heart = PlayerControll::instance->heart[1]->getComponent<UiImage>();
    EXPECT_EQ(heart->sprite, "heart_empty");
}

TEST_F(HeroLivesTest, InTheFirstRunHitsBlinkButNeverCostALifeAndEnemiesDoNotHurt) {
    launch(0);
    seconds(1);
    // The lives alone could not show that the touch was ignored, since a real hit leaves them at 3
    // in this run too. The flag `isNotHurt` tells the two apart, which is why it is checked before
    // and after the direct call.
    ramHero();
    frames(2);
    EXPECT_EQ(lives(), 3);
    EXPECT_FALSE(GameControll::instance->isNotHurt) << "an enemy touching the hero does nothing";
    PlayerControll::instance->DamgeEnemy();
    EXPECT_EQ(lives(), 3);
    EXPECT_TRUE(GameControll::instance->isNotHurt) << "but a hit still blinks";
}

TEST_F(HeroLivesTest, TheLastLifeSlowsTimeMutesHidesAndStartsTheGameOverHalfASecondLater) {
    // Stored keys must be set before the launch that reads them. The pet is needed because the
    // test later looks at the first child of "petPoint".
    keys = {{"PetLeftIndex", 2}};
    launch(1);
    seconds(2);
    // Three direct calls in one frame take all three lives, so the blink does not shield against
    // `DamgeEnemy` itself; it holds back hits that come through contact.
    for (int i = 0; i < 3; ++i) PlayerControll::instance->DamgeEnemy();
    EXPECT_EQ(lives(), 0);
    EXPECT_TRUE(PlayerControll::instance->isGameOver);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.5f);
    EXPECT_FALSE(hero().getComponent<SpriteRenderer>()->visible);
    EXPECT_TRUE(AirControll::instance->isGameOver);
    EXPECT_FALSE(world->find("petPoint")->child(0)->getComponent<SpriteRenderer>()->visible) << "the pet vanishes";
    Sound* music = AudioManager::instance->find("gameplayMusic1");
    EXPECT_TRUE(music->source->mute);
    // The player's flag is set at once, the run's own flag only after the delay. That delay counts
    // scaled time: 65 frames at 60 per second and half speed give about 0.54 s, just past the half
    // second.
    EXPECT_FALSE(GameControll::instance->isGameOver);
    frames(55);  // 0.46 s of game time at half speed
    EXPECT_FALSE(GameControll::instance->isGameOver);
    frames(10);
    EXPECT_TRUE(GameControll::instance->isGameOver);
    // From here the ship's position must stay exactly the same, so it is copied before time moves
    // on.
    const Vec3 held = AirControll::instance->gameObject().position();
    seconds(1);
    EXPECT_EQ(AirControll::instance->gameObject().position(), held);
    // Once the blink of the fatal hit is over, further hits on the dead hero change nothing.
    seconds(2);
    // Both counts are taken in the same frame with only the `DamgeEnemy` call between them, so a
    // difference could come from nothing else. Each matching object adds 1, as the condition is a
    // bool.
    int dieEffects = 0;
    world->forEachObject([&](GameObject& o) { dieEffects += o.activeInHierarchy() && o.name == "Explosion"; });
    PlayerControll::instance->DamgeEnemy();
    EXPECT_EQ(lives(), 0);
    int after = 0;
    world->forEachObject([&](GameObject& o) { after += o.activeInHierarchy() && o.name == "Explosion"; });
    EXPECT_EQ(after, dieEffects) << "the death does not run again";
}

TEST_F(HeroLivesTest, AHyperChargeIsSpentOnlyAfterTheCooldownAndChargesWaitInTheCount) {
    launch(1);
    seconds(1.5f);
    PlayerControll& pc = *PlayerControll::instance;
    auto* button = pc.btuseSkill->getComponent<UiButton>();
    EXPECT_FALSE(button->interactable);
    pc.plusHyperSkill();
    EXPECT_TRUE(button->interactable);
    // Spending the charge takes the count from 1 to 0 and starts the cooldown, which
    // `isfillAmount` reports.
    pc.useHyperSkill();
    EXPECT_EQ(pc.countuseSkill, 0);
    EXPECT_TRUE(pc.isfillAmount);
    pc.plusHyperSkill();  // picked up during the cooldown
    // A frame runs before the button is read again, so the state seen is the one the cooldown
    // leaves and not the one the pickup left.
    frames(1);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(pc.imagefill->activeInHierarchy());
    pc.useHyperSkill();
    EXPECT_EQ(pc.countuseSkill, 1) << "no use while the cooldown runs";
    // Half of the cooldown should leave the image half filled; the tolerance of 0.02 absorbs the
    // frame already run and the rounding to whole frames.
    seconds(pc.starttimetoFill * 0.5f);
    EXPECT_NEAR(pc.imagefill->getComponent<UiImage>()->fillAmount, 0.5f, 0.02f);
    // The extra 0.1 s carries the total past the full cooldown. The waiting charge then enables
    // the button without another pickup.
    seconds(pc.starttimetoFill * 0.5f + 0.1f);
    EXPECT_FALSE(pc.isfillAmount);
    EXPECT_TRUE(button->interactable);
    pc.useHyperSkill();
    EXPECT_EQ(pc.countuseSkill, 0);
}

TEST_F(HeroLivesTest, TheHyperButtonOnTheRightMirrorsItsLeftPlace) {
    launch(1);
    frames(1);
    PlayerControll& pc = *PlayerControll::instance;
    auto* rect = pc.btuseSkill->getComponent<UiRect>();
    const float left = rect->anchoredPosition.x;
    // A place at x = 0 would mirror onto itself and make the checks below pass without proving
    // anything.
    ASSERT_LT(left, 0);
    pc.setHyPerPosRight();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -left);
    pc.setHyPerPosLeft();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, left);
    keys = {{"ValueHyperPos", 1}};
    launch(1);
    frames(1);
    // The rect is fetched again through `instance`, because `pc` and `rect` were taken from the
    // earlier launch. `left` is a copied number and stays usable.
    EXPECT_FLOAT_EQ(PlayerControll::instance->btuseSkill->getComponent<UiRect>()->anchoredPosition.x, -left) << "the stored side applies at the start";
}

TEST_F(HeroLivesTest, AtTheTopGunLevelAPickupAddsDamageInsteadOfALevel) {
    // The selected index counts from 0, so index 3 goes with the key of the fourth player. The
    // label counts from 1, so level 19 reads "Lv :20".
    keys = {{"IndexSelected", 3}, {"PlayerFourSkill", 19}};
    launch(1);
    seconds(1.5f);
    GameControll& gc = *GameControll::instance;
    PlayerControll& pc = *PlayerControll::instance;
    ASSERT_EQ(gc.levelSkill, 19);
    EXPECT_EQ(hud::text(pc.txtLVskill), "Lv :20");
    const float damage = gc.DamePlayer;
    pc.UpdateSKill();
    EXPECT_FLOAT_EQ(gc.DamePlayer, damage + 30);
    EXPECT_EQ(gc.levelSkill, 19);
    EXPECT_EQ(hud::text(pc.txtLVskill), "Lv :20");
    // The pickup is still counted although the level stays where it is.
    EXPECT_EQ(gc.GiftSkillCount, 1);
}
