// Writes the weapons screenshots in docs/ from real runs: three gun levels, a laser power
// skill and a hyper blast. Disabled in the normal suite (it writes into the source tree);
// run with --gtest_also_run_disabled_tests --gtest_filter='WeaponsScreenshots*'.
#include <cstdlib>
#include <filesystem>

#include "platform/camera.h"
#include "platform/content_root.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "player/player_controll.h"
#include "support/param_names.h"
#include "weapons_fixture.h"

using namespace engine;

struct ShotCase {
    const char* file;
    int hero;
    int level;
    float seconds;      // run time before the skill (before the first Carrier drops its gun level)
    int skill;          // 0 none, 1 power skill, 2 hyper
    float afterSkill;   // seconds between the skill and the picture
};

class WeaponsScreenshots : public WeaponsFixture, public testing::WithParamInterface<ShotCase> {};

TEST_P(WeaponsScreenshots, DISABLED_Write) {
    const ShotCase c = GetParam();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const char* names[] = {"PlayerOne", "PlayerTwo", "PlayerThree", "PlayerFour", "PlayerFive",
                           "PlayerSix", "PlayerSeven", "PlayerEight", "PlayerNine"};
    keys = {{"IndexSelected", c.hero}, {std::string(names[c.hero]) + "Skill", c.level}};
    launch(1, {}, 3);
    seconds(c.seconds);
    GunPlayer* gun = heroGun();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->indexSKill, c.level);
    if (c.skill == 1) PlayerControll::instance->useLaser();
    if (c.skill == 2) {
        PlayerControll::instance->plusHyperSkill();
        PlayerControll::instance->useHyperSkill();
    }
    seconds(c.afterSkill);
    Renderer renderer(1080, 1920, {.log = [](const std::string&) {}});
    ASSERT_TRUE(renderer.ok());
    DrawList list;
    renderer.collect(*world, list);
    renderer.render(list, Camera::main());
    const std::filesystem::path out = std::filesystem::path(engine::sourceTreeRoot()) / "docs" / c.file;
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(renderer.saveScreenshot(out.string()));
}

INSTANTIATE_TEST_SUITE_P(Docs, WeaponsScreenshots,
                         testing::Values(ShotCase{"weapons_level0.png", 0, 0, 3.5f, 0, 0},
                                         ShotCase{"weapons_level10.png", 4, 10, 3.5f, 0, 0},
                                         ShotCase{"weapons_level19.png", 8, 19, 3.5f, 0, 0},
                                         ShotCase{"weapons_laser.png", 3, 12, 3.5f, 1, 1.3f},
                                         ShotCase{"weapons_hyper.png", 6, 15, 3.5f, 2, 0.45f}),
                         [](const auto& info) {  // the picture's name: weapons_level19.png -> level19
                             std::string name = info.param.file;
                             name = name.substr(0, name.rfind('.'));
                             if (name.rfind("weapons_", 0) == 0) name.erase(0, 8);
                             return testsupport::caseName(name);
                         });
