// The run's figures for the end-of-run dump: the tallies the run controller keeps (score,
// money, kills), the level in play and its progress bar, and two counts nothing in the run
// keeps, watched here frame by frame: progress bars filled (the boss called) and levels
// completed (a boss beaten and the next level drawn). Counts start again with each run
// scene; a system so that it sees every frame, not a component of the scene it watches.
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/object_ref.h"
#include "platform/world.h"

namespace app {

class RunFigures : public engine::System {
public:
    void update(engine::World& world) override;

    int barsFilled() const { return barsFilled_; }
    int levelsCompleted() const { return levelsCompleted_; }
    // Null outside the run scene.
    nlohmann::ordered_json report(engine::World& world) const;

private:
    // How the run feels: when the gun first grew, the longest time the level bar stood still
    // while waves were due, and the most enemy shots in the air at once.
    struct Feel {
        double runStart = 0;
        int startGunLevel = 0;
        double firstGunPickup = -1;  // seconds into the run; -1: never
        float barCount = -1;
        double barStillSince = 0;
        double longestBarStall = 0;
        int longestStallLevel = -1;
        int mostEnemyShots = 0;  // while waves are due
        double mostEnemyShotsAt = 0;
        int mostBossShots = 0;
        double gameOverAt = -1;  // seconds into the run; -1: still flying
        std::vector<int> levelsPlayed;
        std::vector<double> levelStartedAt;  // seconds into the run, one per level played
        std::vector<int> livesAtLevelStart;
    };
    void watchFeel(engine::World& world);
    nlohmann::ordered_json feelReport() const;
    Feel feel_;
    double lastSeen_ = 0;  // seconds into the run at the last frame watched

    engine::ObjectRef run_;  // the run controller being watched
    bool bossCalled_ = false, levelChanging_ = false;
    int barsFilled_ = 0, levelsCompleted_ = 0;
};

}  // namespace app
