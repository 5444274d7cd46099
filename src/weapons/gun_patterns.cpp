/*
 * Turns a JSON list of gun patterns into a map keyed by name, with the problems found gathered as
 * text beside it. The two entry points differ only in where the JSON comes from; both hand it to
 * read, which passes the list entries one by one to readPattern. An entry reaches the map only as
 * the last step of readPattern, so a rejected one leaves its neighbours in place.
 */
#include "weapons/gun_patterns.h"

#include <utility>

#include "platform/json_reader.h"

using engine::JsonFile;
using engine::JsonNode;
using engine::JsonObjectReader;
using engine::Need;
using engine::Range;

namespace {

const std::vector<std::pair<std::string, GunFire>>& fireNames() {
    static const std::vector<std::pair<std::string, GunFire>> names = {
        {"plain", GunFire::Plain},   {"burst", GunFire::Burst},
        {"spin", GunFire::Spin},     {"grow", GunFire::Grow},
        {"curve", GunFire::Curve},   {"randomMuzzle", GunFire::RandomMuzzle},
        {"randomCurve", GunFire::RandomCurve}, {"ringToMuzzles", GunFire::RingToMuzzles},
        {"yoyo", GunFire::YoYo},     {"glide", GunFire::Glide},
        {"homing", GunFire::Homing},
    };
    return names;
}

void readPattern(const JsonNode& node, GunPatterns& out) {
    JsonObjectReader r(node);
    std::string name, fire;
    GunPattern p;
    r.nonEmptyText("name", name, Need::Required);
    std::vector<std::string> allowed;
    for (const auto& [n, f] : fireNames()) allowed.push_back(n);
    if (r.oneOf("fire", fire, allowed, Need::Required))
        for (const auto& [n, f] : fireNames())
            if (n == fire) p.fire = f;
    if (r.numbers("muzzles", p.muzzles, Range::between(-360, 360), std::nullopt, Need::Required) && p.muzzles.empty())
        node.child("muzzles").problem("needs at least one muzzle");
    // Only homing may leave out its bullets or give an empty list; an entry that is not an object
    // is not asked for them either.
    const bool needsBullets = r.isObject() && fire != "homing";
    if (r.texts("bullets", p.bullets, needsBullets ? Need::Required : Need::Optional) && needsBullets && p.bullets.empty())
        node.child("bullets").problem("needs at least one bullet");
    r.number("bulletSpeed", p.bulletSpeed, Range::between(0, 100));
    r.number("volleyGap", p.volleyGap, Range::above(0, 60));
    if (!r.finish()) return;
    // The first pattern of a name wins: a second "fan" is reported at its name and dropped, where
    // the assignment below would replace the first.
    if (out.has(name)) return node.child("name").problem("the name \"" + name + "\" is taken");
    out.byName[name] = std::move(p);
}

void read(JsonFile& file, GunPatterns& out) {
    if (!file.ok()) return;
    JsonObjectReader top(file.root());
    if (auto list = top.array("patterns", Need::Required)) list->forEach([&](const JsonNode& p) { readPattern(p, out); });
    top.finish();
}

}  // namespace

// The pointer leads into the map: adding other names does not move it, but it dies with its entry
// or with the GunPatterns that holds it.
const GunPattern* GunPatterns::find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

GunPatternsResult parseGunPatterns(const std::string& text, const std::string& fileName) {
    GunPatternsResult out;
    JsonFile file = JsonFile::fromText(text, fileName, out.problems);
    read(file, out.patterns);
    return out;
}

GunPatternsResult loadGunPatterns(const std::string& path) {
    GunPatternsResult out;
    JsonFile file = JsonFile::fromPath(path, out.problems);
    read(file, out.patterns);
    return out;
}
