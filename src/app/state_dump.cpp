/*
 * Builds the JSON snapshot of a world in one pass. The ordered JSON type keeps insertion order, so
 * the order of the assignments is the order of the keys in the dump.
 */
#include "app/state_dump.h"

#include <cmath>

#include "platform/content_root.h"

namespace app {

namespace {
// Keeps four decimals: 1.23456 becomes 12345.6, rounds to 12346 and gives 1.2346.
double rounded(double v) { return std::round(v * 10000.0) / 10000.0; }
}  // namespace

nlohmann::ordered_json dumpWorld(engine::World& world, const std::vector<DumpSection>& sections) {
    using nlohmann::ordered_json;
    ordered_json out;
    const auto& t = world.time();
    out["scene"] = world.sceneName();
    out["contentRoot"] = engine::contentRoot();  // which copy of data/ and assets/ the game read
    out["frames"] = t.frameCount;
    out["gameTime"] = rounded(t.time);
    out["realTime"] = rounded(t.realTime);
    out["timeScale"] = t.timeScale;
    // Sections land between the time figures and the object list. A section named like a key above
    // replaces that value, while one named "objects", "pool" or "log" is itself overwritten below.
    for (const auto& [name, fill] : sections)
        if (auto section = fill(world); !section.is_null()) out[name] = std::move(section);
    ordered_json objects = ordered_json::array();
    world.forEachObject([&](engine::GameObject& o) {
        engine::Vec3 p = o.position();
        ordered_json j;
        j["name"] = o.name;
        j["tag"] = o.tag;
        j["active"] = o.activeInHierarchy();
        j["position"] = {rounded(p.x), rounded(p.y), rounded(p.z)};
        objects.push_back(std::move(j));
    });
    out["objects"] = std::move(objects);
    auto s = world.pool().stats();
    out["pool"] = {{"created", s.created}, {"reused", s.reused}, {"live", s.live}, {"peakLive", s.peakLive}, {"idle", s.idle}};
    out["log"] = world.log().lines();
    return out;
}

}  // namespace app
