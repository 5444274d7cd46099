/*
 * Fills the tuning numbers from JSON text or from a file. Both entry points start with a
 * default-built RunTuning, and read() then overwrites the members that the JSON supplies, so the
 * caller gets a complete set of numbers whatever problems are listed beside it.
 */
#include "run/run_tuning.h"

#include "platform/json_reader.h"

using engine::JsonFile;
using engine::JsonObjectReader;
using engine::Range;

namespace {

void read(JsonFile& file, RunTuning& t) {
    if (!file.ok()) return;
    JsonObjectReader r(file.root());
    // The two ranges differ only at zero: healthBoss 0 is accepted, while startspeedMove 0 is
    // refused and stays 2.
    const Range positive = Range::above(0), nonNegative = Range::atLeast(0);
    r.number("startspeedMove", t.startspeedMove, positive);
    r.number("keyboardSpeed", t.keyboardSpeed, positive);
    r.number("startTimeMagnet", t.startTimeMagnet, positive);
    r.number("starttimetoFireBall", t.starttimetoFireBall, positive);
    r.number("starttimeCountDown", t.starttimeCountDown, positive);
    r.number("healthEnemy", t.healthEnemy, nonNegative);
    r.number("healthBoss", t.healthBoss, nonNegative);
    r.number("EnemySpeed", t.EnemySpeed, nonNegative);
    r.number("EnemyBulletSpeed", t.EnemyBulletSpeed, nonNegative);
    r.number("EnemyTimeSKill", t.EnemyTimeSKill, nonNegative);
    r.number("startTimeIntro", t.startTimeIntro, positive);
    // The transition needs at least one cloud, hence a lower bound of 1 instead of 0.
    r.integer("startFireRate", t.startFireRate, Range::atLeast(1));
    r.number("startTimeToFire", t.startTimeToFire, nonNegative);
    r.number("startTimeToChange", t.startTimeToChange, nonNegative);
    r.number("starttimetoFill", t.starttimetoFill, positive);
    r.finish();
}

}  // namespace

RunTuningResult parseRunTuning(const std::string& text, const std::string& fileName) {
    RunTuningResult out;
    JsonFile file = JsonFile::fromText(text, fileName, out.problems);
    read(file, out.tuning);
    return out;
}

RunTuningResult loadRunTuning(const std::string& path) {
    RunTuningResult out;
    JsonFile file = JsonFile::fromPath(path, out.problems);
    read(file, out.tuning);
    return out;
}
