/*
 * Turns the level file's JSON into level and boss records, keeping what is usable and adding a
 * problem line for what is not. The readers nest as the data does, from read down to readGroup,
 * and a record joins its parent only after its own checks pass. An entry left with nothing usable
 * drops out in turn, so one bad group can cost a whole level. Both public functions hand their
 * JsonFile the result's own problem list, which is how the messages reach the caller.
 */
#include "run/level_data.h"

#include <cstdio>
#include <string>

#include "platform/json_reader.h"

using engine::JsonFile;
using engine::JsonNode;
using engine::JsonObjectReader;
using engine::Need;
using engine::Range;

namespace {

// Two enemies of a group are at most this far apart: a slower group stalls its wave's bar.
constexpr float kLongestSpawnWait = 10;

// A group with a problem is left out of its wave.
void readGroup(const JsonNode& node, const TemplateLookup& enemies, Wave& wave) {
    JsonObjectReader r(node);
    EnemyInfs g;
    r.text("enemy", g.enemyName, Need::Required);
    r.integer("count", g.count, Range::between(1, 500), Need::Required);
    r.number("rate", g.rate, Range::above(0, 1000), Need::Required);
    r.number("timeDelay", g.timeDelay, Range::between(0, 600));
    r.number("timeToLeave", g.timeToLeave, Range::between(0, 600));  // 0: never
    r.integer("fromStage", g.fromStage, Range::between(1, 1000));
    // Stops before the template lookup, so a group with both a bad number and an unknown enemy is
    // reported for the number alone.
    if (!r.finish()) return;
    // The range keeps rate above 0, so the division is defined. A timeDelay of 0.5 at rate 2 waits
    // 0.25 s and passes; 30 at rate 2 waits 15 s and is refused, though each number is within its
    // own range.
    if (g.timeDelay / g.rate > kLongestSpawnWait) {
        char wait[64];
        std::snprintf(wait, sizeof wait, "%.3g s", static_cast<double>(g.timeDelay / g.rate));
        return node.child("rate").problem("waits " + std::string(wait) + " (timeDelay / rate) between two enemies; at most " +
                                          std::to_string(static_cast<int>(kLongestSpawnWait)) + " s");
    }
    g.enemy = enemies(g.enemyName);
    if (!g.enemy) return node.child("enemy").problem("unknown enemy \"" + g.enemyName + "\"");
    wave.enemyInfs.push_back(std::move(g));
}

// A wave with no usable group is left out of its level.
void readWave(const JsonNode& node, const TemplateLookup& enemies, LevelINFOR& level) {
    JsonObjectReader r(node);
    Wave wave;
    r.text("name", wave.name);
    r.flag("istutorial", wave.istutorial);
    r.text("hint", wave.hint);
    if (auto groups = r.array("groups", Need::Required))
        groups->forEach([&](const JsonNode& g) { readGroup(g, enemies, wave); });
    // The result is not used: a wrong name or hint does not cost the wave its usable groups.
    r.finish();
    if (!r.isObject()) return;
    if (wave.enemyInfs.empty()) return node.problem("has no usable group");
    level.waves.push_back(std::move(wave));
}

// A level whose own members are wrong, or with no usable wave, is left out.
void readLevel(const JsonNode& node, const TemplateLookup& enemies, std::vector<LevelINFOR>& levels) {
    JsonObjectReader r(node);
    LevelINFOR level;
    bool fine = r.number("timeToNextWave", level.timeToNextWave, Range::between(0, 600), Need::Required);
    // The call is made even when fine is already false, so a bad timeToNextWave does not hide a
    // problem here.
    fine &= r.flag("iserverwing", level.iserverwing);
    if (auto waves = r.array("waves", Need::Required, 1))
        waves->forEach([&](const JsonNode& w) { readWave(w, enemies, level); });
    else
        fine = false;
    r.finish();
    if (!r.isObject()) return;
    if (!fine || level.waves.empty()) return node.problem("left out");
    // Counted for stage 1, so groups with a later fromStage are not in totalEnemy until it is
    // counted again for a higher stage.
    level.calEnemy(1);
    levels.push_back(std::move(level));
}

void readBoss(const JsonNode& node, const TemplateLookup& bosses, std::vector<BossInsFor>& out) {
    JsonObjectReader r(node);
    BossInsFor b;
    r.text("boss", b.bossName, Need::Required);
    r.text("Name", b.Name);
    r.integer("Level", b.Level, Range::between(0, 1000));
    // A Level out of range drops the boss as well, just as a missing template name does.
    if (!r.finish()) return;
    b.Boss = bosses(b.bossName);
    if (!b.Boss) return node.child("boss").problem("unknown boss \"" + b.bossName + "\"");
    out.push_back(std::move(b));
}

void read(JsonFile& file, const TemplateLookup& enemies, const TemplateLookup& bosses, LevelDataResult& out) {
    if (!file.ok()) return;
    JsonObjectReader top(file.root());
    if (auto levels = top.array("levels", Need::Required))
        levels->forEach([&](const JsonNode& l) { readLevel(l, enemies, out.levels); });
    if (auto list = top.array("bosses")) list->forEach([&](const JsonNode& b) { readBoss(b, bosses, out.bosses); });
    top.finish();
    // Every level ends in a boss: without one a full bar would wait for ever.
    if (out.bosses.empty()) file.problems().add("bosses", "needs at least one usable boss, has none");
    // Counts the levels that survived, not those in the file: four records with two left out give
    // 2 and no run. Survivors close up, so a level's index can be lower than its place in the
    // file.
    if (out.levels.size() < kLeastUsableLevels) {
        file.problems().add("", "needs at least 3 usable levels (the tutorial, a normal level, the last record), has " +
                                    std::to_string(out.levels.size()));
        // Copies the line added just above, so the add must come first.
        out.unusable = out.problems.back();
    }
}

}  // namespace

LevelDataResult parseLevelData(const std::string& text, const std::string& fileName, const TemplateLookup& enemies,
                               const TemplateLookup& bosses) {
    LevelDataResult out;
    JsonFile file = JsonFile::fromText(text, fileName, out.problems);
    read(file, enemies, bosses, out);
    // read returned at once in this case, so the last problem is still the one about the file
    // itself.
    if (!file.ok()) out.unusable = out.problems.back();
    return out;
}

LevelDataResult loadLevelData(const std::string& path, const TemplateLookup& enemies, const TemplateLookup& bosses) {
    LevelDataResult out;
    JsonFile file = JsonFile::fromPath(path, out.problems);
    read(file, enemies, bosses, out);
    if (!file.ok()) out.unusable = out.problems.back();
    return out;
}
