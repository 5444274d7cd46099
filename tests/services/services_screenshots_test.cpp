// Writes docs/services_ad_card.png and docs/services_leaderboard.png from the real overlay.
// Disabled in the normal suite (it writes into the source tree); run with
// --gtest_also_run_disabled_tests --gtest_filter='ServicesScreenshots*'.
#include <cstdlib>
#include <filesystem>

#include "platform/content_root.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "services/local_game_services.h"
#include "services/service_objects.h"
#include "services_fixture.h"

namespace {

// Brings a world to two moments, an advert part-way through and a leaderboard with seven scores,
// and saves a picture of each. The fixture's frames move the services along, then save() collects
// the world's draw list and renders it at 1080 by 1920. Both pictures come from one world, so the
// steps run in order.
class ServicesScreenshots : public ServicesFixture {
protected:
    // Builds a new renderer for each picture. False, when it can't start or the file isn't saved,
    // fails an EXPECT, so the second picture is still tried.
    bool save(const std::string& file) {
        Renderer renderer(1080, 1920, {.log = [](const std::string&) {}});
        if (!renderer.ok()) return false;
        engine::DrawList list;
        renderer.collect(*world, list);
        renderer.render(list, nullptr);
        const std::filesystem::path out = std::filesystem::path(engine::sourceTreeRoot()) / "docs" / file;
        return renderer.saveScreenshot(out.string());
    }
    using Renderer = engine::Renderer;
};

TEST_F(ServicesScreenshots, DISABLED_Write) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    makeServiceObjects(*world);
    untilRealTime(1);
    TarvoSDK::instance->ShowVideoReward([](bool) {});
    // An absolute clock time: 2.5 s after the advert was asked for at 1 s.
    untilRealTime(3.5);  // mid-way: "REWARD IN 3"
    EXPECT_TRUE(save("services_ad_card.png"));
    world->system<engine::UiSystem>()->clickButton(*world, "btCloseAd");

    // A few scores on the local board, then open it.
    auto local = std::make_shared<LocalGameServices>(*world);
    local->activate();
    local->authenticate(false, nullptr);
    const std::pair<int64_t, const char*> scores[] = {{18450, "2025-03-02"}, {12020, "2025-03-01"}, {9875, "2025-02-27"}, {24300, "2025-03-04"},
                                                      {7410, "2025-02-21"},  {15990, "2025-03-03"}, {3260, "2025-02-18"}};
    for (auto [score, date] : scores) {
        // Set before each submission, so every score gets its own day.
        local->today = [day = date] { return day; };
        local->submitScore("best_score", score, nullptr);
    }
    ServiceOverlay::instance->showLeaderboard("best_score", local->entries("best_score"));
    frames(1);
    EXPECT_TRUE(save("services_leaderboard.png"));
}

}  // namespace
