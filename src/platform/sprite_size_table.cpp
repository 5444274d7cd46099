#include "platform/sprite_size_table.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/canvas_mapping.h"

namespace engine {

namespace {

bool readSize(const nlohmann::json& v, double& w, double& h) {
    if (v.is_number()) {
        w = v.get<double>();
        h = 0;
        return w > 0;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        w = v[0].get<double>();
        h = v[1].get<double>();
        return w > 0 && h > 0;
    }
    return false;
}

}  // namespace

SpriteSizeTable SpriteSizeTable::parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return SpriteSizeTable{};
    };
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    auto sizes = doc.find("sizes");
    if (!doc.is_object() || sizes == doc.end() || !sizes->is_array()) return fail("no \"sizes\" list");
    std::vector<Rule> rules;
    for (size_t i = 0; i < sizes->size(); ++i) {
        const auto& e = (*sizes)[i];
        std::string where = "entry " + std::to_string(i);
        if (!e.is_object() || !e.contains("pattern") || !e["pattern"].is_string())
            return fail(where + " has no \"pattern\"");
        Rule r;
        r.pattern = e["pattern"].get<std::string>();
        int units = 0;
        for (auto [key, unit] : {std::pair{"world", Unit::World}, {"canvas", Unit::Canvas}, {"screen", Unit::Screen}}) {
            auto v = e.find(key);
            if (v == e.end()) continue;
            ++units;
            r.unit = unit;
            if (!readSize(*v, r.width, r.height))
                return fail(where + " (" + r.pattern + "): \"" + key + "\" must be a positive number or [width, height]");
        }
        if (units != 1) return fail(where + " (" + r.pattern + ") needs exactly one of \"world\", \"canvas\", \"screen\"");
        rules.push_back(std::move(r));
    }
    if (error) error->clear();
    return SpriteSizeTable(std::move(rules));
}

SpriteSizeTable SpriteSizeTable::load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    SpriteSizeTable t = parse(text.str(), &why);
    if (error) *error = why.empty() ? "" : path + ": " + why;
    return t;
}

bool SpriteSizeTable::matches(const std::string& pattern, const std::string& name) {
    // Greedy glob with backtracking to the last star.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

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
        double s = static_cast<double>(targetH) / kCanvasHeight;
        return {iw * s, ih * s};
    }
    double perUnit = r->unit == Unit::World ? frameH / 10 : r->unit == Unit::Canvas ? frameH / kCanvasHeight : frameH;
    if (r->height > 0) return {r->width * perUnit, r->height * perUnit};
    double aspect = iw > 0 && ih > 0 ? ih / iw : 1;  // height per width
    if (r->unit == Unit::Screen) return {r->width * perUnit / aspect, r->width * perUnit};
    return {r->width * perUnit, r->width * perUnit * aspect};
}

}  // namespace engine
