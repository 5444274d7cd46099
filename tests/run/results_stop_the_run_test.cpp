// The results panel ends the run: from the frame it opens nothing behind it moves, hits, scores
// or pays, and what it shows is what the store holds.
#include <map>
#include <unordered_map>

#include "app/options.h"
#include "app/start_jump.h"
#include "enemies/enemy.h"
#include "platform/hud_text.h"
#include "platform/ui_widgets.h"
#include "player/pet.h"
#include "player/player_controll.h"
#include "run/game_controll.h"
#include "run_fixture.h"

using namespace engine;

namespace {

bool onTheBattlefield(const GameObject& o) {
    const std::string& t = o.tag;
    return t == "Boss" || t == "Enemy" || t == "Pet" || t == "Coin" || t == "Bullet" || t == "BulletBoss" || t == "Player" ||
           t.rfind("Gift", 0) == 0;
}

// What the run and the store say at one moment, and where everything on the field is.
struct Moment {
    int score = 0, money = 0, kills = 0, food = 0, diamonds = 0;
    std::string hudScore, hudMoney;
    std::map<std::string, int> stored;
    std::unordered_map<ObjectRef, Vec3> field;
    std::unordered_map<ObjectRef, int> health;
};

}  // namespace

class ResultsStopTheRun : public RunFixture {
protected:
    GameControll& run() { return *GameControll::instance; }
    Moment now() {
        Moment m;
        m.score = run().Score;
        m.money = run().money;
        m.kills = run().countEnemyKill;
        m.food = run().countFood;
        m.diamonds = run().countDiamond;
        m.hudScore = hud::text(run().txtScore);
        m.hudMoney = hud::text(run().txtMoney);
        for (const char* key : {"MyMoney", "MyScore", "MyFood", "MyDiamond", "EnemyKillIndex"}) m.stored[key] = store().getInt(key, -1);
        world->forEachObject([&](GameObject& o) {
            if (o.activeInHierarchy() && onTheBattlefield(o)) m.field[o.ref()] = o.position();
        });
        for (Enemy* e : world->findComponents<Enemy>()) m.health[e->gameObject().ref()] = e->stats.curHealth();
        return m;
    }
    void expectUnchanged(const Moment& at, const Moment& later) {
        EXPECT_EQ(later.score, at.score);
        EXPECT_EQ(later.money, at.money);
        EXPECT_EQ(later.kills, at.kills);
        EXPECT_EQ(later.food, at.food);
        EXPECT_EQ(later.diamonds, at.diamonds);
        EXPECT_EQ(later.hudScore, at.hudScore);
        EXPECT_EQ(later.hudMoney, at.hudMoney);
        EXPECT_EQ(later.stored, at.stored) << "nothing is banked behind the panel";
        for (const auto& [ref, pos] : later.field) {
            auto was = at.field.find(ref);
            if (was == at.field.end()) {
                ADD_FAILURE() << ref->name << " (" << ref->tag << ") came onto the field behind the panel";
                continue;
            }
            EXPECT_NEAR(pos.x, was->second.x, 1e-4f) << ref->name << " moved";
            EXPECT_NEAR(pos.y, was->second.y, 1e-4f) << ref->name << " moved";
        }
        for (const auto& [ref, hp] : later.health) {
            auto was = at.health.find(ref);
            if (was != at.health.end()) {
                EXPECT_EQ(hp, was->second) << ref->name << " was hit behind the panel";
            }
        }
    }
    // Real seconds, frame by frame, until `done` or the limit.
    bool until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) frames(1);
        return done();
    }
};

// Melee pets (kinds 3 and 6) keep dashing at the boss while the fallen hero's countdown runs,
// so when the results open the boss is still fighting or dying (with this seed: dying, its
// coins still to fall).
TEST_F(ResultsStopTheRun, ADeathAtABossWithPetsAliveFreezesEverythingAndThePanelShowsWhatIsStored) {
    keys = {{"PetLeftIndex", 3}, {"PetRightIndex", 6}, {"MyFood", 7}, {"MyDiamond", 2}};
    launch(1, {}, 3);
    app::Options jump;
    jump.boss = "BossCrab";
    ASSERT_EQ(app::applyStartJump(*world, jump), "");
    const int walletAtStart = store().getInt("MyMoney");
    ASSERT_TRUE(until([&] { return world->findWithTag("Boss") != nullptr; }, 20)) << "the boss comes";
    seconds(4);
    ASSERT_NE(world->findWithTag("Boss"), nullptr) << "the hero falls at the boss";
    for (int i = 0; i < 3; ++i) PlayerControll::instance->DamgeEnemy();
    ASSERT_TRUE(until([&] { return run().isCOuntGift; }, 40));
    ASSERT_EQ(world->findComponents<Pet>().size(), 2u) << "the pets outlive the hero";
    const Moment opened = now();

    // The whole panel: the count, the done button and some seconds more.
    for (int second = 0; second < 12; ++second) {
        SCOPED_TRACE(second);
        seconds(1);
        expectUnchanged(opened, now());
    }
    EXPECT_TRUE(hud::active(run().btDoneMenu));

    EXPECT_EQ(hud::text(run().txtBestScore), std::to_string(store().getInt("MyScore", 0)));
    EXPECT_EQ(hud::text(run().txttotalCoin), "x" + std::to_string(run().money));
    EXPECT_EQ(store().getInt("MyMoney"), walletAtStart + run().money + run().giftBoxMoney());
    EXPECT_EQ(hud::text(run().txttotalFood), "x" + std::to_string(run().countFood));
    EXPECT_EQ(store().getInt("MyFood"), 7 + run().countFood);
    EXPECT_EQ(hud::text(run().txttotalDiam), "x" + std::to_string(run().countDiamond));
    EXPECT_EQ(store().getInt("MyDiamond"), 2 + run().countDiamond);
    EXPECT_EQ(hud::text(run().txtCountEnemyKill), std::to_string(store().getInt("EnemyKillIndex")));
}

// The gift boxes show each prize as they open; together they are what the store gained.
TEST_F(ResultsStopTheRun, TheGiftBoxesShowExactlyWhatIsBanked) {
    keys = {{"EnemyKillIndex", 300}, {"MyMoney", 0}, {"MyFood", 0}};
    launch(1, {}, 5);
    seconds(2);
    run().countEnemyKill = 1500;  // two boxes
    for (int i = 0; i < 3; ++i) PlayerControll::instance->DamgeEnemy();
    ASSERT_TRUE(until([&] { return run().isGameOver; }, 5));
    run().timetoCountDown = 0;
    const int moneyBefore = run().money;
    ASSERT_TRUE(until([&] { return run().isCOuntGift; }, 2));

    int shownMoney = 0, shownFood = 0, reveals = 0;
    bool wasShowing = false;
    until(
        [&] {
            const bool showing = hud::active(run().pnShowGift);
            if (showing && !wasShowing) {
                const bool coin = run().imgwhatGift->getComponent<UiImage>()->sprite == run().spCoin;
                (coin ? shownMoney : shownFood) += std::stoi(hud::text(run().txtCountGift));
                ++reveals;
            }
            wasShowing = showing;
            return hud::active(run().btDoneMenu) && !hud::active(run().uiOpenGift);
        },
        40);
    EXPECT_EQ(reveals, 4) << "two boxes, each its money and its food";
    EXPECT_EQ(store().getInt("MyMoney"), moneyBefore + shownMoney);
    EXPECT_EQ(store().getInt("MyFood"), shownFood);
    EXPECT_EQ(run().giftBoxMoney(), shownMoney);
}
