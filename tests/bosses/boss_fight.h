// An autopilot fight against one boss of the run's list, for the tuning figures and the docs
// pictures of the disabled fight tests: a launched run past the tutorial with a hero of
// `gunLevel`, the waves stopped and cleared after `settleSeconds`, and the boss spawned where
// the wave director spawns bosses; `level` above 1 fights it at that level's difficulty, `stage`
// above 0 at that stage's (the raises of stage - 1 beaten bosses, as `--stage` gives them).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/world_setup.h"
#include "enemies/enemy.h"
#include "platform/camera.h"
#include "platform/content_root.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "platform/store_system.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "support/temp_dir.h"

class BossFight {
public:
    BossFight(const std::string& bossName, int gunLevel, uint64_t seed, float settleSeconds = 6, int level = 1, int stage = 0)
        : dir_("skyguard-boss-fight") {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        app::WorldSetup setup;
        setup.seed = seed;
        setup.dataDir = dir_.path().string();
        setup.autopilot = true;
        world_ = app::makeWorld(setup);
        world_->loadSceneNow("GamePlay");
        auto& store = world_->system<engine::StoreSystem>()->store();
        store.setInt(GameData::TUTORIAL, 1);
        store.setInt(GameData::PLAYERONE_SKILL, gunLevel);
        if (level > 1) LevelControll::instance->jumpToLevel = level;
        if (stage > 0) LevelControll::instance->jumpToStage = stage;
        frames(static_cast<int>(settleSeconds * 60));
        LevelControll::instance->enabled = false;
        GameControll::instance->Destroyenemy();
        GameControll::instance->DesTroyBullet();
        for (const BossInsFor& info : LevelControll::instance->BossINFORs)
            if (info.bossName == bossName) templ_ = info.Boss.get();
        if (!templ_) return;
        boss_ = &world_->instantiate(*templ_, {0, 6.5f, 0}, 0);
        lives_ = PlayerControll::_remainingLives;
        start_ = world_->time().time;
        frames(1);
        if (boss_) health_ = boss_->getComponent<Enemy>()->stats.MaxHealth;
    }

    bool ready() const { return templ_ != nullptr; }
    engine::World& world() { return *world_; }
    engine::GameObject* boss() { return boss_.get(); }  // none once beaten
    double elapsed() const { return world_->time().time - start_; }
    int health() const { return health_; }
    int livesLost() const { return lives_ - PlayerControll::_remainingLives; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
    }
    bool fell() const { return GameControll::instance && GameControll::instance->isGameOver; }
    // Frames until the boss is beaten, the hero falls or `limitSeconds` have passed, calling
    // eachFrame after each; true when beaten.
    bool run(const std::function<void()>& eachFrame, double limitSeconds = 150) {
        while (boss_ && !fell() && elapsed() < limitSeconds) {
            frames(1);
            if (eachFrame) eachFrame();
        }
        return !boss_;
    }
    // The frame as a 1080 x 1920 PNG.
    bool picture(const std::filesystem::path& file) {
        engine::Renderer renderer(1080, 1920, {.log = [](const std::string&) {}});
        if (!renderer.ok()) return false;
        engine::DrawList list;
        renderer.collect(*world_, list);
        renderer.render(list, engine::Camera::main());
        std::filesystem::create_directories(file.parent_path());
        return renderer.saveScreenshot(file.string());
    }
    static std::filesystem::path docs(const std::string& file) { return std::filesystem::path(engine::sourceTreeRoot()) / "docs" / file; }
    void report(const char* label) {
        std::printf("%s fight: %.1f s, health %d, hero damage %.0f, lives lost %d, hyper presses %d, boss %s\n", label, elapsed(),
                    health_, GameControll::instance->DamePlayer, livesLost(), world_->system<app::Autopilot>()->hyperPresses(),
                    boss_ ? "alive" : "beaten");
    }

private:
    testsupport::TempDir dir_;
    std::unique_ptr<engine::World> world_;
    engine::GameObject* templ_ = nullptr;
    engine::ObjectRef boss_;
    int lives_ = 0, health_ = 0;
    double start_ = 0;
};
