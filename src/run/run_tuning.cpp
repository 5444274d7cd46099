/*
 * Fills a RunTuning from a flat JSON file, member by member, over defaults that are already in
 * place. Both public functions build the result first and then let read overwrite what the file
 * gives, so the tuning can be used even when problems are listed.
 */
#include "run/run_tuning.h"

#include "platform/json_reader.h"

using engine::JsonFile;
using engine::JsonObjectReader;
using engine::Range;

namespace {

void read(JsonFile& file, RunTuning& t) {
    // An unreadable file leaves every default standing, for example a healthBoss of 3000 from
    // RunTuning, not the 0 of DifficultyTuning.
    if (!file.ok()) return;
    JsonObjectReader r(file.root());
    // Seconds are at most 10 minutes; speeds and health have room for retuning, no more.
    const Range seconds = Range::above(0, 600), secondsOrNone = Range::between(0, 600);
    // The file stays flat: a member's name is the component's.
    r.number("startspeedMove", t.anchor.startspeedMove, Range::above(0, 100));
    r.number("keyboardSpeed", t.anchor.keyboardSpeed, Range::above(0, 5000));
    r.number("startTimeMagnet", t.timers.startTimeMagnet, seconds);
    r.number("starttimetoFireBall", t.timers.starttimetoFireBall, seconds);
    r.number("starttimeCountDown", t.timers.starttimeCountDown, seconds);
    r.number("healthEnemy", t.difficulty.healthEnemy, Range::between(0, 1000000));
    r.number("healthBoss", t.difficulty.healthBoss, Range::between(0, 1000000));
    r.number("EnemySpeed", t.difficulty.EnemySpeed, Range::between(0, 100));
    r.number("EnemyBulletSpeed", t.difficulty.EnemyBulletSpeed, Range::between(0, 5000));
    r.number("EnemyTimeSKill", t.difficulty.EnemyTimeSKill, Range::between(0, 100));
    r.number("startTimeIntro", t.waves.startTimeIntro, seconds);
    // At least 1, so the transition cannot be tuned down to no clouds.
    r.integer("startFireRate", t.waves.startFireRate, Range::between(1, 100));
    // Zero is allowed for this and the next member, unlike the other times. The value is
    // multiplied by 15 before the first cloud: 0.1 gives 1.5 s.
    r.number("startTimeToFire", t.waves.startTimeToFire, secondsOrNone);
    r.number("startTimeToChange", t.waves.startTimeToChange, secondsOrNone);
    r.number("starttimetoFill", t.hyper.starttimetoFill, seconds);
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
