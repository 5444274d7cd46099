/*
 * Turns a JSON text or a JSON file into a full set of weapon numbers plus a list of problems. Both
 * entry points start from a result that already holds the built-in defaults, open a JsonFile that
 * reports into that result's list, and pass it to the shared read(). That function goes through
 * the top-level sections in turn; a section that is absent leaves its defaults alone. The accepted
 * range of a number stands beside its member name, so changing a limit means changing it here.
 * finish() comes last on a reader, after its members have been asked for.
 */
#include "weapons/weapon_tuning.h"

#include "platform/json_reader.h"

using engine::JsonFile;
using engine::JsonNode;
using engine::JsonObjectReader;
using engine::Range;

namespace {

// A shot's push per physics step: 900 gives 18 units a second; 10000 crosses the frame in a step or two.
const Range kPush = Range::above(0, 10000);
// The muzzle message below spells out "-10 to 10" by hand, so it has to change together with
// kMuzzleSpan.
const Range kMuzzleSpan = Range::between(-10, 10), kDegrees = Range::between(-360, 360);

void readHero(const JsonNode& node, HeroWeapon& h) {
    JsonObjectReader r(node);
    r.text("name", h.name);
    r.number("baseDamage", h.baseDamage, Range::above(0, 1000000));
    r.number("damagePerLevel", h.damagePerLevel, Range::between(0, 1000000));
    r.number("starttimeDelay", h.starttimeDelay, Range::between(0.02, 60));
    r.number("bulletSpeed", h.bulletSpeed, kPush);
    r.number("startTimeSkill", h.startTimeSkill, Range::above(0, 600));
    r.number("starttimetoWing", h.starttimetoWing, Range::above(0, 600));
    r.oneOf("power", h.power, {"laser", "lightning", "sidegun"});
    r.flag("isHyperRandom", h.isHyperRandom);
    r.text("tint", h.tint);
    r.finish();
}

void readVolleyRow(const JsonNode& node, VolleyRow& row) {
    JsonObjectReader r(node);
    r.integer("streams", row.streams, Range::between(1, 9));
    r.number("spacing", row.spacing, Range::between(0, 10));
    std::vector<float> size;
    // The pair goes into a local list first, so width and height change together or not at all.
    // The empty test keeps size[0] and size[1] from being read when nothing was filled in.
    if (r.numbers("size", size, Range::above(0, 10), 2) && !size.empty()) {
        row.width = size[0];
        row.height = size[1];
    }
    r.finish();
}

// A list of at least one [x, y, degrees]; a bad one keeps the built-in muzzles.
void readMuzzles(const JsonNode& node, std::vector<Muzzle>& out) {
    const nlohmann::json& v = node.value();
    std::vector<Muzzle> read;
    bool ok = v.is_array() && !v.empty();
    // ok is part of the loop condition, so the first bad entry ends the scan.
    for (size_t i = 0; ok && i < v.size(); ++i) {
        const nlohmann::json& m = v[i];
        // The order of these tests matters: length is checked before indexing and type before
        // get<double>(), which throws on a string, for example. The range checks come last.
        ok = m.is_array() && m.size() == 3 && m[0].is_number() && m[1].is_number() && m[2].is_number() &&
             kMuzzleSpan.holds(m[0].get<double>()) && kMuzzleSpan.holds(m[1].get<double>()) && kDegrees.holds(m[2].get<double>());
        if (ok) read.push_back({m[0].get<float>(), m[1].get<float>(), m[2].get<float>()});
    }
    // One bad entry rejects the whole list: [[0, 0.6, 0], [11, 0, 0]] fails on the 11, and the
    // good first muzzle is dropped with it, because only the local list was filled so far.
    if (!ok) return node.problem("must be a list of at least one [x, y, degrees] (x, y from -10 to 10), got " + JsonNode::shown(v));
    out = std::move(read);
}

void read(JsonFile& file, WeaponTuning& t) {
    if (!file.ok()) return;
    JsonObjectReader top(file.root());
    if (auto heroes = top.member("heroes")) {
        // The count must match exactly, since entry i of the file fills hero i. The 9 in the
        // message is typed by hand and has to follow the vector's size in the header.
        if (!heroes->value().is_array() || heroes->value().size() != t.heroes.size())
            heroes->problem("must be a list of 9 heroes, got " + JsonNode::shown(heroes->value()));
        else
            for (size_t i = 0; i < t.heroes.size(); ++i) readHero(heroes->child(i), t.heroes[i]);
    }
    if (auto muzzles = top.member("muzzles")) readMuzzles(*muzzles, t.muzzles);
    if (auto volley = top.member("volley")) {
        // Row i of the file fills volley[i], so a list of 19 or 21 rows is refused whole instead
        // of being partly applied. The 20 in the message is typed by hand too.
        if (!volley->value().is_array() || volley->value().size() != t.volley.size())
            volley->problem("must be a list of 20 gun levels, got " + JsonNode::shown(volley->value()));
        else
            for (size_t i = 0; i < t.volley.size(); ++i) readVolleyRow(volley->child(i), t.volley[i]);
    }
    if (auto laser = top.member("laser")) {
        JsonObjectReader r(*laser);
        r.number("startTimeFire", t.laserStartTimeFire, Range::above(0, 60));
        r.number("jump", t.laserJump, Range::between(0, 100));
        r.number("coreWidth", t.laserCoreWidth, Range::above(0, 10));
        r.number("haloWidth", t.laserHaloWidth, Range::above(0, 10));
        r.finish();
    }
    if (auto sideGun = top.member("sideGun")) {
        JsonObjectReader r(*sideGun);
        r.number("starttimeDelay", t.sideGunDelay, Range::between(0.02, 60));
        r.number("bulletSpeed", t.sideGunBulletSpeed, kPush);
        r.number("Speed", t.sideGunSpeed, Range::above(0, 100));
        r.finish();
    }
    if (auto pets = top.member("petBullets")) {
        JsonObjectReader r(*pets);
        r.number("Dame", t.petDame, Range::between(0, 1000000));
        r.number("bulletSpeed", t.petBulletSpeed, kPush);
        r.number("Speed", t.petSpeed, Range::above(0, 100));
        r.finish();
    }
    if (auto enemies = top.member("enemyBullets")) {
        JsonObjectReader r(*enemies);
        r.number("Speed", t.enemyChaseSpeed, Range::above(0, 100));
        r.number("ringSpeed", t.enemyRingSpeed, Range::above(0, 100));
        r.finish();
    }
    top.finish();
}

}  // namespace

WeaponTuningResult parseWeaponTuning(const std::string& text, const std::string& fileName) {
    WeaponTuningResult out;
    // read() is given no list of its own: what it finds wrong reaches the result only through the
    // file object, next to any parse error.
    JsonFile file = JsonFile::fromText(text, fileName, out.problems);
    read(file, out.tuning);
    return out;
}

WeaponTuningResult loadWeaponTuning(const std::string& path) {
    WeaponTuningResult out;
    JsonFile file = JsonFile::fromPath(path, out.problems);
    read(file, out.tuning);
    return out;
}
