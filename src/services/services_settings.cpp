#include "services/services_settings.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content_root.h"
#include "services/game_platform.h"

namespace {

ServicesSettings& active() {
    static ServicesSettings settings;
    return settings;
}

struct Field {
    std::function<bool(const nlohmann::json&)> read;
    const char* expected;
};

}  // namespace

ServicesSettingsResult parseServicesSettings(const std::string& text, const std::string& fileName) {
    ServicesSettingsResult out;
    ServicesSettings& s = out.settings;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        out.problems.push_back(fileName + ": not a JSON object, using the default service settings");
        return out;
    }
    auto text_ = [](std::string& target) {
        return [&target](const nlohmann::json& v) {
            if (!v.is_string() || v.get<std::string>().empty()) return false;
            target = v.get<std::string>();
            return true;
        };
    };
    auto seconds = [](float& target) {
        return [&target](const nlohmann::json& v) {
            if (!v.is_number() || v.get<float>() <= 0) return false;
            target = v.get<float>();
            return true;
        };
    };
    std::map<std::string, Field> fields = {
        {"leaderboard_best_score", {text_(s.leaderboardBestScore), "a non-empty string"}},
        {"application_id", {text_(s.applicationId), "a non-empty string"}},
        {"social_page_url", {text_(s.socialPageUrl), "a non-empty string"}},
        {"rewarded_video_seconds", {seconds(s.rewardedVideoSeconds), "a number above 0"}},
        {"interstitial_seconds", {seconds(s.interstitialSeconds), "a number above 0"}},
        {"interstitials",
         {[&s](const nlohmann::json& v) {
              if (!v.is_boolean()) return false;
              s.interstitials = v.get<bool>();
              return true;
          },
          "true or false"}},
    };
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key().rfind("_", 0) == 0) continue;  // "_comment"
        auto f = fields.find(it.key());
        if (f == fields.end()) {
            out.problems.push_back(fileName + ": \"" + it.key() + "\": unknown member");
            continue;
        }
        if (!f->second.read(it.value()))
            out.problems.push_back(fileName + ": \"" + it.key() + "\": must be " + f->second.expected + ", got " + it.value().dump());
    }
    return out;
}

ServicesSettingsResult loadServicesSettings(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ServicesSettingsResult r;
        r.problems.push_back(path + ": cannot be read, using the default service settings");
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseServicesSettings(text.str(), path);
}

std::string servicesSettingsPath() { return engine::contentPath("data/services.json"); }

const ServicesSettings& servicesSettings() { return active(); }

void useServicesSettings(const ServicesSettings& settings) {
    active() = settings;
    LeaderboardIds::leaderboard_best_score = settings.leaderboardBestScore;
}
