#include "enemies/enemy_kinds.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Reads one member into `out` when present; false (with `why`) when it has the wrong shape.
template <class T>
bool member(const json& entry, const char* key, T& out, std::string& why) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return why = std::string("\"") + key + "\" must be true or false", false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return why = std::string("\"") + key + "\" must be a text", false;
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return why = std::string("\"") + key + "\" must be a whole number", false;
    } else {
        if (!it->is_number()) return why = std::string("\"") + key + "\" must be a number", false;
    }
    out = it->get<T>();
    return true;
}

bool readEntry(const json& e, EnemyKind& k, std::string& why) {
    if (!e.is_object()) return why = "must be an object", false;
    std::string motion = "path";
    if (!member(e, "name", k.name, why) || !member(e, "picture", k.picture, why) || !member(e, "health", k.health, why) ||
        !member(e, "motion", motion, why) || !member(e, "duration", k.duration, why) ||
        !member(e, "moveSpeed", k.moveSpeed, why) || !member(e, "pattern", k.pattern, why) ||
        !member(e, "fireEvery", k.fireEvery, why) || !member(e, "shots", k.shots, why) ||
        !member(e, "shotGap", k.shotGap, why) || !member(e, "size", k.size, why) || !member(e, "ninja", k.ninja, why) ||
        !member(e, "bomber", k.bomber, why) || !member(e, "gift", k.gift, why) || !member(e, "giftOption", k.giftOption, why))
        return false;
    if (k.name.empty()) return why = "\"name\" is missing", false;
    if (k.picture.empty()) return why = "\"picture\" is missing", false;
    if (motion == "path") k.motion = EnemyKind::Motion::Path;
    else if (motion == "loop") k.motion = EnemyKind::Motion::Loop;
    else if (motion == "patrol") k.motion = EnemyKind::Motion::Patrol;
    else return why = "\"motion\" must be \"path\", \"loop\" or \"patrol\"", false;
    if (k.health < 0) return why = "\"health\" must be at least 0", false;
    if (k.duration <= 0 || k.moveSpeed <= 0 || k.fireEvery < 0 || k.shotGap < 0 || k.size <= 0)
        return why = "durations, speeds and size must be above 0 (fireEvery and shotGap at least 0)", false;
    if (k.shots < 1) return why = "\"shots\" must be at least 1", false;
    if (k.giftOption < -1 || k.giftOption > 7) return why = "\"giftOption\" must be -1..7", false;
    auto path = e.find("path");
    if (path == e.end() || !path->is_array() || path->size() < 2) return why = "\"path\" needs at least two points", false;
    for (const json& p : *path) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return why = "\"path\" points must be [x, y]", false;
        k.path.push_back({p[0].get<float>(), p[1].get<float>(), 0});
    }
    return true;
}

}  // namespace

EnemyKindsResult parseEnemyKinds(const std::string& text, const std::string& fileName) {
    EnemyKindsResult out;
    auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("enemies") || !doc["enemies"].is_array()) {
        out.problems.push_back(fileName + ": needs an object with an \"enemies\" list");
        return out;
    }
    size_t index = 0;
    for (const json& e : doc["enemies"]) {
        EnemyKind k;
        std::string why;
        const std::string label = fileName + ": enemy " + std::to_string(index++);
        if (!readEntry(e, k, why)) {
            out.problems.push_back(label + (k.name.empty() ? "" : " \"" + k.name + "\"") + ": " + why);
            continue;
        }
        bool duplicate = false;
        for (const EnemyKind& seen : out.kinds) duplicate = duplicate || seen.name == k.name;
        if (duplicate) {
            out.problems.push_back(label + " \"" + k.name + "\": the name is taken");
            continue;
        }
        out.kinds.push_back(std::move(k));
    }
    return out;
}

EnemyKindsResult loadEnemyKinds(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        EnemyKindsResult r;
        r.problems.push_back(path + ": cannot be read");
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseEnemyKinds(text.str(), path.substr(path.find_last_of('/') + 1));
}
