// Settings of the platform services, read from data/services.json.
//
// Every member has a default, so a missing member keeps it. A missing or unreadable file, or
// a member of the wrong type, gives one problem line (the caller logs it) and the defaults for
// what could not be read. Seconds are real (unscaled) time.
#pragma once

#include <string>
#include <vector>

struct ServicesSettings {
    std::string leaderboardBestScore = "best_score";
    std::string applicationId = "dev.skyguard.game";  // the store page is market://details?id=<this>
    std::string socialPageUrl = "https://skyguard.example/community";
    float rewardedVideoSeconds = 5;
    float interstitialSeconds = 3;
    bool interstitials = true;  // false: the house network never fills a full-screen advert
    bool analytics = true;      // false: no analytics event is kept or written (the local log is off)
};

struct ServicesSettingsResult {
    ServicesSettings settings;
    std::vector<std::string> problems;
};

ServicesSettingsResult parseServicesSettings(const std::string& text, const std::string& fileName);
ServicesSettingsResult loadServicesSettings(const std::string& path);
// data/services.json of the content root.
std::string servicesSettingsPath();

// The settings in force: what makeServiceObjects loaded, or the defaults.
const ServicesSettings& servicesSettings();
void useServicesSettings(const ServicesSettings& settings);
// The command line's --no-analytics: analytics stay off whatever data/services.json says.
void forbidAnalytics();
