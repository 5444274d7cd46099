// The player bot for the whole game: with the autopilot flying the runs, it plays the menu
// between them through taps on the named buttons a player presses (journey_tap.h), never
// through the controllers or the store, which it only reads to choose and to keep the books.
//
// A new player's lessons come first: it taps where the pointing hand points until the lesson
// is done. Then its policy, each visit to the menu: spin when the wheel is free; claim the
// shop's ready video rewards, waiting each video out; on the heroes screen, the choices of
// journey_heroes.h; hatch a COMMON egg while it has fewer than six pets (twelve while no two
// are of one kind) and no hero is saved for; evolve two pets of a kind at the top level; feed
// the pets of the most promising pair of one kind, then the equipped ones; equip the two
// strongest (left and right); then play. It taps only what the balances cover; a button that
// does not answer (not shown) is let go after a short wait, and a warning panel is closed.
//
// The books: every rise and fall of the three balances is counted as earned or spent as it
// happens, except the coins of a run, which are taken from the run's own tally as it ends.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/economy_report.h"
#include "app/journey_heroes.h"
#include "platform/random.h"
#include "platform/world.h"

struct WeaponTuning;

namespace engine {
class KeyValueStore;
}

namespace app {

class Journey : public engine::System {
public:
    // `botSkill`: the name of the pilot's player model, for the report.
    explicit Journey(uint64_t seed, std::string botSkill = "casual");
    // After the autopilot's, which starts the frame's input.
    void beginFrame(engine::World& world) override;

    // Rows of the runs finished so far, and the row of the run or visit in progress.
    std::vector<ReportRow> rows() const;
    Amounts startBalance() const { return start_; }
    Amounts totalEarned() const;
    Amounts totalSpent() const;
    // Coins the run scenes wrote to the store, beside what their tallies said.
    int64_t coinsSavedByRuns() const { return coinsSavedByRuns_; }
    int64_t coinsTalliedByRuns() const { return coinsTalliedByRuns_; }
    int runsFinished() const { return static_cast<int>(rows_.size()); }
    int taps() const { return taps_; }

private:
    struct Step {
        std::string button;
        int nth = 0;            // which of several buttons of that name
        double after = 1.0;     // seconds to wait once pressed
        double patience = 1.5;  // seconds to wait for it to answer before letting it go
    };
    void watchBalances(engine::World& world);
    void planVisit(engine::World& world);
    // Planned when reached, so that a pet hatched in this visit is fed and equipped in it:
    // the egg (`eggs`), else the feeding and equipping.
    std::deque<Step> planPets(engine::World& world, bool eggs);
    // The heroes screen: buy, raise and choose, walking the pager to the pages that need it.
    void planHeroes(const engine::KeyValueStore& store, const std::function<void(const std::string&, double)>& add);
    HeroesSeen heroesSeen(const engine::KeyValueStore& store) const;
    int stagesOfItsRuns() const;  // the median stage of its last runs
    void pressResults(engine::World& world);
    void watchRun(engine::World& world);
    void closeRun();
    bool tap(engine::World& world, const std::string& name, int nth = 0);
    void tapAt(engine::World& world, engine::Vec2 at, const std::string& what);
    void closeRow(engine::World& world);
    void fillCollection(engine::World& world, ReportRow& row) const;
    const WeaponTuning& weapons() const;  // the heroes' guns, to choose which flies

    engine::World* world_ = nullptr;  // of the last frame, for the row in progress
    engine::Random random_;
    std::deque<Step> plan_;
    double waitUntil_ = 0, stepSince_ = -1;
    double lastAfter_ = 1.0;
    double lastTapAt_ = 0;  // the last step's wait, which an advert it brought up restarts
    bool fingerDown_ = false;
    engine::Vec2 fingerAt_;
    std::string lastScene_;
    bool balancesSeen_ = false;
    int runCoins_ = 0, runKills_ = 0, runLevel_ = 0, lastRunCoins_ = 0;
    double runStartedAt_ = -1, runSeconds_ = 0;  // real seconds: the run scene's first frame, its length to the results
    bool paidByVideo_ = false;  // the last tap was a video's or the spin's: coins that come now are theirs
    std::string botSkill_;
    Amounts start_{}, last_{};
    ReportRow current_;
    std::vector<ReportRow> rows_;
    int64_t coinsSavedByRuns_ = 0, coinsTalliedByRuns_ = 0;
    int taps_ = 0;
    int visitsPlanned_ = 0, visitsWithoutPlay_ = 0;
    int evolvesThisVisit_ = 0;
    mutable std::shared_ptr<const WeaponTuning> weapons_;  // read when first needed  // the heroes' guns, to choose which flies
    bool playedThisVisit_ = false;
};

}  // namespace app
