// The run's set-up from the saved choices and the run-wide actions, driven through the scene.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "enemies/enemy.h"
#include "platform/audio_source.h"
#include "platform/content_root.h"
#include "platform/ui_widgets.h"
#include "player/air_controll.h"
#include "player/pet.h"
#include "player/player_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/run_tuning.h"
#include "run/text_score.h"
#include "run_fixture.h"
#include "weapons/bullet.h"
#include "weapons/gun.h"

using namespace engine;

namespace {
// The cast to int lets callers compare the count with plain literals and do sums on it without
// mixing signed and unsigned.
int countTagged(World& w, const std::string& tag) { return static_cast<int>(w.findAllWithTag(tag).size()); }
Sound* sound(const std::string& name) { return AudioManager::instance->find(name); }
// A sound that isn't found, or has no source, reads as not playing. A false result alone therefore
// doesn't prove that the name exists.
bool playing(const std::string& name) {
    Sound* s = sound(name);
    return s && s->source && s->source->isPlaying();
}
}  // namespace

// Cases that depend on saved choices fill `keys` before launch(), then step a frame before they
// read GameControll. The tuning case at the end steps none, because it checks the values as built.
// launch(0) is the tutorial run.
class GameControllTest : public RunFixture {};

TEST_F(GameControllTest, HeroZeroWithoutPetsSpawnsOnlyTheHeroAndReadsThePetLevels) {
    // Only the pet levels are planted, and with different numbers, so that a swap of left and
    // right would show. They are read even though no pet is equipped.
    keys = {{"PetLeftLevel", 4}, {"PetRightLevel", 7}};
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    EXPECT_EQ(countTagged(*world, "Player"), 1);
    EXPECT_EQ(countTagged(*world, "Pet"), 0);
    EXPECT_EQ(gc.nameDataSkill, "PlayerOne");
    EXPECT_EQ(gc.vsPetLeft, 1);
    EXPECT_EQ(gc.vsPetRight, 1);
    EXPECT_EQ(gc.lvPetLeft, 4);
    EXPECT_EQ(gc.lvPetRight, 7);
    EXPECT_TRUE(playing("introMusic"));
    EXPECT_FALSE(playing("menuMusic"));
    // With the frame already run, this passes the 2.1 s mark by about a tenth of a second. Either
    // track may be the one that starts, so the check accepts both.
    seconds(2.2f);
    EXPECT_TRUE(playing("gameplayMusic1") || playing("gameplayMusic2")) << "a gameplay track 2.1 s after set-up";
}

TEST_F(GameControllTest, PetKindsGiveTheirStagesAndTheRightPetSetsTheSharedBulletFlagLast) {
    // 15 and 16 lie on either side of the step from stage 1 to 2, and 30 and 31 on either side of
    // the step from 2 to 3. An off-by-one in either limit fails a row.
    struct Case {
        int left, right, stageLeft, stageRight;
    } cases[] = {{15, 16, 1, 2}, {30, 31, 2, 3}, {1, 45, 1, 3}};
    for (const Case& c : cases) {
        // IndexSelected counts from zero, so 4 goes with PlayerFiveSkill.
        keys = {{"PetLeftIndex", c.left}, {"PetRightIndex", c.right}, {"IndexSelected", 4}, {"PlayerFiveSkill", 6}};
        launch(1);
        frames(1);
        GameControll& gc = *GameControll::instance;
        EXPECT_EQ(gc.vsPetLeft, c.stageLeft) << c.left;
        EXPECT_EQ(gc.vsPetRight, c.stageRight) << c.right;
        EXPECT_EQ(gc.levelSkill, 6) << "the gun level is the chosen hero's";
        auto pets = world->findComponents<Pet>();
        ASSERT_EQ(pets.size(), 2u);
        // The flag on the Pet itself belongs to one pet, so exactly one of the two has it. The
        // flag on the bullet, checked below, is shared.
        int left = static_cast<int>(std::count_if(pets.begin(), pets.end(), [](Pet* p) { return p->isPetLeft; }));
        EXPECT_EQ(left, 1);
    }
    // Kinds 1 and 5 share a look (and so a bullet template): the right pet's false wins.
    keys = {{"PetLeftIndex", 1}, {"PetRightIndex", 5}};
    launch(1);
    frames(1);
    // This reads the flag on the bullet the gun holds, not on a fired shot. One flag serves both
    // pets here, so it keeps the value written last.
    Gun* gun = GameControll::instance->petPoint->child(0)->getComponentInChildren<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->bullet[0]->getComponent<Bullet>()->isPetLeft);
}

TEST_F(GameControllTest, ScoreWritesTheBestScoreLiveAndMoneyIsBankedAtOnce) {
    // The best score starts at 2. Two single points only equal it, the third raises it to 3, and 4
    // more make it 7.
    keys = {{"MyScore", 2}};
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    // The balance is not planted, so it is read as a baseline and only the gain of 5 is checked.
    // gc.money counts just what this run earned.
    const int bank = GameData::Instance->GetMyMoney();
    gc.PlusScore(1);
    gc.PlusScore(1);
    EXPECT_EQ(GameData::Instance->GetScore(), 2);
    gc.PlusScore(1);
    EXPECT_EQ(GameData::Instance->GetScore(), 3);
    gc.PlusScore(4);
    EXPECT_EQ(GameData::Instance->GetScore(), 7);
    EXPECT_EQ(gc.txtScore->getComponent<UiText>()->text, "7");
    gc.PlusMoney(5);
    EXPECT_EQ(gc.money, 5);
    EXPECT_EQ(GameData::Instance->GetMyMoney(), bank + 5);
    EXPECT_EQ(gc.txtMoney->getComponent<UiText>()->text, "5");
}

TEST_F(GameControllTest, TheTutorialRunStartsNoMusicFliesPetsThreeAndFourAndKeepsTheMagnet) {
    launch(0);
    frames(1);
    GameControll& gc = *GameControll::instance;
    EXPECT_FALSE(playing("introMusic"));
    EXPECT_EQ(countTagged(*world, "Pet"), 2) << "pets 3 and 4 though none is equipped";
    EXPECT_TRUE(gc.btTutorial->activeInHierarchy());
    EXPECT_TRUE(gc.bgTutorial->activeInHierarchy());
    EXPECT_TRUE(gc.cursoClone);
    gc.isMagnet = true;
    seconds(gc.startTimeMagnet + 1);
    EXPECT_TRUE(gc.isMagnet) << "the magnet timer does not run in the tutorial run";
    // At least 4 s have passed after this, whatever startTimeMagnet is, well beyond the 2.1 s at
    // which a normal run has its gameplay track.
    seconds(3);
    EXPECT_FALSE(playing("gameplayMusic1") || playing("gameplayMusic2"));
}

TEST_F(GameControllTest, TheMagnetEndsAfterItsTimeInANormalRun) {
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    gc.isMagnet = true;
    // Stopping half a second short and then stepping one second brackets the end of the magnet,
    // with room for frame rounding on both sides.
    seconds(gc.startTimeMagnet - 0.5f);
    EXPECT_TRUE(gc.isMagnet);
    seconds(1);
    EXPECT_FALSE(gc.isMagnet);
    // The timer is back at its full value, so the next magnet gets its whole time.
    EXPECT_FLOAT_EQ(gc.timetoMagnet, gc.startTimeMagnet);
}

TEST_F(GameControllTest, TheFirstFireballOfALevelComesOnTheFirstFrameWithAHero) {
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    gc.islvFireBall = true;
    int before = countTagged(*world, "FireBall");
    frames(2);  // one frame to find the hero, the next one fires
    EXPECT_EQ(countTagged(*world, "FireBall"), before + 1);
    frames(10);
    EXPECT_EQ(countTagged(*world, "FireBall"), before + 1) << "the next one waits starttimetoFireBall";
}

TEST_F(GameControllTest, AScorePopUpFadesAndIsGoneAfter120Frames) {
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    gc.InitTextScore({1, 2, 0}, 1);
    auto pops = world->findComponents<TextScore>();
    ASSERT_EQ(pops.size(), 1u);
    GameObject& pop = pops[0]->gameObject();
    EXPECT_EQ(pop.getComponent<UiText>()->text, "+ 1");
    EXPECT_EQ(pop.parent(), gc.statusUI.get());
    // Half of the 120 frames leaves alpha at 1 - 60/120 = 0.5. The tolerance of 0.02 allows about
    // two frames either way.
    frames(60);
    ASSERT_FALSE(pop.destroyed());
    EXPECT_NEAR(pop.getComponent<UiText>()->color.a, 0.5f, 0.02f);
    // 60 + 59 makes 119 frames, the last count at which the pop-up exists. From here the world is
    // asked instead of `pop`, whose object is gone after the next frame.
    frames(59);
    EXPECT_EQ(world->findComponents<TextScore>().size(), 1u);
    frames(1);
    EXPECT_TRUE(world->findComponents<TextScore>().empty());
}

TEST_F(GameControllTest, TheHyperBlastHitsEveryEnemyAndBossHalfASecondLater) {
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    GameObject* boss = nullptr;
    // The template is switched off, so it is found by walking over all objects and picking the
    // inactive one with that name.
    world->forEachObject([&](GameObject& o) {
        if (o.name == "BossCrab" && !o.activeSelf()) boss = &o;
    });
    ASSERT_NE(boss, nullptr);
    // Set before the copy is made and runs its first frame, so that it is in force when the boss
    // gets its health. The blast then takes (30000 + 15000) / 3.5, cut to 12857.
    gc.healthBoss = 30000;  // so that the blast does not kill it
    GameObject& b = world->instantiate(*boss, {0, 3, 0}, 0);
    frames(1);
    Enemy* e = b.getComponent<Enemy>();
    const int full = e->stats.curHealth();
    gc.startCoroutine(gc.EnemyDameHyperSkill());
    // 0.45 s and then 0.55 s in total lie on either side of the half second the blast waits.
    seconds(0.45f);
    EXPECT_EQ(e->stats.curHealth(), full);
    seconds(0.1f);
    EXPECT_EQ(e->stats.curHealth(), full - static_cast<int>((gc.healthBoss + 15000) / 3.5f));
}

TEST(RunTuningTest, ProblemsNameTheFileTheMemberAndKeepTheDefault) {
    // Three members are wrong and healthBoss is right. The misspelt healthBos must be reported
    // without disturbing its correct neighbour.
    RunTuningResult r = parseRunTuning(R"({"startTimeMagnet": -1, "startFireRate": 2.5, "healthBos": 3, "healthBoss": 900})", "run_tuning.json");
    ASSERT_EQ(r.problems.size(), 3u);
    // Looks a line up wherever it stands, so the order of the problems is not fixed by this test.
    auto has = [&r](const std::string& line) { return std::find(r.problems.begin(), r.problems.end(), line) != r.problems.end(); };
    EXPECT_TRUE(has("run_tuning.json: healthBos: unknown member"));
    EXPECT_TRUE(has("run_tuning.json: startTimeMagnet: must be a number above 0 and at most 600, got -1"));
    EXPECT_TRUE(has("run_tuning.json: startFireRate: must be a whole number from 1 to 100, got 2.5"));
    // Compared with a default-built RunTuning, so a changed default needs no edit here.
    EXPECT_FLOAT_EQ(r.tuning.timers.startTimeMagnet, RunTuning{}.timers.startTimeMagnet);
    EXPECT_EQ(r.tuning.waves.startFireRate, RunTuning{}.waves.startFireRate);
    EXPECT_FLOAT_EQ(r.tuning.difficulty.healthBoss, 900);
    EXPECT_TRUE(loadRunTuning(engine::contentPath("data/run_tuning.json")).problems.empty());
    EXPECT_EQ(parseRunTuning("[1]", "t.json").problems.at(0), "t.json: must be an object, got [1]");
}

// Every member of the file reaches the component that uses it, under the same name, when the
// run scene is built.
TEST_F(GameControllTest, EveryTuningMemberReachesItsComponent) {
    // Each value must be one the loader accepts and must differ from the default and the shipped
    // value. Otherwise the check would pass even if the member never arrived.
    const nlohmann::json planted = {{"startspeedMove", 2.5},   {"keyboardSpeed", 8.5},     {"startTimeMagnet", 9.5},
                                    {"starttimetoFireBall", 7}, {"starttimeCountDown", 11}, {"healthEnemy", 60},
                                    {"healthBoss", 3100},      {"EnemySpeed", 0.4},        {"EnemyBulletSpeed", 1},
                                    {"EnemyTimeSKill", 2},     {"startTimeIntro", 4},      {"startFireRate", 5},
                                    {"startTimeToFire", 0.2},  {"startTimeToChange", 3},   {"starttimetoFill", 6}};
    testsupport::TempDir root("skyguard-tuning");
    std::filesystem::copy(std::filesystem::path(engine::sourceTreeRoot()) / "data", root.path() / "data",
                          std::filesystem::copy_options::recursive);
    // The data folder is copied because one file in it is overwritten next; the assets are only
    // read, so a link is enough.
    std::filesystem::create_directory_symlink(std::filesystem::path(engine::sourceTreeRoot()) / "assets", root.path() / "assets");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // launch() reads it.
    std::ofstream(root.path() / "data" / "run_tuning.json") << planted.dump();
    const std::string before = engine::contentRoot();
    // The root is switched only around launch(), which builds the scene, and put back at once so
    // that later cases read the real tree.
    engine::setContentRoot(root.path().string());
    launch(3);
    engine::setContentRoot(before);
    // As built, before any of them starts.
    auto only = [this](auto* none) {
        // The argument is a null pointer used only for its type: `none` of type GameControll*
        // makes this search for GameControll.
        auto all = world->findComponents<std::remove_pointer_t<decltype(none)>>(true);
        // An ASSERT would return without a value, which a lambda returning a pointer can't do. A
        // missing component comes back as null and is stopped by the ASSERT below.
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    };
    const AirControll* airFound = only(static_cast<AirControll*>(nullptr));
    const PlayerControll* pcFound = only(static_cast<PlayerControll*>(nullptr));
    const GameControll* gcFound = only(static_cast<GameControll*>(nullptr));
    const LevelControll* lcFound = only(static_cast<LevelControll*>(nullptr));
    ASSERT_TRUE(airFound && pcFound && gcFound && lcFound);
    const AirControll& air = *airFound;
    const GameControll& gc = *gcFound;
    const LevelControll& lc = *lcFound;
    const std::map<std::string, float> reached = {
        {"startspeedMove", air.startspeedMove},
        {"keyboardSpeed", air.keyboardSpeed},
        {"startTimeMagnet", gc.startTimeMagnet},
        {"starttimetoFireBall", gc.starttimetoFireBall},
        {"starttimeCountDown", gc.starttimeCountDown},
        {"healthEnemy", gc.healthEnemy},
        {"healthBoss", gc.healthBoss},
        {"EnemySpeed", gc.EnemySpeed},
        {"EnemyBulletSpeed", gc.EnemyBulletSpeed},
        {"EnemyTimeSKill", gc.EnemyTimeSKill},
        {"startTimeIntro", lc.startTimeIntro},
        {"startFireRate", static_cast<float>(lc.startFireRate)},
        {"startTimeToFire", lc.startTimeToFire},
        {"startTimeToChange", lc.startTimeToChange},
        {"starttimetoFill", pcFound->starttimetoFill},
    };
    // Equal sizes, together with at() throwing on an unknown name, mean that both lists hold the
    // same members. A member added to one must be added to the other.
    ASSERT_EQ(reached.size(), planted.size());
    for (const auto& [name, value] : planted.items()) EXPECT_FLOAT_EQ(reached.at(name), value.get<float>()) << name;
}
