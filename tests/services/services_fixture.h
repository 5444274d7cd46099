// A bare world for the services: the progress store in memory (or on a temp directory), the
// UI system for button clicks, the log kept quiet. Frames are 1/4 s of real time so that the
// two-minute advert waits take few frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/game_platform.h"
#include "services/house_ad_network.h"
#include "services/service_overlay.h"
#include "services/services_settings.h"
#include "services/tarvo_sdk.h"

class ServicesFixture : public testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        AdsManager::reset();
        useServicesSettings(ServicesSettings{});
        makeWorld();
    }
    void TearDown() override {
        world.reset();
        AdsManager::reset();
        useServicesSettings(ServicesSettings{});
    }

    // A fresh world on `store` (kept across worlds: one store = one player's device).
    void makeWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        world->log().setEcho(false);
        world->addSystem<engine::UiSystem>();
        world->addSystem<engine::StoreSystem>(store);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(kFrame);
    }
    // Advances until the world's real clock reaches `t` seconds.
    void untilRealTime(double t) {
        while (world->time().realTime + 1e-6 < t) world->frame(static_cast<float>(std::min<double>(kFrame, t - world->time().realTime)));
    }
    bool logged(const std::string& line) const { return world->log().contains(line); }
    size_t count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : world->log().lines()) n += l == line;
        return n;
    }
    // Index of the first log line equal to `line` at or after `from`; npos when absent.
    size_t lineIndex(const std::string& line, size_t from = 0) const {
        const auto& lines = world->log().lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i] == line) return i;
        return std::string::npos;
    }

    engine::KeyValueStore store;
    std::unique_ptr<engine::World> world;
};
