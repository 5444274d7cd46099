/*
 * Turns boss tuning JSON into a table of numbers keyed by boss name and gathers problems as text
 * beside it. The two entry points differ only in how they open the JsonFile; both then pass it to
 * read, which hands each list element to readBoss and afterwards looks for bosses left without an
 * entry.
 */
#include "bosses/boss_tuning.h"

#include <algorithm>

#include "platform/json_reader.h"

using engine::JsonFile;
using engine::JsonNode;
using engine::JsonObjectReader;
using engine::Need;
using engine::Range;

namespace {

void readBoss(const JsonNode& node, const std::vector<std::string>& bosses, BossTuningTable& out) {
    JsonObjectReader r(node);
    std::string name;
    BossTuning t;
    const bool named = r.nonEmptyText("name", name, Need::Required);
    r.integer("health", t.health, Range::between(1, 10000000), Need::Required);
    r.integer("childHealth", t.childHealth, Range::between(1, 10000000));
    // Tested only when a name was read, so a missing name is not also reported as unknown.
    if (named && std::find(bosses.begin(), bosses.end(), name) == bosses.end())
        node.child("name").problem("unknown boss \"" + name + "\"");
    else if (named && out.byName.count(name))
        node.child("name").problem("\"" + name + "\" has an entry already");
    // An entry is stored whole or not at all.
    if (r.finish()) out.byName[name] = t;
}

void read(JsonFile& file, const std::vector<std::string>& bosses, BossTuningTable& out) {
    if (!file.ok()) return;
    JsonObjectReader top(file.root());
    auto list = top.array("bosses", Need::Required);
    if (list) list->forEach([&](const JsonNode& b) { readBoss(b, bosses, out); });
    top.finish();
    if (!list) return;
    // With BossCrab and BossSlime expected and only BossCrab stored, this adds one problem, and
    // of("BossSlime") returns 1000 and 30.
    for (const std::string& boss : bosses)
        if (!out.byName.count(boss)) list->problem("no usable entry for \"" + boss + "\"; it keeps the built-in numbers");
}

}  // namespace

BossTuning BossTuningTable::of(const std::string& boss) const {
    // Looked up with find because operator[] would insert an entry.
    auto it = byName.find(boss);
    return it == byName.end() ? BossTuning{} : it->second;
}

BossTuningResult parseBossTuning(const std::string& text, const std::string& fileName, const std::vector<std::string>& bosses) {
    BossTuningResult out;
    JsonFile file = JsonFile::fromText(text, fileName, out.problems);
    read(file, bosses, out.table);
    return out;
}

BossTuningResult loadBossTuning(const std::string& path, const std::vector<std::string>& bosses) {
    BossTuningResult out;
    JsonFile file = JsonFile::fromPath(path, out.problems);
    read(file, bosses, out.table);
    return out;
}
