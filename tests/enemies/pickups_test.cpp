// Gift drops, coin worth and motion under the magnet, and pickups that time out.
#include <array>

#include "enemies/enemy.h"
#include "enemies/score.h"
#include "enemies/spawn_gift.h"
#include "platform/rigidbody.h"
#include "run/game_controll.h"
#include "../run/run_fixture.h"

using namespace engine;

// Checks which gift a dropper picks, how coins move and what they are worth, and how long drops
// stay. dropper() makes a SpawnGift with seven inactive gifts, whose positions in the list are the
// entry numbers that drawEntry() returns, with -1 for no drop. The draw tests call drawEntry()
// directly and spawn nothing; the coin and time-out tests let the world run. The random odds
// depend on GiftSkillCount, so those tests set it themselves.
class PickupsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        launch(1);
        frames(1);
    }
    SpawnGift& dropper(bool notRand = false, int option = 0) {
        GameObject& o = world->create("Dropper");
        auto& g = o.addComponent<SpawnGift>();
        for (int i = 0; i < 7; ++i) {
            GameObject& gift = world->create("Gift" + std::to_string(i));
            gift.setActive(false);
            g.listGift.push_back(&gift);
        }
        g.notRand = notRand;
        g.option = option;
        return g;
    }
};

TEST_F(PickupsTest, RandomDropOddsFollowTheDrawsAndEntryFiveNeverDrops) {
    SpawnGift& g = dropper();
    GameControll::instance->GiftSkillCount = 0;
    // Results run from -1 to 6, so each is stored one slot up: slot 0 holds the draws without a
    // drop and slot 7 holds entry 6.
    std::array<int, 8> counts{};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) counts[static_cast<size_t>(g.drawEntry() + 1)]++;
    const int dropped = draws - counts[0];
    // A quarter of the draws get past the first step. Of those, 0.2 give entry 6; the other 0.8
    // pick evenly among five entries, one of which succeeds half the time. That makes 0.25 * (0.2
    // + 0.8 * 0.9) = 0.23, or about 9200 of 40000.
    EXPECT_NEAR(dropped / double(draws), 0.25 * (0.2 + 0.8 * (4.0 / 5 + 0.5 / 5)), 0.01);
    EXPECT_LE(dropped, draws / 4 + 300);
    EXPECT_NEAR(counts[7] / (draws / 4.0), 0.2, 0.02) << "entry 6 is one in five of the attempts past the first draw";
    EXPECT_EQ(counts[6], 0) << "entry 5 never at random";
    for (int e : {0, 2, 3, 4}) EXPECT_GT(counts[static_cast<size_t>(e + 1)], 0) << e;
    // About 1600 draws give entry 0 and 800 give entry 1, so the tolerance is some 190 draws.
    EXPECT_NEAR(counts[2], counts[1] / 2.0, counts[1] * 0.12) << "the gun-level gift also needs a coin flip";
}

TEST_F(PickupsTest, NoGunLevelGiftOnceOneWasCollectedThisLevel) {
    SpawnGift& g = dropper();
    GameControll::instance->GiftSkillCount = 1;
    for (int i = 0; i < 20000; ++i) ASSERT_NE(g.drawEntry(), 1);
    GameControll::instance->GiftSkillCount = 0;  // the next level
    bool seen = false;
    // Entry 1 comes up about once in 50 draws, so 20000 tries without it would mean it is still
    // blocked.
    for (int i = 0; i < 20000 && !seen; ++i) seen = g.drawEntry() == 1;
    EXPECT_TRUE(seen);
}

TEST_F(PickupsTest, ChosenOptionsMapToTheirEntries) {
    // Indexed by option. Options 1 and 2 are swapped against their entries, later ones sit one
    // above theirs, and 8 and 9 drop nothing.
    const std::array<int, 10> expected = {-2, 1, 0, 2, 3, 4, 5, 6, -1, -1};  // -2: any entry
    for (int option = 0; option < 10; ++option) {
        SpawnGift& g = dropper(true, option);
        const int e = g.drawEntry();
        if (expected[static_cast<size_t>(option)] == -2) EXPECT_TRUE(e >= 0 && e < 7);
        else EXPECT_EQ(e, expected[static_cast<size_t>(option)]) << "option " << option;
    }
}

TEST_F(PickupsTest, CoinsAreWorthOneOrTwoAndFlyToTheHeroOnlyWhenSpawnedUnderTheMagnet) {
    GameControll& gc = *GameControll::instance;
    GameObject& hero = world->create("Hero");
    hero.tag = "Player";
    hero.localPosition = {0, -4, 0};
    auto coin = [&](float x) -> GameObject& {
        GameObject& c = world->create("Coin");
        c.localPosition = {x, 3, 0};
        c.addComponent<Rigidbody2D>().setGravityScale(1);
        c.addComponent<Score>();
        return c;
    };
    GameObject& before = coin(-2);
    // The first coin must start while the magnet is off, since a coin settles at its start whether
    // it will be pulled.
    frames(2);
    gc.isMagnet = true;
    gc.timetoMagnet = 0.2f;
    GameObject& during = coin(2);
    frames(2);
    auto* worth = during.getComponent<Score>();
    EXPECT_TRUE(worth->myMoney == 1 || worth->myMoney == 2);
    EXPECT_FLOAT_EQ(during.localScale.x, worth->myMoney == 1 ? 1.1f : 1.2f);
    // Outlasts the 0.2 s magnet but not the flight: the coin starts about 7.3 units from the hero,
    // and 38 frames at 10 units a second cover at most 6.3.
    seconds(0.5f);
    EXPECT_FALSE(gc.isMagnet) << "the magnet time is over";
    const Vec3 a = during.position();
    frames(6);
    const Vec3 b = during.position();
    EXPECT_NEAR(distance(a, b), 10.0f * 6 / 60, 0.02f) << "still pulled at 10 units per second";
    EXPECT_LT(distance(b.xy(), hero.position().xy()), distance(a.xy(), hero.position().xy()));
    EXPECT_NEAR(before.position().x, -2, 1e-3f) << "the earlier coin falls straight down";
    EXPECT_LT(before.position().y, 2);
}

TEST_F(PickupsTest, DroppedCoinsAndGiftsDisappearAfterThreeSeconds) {
    GameControll::instance->GiftSkillCount = 1;
    GameObject& o = world->create("Enemy");
    auto& e = o.addComponent<Enemy>();
    GameObject& coin = world->create("CoinT");
    coin.setActive(false);
    e.Coint = &coin;
    e.spawnGift = true;
    auto& g = o.addComponent<SpawnGift>();
    g.notRand = true;
    // Option 7 is entry 6 in the mapping above; each entry holds the same gift here.
    g.option = 7;
    GameObject& gift = world->create("GiftT");
    gift.setActive(false);
    g.listGift.assign(7, ObjectRef(&gift));
    frames(1);
    e.spawnCoinGift(3);
    size_t copies = 0;
    world->forEachObject([&](GameObject& x) { copies += (x.name == "CoinT" || x.name == "GiftT") && x.activeSelf(); });
    // Three coins and one gift; the two templates are inactive and not counted.
    EXPECT_EQ(copies, 4u);
    seconds(2.9f);
    copies = 0;
    world->forEachObject([&](GameObject& x) { copies += (x.name == "CoinT" || x.name == "GiftT") && x.activeSelf(); });
    EXPECT_EQ(copies, 4u);
    // Brings the total to 3.1 s, just past the limit that 2.9 s stayed under.
    seconds(0.2f);
    copies = 0;
    world->forEachObject([&](GameObject& x) { copies += (x.name == "CoinT" || x.name == "GiftT") && x.activeSelf(); });
    EXPECT_EQ(copies, 0u);
}
