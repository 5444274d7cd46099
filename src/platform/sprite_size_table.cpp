/*
 * Reads the sprite size rules from JSON and turns a sprite name into a drawn size in target
 * pixels. Both ways of reading give the JSON file a list to put its problems in, and share one
 * function that collects the rules in file order and joins the problems into the error text. A
 * lookup walks those rules with a glob match, takes the first hit and scales its size by the
 * unit's pixels.
 */
#include "platform/sprite_size_table.h"

#include <utility>

#include "platform/canvas_mapping.h"
#include "platform/json_reader.h"

namespace engine {

namespace {

// The largest size of each unit: three frames' height in world units or screen fractions, two
// canvas heights in canvas pixels. A picture is rasterised at this size, so more only costs memory.
Range sizeRange(SpriteSizeTable::Unit unit) {
    using Unit = SpriteSizeTable::Unit;
    return Range::above(0, unit == Unit::World ? 30 : unit == Unit::Canvas ? 3840 : 3);
}

bool readSize(const nlohmann::json& v, const Range& range, double& w, double& h) {
    auto fits = [&](const nlohmann::json& n) { return n.is_number() && range.holds(n.get<double>()); };
    if (fits(v)) {
        w = v.get<double>();
        // Height 0 marks a single number; pixelsFor tests for it and works out the other side from
        // the aspect.
        h = 0;
        return true;
    }
    if (v.is_array() && v.size() == 2 && fits(v[0]) && fits(v[1])) {
        w = v[0].get<double>();
        h = v[1].get<double>();
        return true;
    }
    return false;
}

// A rule with a problem is left out: its pictures fall to a later rule or their own size.
void readRule(const JsonNode& node, std::vector<SpriteSizeTable::Rule>& out) {
    using Unit = SpriteSizeTable::Unit;
    JsonObjectReader r(node);
    SpriteSizeTable::Rule rule;
    r.nonEmptyText("pattern", rule.pattern, Need::Required);
    int units = 0;
    // All three keys are looked at even after one is found, so the count can tell two units from
    // one.
    for (auto [key, unit] : {std::pair{"world", Unit::World}, {"canvas", Unit::Canvas}, {"screen", Unit::Screen}}) {
        auto v = r.member(key);
        if (!v) continue;
        ++units;
        rule.unit = unit;
        const Range range = sizeRange(unit);
        if (!readSize(v->value(), range, rule.width, rule.height))
            v->problem("must be " + range.describe(false) + " or [width, height] of two, got " + JsonNode::shown(v->value()));
    }
    // An entry that is not an object does not get this message as well.
    if (r.isObject() && units != 1) node.problem("needs exactly one of \"world\", \"canvas\", \"screen\"");
    if (r.finish()) out.push_back(std::move(rule));
}

SpriteSizeTable read(JsonFile& file, std::string* error, const std::vector<std::string>& problems) {
    std::vector<SpriteSizeTable::Rule> rules;
    if (file.ok()) {
        JsonObjectReader top(file.root());
        if (auto sizes = top.array("sizes", Need::Required)) sizes->forEach([&](const JsonNode& e) { readRule(e, rules); });
        top.finish();
    }
    // Joined after the reading is done, since the reader adds to the same list. The string is
    // cleared first, so an empty one means no problem.
    if (error) {
        error->clear();
        for (const std::string& p : problems) *error += (error->empty() ? "" : "\n") + p;
    }
    return SpriteSizeTable(std::move(rules));
}

}  // namespace

SpriteSizeTable SpriteSizeTable::parse(const std::string& text, std::string* error) {
    std::vector<std::string> problems;
    JsonFile file = JsonFile::fromText(text, "sprite sizes", problems);
    return read(file, error, problems);
}

SpriteSizeTable SpriteSizeTable::load(const std::string& path, std::string* error) {
    std::vector<std::string> problems;
    JsonFile file = JsonFile::fromPath(path, problems);
    return read(file, error, problems);
}

bool SpriteSizeTable::matches(const std::string& pattern, const std::string& name) {
    // Greedy glob with backtracking to the last star.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        // The star is tested before plain equality, so it stays a wildcard even where the name
        // holds a star. It first matches nothing; mark remembers where its run began.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            // On a mismatch the last star takes one more character and matching resumes just after
            // it. With "a*bc" and "abbc" the star first matches nothing, fails at the second b,
            // then takes the first b and the rest fits.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The result points into this table's own rules, so it must not outlive the table; null means no
// pattern fits.
const SpriteSizeTable::Rule* SpriteSizeTable::find(const std::string& name) const {
    for (const Rule& r : rules_)
        if (matches(r.pattern, name)) return &r;
    return nullptr;
}

SpriteSizeTable::Pixels SpriteSizeTable::pixelsFor(const std::string& name, double iw, double ih, int targetW,
                                                   int targetH) const {
    double frameH = CanvasMapping::forScreen(targetW, targetH).area().size().y;
    const Rule* r = find(name);
    if (!r) {
        // Without a rule the scale comes from the whole target's height, not from the letterboxed
        // frame's.
        double s = static_cast<double>(targetH) / kCanvasHeight;
        return {iw * s, ih * s};
    }
    // On a 1080 x 1920 target the frame is 1920 high, so one world unit is 192 pixels and a width
    // of 0.7 gives 134.4.
    double perUnit = r->unit == Unit::World ? frameH / 10 : r->unit == Unit::Canvas ? frameH / kCanvasHeight : frameH;
    if (r->height > 0) return {r->width * perUnit, r->height * perUnit};
    double aspect = iw > 0 && ih > 0 ? ih / iw : 1;  // height per width
    // A single screen number is stored in width but means the height: 1 on a 1920 frame with a 200
    // x 100 picture gives 3840 x 1920.
    if (r->unit == Unit::Screen) return {r->width * perUnit / aspect, r->width * perUnit};
    return {r->width * perUnit, r->width * perUnit * aspect};
}

}  // namespace engine
