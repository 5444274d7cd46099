#include "weapons/weapon_tuning.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Reads members of one JSON object into targets, noting what is wrong under `where`.
class Reader {
public:
    Reader(std::string where, std::vector<std::string>& problems) : where_(std::move(where)), problems_(problems) {}

    void number(const std::string& key, float& target, float min, bool minIncluded = true) {
        readers_[key] = [this, key, &target, min, minIncluded](const json& v) {
            const bool ok = v.is_number() && (minIncluded ? v.get<float>() >= min : v.get<float>() > min);
            if (!ok) return problem(key, std::string("must be a number ") + (minIncluded ? "of at least " : "above ") + fmt(min), v);
            target = v.get<float>();
        };
    }
    void flag(const std::string& key, bool& target) {
        readers_[key] = [this, key, &target](const json& v) {
            if (!v.is_boolean()) return problem(key, "must be true or false", v);
            target = v.get<bool>();
        };
    }
    void text(const std::string& key, std::string& target, std::vector<std::string> allowed = {}) {
        readers_[key] = [this, key, &target, allowed](const json& v) {
            bool ok = v.is_string();
            if (ok && !allowed.empty()) ok = std::find(allowed.begin(), allowed.end(), v.get<std::string>()) != allowed.end();
            if (!ok) return problem(key, allowed.empty() ? "must be a string" : "must be one of " + join(allowed), v);
            target = v.get<std::string>();
        };
    }
    void custom(const std::string& key, std::function<void(const json&)> read) { readers_[key] = std::move(read); }

    void run(const json& object) {
        if (!object.is_object()) {
            problems_.push_back(where_ + ": must be an object, got " + object.dump());
            return;
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().rfind('_', 0) == 0) continue;
            auto r = readers_.find(it.key());
            if (r == readers_.end()) problems_.push_back(where_ + ": \"" + it.key() + "\": unknown member");
            else r->second(it.value());
        }
    }
    void problem(const std::string& key, const std::string& what, const json& v) {
        problems_.push_back(where_ + ": \"" + key + "\": " + what + ", got " + v.dump());
    }
    const std::string& where() const { return where_; }

private:
    static std::string fmt(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    static std::string join(const std::vector<std::string>& items) {
        std::string out;
        for (auto& i : items) out += (out.empty() ? "" : ", ") + i;
        return out;
    }
    std::string where_;
    std::vector<std::string>& problems_;
    std::map<std::string, std::function<void(const json&)>> readers_;
};

bool pair(const json& v, float& a, float& b) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    a = v[0].get<float>();
    b = v[1].get<float>();
    return a > 0 && b > 0;
}

}  // namespace

WeaponTuningResult parseWeaponTuning(const std::string& text, const std::string& fileName) {
    WeaponTuningResult out;
    WeaponTuning& t = out.tuning;
    std::vector<std::string>& problems = out.problems;
    const auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(fileName + ": not a JSON object");
        return out;
    }
    Reader top(fileName, problems);
    top.custom("heroes", [&](const json& v) {
        if (!v.is_array() || v.size() != 9) return top.problem("heroes", "must be a list of 9 heroes", v);
        for (size_t i = 0; i < 9; ++i) {
            HeroWeapon& h = t.heroes[i];
            Reader r(fileName + ": heroes[" + std::to_string(i) + "]", problems);
            r.text("name", h.name);
            r.number("baseDamage", h.baseDamage, 0, false);
            r.number("damagePerLevel", h.damagePerLevel, 0);
            r.number("starttimeDelay", h.starttimeDelay, 0.02f);
            r.number("bulletSpeed", h.bulletSpeed, 0, false);
            r.number("startTimeSkill", h.startTimeSkill, 0, false);
            r.number("starttimetoWing", h.starttimetoWing, 0, false);
            r.text("power", h.power, {"laser", "lightning", "sidegun"});
            r.flag("isHyperRandom", h.isHyperRandom);
            r.text("tint", h.tint);
            r.run(v[i]);
        }
    });
    top.custom("muzzles", [&](const json& v) {
        std::vector<Muzzle> read;
        bool ok = v.is_array() && !v.empty();
        for (size_t i = 0; ok && i < v.size(); ++i) {
            const json& m = v[i];
            ok = m.is_array() && m.size() == 3 && m[0].is_number() && m[1].is_number() && m[2].is_number();
            if (ok) read.push_back({m[0].get<float>(), m[1].get<float>(), m[2].get<float>()});
        }
        if (!ok) return top.problem("muzzles", "must be a list of at least one [x, y, degrees]", v);
        t.muzzles = read;
    });
    top.custom("volley", [&](const json& v) {
        if (!v.is_array() || v.size() != 20) return top.problem("volley", "must be a list of 20 gun levels", v);
        for (size_t i = 0; i < 20; ++i) {
            VolleyRow& row = t.volley[i];
            Reader r(fileName + ": volley[" + std::to_string(i) + "]", problems);
            r.custom("streams", [&r, &row](const json& s) {
                if (!s.is_number_integer() || s.get<int>() < 1 || s.get<int>() > 9) return r.problem("streams", "must be a whole number 1 to 9", s);
                row.streams = s.get<int>();
            });
            r.number("spacing", row.spacing, 0);
            r.custom("size", [&r, &row](const json& s) {
                if (!pair(s, row.width, row.height)) r.problem("size", "must be [width, height] above 0", s);
            });
            r.run(v[i]);
        }
    });
    top.custom("laser", [&](const json& v) {
        Reader r(fileName + ": laser", problems);
        r.number("startTimeFire", t.laserStartTimeFire, 0, false);
        r.number("jump", t.laserJump, 0);
        r.number("coreWidth", t.laserCoreWidth, 0, false);
        r.number("haloWidth", t.laserHaloWidth, 0, false);
        r.run(v);
    });
    top.custom("sideGun", [&](const json& v) {
        Reader r(fileName + ": sideGun", problems);
        r.number("starttimeDelay", t.sideGunDelay, 0.02f);
        r.number("bulletSpeed", t.sideGunBulletSpeed, 0, false);
        r.number("Speed", t.sideGunSpeed, 0, false);
        r.run(v);
    });
    top.custom("petBullets", [&](const json& v) {
        Reader r(fileName + ": petBullets", problems);
        r.number("Dame", t.petDame, 0);
        r.number("bulletSpeed", t.petBulletSpeed, 0, false);
        r.number("Speed", t.petSpeed, 0, false);
        r.run(v);
    });
    top.custom("enemyBullets", [&](const json& v) {
        Reader r(fileName + ": enemyBullets", problems);
        r.number("Speed", t.enemyChaseSpeed, 0, false);
        r.number("ringSpeed", t.enemyRingSpeed, 0, false);
        r.run(v);
    });
    top.run(doc);
    return out;
}

WeaponTuningResult loadWeaponTuning(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        WeaponTuningResult r;
        r.problems.push_back(path + ": cannot be read, using the built-in tuning");
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseWeaponTuning(text.str(), path);
}
