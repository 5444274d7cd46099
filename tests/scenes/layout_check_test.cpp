// Every screen of data/ui, reached the way a player reaches it, keeps the layout rules of
// scenes/layout_rules.h on the phone sizes the game supports.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "menus/menu_fixture.h"
#include "platform/content_root.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "platform/ui_elements.h"
#include "platform/ui_system.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "menus/ui_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/run_fixture.h"
#include "scenes/layout_rules.h"

using namespace engine;

namespace {

// Brings the menus and the run to one view after another and measures each against the layout
// rules at both phone sizes. checkAtEveryPhone() is the common path: it optionally saves a
// picture, then runs layout::check with a renderer of each size and returns the broken rules as
// text. The menu test is driven by a table of saved progress and button presses, while the run
// test calls the run's objects to reach its states. Problems are collected and reported together
// at the end, so one bad view does not hide the next. Renderers and the screen file index are
// shared by the views.
const layout::PhoneSize kPhones[] = {
    {"1080x1920", 1080, 1920, 2.625f},  // a 1080p Android phone at 420 dpi: 411 dp wide
    {"1170x2532", 1170, 2532, 3.0f},    // a 6.1" iPhone: 390 points wide
};

// Exceptions made on purpose, each with its reason.
const std::vector<layout::Allowance> kAllowances = {
    {"UIE - GameOver", "tap-overlap", "", "a tap anywhere on the continue offer takes a second off the countdown; its buttons lie on top and take their own taps"},
    {"ButtonAddMoneyAndAddFood.Money", "outside-panel", "", "the plus is drawn inside its pill; only its unseen touch area reaches past the pill's edge, to make 44 points"},
    {"ButtonAddMoneyAndAddFood.Food", "outside-panel", "", "the plus is drawn inside its pill; only its unseen touch area reaches past the pill's edge, to make 44 points"},
    // An inactive control's text is left out of the contrast rule (as WCAG leaves it out).
    {"ButtonHyberSkill", "contrast", "", "the hyper button is greyed while it holds no charge; its count reads 0 then"},
    {"UpgradeSlot2", "contrast", "", "a locked hero's gun upgrade is dimmed under its lock until the hero is bought"},
    {"UpgradeSlot3", "contrast", "", "a locked hero's gun upgrade is dimmed under its lock until the hero is bought"},
    {"UpgradeSlot4", "contrast", "", "a locked hero's gun upgrade is dimmed under its lock until the hero is bought"},
    {"UpgradeSlot5", "contrast", "", "a locked hero's gun upgrade is dimmed under its lock until the hero is bought"},
};

// Creates a renderer the first time a size is asked for and keeps it until the program ends, so
// dozens of views do not each pay for a new one. The name is the key: two sizes with the same name
// would share one renderer.
Renderer& rendererFor(const layout::PhoneSize& phone) {
    static std::map<std::string, std::unique_ptr<Renderer>> renderers;
    auto& r = renderers[phone.name];
    if (!r) {
        // Has to be set before the renderer is created so that no window is needed. The last
        // argument, 0, leaves a driver already chosen in the environment alone.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        r = std::make_unique<Renderer>(phone.width, phone.height, RendererOptions{.log = [](const std::string&) {}});
    }
    return *r;
}

const std::map<std::string, std::string>& screenFiles() {
    // A function static: the folder is read on the first call only, and the returned reference
    // stays valid for later ones.
    static const auto files = layout::screenFilesByRoot(contentPath("data/ui"));
    return files;
}

// Puts each problem on its own indented line under the failure message; an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

// SKYGUARD_LAYOUT_SHOTS=DIR also saves each view at the first size, DIR/<view>.png.
void saveShot(World& world, const std::string& view) {
    const char* dir = std::getenv("SKYGUARD_LAYOUT_SHOTS");
    // Unset and empty both mean that no pictures are wanted.
    if (!dir || !*dir) return;
    Renderer& renderer = rendererFor(kPhones[0]);
    DrawList list;
    // The picture is drawn from the world as it stands, without stepping a frame, so saving it
    // does not move the view that is measured next.
    renderer.collect(world, list);
    renderer.render(list, nullptr);
    std::string file = view;
    // Makes the view's name fit for a file: "heroes, nothing affordable" becomes
    // heroes__nothing_affordable.png, with one underscore for the comma and one for the space.
    for (char& c : file)
        if (c == ' ' || c == ',' || c == '\'') c = '_';
    renderer.saveScreenshot(std::string(dir) + "/" + file + ".png");
}

std::vector<std::string> checkAtEveryPhone(World& world, const std::string& view) {
    saveShot(world, view);
    std::vector<std::string> problems;
    for (const layout::PhoneSize& phone : kPhones) {
        Renderer& renderer = rendererFor(phone);
        // A renderer that could not start is returned as a problem, so the test fails instead of
        // passing with nothing measured.
        if (!renderer.ok()) return {"no offscreen renderer for " + std::string(phone.name)};
        for (std::string& p : layout::check(world, renderer, phone, view, screenFiles(), kAllowances)) problems.push_back(std::move(p));
    }
    return problems;
}

// Returns the sample pets as raw text, to be stored as saved data. If the file cannot be opened
// the result is an empty string, not an error.
std::string petStore() {
    std::ifstream in(sourceTreeRoot() + "/docs/pets_store.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MenuLayout : public MenuFixture {
protected:
    void press(const std::string& button, float thenSeconds = 1.2f) {
        ASSERT_TRUE(click(button)) << button;
        seconds(thenSeconds);
    }
};

// One row of the menu test. Each row gets its own launch, so rows do not depend on each other and
// list the full way from the main menu.
struct MenuView {
    const char* name;
    std::vector<std::pair<std::string, int32_t>> keys;
    bool withPets;
    std::vector<std::pair<const char*, float>> presses;  // button, seconds to wait after it
    bool back = false;  // then the back key, and the panel it opens
};

TEST_F(MenuLayout, EveryMenuScreenKeepsTheLayoutRules) {
    // Two purses steer the same presses to different screens: UpgradeSkillCharacter1 leads to the
    // gun upgrade with 60000 coins and to "not enough coins" with 66.
    const std::vector<std::pair<std::string, int32_t>> rich = {{"Tutorial", 3}, {"MyMoney", 60000}, {"MyDiamond", 1000}, {"MyFood", 3000}};
    const std::vector<std::pair<std::string, int32_t>> poor = {{"Tutorial", 3}, {"MyMoney", 66}, {"MyDiamond", 0}, {"MyFood", 0}};
    // The waits let a panel settle before the next press or the measuring. "evolved" repeats the
    // steps of "ready to evolve" and adds ButtonEvolve with 5 seconds, 10.1 seconds of waiting in
    // all. A new view usually copies the row of its parent screen and adds one press.
    const MenuView views[] = {
        {"main menu", rich, true, {}},
        {"settings", rich, false, {{"ButtonOpenSetting", 1.2f}}},
        {"heroes", rich, false, {{"ButtonCharacterShop", 1.5f}}},
        {"heroes, nothing affordable", poor, false, {{"ButtonCharacterShop", 1.5f}, {"ScrollingRightDown", 1.2f}}},
        {"hero unlocked", rich, false, {{"ButtonCharacterShop", 1.5f}, {"ScrollingRightDown", 1.2f}, {"BuyCharacter2", 12}}},
        {"gun upgrade", rich, false, {{"ButtonCharacterShop", 1.5f}, {"UpgradeSkillCharacter1", 3.8f}}},
        {"not enough coins", poor, false, {{"ButtonCharacterShop", 1.5f}, {"UpgradeSkillCharacter1", 1.2f}}},
        {"shop", rich, false, {{"ButtonShopRight", 1.5f}}},
        {"shop, free rewards", rich, false, {{"ButtonShopRight", 1.5f}, {"ButtonOpenVideoRewwardTab", 1.2f}}},
        {"shop, not enough diamonds", poor, false, {{"ButtonShopRight", 1.5f}, {"ButtonBuyFoodByDiamond", 1.2f}}},
        {"lucky spin", rich, false, {{"ButtonOpenLuckySpin", 1.5f}}},
        {"pet shop", rich, true, {{"ButtonPetShopLeft", 1.5f}}},
        {"pet detail", rich, true, {{"ButtonPetShopLeft", 1.5f}, {"PetButton1", 1.2f}}},
        {"choose a twin", rich, true, {{"ButtonPetShopLeft", 1.5f}, {"PetButton19", 1.2f}, {"ButtonShowPanelEvolvePet", 1.2f}}},
        {"ready to evolve", rich, true,
         {{"ButtonPetShopLeft", 1.5f}, {"PetButton19", 1.2f}, {"ButtonShowPanelEvolvePet", 1.2f}, {"PetPicture19", 1.2f}}},
        {"evolved", rich, true,
         {{"ButtonPetShopLeft", 1.5f}, {"PetButton19", 1.2f}, {"ButtonShowPanelEvolvePet", 1.2f}, {"PetPicture19", 1.2f}, {"ButtonEvolve", 5}}},
        {"sell a pet", rich, true, {{"ButtonPetShopLeft", 1.5f}, {"PetButton1", 1.2f}, {"ButtonShowPanelSellPet", 1.2f}}},
        {"pet book", rich, true, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenPetList", 2}}},
        {"egg shop", rich, false, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}}},
        {"common egg", rich, false, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailCommonEgg", 1.2f}}},
        {"bronze egg", rich, false, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailBronzeEgg", 1.2f}}},
        {"silver egg", rich, false, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailSilverEgg", 1.2f}}},
        {"golden egg", rich, false, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailGoldenEgg", 1.2f}}},
        {"platinum egg", rich, false, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailPlatinumEgg", 1.2f}}},
        {"diamond egg", rich, false, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailDiamondEgg", 1.2f}}},
        {"hatching", rich, false,
         {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailCommonEgg", 1.2f}, {"BuyCommonEggs", 5}}},
        {"not enough for an egg", poor, false, {{"ButtonPetShopLeft", 1.5f}, {"ButtonOpenShopEgg", 1.2f}, {"ButtonDetailCommonEgg", 1.2f}, {"BuyCommonEggs", 1.2f}}},
        {"exit prompt", rich, false, {}, true},
        {"leaderboard", rich, false, {{"LeaderBoard", 1.2f}}},
        {"spin prize", rich, false, {{"ButtonOpenLuckySpin", 1.5f}, {"ButtonIsSpinning", 9.5f}}},
        {"loading screen", rich, false, {{"ButtonPlay", 0.7f}}},
    };
    std::vector<std::string> problems;
    {
        // The start screen is measured by itself, since the rows below go straight past it with
        // toMainMenu().
        launch();
        frames(30);
        for (std::string& p : checkAtEveryPhone(*world, "start screen")) problems.push_back(std::move(p));
    }
    for (const MenuView& v : views) {
        keys = v.keys;
        // These members outlive a launch. Left uncleared, the pets of "main menu" would still be
        // there for "settings", which asks for none.
        texts.clear();
        if (v.withPets) texts.push_back({"storageData", petStore()});
        script.clear();
        // The script is handed over at launch, so the key press must be scheduled before it, by
        // time.
        if (v.back) escapeAt(5.2);  // just after the main menu has come up
        launch();
        toMainMenu();
        bool reached = true;
        for (const auto& [button, wait] : v.presses) {
            if (!click(button)) {
                // A missing button is reported by name and the view is skipped, because measuring
                // the screen where the walk got stuck would blame the wrong view.
                problems.push_back(std::string(v.name) + ": no button " + button + " to press");
                reached = false;
                break;
            }
            seconds(wait);
        }
        if (v.back) seconds(1.5f);
        if (!reached) continue;
        for (std::string& p : checkAtEveryPhone(*world, v.name)) problems.push_back(std::move(p));
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << joined(problems);
}

class RunLayout : public RunFixture {};

TEST_F(RunLayout, EveryRunScreenKeepsTheLayoutRules) {
    std::vector<std::string> problems;
    // Reads the world pointer when called, not when defined, so the same helper keeps working
    // after each new launch().
    auto add = [&](const std::string& view) {
        for (std::string& p : checkAtEveryPhone(*world, view)) problems.push_back(std::move(p));
    };
    launch(0);
    // Steps until the touch lesson's text is up, for at most 600 frames or ten seconds. Running
    // out of time ends the loop quietly, so the expectation below is what reports it.
    for (int i = 0; i < 60 * 10 && !(UIControll::instance->txtTouch.get() && UIControll::instance->txtTouch.get()->activeInHierarchy()); ++i) frames(1);
    frames(30);
    EXPECT_TRUE(UIControll::instance->txtTouch.get() && UIControll::instance->txtTouch.get()->activeInHierarchy());
    add("first run's start");

    launch(1);
    seconds(4);
    add("HUD");
    // The boss plate with the longest name and a three-digit threat.
    UIControll::instance->BossStatus();
    GameControll::instance->setInsforBoss("SHADOW BLADE", 132);
    seconds(0.5f);
    add("boss plate");
    UIControll::instance->BossStatus();
    UIControll::instance->btPause();
    seconds(0.5f);
    add("pause");
    // Asserted rather than expected: if the click failed, the pause panel would be measured again
    // under the name of the settings.
    ASSERT_TRUE(world->system<UiSystem>()->clickButton(*world, "btSetting"));
    seconds(0.5f);
    add("settings, in a run");

    // A new world drops the paused run, so the hits below land in a game that is moving.
    launch(1);
    seconds(2);
    for (int i = 0; i < 3; ++i) PlayerControll::instance->DamgeEnemy();
    // Two seconds after the last hit the offer is up and its countdown has not run out yet.
    frames(120);
    add("continue offer");
    EXPECT_TRUE(UiElements::isShown(*world, "GameOver"));
    // Nobody answers the offer, so the countdown runs out by itself; 840 frames, 14 seconds, is
    // the limit for the results to open.
    for (int i = 0; i < 60 * 14 && !GameControll::instance->isCOuntGift; ++i) frames(1);
    frames(90);
    EXPECT_TRUE(UiElements::isShown(*world, "TotalGame"));
    add("results");
    // The button is checked first because the click below looks it up by its name.
    ASSERT_TRUE(GameControll::instance->btDoneMenu && GameControll::instance->btDoneMenu->activeInHierarchy());
    ASSERT_TRUE(world->system<UiSystem>()->clickButton(*world, GameControll::instance->btDoneMenu->name));
    seconds(0.6f);
    // The loading screen is only visible before the scene changes. Had the menu already loaded,
    // the next check would measure that instead.
    EXPECT_EQ(world->sceneName(), "GamePlay") << "still on the way out";
    add("loading screen, after a run");

    // The warning before a boss: the level bar full, the screen cleared.
    launch(1);
    seconds(3);
    // Called directly so that the test need not play through the waves; the warning then has up to
    // 20 seconds to appear.
    LevelControll::instance->BOSS();
    for (int i = 0; i < 60 * 20 && !UiElements::isShown(*world, "IntroBoss"); ++i) frames(1);
    frames(20);
    EXPECT_TRUE(UiElements::isShown(*world, "IntroBoss"));
    add("boss warning");

    // The first run's lesson ends: the hero flies off under its caption.
    launch(0);
    for (int i = 0; i < 60 * 10 && !(UIControll::instance->txtTouch.get() && UIControll::instance->txtTouch.get()->activeInHierarchy()); ++i) frames(1);
    // The hero must have taken off before the fly-out can be asked for below, so a failed tap ends
    // the test here.
    ASSERT_TRUE(world->system<UiSystem>()->clickButton(*world, "btTutorialUp")) << "a tap takes off";
    seconds(3);
    AirControll::instance->Tutorial = true;
    // Half a second into the fly-out, while the caption is still up and the run scene has not been
    // left.
    frames(30);
    EXPECT_TRUE(UIControll::instance->txtFinish && UIControll::instance->txtFinish->activeInHierarchy());
    add("lesson end");

    // One kill short of the reward box: the run's first kill opens it on the results.
    keys = {{"EnemyKillIndex", 1}};
    launch(1);
    // The kill has to be counted before the hero is hit, since the reward depends on it. The hero
    // shoots by itself; the wait is capped at 20 seconds.
    for (int i = 0; i < 60 * 20 && GameControll::instance->countEnemyKill == 0; ++i) frames(1);
    ASSERT_GT(GameControll::instance->countEnemyKill, 0);
    for (int i = 0; i < 3; ++i) PlayerControll::instance->DamgeEnemy();
    // The hits are followed by the unanswered offer and then the results, so the box gets another
    // 20 seconds to open.
    for (int i = 0; i < 60 * 20 && !(GameControll::instance->uiOpenGift && GameControll::instance->uiOpenGift->activeInHierarchy()); ++i) frames(1);
    ASSERT_TRUE(GameControll::instance->uiOpenGift && GameControll::instance->uiOpenGift->activeInHierarchy());
    frames(20);
    add("gift box");
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << joined(problems);
}

TEST(LayoutRules, ContrastRatioFollowsWcag) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance: black on white gives
    // 1.05 / 0.05 = 21, and equal colours give 1, the lowest possible value.
    EXPECT_NEAR(layout::contrastRatio(0, 0, 0, 1, 1, 1), 21.0f, 0.01f);
    EXPECT_NEAR(layout::contrastRatio(1, 1, 1, 1, 1, 1), 1.0f, 0.001f);
    // #767676 on white is the usual edge of 4.5:1.
    EXPECT_NEAR(layout::contrastRatio(0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f, 1, 1, 1), 4.54f, 0.02f);
}

}  // namespace
