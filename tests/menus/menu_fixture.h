// One launch of the game into the menu scene, through the same world set-up as the program,
// driven by the player's own buttons (clicked by name, as the headless script does).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/world_setup.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/ui_elements.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "sound/audio_manager.h"
#include "support/temp_dir.h"

class MenuFixture : public testing::Test {
protected:
    void SetUp() override { tempDir_ = std::make_unique<testsupport::TempDir>("skyguard-menu"); }
    void TearDown() override {
        world.reset();
        tempDir_.reset();
    }

    // A fresh world on this test's data directory, in the menu scene before its first frame.
    // `keys` are written over the first-launch values before the menu's start steps read them;
    // `fromRun` is a menu reached from a run (the start screen was passed in this process).
    void launch(bool fromRun = false, uint64_t seed = 1) {
        world.reset();
        app::WorldSetup setup;
        setup.seed = seed;
        setup.dataDir = tempDir_->path().string();
        setup.script = script;
        world = app::makeWorld(setup);
        world->log().setEcho(false);
        world->loadSceneNow("Menu");  // the first launch writes its values here
        for (auto& [key, value] : keys) store().setInt(key, value);
        for (auto& [key, value] : texts) store().setString(key, value);
        AudioManager::instance->isPlayed = fromRun;
        world->loadSceneNow("Menu");  // again, reading the keys above
    }

    engine::KeyValueStore& store() { return world->system<engine::StoreSystem>()->store(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    bool click(const std::string& name) { return world->system<engine::UiSystem>()->clickButton(*world, name); }
    bool shown(const std::string& element) { return engine::UiElements::isShown(*world, element); }
    // An object of the menu's screens by name, shown or not.
    engine::GameObject* object(const std::string& name) {
        std::function<engine::GameObject*(engine::GameObject*)> search = [&](engine::GameObject* o) -> engine::GameObject* {
            if (o->name == name) return o;
            for (engine::GameObject* c : o->children())
                if (engine::GameObject* hit = search(c)) return hit;
            return nullptr;
        };
        engine::GameObject* canvas = world->find("Canvas");
        engine::GameObject* hit = canvas ? search(canvas) : nullptr;
        return hit ? hit : world->find(name);
    }
    bool active(const std::string& name) {
        engine::GameObject* o = object(name);
        return o && o->activeInHierarchy();
    }
    // Through the start screen to a main menu whose Play button has faded in.
    void toMainMenu() {
        frames(2);
        ASSERT_TRUE(click("ButtonStart"));
        seconds(4.2f);
        ASSERT_TRUE(shown("MainMenu"));
    }

    std::vector<std::pair<std::string, int32_t>> keys;  // written before the menu's start steps
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<app::ScriptCommand> script;  // timed input from the launch on
    // Presses and releases the back key at `at` seconds after the launch.
    void escapeAt(double at) {
        app::ScriptCommand down, up;
        down.kind = app::ScriptCommand::Kind::KeyDown;
        up.kind = app::ScriptCommand::Kind::KeyUp;
        down.key = up.key = engine::Key::Escape;
        down.at = at;
        up.at = at + 0.05;
        script.push_back(down);
        script.push_back(up);
    }
    std::unique_ptr<engine::World> world;

private:
    std::unique_ptr<testsupport::TempDir> tempDir_;
};
