#include "run/run_tuning.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

struct Field {
    std::function<bool(const nlohmann::json&)> read;
    const char* range;
};

}  // namespace

RunTuningResult parseRunTuning(const std::string& text, const std::string& fileName) {
    RunTuningResult out;
    RunTuning& t = out.tuning;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        out.problems.push_back(fileName + ": not a JSON object");
        return out;
    }
    auto positive = [](float& target) {
        return [&target](const nlohmann::json& v) {
            if (!v.is_number() || v.get<float>() <= 0) return false;
            target = v.get<float>();
            return true;
        };
    };
    auto nonNegative = [](float& target) {
        return [&target](const nlohmann::json& v) {
            if (!v.is_number() || v.get<float>() < 0) return false;
            target = v.get<float>();
            return true;
        };
    };
    std::map<std::string, Field> fields = {
        {"startspeedMove", {positive(t.startspeedMove), "a number above 0"}},
        {"keyboardSpeed", {positive(t.keyboardSpeed), "a number above 0"}},
        {"startTimeMagnet", {positive(t.startTimeMagnet), "a number above 0"}},
        {"starttimetoFireBall", {positive(t.starttimetoFireBall), "a number above 0"}},
        {"starttimeCountDown", {positive(t.starttimeCountDown), "a number above 0"}},
        {"healthEnemy", {nonNegative(t.healthEnemy), "a number of at least 0"}},
        {"healthBoss", {nonNegative(t.healthBoss), "a number of at least 0"}},
        {"EnemySpeed", {nonNegative(t.EnemySpeed), "a number of at least 0"}},
        {"EnemyBulletSpeed", {nonNegative(t.EnemyBulletSpeed), "a number of at least 0"}},
        {"EnemyTimeSKill", {nonNegative(t.EnemyTimeSKill), "a number of at least 0"}},
        {"startTimeIntro", {positive(t.startTimeIntro), "a number above 0"}},
        {"startFireRate",
         {[&t](const nlohmann::json& v) {
              if (!v.is_number_integer() || v.get<int>() < 1) return false;
              t.startFireRate = v.get<int>();
              return true;
          },
          "a whole number of at least 1"}},
        {"startTimeToFire", {nonNegative(t.startTimeToFire), "a number of at least 0"}},
        {"startTimeToChange", {nonNegative(t.startTimeToChange), "a number of at least 0"}},
        {"starttimetoFill", {positive(t.starttimetoFill), "a number above 0"}},
    };
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key().rfind("_", 0) == 0) continue;  // "_comment" and the like
        auto f = fields.find(it.key());
        if (f == fields.end()) {
            out.problems.push_back(fileName + ": \"" + it.key() + "\": unknown member");
            continue;
        }
        if (!f->second.read(it.value()))
            out.problems.push_back(fileName + ": \"" + it.key() + "\": must be " + f->second.range + ", got " + it.value().dump());
    }
    return out;
}

RunTuningResult loadRunTuning(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        RunTuningResult r;
        r.problems.push_back(path + ": cannot be read, using the built-in tuning");
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string name = path.substr(path.find_last_of('/') + 1);
    return parseRunTuning(ss.str(), name);
}
