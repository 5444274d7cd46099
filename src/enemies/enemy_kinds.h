// The enemy kinds a designer tunes, read from data/enemies.json.
//
//   {"enemies": [{"name": "Drone", "picture": "enemy_1", "health": 0, "motion": "path",
//                 "duration": 9, "path": [[-1.5, 6.3], [0, 2], [1.5, 6.3]],
//                 "pattern": "aimed", "fireEvery": 2, "shots": 3, "shotGap": 0.5,
//                 "ninja": false, "bomber": false, "gift": false, "giftOption": -1}]}
//
// motion: "path" (flies the path, stops to fire bursts of `pattern` volleys), "loop" (flies
// the path in a loop firing its gun), "patrol" (runs the points back and forth, dashes at the
// hero every `fireEvery` s; moveSpeed in units per second). pattern names a gun pattern of
// data/guns.json, "" for none; a bomber bursts into the "ring" pattern when it dies.
// giftOption -1 drops at random, 0..7 always the chosen gift. Every problem is one line naming
// the file and the member ("data/enemies.json: enemies[3].pattern: unknown gun pattern
// \"fann\""); an entry with a problem is left out. Seconds and world units.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "weapons/gun_patterns.h"

struct EnemyKind {
    std::string name, picture;
    int health = 0;  // base, raised by the run's healthEnemy
    enum class Motion { Path, Loop, Patrol } motion = Motion::Path;
    float duration = 8;   // path and loop: seconds per pass
    float moveSpeed = 2;  // patrol
    std::vector<engine::Vec3> path;
    std::string pattern;
    float fireEvery = 2;  // path: flight between bursts; patrol: time between dashes
    int shots = 3;        // path: volleys per burst
    float shotGap = 0.5f;
    float size = 0.95f;
    bool ninja = false, bomber = false, gift = false;
    int giftOption = -1;
};

struct EnemyKindsResult {
    std::vector<EnemyKind> kinds;
    std::vector<std::string> problems;
};

// The gun pattern a bomber's death fires.
inline constexpr const char* kBomberPattern = "ring";

// Pattern names are checked against `guns`.
EnemyKindsResult parseEnemyKinds(const std::string& text, const std::string& fileName, const GunPatterns& guns);
EnemyKindsResult loadEnemyKinds(const std::string& path, const GunPatterns& guns);
