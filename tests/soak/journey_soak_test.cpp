// The whole loop, menus included, under the player bot: the menu visits and the runs the
// autopilot flies, for SKYGUARD_JOURNEY_HOURS of game time (1.25 by default: about three
// minutes on a shared machine; bench/journey_soak.sh runs the ten-hour journey as the program).
// Resident memory may grow by less than 10% after the first hour, the store must pass SQLite's
// integrity check, and each balance must equal the start plus what the books say was earned,
// minus what they say was spent.
//
// The suite is named Soak so CI can pick it out or leave it (--gtest_filter=Soak.* / -Soak.*).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/journey.h"
#include "app/world_setup.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "platform/store_system.h"
#include "support/temp_dir.h"

namespace {

long residentKilobytes() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

TEST(Soak, JourneyUnderThePlayerBotKeepsMemoryStoreAndBooks) {
    double hours = 1.25;
    if (const char* h = std::getenv("SKYGUARD_JOURNEY_HOURS")) hours = std::max(1.05, std::atof(h));
    testsupport::TempDir dir("skyguard-journey-soak");
    app::WorldSetup setup;
    setup.seed = 1;
    setup.dataDir = dir.path().string();
    setup.autopilot = true;
    setup.botSkill = "novice";  // many short runs: the most scene changes an hour
    auto world = app::makeWorld(setup);
    world->log().setEcho(false);
    world->loadSceneNow("Menu");  // a fresh install: the lessons come first
    auto* journey = world->system<app::Journey>();
    ASSERT_NE(journey, nullptr);

    const long frames = static_cast<long>(hours * 3600 * 60);
    // Both samples are taken in the menu, on the bot's first frame back from a run (where it
    // closes a run's books): the first at the first visit after the first hour, when whatever a
    // journey loads once has been loaded; the last at the first visit after the journey's length.
    // A run's scene holds more than the menu, so a sample in a run would compare unlike moments.
    long afterFirstHour = -1, atEnd = -1;
    std::string lastScene = world->sceneName();
    const long most = frames + 2 * 3600L * 60;
    for (long i = 0; i < most && atEnd < 0; ++i) {
        world->frame(1.0f / 60);
        const std::string scene = world->sceneName();
        const bool backInMenu = scene == "Menu" && lastScene != "Menu";
        lastScene = scene;
        if (!backInMenu || i < 3600L * 60) continue;
        world->frame(1.0f / 60);
        if (afterFirstHour < 0) afterFirstHour = residentKilobytes();
        else if (i >= frames) atEnd = residentKilobytes();
    }
    ASSERT_EQ(world->sceneName(), "Menu");
    ASSERT_GT(atEnd, 0) << "the journey did not come back to the menu";
    ASSERT_GT(afterFirstHour, 0);
    EXPECT_LT(static_cast<double>(atEnd), afterFirstHour * 1.10)
        << "resident memory grew from " << afterFirstHour << " kB after the first hour to " << atEnd << " kB";
    EXPECT_GE(journey->runsFinished(), 3) << "the journey stalled";

    const app::Amounts start = journey->startBalance(), earned = journey->totalEarned(), spent = journey->totalSpent();
    engine::KeyValueStore& store = world->system<engine::StoreSystem>()->store();
    const char* keys[3] = {"MyMoney", "MyFood", "MyDiamond"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(start[i] + earned[i] - spent[i], store.getInt(keys[i], 0)) << keys[i];
    EXPECT_EQ(journey->coinsSavedByRuns(), journey->coinsTalliedByRuns()) << "a run saved other coins than its tally";

    world.reset();  // the store closes
    EXPECT_EQ(integrityOf(engine::progressStorePath(dir.path()).string()), "ok");
}

}  // namespace
