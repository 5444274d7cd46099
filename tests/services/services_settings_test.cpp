// The settings file and the links the services may open.
#include "services/services_settings.h"
#include "services/tarvo_sdk_v1.h"
#include "services/url_opener.h"
#include "services_fixture.h"

namespace {

// Checks how settings text turns into values and a list of problems, how faulty input falls back
// to the defaults, and which links may be opened. Parsing and loading both return the settings
// together with the problems, so a caller gets usable values even after a fault. Settings take
// effect once they are made current; the leaderboard mapping and the SDK's link calls then read
// them. That state is shared by the whole process, so a test that changes it has to put the
// defaults back, either itself or through the fixture.
TEST(ServicesSettingsTest, TheShippedFileReadsCleanWithSafeLinks) {
    const ServicesSettingsResult r = loadServicesSettings(servicesSettingsPath());
    // The message is built only when the check fails, and then the list has a first entry to show.
    ASSERT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_EQ(r.settings.leaderboardBestScore, "best_score");
    EXPECT_TRUE(services::isAllowedUrl(r.settings.socialPageUrl));
    EXPECT_TRUE(services::isAllowedUrl("market://details?id=" + r.settings.applicationId));
}

// Pairs a faulty text with a fragment of its message, so the rest of the wording, such as the file
// name, can change freely.
struct BadSettingsCase {
    const char* text;
    const char* problem;  // a part of the one problem line
};

TEST(ServicesSettingsTest, ABadFileOrMemberGivesOneProblemAndTheDefaults) {
    // Covers a text that does not parse, a wrong outer type, wrong member types, a zero length, an
    // empty string and an unknown name. Zero is refused because the lower limit is exclusive, and
    // 1 does not count as true.
    const BadSettingsCase cases[] = {
        {"", "not valid JSON"},
        {"[1, 2]", "must be an object, got [1,2]"},
        {R"({"rewarded_video_seconds": "five"})", "rewarded_video_seconds: must be a number above 0"},
        {R"({"interstitial_seconds": 0})", "interstitial_seconds: must be a number above 0"},
        {R"({"interstitials": 1})", "interstitials: must be true or false"},
        {R"({"leaderboard_best_score": ""})", "leaderboard_best_score: must be a non-empty string"},
        {R"({"api_key": "x"})", "api_key: unknown member"},
    };
    // Taken from the struct itself, so a changed default needs no change here.
    const ServicesSettings defaults;
    for (const BadSettingsCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ServicesSettingsResult r = parseServicesSettings(c.text, "services.json");
        // Exactly one line for each fault. It stops the test here otherwise, since the next check
        // reads the first entry.
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_NE(r.problems[0].find(c.problem), std::string::npos) << r.problems[0];
        EXPECT_EQ(r.settings.rewardedVideoSeconds, defaults.rewardedVideoSeconds);
        EXPECT_EQ(r.settings.interstitialSeconds, defaults.interstitialSeconds);
        EXPECT_EQ(r.settings.interstitials, defaults.interstitials);
        EXPECT_EQ(r.settings.leaderboardBestScore, defaults.leaderboardBestScore);
    }
    // A file that cannot be read is reported in the same list as a fault in its text.
    const ServicesSettingsResult missing = loadServicesSettings("/nonexistent/services.json");
    EXPECT_EQ(missing.problems.size(), 1u);
}

TEST(ServicesSettingsTest, GoodMembersAreReadAndTheBoardIdReachesTheMapping) {
    const ServicesSettingsResult r = parseServicesSettings(
        R"({"_comment": "x", "leaderboard_best_score": "top", "rewarded_video_seconds": 2.5, "interstitials": false})", "s.json");
    // "_comment" raises no problem, although other unknown names do.
    ASSERT_TRUE(r.problems.empty());
    EXPECT_EQ(r.settings.rewardedVideoSeconds, 2.5f);
    EXPECT_FALSE(r.settings.interstitials);
    // The mapping follows the current settings at each call: "top" now, and the default again
    // after the reset below. The reset also matters to later tests, since this one has no fixture
    // to do it.
    useServicesSettings(r.settings);
    EXPECT_EQ(GamePlatform::GetLeaderboardId("BestScore"), "top");
    useServicesSettings(ServicesSettings{});
    EXPECT_EQ(GamePlatform::GetLeaderboardId("BestScore"), "best_score");
}

TEST(UrlOpenerTest, OnlyHttpsAndMarketLinksWithoutSpacesPass) {
    const std::pair<const char*, bool> cases[] = {
        {"https://skyguard.example/community", true}, {"market://details?id=dev.skyguard.game", true},
        {"http://skyguard.example", false},           {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},               {"https://", false},
        {"https://a.example/x y", false},             {"https://a.example/\n", false},
        {"", false},                                  {"HTTPS://a.example", false},
    };
    for (auto [url, allowed] : cases) EXPECT_EQ(services::isAllowedUrl(url), allowed) << url;
}

class SdkLinksTest : public ServicesFixture {};

TEST_F(SdkLinksTest, RateShareAndLikeOpenTheLinksFromTheSettingsThroughTheOpener) {
    ServicesSettings s;
    s.applicationId = "dev.test.app";
    s.socialPageUrl = "https://social.example/skyguard";
    // Made current before the calls; the fixture's TearDown puts the defaults back.
    useServicesSettings(s);
    std::vector<std::string> opened;
    engine::GameObject& o = world->create("V1");
    // The implementation is used directly, without the facade and without a frame, so only the
    // link calls are at work.
    auto& v1 = o.addComponent<TarvoSDKV1>();
    // Collects the links instead of opening them.
    v1.urlOpener = [&](const std::string& url) { opened.push_back(url); };
    v1.Rate();
    v1.Share();
    v1.Like();
    // Share and Like both lead to the social page, while Rate builds a store link from the
    // application id.
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=dev.test.app", "https://social.example/skyguard",
                                                "https://social.example/skyguard"}));

    // A page that is not https is refused, whatever the opener.
    s.socialPageUrl = "http://social.example";
    // The component already exists, so the refusal below also shows that it reads the settings at
    // each call, not once at creation.
    useServicesSettings(s);
    v1.Share();
    // Still the three from before: the link was stopped before the opener was called.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_TRUE(logged("Open URL refused: http://social.example"));

    // Headless (no window), the default opener only logs.
    v1.urlOpener = nullptr;
    // With no opener set, the call falls back to the default one.
    v1.Rate();
    EXPECT_TRUE(logged("Open URL market://details?id=dev.test.app"));
}

}  // namespace
