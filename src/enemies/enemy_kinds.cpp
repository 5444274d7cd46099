/*
 * Turns the JSON text of the enemy table into EnemyKind records, collecting problems as text
 * instead of stopping at the first bad entry. Both entry points build a JsonFile that reports into
 * the result's problem list, then share read(), which hands each element of "enemies" to
 * readKind(). An entry is appended only after its own members and its name have passed, so one bad
 * entry does not cost the others.
 */
#include "enemies/enemy_kinds.h"

#include "platform/json_reader.h"

using engine::JsonFile;
using engine::JsonNode;
using engine::JsonObjectReader;
using engine::Need;
using engine::Range;

namespace {

// Path points in world units: the frame is 10 high, so this leaves room far off screen.
const Range kPathSpan = Range::between(-100, 100);

// The path: at least two [x, y] points.
bool readPath(JsonObjectReader& r, EnemyKind& k) {
    auto path = r.member("path", Need::Required);
    if (!path) return false;
    const nlohmann::json& v = path->value();
    bool fine = v.is_array() && v.size() >= 2;
    // The loop ends at the first bad point, so one path yields one problem line. The shape tests
    // come before the range tests because p[0] and p[1] may be read as numbers only once p is
    // known to be a pair: [1] or ["a", 2] stops there.
    for (size_t i = 0; fine && i < v.size(); ++i) {
        const nlohmann::json& p = v[i];
        fine = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
               kPathSpan.holds(p[0].get<double>()) && kPathSpan.holds(p[1].get<double>());
        if (fine) k.path.push_back({p[0].get<float>(), p[1].get<float>(), 0});
    }
    if (!fine) path->problem("must be a list of at least two [x, y] points, each from -100 to 100, got " + JsonNode::shown(v));
    return fine;
}

void readKind(const JsonNode& node, const GunPatterns& guns, std::vector<EnemyKind>& out) {
    JsonObjectReader r(node);
    EnemyKind k;
    std::string motion = "path";
    r.nonEmptyText("name", k.name, Need::Required);
    r.nonEmptyText("picture", k.picture, Need::Required);
    r.integer("health", k.health, Range::between(0, 1000000));
    // With no usable "motion" the kind keeps its default, Path.
    if (r.oneOf("motion", motion, {"path", "loop", "patrol"}))
        k.motion = motion == "loop" ? EnemyKind::Motion::Loop : motion == "patrol" ? EnemyKind::Motion::Patrol : EnemyKind::Motion::Path;
    r.number("duration", k.duration, Range::above(0, 600));
    r.number("moveSpeed", k.moveSpeed, Range::above(0, 1000));
    // The result is not needed here: a bad path has already been reported, and finish() below
    // decides whether the entry goes on.
    readPath(r, k);
    if (r.text("pattern", k.pattern) && !k.pattern.empty() && !guns.has(k.pattern))
        node.child("pattern").problem("unknown gun pattern \"" + k.pattern + "\"");
    r.number("fireEvery", k.fireEvery, Range::between(0, 600));
    r.integer("shots", k.shots, Range::between(1, 100));
    r.number("shotGap", k.shotGap, Range::between(0, 60));
    r.number("size", k.size, Range::above(0, 20));
    r.flag("ninja", k.ninja);
    if (r.flag("bomber", k.bomber) && k.bomber && !guns.has(kBomberPattern))
        node.child("bomber").problem(std::string("bombers burst into the \"") + kBomberPattern + "\" gun pattern, which is missing");
    r.flag("gift", k.gift);
    r.integer("giftOption", k.giftOption, Range::between(-1, 7));
    if (!r.finish()) return;
    // Only accepted kinds are compared, so a name used first by a rejected entry is still free. Of
    // two valid entries sharing a name, the earlier one stays.
    for (const EnemyKind& seen : out)
        if (seen.name == k.name) return node.child("name").problem("the name \"" + k.name + "\" is taken");
    out.push_back(std::move(k));
}

void read(JsonFile& file, const GunPatterns& guns, std::vector<EnemyKind>& out) {
    if (!file.ok()) return;
    JsonObjectReader top(file.root());
    if (auto list = top.array("enemies", Need::Required)) list->forEach([&](const JsonNode& e) { readKind(e, guns, out); });
    top.finish();
}

}  // namespace

EnemyKindsResult parseEnemyKinds(const std::string& text, const std::string& fileName, const GunPatterns& guns) {
    EnemyKindsResult out;
    JsonFile file = JsonFile::fromText(text, fileName, out.problems);
    read(file, guns, out.kinds);
    return out;
}

EnemyKindsResult loadEnemyKinds(const std::string& path, const GunPatterns& guns) {
    EnemyKindsResult out;
    JsonFile file = JsonFile::fromPath(path, out.problems);
    read(file, guns, out.kinds);
    return out;
}
