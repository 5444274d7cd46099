// The run's figures for the end-of-run dump: the tallies the run controller keeps (score,
// money, kills), the level in play and its progress bar, and two counts nothing in the run
// keeps, watched here frame by frame: progress bars filled (the boss called) and levels
// completed (a boss beaten and the next level drawn). Counts start again with each run
// scene; a system so that it sees every frame, not a component of the scene it watches.
#pragma once

#include <nlohmann/json.hpp>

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
    engine::ObjectRef run_;  // the run controller being watched
    bool bossCalled_ = false, levelChanging_ = false;
    int barsFilled_ = 0, levelsCompleted_ = 0;
};

}  // namespace app
