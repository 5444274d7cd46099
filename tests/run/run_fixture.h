// One launch of the game into the run scene, through the same world set-up as the program.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/world_setup.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/audio_manager.h"
#include "support/temp_dir.h"

class RunFixture : public testing::Test {
protected:
    void SetUp() override {
        tempDir_ = std::make_unique<testsupport::TempDir>("skyguard-run");
        dir_ = tempDir_->path();
    }
    void TearDown() override {
        world.reset();
        tempDir_.reset();
    }

    // A fresh world on this test's data directory, in the run scene before its first frame.
    // The persistent objects write the first-launch values as the scene is built, so the
    // stage and `keys` written here are what the run's start steps read.
    void launch(int tutorialStage = 1, std::vector<app::ScriptCommand> script = {}, uint64_t seed = 1) {
        world.reset();
        app::WorldSetup setup;
        setup.seed = seed;
        setup.dataDir = dir_.string();
        setup.script = std::move(script);
        world = app::makeWorld(setup);
        world->loadSceneNow("GamePlay");
        store().setInt(GameData::TUTORIAL, tutorialStage);
        for (auto& [key, value] : keys) store().setInt(key, value);
    }

    engine::KeyValueStore& store() { return world->system<engine::StoreSystem>()->store(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    std::vector<std::pair<std::string, int32_t>> keys;  // progress keys written before the scene loads
    std::unique_ptr<engine::World> world;

private:
    std::unique_ptr<testsupport::TempDir> tempDir_;
    std::filesystem::path dir_;
};
