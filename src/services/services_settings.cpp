/*
 * Turns JSON text or a file into a settings value, and holds the one set in force for the process.
 * Both parsing functions run the same reader over a fresh result, so defaults stand wherever
 * nothing was read, and neither touches the set in force; useServicesSettings replaces that. The
 * ban on analytics is stored apart from the settings, so it outlasts every later replacement.
 */
#include "services/services_settings.h"

#include "platform/content_root.h"
#include "platform/json_reader.h"
#include "services/game_platform.h"

namespace {

ServicesSettings& active() {
    static ServicesSettings settings;
    return settings;
}

bool& analyticsForbidden() {
    static bool forbidden = false;
    return forbidden;
}

void read(engine::JsonFile& file, ServicesSettings& s) {
    if (!file.ok()) return;
    engine::JsonObjectReader r(file.root());
    r.nonEmptyText("leaderboard_best_score", s.leaderboardBestScore);
    r.nonEmptyText("application_id", s.applicationId);
    r.nonEmptyText("social_page_url", s.socialPageUrl);
    r.number("rewarded_video_seconds", s.rewardedVideoSeconds, engine::Range::above(0, 600));
    r.number("interstitial_seconds", s.interstitialSeconds, engine::Range::above(0, 600));
    r.flag("interstitials", s.interstitials);
    r.flag("analytics", s.analytics);
    r.finish();
}

}  // namespace

ServicesSettingsResult parseServicesSettings(const std::string& text, const std::string& fileName) {
    ServicesSettingsResult out;
    engine::JsonFile file = engine::JsonFile::fromText(text, fileName, out.problems);
    read(file, out.settings);
    return out;
}

ServicesSettingsResult loadServicesSettings(const std::string& path) {
    ServicesSettingsResult out;
    engine::JsonFile file = engine::JsonFile::fromPath(path, out.problems);
    read(file, out.settings);
    return out;
}

std::string servicesSettingsPath() { return engine::contentPath("data/services.json"); }

const ServicesSettings& servicesSettings() { return active(); }

void useServicesSettings(const ServicesSettings& settings) {
    active() = settings;
    // The assignment above may have switched analytics back on, so the ban is applied again; this
    // makes the order of this call and forbidAnalytics irrelevant.
    if (analyticsForbidden()) active().analytics = false;
    // The id is also held in LeaderboardIds, so it has to be copied here or the two would differ.
    LeaderboardIds::leaderboard_best_score = settings.leaderboardBestScore;
}

void forbidAnalytics() {
    analyticsForbidden() = true;
    active().analytics = false;
}
