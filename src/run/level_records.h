// The records of the run's content: a level is a list of waves, a wave a list of enemy
// groups spawned one after the other. Templates are scene objects; the names they were
// looked up by are kept for messages and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/object_ref.h"

struct EnemyInfs {
    engine::ObjectRef enemy;  // enemy template
    std::string enemyName;
    int count = 1;
    float rate = 1;
    float timeDelay = 0.5f;  // after each spawn the group waits timeDelay / rate seconds
    // Seconds an enemy of the group may stay before it leaves, so a wave that hovers or
    // patrols cannot hold the level bar up; 0: it stays until it dies or flies off.
    static constexpr float kDefaultTimeToLeave = 20;
    float timeToLeave = kDefaultTimeToLeave;
    // The group joins its wave from this stage of the run on (1: from the first). Levels are
    // drawn at random, so this is how a level grows denser as the run goes on.
    int fromStage = 1;

    bool playsAt(int stage) const { return stage >= fromStage; }
};

struct Wave {
    std::string name;
    std::vector<EnemyInfs> enemyInfs;
    bool istutorial = false;  // the hero stops shooting while it is spawned
    // What the first run's lesson tells the player as this wave comes in; empty: nothing.
    std::string hint;
};

struct LevelINFOR {
    std::vector<Wave> waves;
    float timeToNextWave = 2;  // seconds before each wave
    int totalEnemy = 0;        // of the groups that play at the stage last counted
    bool iserverwing = false;  // the periodic fireball runs during this level

    void calEnemy(int stage);
};

struct BossInsFor {
    engine::ObjectRef Boss;
    std::string bossName;  // template name
    std::string Name;      // shown on the boss plate
    int Level = 0;         // read by nothing
};

enum class SpawnState { LOADING = 0, SPAWNING = 1, WAITING = 2, COUNTING = 3, BOSS = 4, ENDING = 5 };
