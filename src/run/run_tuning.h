// The run's tuning numbers that a designer changes, read from data/run_tuning.json.
//
// Every member has a default (the values the game ships with), so a missing member keeps it.
// Problems (unreadable file, wrong type, unknown member, a value out of its range) are
// returned as one line each naming the file, the member and the problem
// ("data/run_tuning.json: healthBoss: must be a number of at least 0, got -1"); the member
// keeps its default. Seconds unless stated.
#pragma once

#include <string>
#include <vector>

// Each part is what one component of the run takes from the file. The component derives from
// its part, so its members keep their names and the scene hands the part over in one
// assignment; the parts' own defaults are the components' (a component built by hand, in a
// test, is as before), the file's are RunTuning's.

// The hero's anchor, AirControll (drag speed: largest move per physics step, world units).
struct AnchorTuning {
    float startspeedMove = 2;
    float keyboardSpeed = 7.5f;  // units a second when flown by keys or a gamepad
};
// The hyper skill's cooldown, PlayerControll.
struct HyperTuning {
    float starttimetoFill = 5;
};
// The run controller's timers, GameControll.
struct RunTimerTuning {
    float startTimeMagnet = 8;
    float starttimetoFireBall = 6;
    float starttimeCountDown = 10;
};
// GameControll's difficulty: the run's start values, raised at each level change.
struct DifficultyTuning {
    float healthEnemy = 50;
    float healthBoss = 0;
    float EnemySpeed = 0;
    float EnemyBulletSpeed = 0;
    float EnemyTimeSKill = 0;
};
// The wave director, LevelControll.
struct WaveTuning {
    float startTimeIntro = 3;
    int startFireRate = 3;         // clouds in the transition
    float startTimeToFire = 0.1f;  // x 15 before the first cloud
    float startTimeToChange = 2;
};

struct RunTuning {
    AnchorTuning anchor;
    HyperTuning hyper;
    RunTimerTuning timers;
    DifficultyTuning difficulty{.healthBoss = 3000, .EnemySpeed = 0.3f};
    WaveTuning waves;
};

struct RunTuningResult {
    RunTuning tuning;
    std::vector<std::string> problems;
};

RunTuningResult parseRunTuning(const std::string& text, const std::string& fileName);
RunTuningResult loadRunTuning(const std::string& path);
