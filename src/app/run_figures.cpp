/*
 * Counts boss calls and level changes by comparing each frame's director state with the last
 * one's, and gathers times, shots and lives along the way; report() joins these with values read
 * straight from the run. Everything belongs to one run controller: when update() meets another,
 * the counts and figures start afresh. report() answers only for the controller update() has
 * already watched, so counts of one run are not mixed with the values of the next.
 */
#include "app/run_figures.h"

#include <cmath>

#include "player/player_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/status_indicator.h"

namespace app {

void RunFigures::update(engine::World& world) {
    GameControll* run = GameControll::instance;
    LevelControll* levels = LevelControll::instance;
    // Without both controllers nothing is touched, so the accessors still give the last run's
    // counts after its scene is gone.
    if (!run || !levels) return;
    // An empty run_ differs from a live controller too, so the first run goes through the same
    // reset. The stall clock starts at the present time, or the world time before the run would
    // count as a stall.
    if (run_.get() != &run->gameObject()) {
        run_ = &run->gameObject();
        bossCalled_ = levelChanging_ = false;
        barsFilled_ = levelsCompleted_ = 0;
        feel_ = Feel{};
        feel_.runStart = feel_.barStillSince = world.time().time;
        feel_.startGunLevel = run->levelSkill;
    }
    watchFeel(world);
    // Only the step into BOSS counts: the state may last many frames but adds one bar, and the
    // flag must be stored each frame so that leaving BOSS readies the next count.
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
    if (!run || !levels || run_.get() != &run->gameObject()) return nullptr;
    nlohmann::ordered_json j;
    j["Score"] = run->Score;
    j["money"] = run->money;
    j["countEnemyKill"] = run->countEnemyKill;
    j["indexLevel"] = levels->indexLevel;
    j["stage"] = levels->stage;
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
    // Zero unless the run is over and isCOuntGift is still unset, the same flag that is reported
    // below as resultsOpen.
    j["continueCountdown"] = run->isGameOver && !run->isCOuntGift ? run->timetoCountDown : 0.0f;
    j["continuesUsed"] = run->countWatchConti + run->countDiamondConti;
    j["resultsOpen"] = run->isCOuntGift;
    j["feel"] = feelReport();
    return j;
}

// --- feel figures -----------------------------------------------------------------------

void RunFigures::watchFeel(engine::World& world) {
    GameControll* run = GameControll::instance;
    LevelControll* levels = LevelControll::instance;
    const double now = world.time().time;
    // Kept for feelReport(), which has no world to ask for the time and takes this as the end of
    // the last level.
    lastSeen_ = now - feel_.runStart;
    // The negative start value marks what has not happened yet, so the first time is kept and
    // later frames do not overwrite it. gameOverAt works the same way.
    if (feel_.firstGunPickup < 0 && run->levelSkill > feel_.startGunLevel) feel_.firstGunPickup = now - feel_.runStart;
    if (feel_.gameOverAt < 0 && run->isGameOver) feel_.gameOverAt = now - feel_.runStart;
    // Called before the level count below, so a level drawn this frame still shows as new here.
    if (feel_.levelsPlayed.empty() || (levels->ChangeLevel && !levelChanging_)) {
        // The three lists must grow together, since feelReport() reads them by one index. The
        // first entry comes from the first frame watched, with no level change needed.
        feel_.levelsPlayed.push_back(levels->indexLevel);
        feel_.levelStartedAt.push_back(now - feel_.runStart);
        feel_.livesAtLevelStart.push_back(PlayerControll::_remainingLives);
    }
    // The bar only stalls while waves are due: not during the boss, a pause or the end of the run.
    const StatusIndicator* bar = levels->statusIndicate.get();
    const float count = bar ? bar->CurCount : 0.0f;
    const bool wavesDue = levels->StartGame && levels->state != SpawnState::BOSS && !run->isGameOver;
    // While no waves are due the start of the stall moves along with the clock, so a boss fight
    // adds nothing once waves resume. If the bar last changed at 10 s and is unchanged at 18 s,
    // the stall is 8 s.
    if (!wavesDue || count != feel_.barCount) {
        feel_.barCount = count;
        feel_.barStillSince = now;
    } else if (now - feel_.barStillSince > feel_.longestBarStall) {
        feel_.longestBarStall = now - feel_.barStillSince;
        feel_.longestStallLevel = levels->indexLevel;
    }
    int shots = 0;
    for (engine::GameObject* o : world.findAllWithTag("BulletBoss"))
        if (o && !o->destroyPending()) ++shots;
    // One tag serves both peaks: the state in this frame, not who fired, decides which of them the
    // count is held against. Only a higher count replaces a peak, so mostEnemyShotsAt is when it
    // was first reached.
    if (levels->state == SpawnState::BOSS) {
        if (shots > feel_.mostBossShots) feel_.mostBossShots = shots;
    } else if (shots > feel_.mostEnemyShots) {
        feel_.mostEnemyShots = shots;
        feel_.mostEnemyShotsAt = now - feel_.runStart;
    }
}

nlohmann::ordered_json RunFigures::feelReport() const {
    nlohmann::ordered_json j;
    // Rounded to one decimal: 12.34 becomes 123.4, then 123, then 12.3. A default-made JSON value
    // is null, which here means no pickup happened.
    j["firstGunPickup"] = feel_.firstGunPickup < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(std::round(feel_.firstGunPickup * 10) / 10);
    j["longestBarStall"] = std::round(feel_.longestBarStall * 10) / 10;
    j["longestStallLevel"] = feel_.longestStallLevel;
    j["mostEnemyShots"] = feel_.mostEnemyShots;
    j["mostEnemyShotsAt"] = std::round(feel_.mostEnemyShotsAt * 10) / 10;
    j["mostBossShots"] = feel_.mostBossShots;
    j["levelsPlayed"] = feel_.levelsPlayed;
    // Per level in the order played: how long it lasted (boss included) and the hearts it took.
    nlohmann::ordered_json perLevel = nlohmann::ordered_json::array();
    for (size_t i = 0; i < feel_.levelsPlayed.size(); ++i) {
        // A level ends where the next begins; the last has no next, so it ends at the last frame
        // watched and takes the present lives. With starts at 0 and 42.5 and lastSeen_ at 60, the
        // levels last 42.5 and 17.5 seconds, and only the first is completed.
        const bool last = i + 1 == feel_.levelsPlayed.size();
        const double end = last ? lastSeen_ : feel_.levelStartedAt[i + 1];
        // heartsLost is a net figure: lives gained during a level offset those lost in it.
        const int livesAfter = last ? PlayerControll::_remainingLives : feel_.livesAtLevelStart[i + 1];
        perLevel.push_back({{"level", feel_.levelsPlayed[i]},
                            {"seconds", std::round((end - feel_.levelStartedAt[i]) * 10) / 10},
                            {"heartsLost", feel_.livesAtLevelStart[i] - livesAfter},
                            {"completed", !last}});
    }
    j["perLevel"] = std::move(perLevel);
    j["gameOverAt"] = feel_.gameOverAt < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(std::round(feel_.gameOverAt));
    return j;
}

}  // namespace app
