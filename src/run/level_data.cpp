#include "run/level_data.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

std::string plain(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

class Reader {
public:
    Reader(std::string file, std::vector<std::string>& problems) : file_(std::move(file)), problems_(problems) {}

    void problem(const std::string& where, const std::string& what) { problems_.push_back(file_ + ": " + where + ": " + what); }

    // Unknown members are typos; they are reported, not skipped silently.
    bool onlyKnown(const json& j, const std::string& where, const std::set<std::string>& known) {
        bool fine = true;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!known.count(it.key())) {
                problem(where, "unknown member \"" + it.key() + "\"");
                fine = false;
            }
        return fine;
    }

    bool number(const json& j, const char* key, float& out, const std::string& where, bool required, float min, bool minExclusive) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) problem(where, std::string("missing \"") + key + "\"");
            return !required;
        }
        if (!it->is_number()) {
            problem(where, std::string("\"") + key + "\" must be a number, got " + it->dump());
            return false;
        }
        float v = it->get<float>();
        if (minExclusive ? v <= min : v < min) {
            problem(where, std::string("\"") + key + "\" must be " + (minExclusive ? "above " : "at least ") + plain(min) + ", got " + it->dump());
            return false;
        }
        out = v;
        return true;
    }

    bool integer(const json& j, const char* key, int& out, const std::string& where, bool required, int min) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) problem(where, std::string("missing \"") + key + "\"");
            return !required;
        }
        if (!it->is_number_integer() || it->get<int>() < min) {
            problem(where, std::string("\"") + key + "\" must be a whole number of at least " + std::to_string(min) + ", got " + it->dump());
            return false;
        }
        out = it->get<int>();
        return true;
    }

    bool flag(const json& j, const char* key, bool& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) {
            problem(where, std::string("\"") + key + "\" must be true or false, got " + it->dump());
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    bool text(const json& j, const char* key, std::string& out, const std::string& where, bool required) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) problem(where, std::string("missing \"") + key + "\"");
            return !required;
        }
        if (!it->is_string()) {
            problem(where, std::string("\"") + key + "\" must be a string, got " + it->dump());
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

private:
    std::string file_;
    std::vector<std::string>& problems_;
};

}  // namespace

LevelDataResult parseLevelData(const std::string& text, const std::string& fileName, const TemplateLookup& enemies,
                               const TemplateLookup& bosses) {
    LevelDataResult out;
    Reader r(fileName, out.problems);
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.problems.push_back(fileName + ": not valid JSON");
        return out;
    }
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        out.problems.push_back(fileName + ": must be an object with a \"levels\" array");
        return out;
    }
    r.onlyKnown(doc, "top level", {"levels", "bosses", "_comment"});
    const json& levels = doc["levels"];
    for (size_t li = 0; li < levels.size(); ++li) {
        const std::string where = "level " + std::to_string(li);
        const json& lj = levels[li];
        if (!lj.is_object()) {
            r.problem(where, "must be an object");
            continue;
        }
        LevelINFOR level;
        bool fine = r.onlyKnown(lj, where, {"timeToNextWave", "iserverwing", "waves", "_comment"});
        fine &= r.number(lj, "timeToNextWave", level.timeToNextWave, where, true, 0, false);
        fine &= r.flag(lj, "iserverwing", level.iserverwing, where);
        auto wit = lj.find("waves");
        if (wit == lj.end() || !wit->is_array() || wit->empty()) {
            r.problem(where, "\"waves\" must be a non-empty array");
            fine = false;
        } else {
            for (size_t wi = 0; wi < wit->size(); ++wi) {
                const std::string wwhere = where + " wave " + std::to_string(wi);
                const json& wj = (*wit)[wi];
                if (!wj.is_object()) {
                    r.problem(wwhere, "must be an object");
                    continue;
                }
                Wave wave;
                r.onlyKnown(wj, wwhere, {"name", "istutorial", "groups"});
                r.text(wj, "name", wave.name, wwhere, false);
                r.flag(wj, "istutorial", wave.istutorial, wwhere);
                auto git = wj.find("groups");
                if (git == wj.end() || !git->is_array()) {
                    r.problem(wwhere, "\"groups\" must be an array");
                    continue;
                }
                for (size_t gi = 0; gi < git->size(); ++gi) {
                    const std::string gwhere = wwhere + " group " + std::to_string(gi);
                    const json& gj = (*git)[gi];
                    if (!gj.is_object()) {
                        r.problem(gwhere, "must be an object");
                        continue;
                    }
                    EnemyInfs g;
                    bool ok = r.onlyKnown(gj, gwhere, {"enemy", "count", "rate", "timeDelay"});
                    ok &= r.text(gj, "enemy", g.enemyName, gwhere, true);
                    ok &= r.integer(gj, "count", g.count, gwhere, true, 1);
                    ok &= r.number(gj, "rate", g.rate, gwhere, true, 0, true);
                    ok &= r.number(gj, "timeDelay", g.timeDelay, gwhere, false, 0, false);
                    if (ok && !g.enemyName.empty()) {
                        g.enemy = enemies(g.enemyName);
                        if (!g.enemy) {
                            r.problem(gwhere, "unknown enemy \"" + g.enemyName + "\"");
                            ok = false;
                        }
                    }
                    if (ok) wave.enemyInfs.push_back(std::move(g));
                }
                if (wave.enemyInfs.empty()) r.problem(wwhere, "has no usable group");
                else level.waves.push_back(std::move(wave));
            }
            if (level.waves.empty()) fine = false;
        }
        if (fine) {
            level.calEnemy();
            out.levels.push_back(std::move(level));
        } else {
            r.problem(where, "left out");
        }
    }
    if (out.levels.size() < 3)
        out.problems.push_back(fileName + ": needs at least 3 usable levels (the tutorial, a normal level, the last record), has " +
                               std::to_string(out.levels.size()));
    if (auto bit = doc.find("bosses"); bit != doc.end()) {
        if (!bit->is_array()) {
            out.problems.push_back(fileName + ": \"bosses\" must be an array");
        } else {
            for (size_t bi = 0; bi < bit->size(); ++bi) {
                const std::string where = "boss " + std::to_string(bi);
                const json& bj = (*bit)[bi];
                if (!bj.is_object()) {
                    r.problem(where, "must be an object");
                    continue;
                }
                BossInsFor b;
                bool ok = r.onlyKnown(bj, where, {"boss", "Name", "Level"});
                ok &= r.text(bj, "boss", b.bossName, where, true);
                ok &= r.text(bj, "Name", b.Name, where, false);
                ok &= r.integer(bj, "Level", b.Level, where, false, 0);
                if (ok) {
                    b.Boss = bosses(b.bossName);
                    if (!b.Boss) {
                        r.problem(where, "unknown boss \"" + b.bossName + "\"");
                        ok = false;
                    }
                }
                if (ok) out.bosses.push_back(std::move(b));
            }
        }
    }
    return out;
}

LevelDataResult loadLevelData(const std::string& path, const TemplateLookup& enemies, const TemplateLookup& bosses) {
    std::ifstream in(path);
    if (!in) {
        LevelDataResult r;
        r.problems.push_back(path + ": cannot be read");
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseLevelData(ss.str(), path.substr(path.find_last_of('/') + 1), enemies, bosses);
}
