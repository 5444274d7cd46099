/*
 * Turns the state of the current run into counts and a JSON report. update() compares the boss
 * state and the level-change flag with the copies kept from the previous update and adds one when
 * either has just come on. report() reads the other figures straight from the controllers and puts
 * those counts beside them. A flag that rose and fell between two updates would go uncounted, so
 * update() has to see each frame.
 */
#include "app/run_figures.h"

#include "player/player_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/status_indicator.h"

namespace app {

void RunFigures::update(engine::World&) {
    GameControll* run = GameControll::instance;
    LevelControll* levels = LevelControll::instance;
    if (!run || !levels) return;
    // A different controller object means a new run. The remembered flags are cleared with the
    // counts, so a boss state already set on this frame still counts as 1.
    if (run_.get() != &run->gameObject()) {
        run_ = &run->gameObject();
        bossCalled_ = levelChanging_ = false;
        barsFilled_ = levelsCompleted_ = 0;
    }
    const bool bossCalled = levels->state == SpawnState::BOSS;
    if (bossCalled && !bossCalled_) ++barsFilled_;
    bossCalled_ = bossCalled;
    // Set when the next level is drawn, cleared when the next boss comes.
    if (levels->ChangeLevel && !levelChanging_) ++levelsCompleted_;
    levelChanging_ = levels->ChangeLevel;
}

nlohmann::ordered_json RunFigures::report(engine::World&) const {
    GameControll* run = GameControll::instance;
    LevelControll* levels = LevelControll::instance;
    // Also null until update() has met the current controller, so the counts of one run never
    // appear beside the score of another.
    if (!run || !levels || run_.get() != &run->gameObject()) return nullptr;
    nlohmann::ordered_json j;
    j["Score"] = run->Score;
    j["money"] = run->money;
    j["countEnemyKill"] = run->countEnemyKill;
    j["indexLevel"] = levels->indexLevel;
    const StatusIndicator* bar = levels->statusIndicate.get();
    j["progressBar"] = {{"count", bar ? bar->CurCount : 0.0f}, {"max", bar ? bar->MaxxCount : 0.0f}};
    j["barsFilled"] = barsFilled_;
    j["levelsCompleted"] = levelsCompleted_;
    j["difficulty"] = {{"healthEnemy", run->healthEnemy},
                       {"healthBoss", run->healthBoss},
                       {"EnemySpeed", run->EnemySpeed},
                       {"EnemyBulletSpeed", run->EnemyBulletSpeed},
                       {"EnemyTimeSKill", run->EnemyTimeSKill}};
    j["gunLevel"] = run->levelSkill;
    j["lives"] = PlayerControll::_remainingLives;
    j["gameOver"] = run->isGameOver;
    // Reads 0 once the results are open, even though the run is still game over.
    j["continueCountdown"] = run->isGameOver && !run->isCOuntGift ? run->timetoCountDown : 0.0f;
    j["continuesUsed"] = run->countWatchConti + run->countDiamondConti;
    j["resultsOpen"] = run->isCOuntGift;
    return j;
}

}  // namespace app
