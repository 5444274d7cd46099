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

struct RunTuning {
    // Hero anchor (drag speed: largest move per physics step, world units).
    float startspeedMove = 2;
    float keyboardSpeed = 7.5f;  // units a second when flown by keys or a gamepad
    // Run controller timers.
    float startTimeMagnet = 8;
    float starttimetoFireBall = 6;
    float starttimeCountDown = 10;
    // Difficulty start values, raised at each level change.
    float healthEnemy = 50;
    float healthBoss = 3000;
    float EnemySpeed = 0.3f;
    float EnemyBulletSpeed = 0;
    float EnemyTimeSKill = 0;
    // Wave director.
    float startTimeIntro = 3;
    int startFireRate = 3;       // clouds in the transition
    float startTimeToFire = 0.1f;  // x 15 before the first cloud
    float startTimeToChange = 2;
    // Hyper-skill cooldown.
    float starttimetoFill = 5;
};

struct RunTuningResult {
    RunTuning tuning;
    std::vector<std::string> problems;
};

RunTuningResult parseRunTuning(const std::string& text, const std::string& fileName);
RunTuningResult loadRunTuning(const std::string& path);
