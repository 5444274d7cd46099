#include "run/run_tuning.h"

#include "platform/json_reader.h"

using engine::JsonFile;
using engine::JsonObjectReader;
using engine::Range;

namespace {

void read(JsonFile& file, RunTuning& t) {
    if (!file.ok()) return;
    JsonObjectReader r(file.root());
    // Seconds are at most 10 minutes; speeds and health have room for retuning, no more.
    const Range seconds = Range::above(0, 600), secondsOrNone = Range::between(0, 600);
    r.number("startspeedMove", t.startspeedMove, Range::above(0, 100));
    r.number("keyboardSpeed", t.keyboardSpeed, Range::above(0, 5000));
    r.number("startTimeMagnet", t.startTimeMagnet, seconds);
    r.number("starttimetoFireBall", t.starttimetoFireBall, seconds);
    r.number("starttimeCountDown", t.starttimeCountDown, seconds);
    r.number("healthEnemy", t.healthEnemy, Range::between(0, 1000000));
    r.number("healthBoss", t.healthBoss, Range::between(0, 1000000));
    r.number("EnemySpeed", t.EnemySpeed, Range::between(0, 100));
    r.number("EnemyBulletSpeed", t.EnemyBulletSpeed, Range::between(0, 5000));
    r.number("EnemyTimeSKill", t.EnemyTimeSKill, Range::between(0, 100));
    r.number("startTimeIntro", t.startTimeIntro, seconds);
    r.integer("startFireRate", t.startFireRate, Range::between(1, 100));
    r.number("startTimeToFire", t.startTimeToFire, secondsOrNone);
    r.number("startTimeToChange", t.startTimeToChange, secondsOrNone);
    r.number("starttimetoFill", t.starttimetoFill, seconds);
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
