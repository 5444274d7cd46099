// A fresh install played by key presses alone, and again by gamepad events alone, with no
// touch or mouse event: the start screen, the first run and its lesson, the menu lesson to
// its end, a run given up from the pause panel to the results, and every menu screen opened
// and closed again with back. Focus is moved by arrows (or the d-pad) towards the control
// wanted, as a player would look for it, so the walk holds when a screen's layout changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/world_setup.h"
#include "menus/ui_controll.h"
#include "platform/content_root.h"
#include "platform/draw_list.h"
#include "platform/key_value_store.h"
#include "platform/renderer.h"
#include "platform/store_system.h"
#include "platform/ui_elements.h"
#include "platform/ui_panel.h"
#include "platform/ui_rect.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "services/service_overlay.h"
#include "sound/audio_manager.h"
#include "support/param_names.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

enum class Device { Keys, Pad };
enum class Press { Up, Down, Left, Right, Confirm, Back, Hyper };

class KeysWalkBase : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<testsupport::TempDir>("skyguard-keys-walk");
        app::WorldSetup setup;
        setup.dataDir = dir_->path().string();
        world = app::makeWorld(setup);
        world->log().setEcho(false);
        world->loadSceneNow("Menu");
        script = world->system<app::InputScriptPlayer>();
        ASSERT_NE(script, nullptr);
    }
    void TearDown() override {
        world.reset();
        dir_.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->frame(1.0f / 60);
            EXPECT_EQ(world->input().touchCount(), 0) << "no finger or mouse, ever";
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // One press and release of the key or pad button that does `what` on this device.
    void press(Press what) {
        static const std::pair<Key, GamepadButton> map[] = {
            {Key::Up, GamepadButton::DpadUp},     {Key::Down, GamepadButton::DpadDown}, {Key::Left, GamepadButton::DpadLeft},
            {Key::Right, GamepadButton::DpadRight}, {Key::Enter, GamepadButton::South},  {Key::Escape, GamepadButton::East},
            {Key::Space, GamepadButton::West},
        };
        const auto& [key, button] = map[static_cast<size_t>(what)];
        app::ScriptCommand down{}, up{};
        const double now = world->time().realTime;
        if (device == Device::Keys) {
            down.kind = app::ScriptCommand::Kind::KeyDown;
            up.kind = app::ScriptCommand::Kind::KeyUp;
            down.key = up.key = key;
        } else {
            down.kind = app::ScriptCommand::Kind::ButtonDown;
            up.kind = app::ScriptCommand::Kind::ButtonUp;
            down.button = up.button = button;
        }
        down.at = now;
        up.at = now + 1.0 / 60;
        script->append({down, up});
        frames(3);
    }

    UiSystem& ui() { return *world->system<UiSystem>(); }
    std::string focused() {
        GameObject* o = ui().focus().focusedObject();
        return o ? o->name : "";
    }
    bool shown(const std::string& element) { return UiElements::isShown(*world, element); }
    bool active(const std::string& name) {
        GameObject* o = world->find(name);
        return o && o->activeInHierarchy();
    }
    int32_t stored(const char* key) { return world->system<StoreSystem>()->store().getInt(key, -1); }

    // Runs frames until `done` holds, at most `limit` seconds of game frames.
    bool waitFor(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // Arrows towards the control until it is focused: along the larger gap first, across
    // it when that changes nothing or comes back to a control already passed. False when it
    // cannot be reached.
    bool focusOn(const std::string& name) {
        std::set<std::string> passed;
        for (int tries = 0; tries < 40; ++tries) {
            if (focused() == name) return true;
            GameObject* target = world->find(name);
            GameObject* here = ui().focus().focusedObject();
            if (!target || !here) {
                frames(1);
                continue;
            }
            const Vec2 gap = UiRect::frameOf(*target).rect().center() - UiRect::frameOf(*here).rect().center();  // y down
            const Press horizontal = gap.x > 0 ? Press::Right : Press::Left;
            const Press vertical = gap.y > 0 ? Press::Down : Press::Up;
            const bool wide = std::abs(gap.x) > std::abs(gap.y);
            const std::string before = focused();
            passed.insert(before);
            press(wide ? horizontal : vertical);
            if (focused() == before || (passed.count(focused()) && focused() != name)) press(wide ? vertical : horizontal);
        }
        return focused() == name;
    }
    // Focus it and confirm.
    void choose(const std::string& name) {
        ASSERT_TRUE(focusOn(name)) << name << " is not reachable by arrows; focus rests on " << focused();
        press(Press::Confirm);
    }

    std::unique_ptr<World> world;
    app::InputScriptPlayer* script = nullptr;
    Device device = Device::Keys;

private:
    std::unique_ptr<testsupport::TempDir> dir_;
};

class KeysWalk : public KeysWalkBase, public testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        device = GetParam();
        KeysWalkBase::SetUp();
    }
};

TEST_P(KeysWalk, AFreshInstallThroughBothLessonsARunAndEveryMenuScreen) {
    // The start screen opens with Play focused; the main menu's Play is focused when it fades in.
    frames(2);
    EXPECT_EQ(focused(), "ButtonStart");
    press(Press::Confirm);
    ASSERT_TRUE(waitFor([&] { return focused() == "ButtonPlay"; }, 5)) << "focus: " << focused();
    press(Press::Back);  // quitting is asked for in the lesson too; no stays focused
    ASSERT_TRUE(shown("ExitUI"));
    EXPECT_EQ(focused(), "ButtonNoExitGame");
    press(Press::Back);
    EXPECT_FALSE(shown("ExitUI"));
    EXPECT_EQ(focused(), "ButtonPlay");
    press(Press::Confirm);

    // The first run: START by the confirm key, the hyper lesson by the hyper key, then the
    // hero flies back to the menu on its own.
    ASSERT_TRUE(waitFor([&] { return world->sceneName() == "GamePlay" && focused() == "btTutorialUp"; }, 5));
    press(Press::Confirm);
    EXPECT_FALSE(active("btTutorialUp"));
    ASSERT_TRUE(waitFor(
        [&] {
            PlayerControll* pc = PlayerControll::instance;
            auto* hyper = pc && pc->btuseSkill ? pc->btuseSkill->getComponent<UiButton>() : nullptr;
            if (hyper && hyper->interactable && pc->btuseSkill->activeInHierarchy() && stored(GameData::TUTORIAL) == 0) press(Press::Hyper);
            return world->sceneName() == "Menu" && shown("MainMenu");
        },
        400));
    EXPECT_EQ(stored(GameData::TUTORIAL), 1);

    // The menu lesson: focus starts where the hand points every step, and confirming follows it.
    ASSERT_TRUE(waitFor([&] { return focused() == "ButtonPetShopLeft"; }, 5)) << focused();
    const char* steps[] = {"ButtonPetShopLeft", "ButtonOpenShopEgg", "ButtonDetailCommonEgg", "BuyCommonEggs", "ExitOpenEggs",
                           "ButtonCloseDetailCommonEgg", "ButtonCloseShopEgg"};
    for (const char* step : steps) {
        ASSERT_TRUE(waitFor([&] { return focused() == step; }, 12)) << "waiting for " << step << ", focus on " << focused();
        press(Press::Confirm);
    }
    EXPECT_EQ(stored(GameData::TUTORIAL), 2);
    // The new pet in the nest, then equip it on the right, then out of the pet shop.
    ASSERT_TRUE(waitFor([&] { return focused().rfind("PetButton", 0) == 0 || (world->find(focused()) &&
                                                                                      world->find(focused())->isDescendantOf(world->find("PetStoragePos"))); },
                        5))
        << focused();
    press(Press::Confirm);
    for (const char* step : {"ButtonEquipPetRight", "ButtonExitPetShopLeft", "ButtonTutorialDone"}) {
        ASSERT_TRUE(waitFor([&] { return focused() == step; }, 5)) << "waiting for " << step << ", focus on " << focused();
        press(Press::Confirm);
    }
    EXPECT_EQ(stored(GameData::TUTORIAL), 3);
    seconds(0.5f);

    // A run: Play, back pauses and back resumes, then GIVE UP to the results and DONE.
    choose("ButtonPlay");
    ASSERT_TRUE(waitFor([&] { return world->sceneName() == "GamePlay"; }, 5));
    seconds(4);
    press(Press::Back);
    ASSERT_TRUE(shown("Pause"));
    EXPECT_EQ(focused(), "btResume");
    press(Press::Back);
    EXPECT_FALSE(shown("Pause"));
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
    press(Press::Back);
    ASSERT_TRUE(shown("Pause"));
    choose("btSetting");
    ASSERT_TRUE(active("pnSetting"));
    press(Press::Back);
    EXPECT_FALSE(active("pnSetting")) << "back leaves the settings for the pause panel";
    EXPECT_TRUE(shown("Pause"));
    choose("btQuit");
    ASSERT_TRUE(waitFor([&] { return focused() == "ButtonMenu"; }, 20)) << "the results' DONE, focus on " << focused();
    press(Press::Confirm);
    ASSERT_TRUE(waitFor([&] { return world->sceneName() == "Menu" && focused() == "ButtonPlay"; }, 8)) << focused();

    // Every menu screen, each left again by back to where it was opened from.
    struct Screen {
        const char* button;
        std::function<bool()> open;
    };
    const Screen screens[] = {
        {"ButtonCharacterShop", [&] { return shown("ShopCharacters"); }},
        {"ButtonPetShopLeft", [&] { return shown("ShopPetLeft"); }},
        {"ButtonShopRight", [&] { return shown("Shop"); }},
        {"ButtonOpenLuckySpin", [&] { return active("LuckySpin"); }},
        {"ButtonOpenSetting", [&] { return active("btnSettings"); }},
        {"LeaderBoard", [&] { return shown(ServiceOverlay::LEADERBOARD); }},
        {"ButtonAddMoneyAndAddFood.Money", [&] { return shown("Shop"); }},
    };
    for (const Screen& s : screens) {
        choose(s.button);
        ASSERT_TRUE(waitFor(s.open, 2)) << s.button;
        seconds(0.5f);
        EXPECT_NE(focused(), "") << s.button << ": focus is inside the screen";
        press(Press::Back);
        ASSERT_TRUE(waitFor([&] { return !s.open() && shown("MainMenu"); }, 2)) << s.button << " closes on back";
        EXPECT_FALSE(shown("ExitUI")) << s.button;
        seconds(0.4f);
        EXPECT_EQ(focused(), s.button) << "back on the main menu, focus is where it was";
    }

    // Inside screens: the heroes' pages, the pet shop's panels, the shop's warning and video
    // card, the settings.
    choose("ButtonCharacterShop");
    seconds(0.6f);
    EXPECT_EQ(focused(), "BuyItem.Hero1") << "the flying hero's card first";
    const int32_t coins = stored(GameData::MY_MONEY);
    choose("ScrollingRightDown");
    seconds(1);
    ASSERT_NE(ui().focus().focusedObject(), nullptr);
    EXPECT_TRUE(UiFrame::canvas().rect().contains(UiRect::frameOf(*ui().focus().focusedObject()).rect().center()))
        << focused() << " was paged off the screen with the focus on it";
    EXPECT_TRUE(focusOn("BuyCharacter2")) << "the second hero's price, on the page shown";
    press(Press::Back);
    ASSERT_TRUE(waitFor([&] { return shown("MainMenu"); }, 2));
    EXPECT_EQ(stored(GameData::MY_MONEY), coins) << "back bought nothing";

    choose("ButtonPetShopLeft");
    seconds(0.5f);
    choose("ButtonOpenPetList");
    ASSERT_TRUE(waitFor([&] { return active("pnPetList"); }, 2));
    press(Press::Back);
    ASSERT_TRUE(waitFor([&] { return !active("pnPetList"); }, 2));
    choose("ButtonOpenShopEgg");
    seconds(0.6f);
    choose("ButtonDetailGoldenEgg");
    ASSERT_TRUE(waitFor([&] { return active("pnDetailGoldenEggs"); }, 2));
    seconds(0.6f);
    press(Press::Back);
    ASSERT_TRUE(waitFor([&] { return !active("pnDetailGoldenEggs"); }, 2));
    press(Press::Back);
    ASSERT_TRUE(waitFor([&] { return !active("pnBuyEggs"); }, 2));
    press(Press::Back);
    ASSERT_TRUE(waitFor([&] { return shown("MainMenu"); }, 2));

    choose("ButtonShopRight");
    seconds(0.5f);
    choose("ButtonBuyMoneyByDiamond");  // no diamonds: the warning
    ASSERT_TRUE(waitFor([&] { return shown("WarningUIInShop"); }, 2));
    GameObject* warning = UiElements::find(*world, "WarningUIInShop");
    for (Press p : {Press::Left, Press::Up, Press::Right, Press::Down, Press::Left}) {
        press(p);
        ASSERT_NE(ui().focus().focusedObject(), nullptr);
        EXPECT_TRUE(ui().focus().focusedObject()->isDescendantOf(warning)) << "focus left the popup for " << focused();
    }
    press(Press::Back);
    EXPECT_FALSE(shown("WarningUIInShop"));
    choose("ButtonOpenVideoRewwardTab");
    seconds(0.3f);
    choose("YesVideoRewardMoney");
    ASSERT_TRUE(waitFor([&] { return shown(ServiceOverlay::VIDEO); }, 2));
    const int32_t money = stored(GameData::MY_MONEY);
    press(Press::Back);
    ASSERT_TRUE(waitFor([&] { return !shown(ServiceOverlay::VIDEO); }, 2)) << "back closes the video card";
    EXPECT_EQ(stored(GameData::MY_MONEY), money) << "closed early, it pays nothing";
    press(Press::Back);
    ASSERT_TRUE(waitFor([&] { return shown("MainMenu"); }, 2));

    // The settings: down walks every control round to where it started.
    choose("ButtonOpenSetting");
    seconds(0.5f);
    EXPECT_EQ(focused(), "sliMusic") << "the settings open on their first row";
    std::set<std::string> walked;
    const std::string first = focused();
    for (int i = 0; i < 12; ++i) {
        walked.insert(focused());
        press(Press::Down);
        if (focused() == first) break;
    }
    for (const char* control : {"sliMusic", "sliSound", "slisensity", "sliOwnShots", "toggleShake", "toggleFlash", "ButtonCloseSetting"})
        EXPECT_TRUE(walked.count(control)) << control << " is not on the way down";
    EXPECT_TRUE(walked.count("toggleLeft") || walked.count("toggleRight"));
    ASSERT_TRUE(focusOn("sliMusic"));
    const int32_t music = stored(GameData::VALUE_MUSICBG);
    press(Press::Left);
    EXPECT_EQ(stored(GameData::VALUE_MUSICBG), music - 1);
    press(Press::Back);
    ASSERT_TRUE(waitFor([&] { return !active("btnSettings"); }, 2));

    // The exit prompt: back on the main menu asks, back again answers no.
    press(Press::Back);
    ASSERT_TRUE(shown("ExitUI"));
    EXPECT_EQ(focused(), "ButtonNoExitGame");
    press(Press::Back);
    EXPECT_FALSE(shown("ExitUI"));
    EXPECT_FALSE(world->quitRequested());
    EXPECT_GE(AudioManager::instance->gameCount, 2);
}

// Writes docs/focus_*.png: the focus ring on each screen, reached by keys. Disabled in the
// normal suite (it writes into the source tree); run with --gtest_also_run_disabled_tests
// --gtest_filter='FocusScreenshots*'.
class FocusScreenshots : public KeysWalkBase {
protected:
    void shot(const std::string& file) {
        frames(2);
        Renderer renderer(540, 960, {.log = [](const std::string&) {}});
        ASSERT_TRUE(renderer.ok());
        DrawList list;
        renderer.collect(*world, list);
        renderer.render(list, nullptr);
        EXPECT_TRUE(renderer.saveScreenshot((std::filesystem::path(sourceTreeRoot()) / "docs" / file).string())) << file;
    }
    // The menu again, as after a run, at that lesson stage.
    void menuAt(int tutorialStage) {
        world->system<StoreSystem>()->store().setInt(GameData::TUTORIAL, tutorialStage);
        AudioManager::instance->isPlayed = true;
        world->loadSceneNow("Menu");
        seconds(4.5f);
    }
    void waitShot(const std::string& control, const std::string& file) {
        ASSERT_TRUE(waitFor([&] { return focused() == control; }, 6)) << control << ": focus on " << focused();
        seconds(0.6f);
        shot(file);
    }
};

TEST_F(FocusScreenshots, DISABLED_Write) {
    frames(2);
    shot("focus_start.png");
    press(Press::Confirm);
    waitShot("ButtonPlay", "focus_main_menu.png");
    press(Press::Confirm);
    waitShot("btTutorialUp", "focus_first_run.png");
    menuAt(1);
    waitShot("ButtonPetShopLeft", "focus_lesson.png");
    menuAt(3);

    choose("ButtonCharacterShop");
    seconds(1);
    shot("focus_heroes.png");
    press(Press::Back);
    seconds(0.5f);
    choose("ButtonPetShopLeft");
    seconds(1);
    shot("focus_pets.png");
    choose("ButtonOpenShopEgg");
    seconds(0.8f);
    choose("ButtonDetailSilverEgg");
    seconds(0.8f);
    shot("focus_egg_box.png");
    press(Press::Back);
    seconds(0.6f);
    shot("focus_egg_shop.png");
    for (int i = 0; i < 2; ++i) {
        press(Press::Back);
        seconds(0.6f);
    }
    choose("ButtonShopRight");
    seconds(0.6f);
    choose("ButtonBuyFoodByDiamond");
    ASSERT_TRUE(waitFor([&] { return shown("WarningUIInShop"); }, 2));
    shot("focus_shop_warning.png");
    press(Press::Back);
    ASSERT_TRUE(focusOn("ButtonBuyMoneyByDiamond"));
    shot("focus_shop.png");
    press(Press::Back);
    seconds(0.6f);
    choose("ButtonOpenLuckySpin");
    seconds(1);
    shot("focus_lucky_spin.png");
    press(Press::Back);
    seconds(0.6f);
    choose("ButtonOpenSetting");
    seconds(0.6f);
    ASSERT_TRUE(focusOn("sliSound"));
    shot("focus_settings.png");
    press(Press::Back);
    seconds(0.6f);
    press(Press::Back);
    shot("focus_exit_prompt.png");
    press(Press::Back);
    seconds(0.3f);

    choose("ButtonPlay");
    ASSERT_TRUE(waitFor([&] { return world->sceneName() == "GamePlay"; }, 5));
    seconds(4);
    press(Press::Back);
    shot("focus_pause.png");
    choose("btQuit");
    waitShot("ButtonMenu", "focus_results.png");
}

INSTANTIATE_TEST_SUITE_P(ByOneDeviceOnly, KeysWalk, testing::Values(Device::Keys, Device::Pad),
                         [](const testing::TestParamInfo<Device>& info) { return info.param == Device::Keys ? "Keyboard" : "Gamepad"; });

}  // namespace
