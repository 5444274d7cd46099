// Pets: a coin a pet touches is banked like the hero's; a melee pet hits only while it dashes.
#include "enemies/enemy.h"
#include "enemies/follow_path.h"
#include "enemies/score.h"
#include "platform/box_collider.h"
#include "player/pet.h"
#include "player/player.h"
#include "progress/game_data.h"
#include "run/game_controll.h"
#include "../run/run_fixture.h"

using namespace engine;

class PetTest : public RunFixture {
protected:
    // The base set-up has to run before `launch`, and the single frame lets the launched objects
    // take their first update before a test adds its own.
    void SetUp() override {
        RunFixture::SetUp();
        launch(1);
        frames(1);
    }
    // The coin gets no collider: the test calls `onTriggerEnter` itself, so no physics step is
    // needed to collect it.
    GameObject& coin(int worth) {
        GameObject& c = world->create("Coin");
        c.tag = "Coin";
        c.addComponent<Score>().myMoney = worth;
        return c;
    }
};

TEST_F(PetTest, ACoinTouchingAPetIsBankedLikeOneTouchingTheHero) {
    GameControll& gc = *GameControll::instance;
    GameObject& pet = world->create("Pet");
    auto& p = pet.addComponent<Pet>();
    GameObject& hero = world->create("Hero");
    auto& h = hero.addComponent<Player>();
    const int storedBefore = GameData::Instance->GetMyMoney();
    GameObject& a = coin(2);
    GameObject& b = coin(2);
    p.onTriggerEnter(a);
    // The run's money is noted between the two touches, so the pet's share (0 to 2) is told apart
    // from the hero's (2 to 4).
    const int afterPet = gc.money;
    h.onTriggerEnter(b);
    EXPECT_EQ(afterPet, 2);
    EXPECT_EQ(gc.money, 4);
    EXPECT_EQ(GameData::Instance->GetMyMoney(), storedBefore + 4);
    // Destruction is only pending here, so `a` is still a valid object and can be passed in again
    // below. That repeated touch must not pay a second time.
    EXPECT_TRUE(a.destroyPending() && b.destroyPending());
    p.onTriggerEnter(a);  // the same coin again in the same step
    EXPECT_EQ(gc.money, 4);
}

TEST_F(PetTest, AMeleePetRamsOnlyWhileDashingAndComesBackToItsAnchor) {
    GameObject& anchor = world->create("petPoint");
    anchor.localPosition = {-1, -3, 0};
    GameObject& pet = world->create("Pet", &anchor);
    pet.tag = "Pet";
    auto& box = pet.addComponent<BoxCollider2D>();
    pet.addComponent<Pet>().isDesColl = true;
    auto& dash = pet.addComponent<FollowPath>();
    dash.isPet = true;
    dash.startTimeToFire = 0.5f;
    GameObject& enemy = world->create("Enemy");
    enemy.tag = "Enemy";
    enemy.localPosition = {1, 3, 0};
    auto& e = enemy.addComponent<Enemy>();
    // Enough health to outlive the ram, since the last check needs the enemy alive as the target.
    e.stats.MaxHealth = 1000000;
    frames(2);
    EXPECT_FALSE(box.enabled) << "idle: no hits";
    // Just over the 0.5 s set in `startTimeToFire`, so the pet has left but is not yet on its way
    // back.
    seconds(0.6f);
    EXPECT_TRUE(box.enabled) << "dashing";
    // Steps frame by frame up to 2 s, so the check falls right at the turn and a pet that never
    // turns fails the assertion instead of hanging.
    for (int i = 0; i < 120 && !dash.MoveReturn; ++i) frames(1);
    ASSERT_TRUE(dash.MoveReturn);
    frames(1);
    EXPECT_FALSE(box.enabled) << "returning: no hits";
    seconds(1.5f);
    EXPECT_LT(distance(pet.position(), anchor.position()), 1e-3f);
    EXPECT_TRUE(dash.start_);
    EXPECT_EQ(dash.target.get(), &enemy) << "a survivor stays the target";
}
