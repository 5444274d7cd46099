// The wave director: runs the endless chain of levels. A level's waves spawn their groups on
// schedule (a wave starts only when its pause is over and no enemy is on screen); the level
// progress bar counts enemies that died or left; when it is full the boss is announced,
// the screen clears, the warning plays and the boss comes; after the boss a cloud transition,
// a new background, harder values and a new randomly drawn level. The tutorial run plays
// level 0 only and ends with the hero flying off. Seconds of game time.
#pragma once

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "run/level_records.h"
#include "run/run_tuning.h"

class StatusIndicator;

class LevelControll : public engine::Behaviour<LevelControll>, public WaveTuning {
public:
    static inline LevelControll* instance = nullptr;

    bool StartGame = false;
    std::vector<LevelINFOR> LevelINFORs;   // scene data
    std::vector<BossInsFor> BossINFORs;    // scene data
    std::vector<engine::ObjectRef> spawnPoints;  // scene data
    engine::ObjectRef Cloud;               // scene data: transition cloud template
    engine::Ref<StatusIndicator> statusIndicate;  // scene data: the level bar

    int indexLevel = 0;
    int nextWave = 0;
    SpawnState state = SpawnState::LOADING;
    float waveCountdown = 0;

    int randBoss = 0;
    bool spawnBoss = false;
    // startTimeIntro, startFireRate, startTimeToFire, startTimeToChange: WaveTuning, scene data
    float timeIntroBoss = 0;
    bool isPlaySound = false;

    int FireRate = 0;
    float timetoFire = 0;
    bool isspawnCloud = false;
    float timetochange = 0;
    bool ChangeLevel = false;

    std::vector<engine::ObjectRef> listenemy;

    // Waves started in this run (a wave started again after a pause counts again) and the hint
    // of the last one: the first run's lesson caption follows them.
    int wavesStarted = 0;
    std::string lessonHint;

    // The stage the player is on, counted from 1 over the run (levels are drawn at random, so the
    // record index says nothing to a player); the HUD's stage banner shows it.
    int stage = 1;

    // Enemies that leave when their group's time is up (game time of leaving).
    struct Leaving {
        engine::ObjectRef enemy;
        double at = 0;
    };
    std::vector<Leaving> leaving;

    // A run that begins further on (the command line's jumps for tests, screenshots and bug
    // reports), set before the first frame; the tutorial run ignores both.
    // jumpToLevel > 0: begin at that level record, the difficulty raised as by jumpToLevel - 1
    // level changes. jumpToStage > 0: begin on that stage, raised as by jumpToStage - 1 level
    // changes (instead of jumpToLevel's), on jumpToLevel's record or a drawn one. jumpToBoss >= 0:
    // announce that boss at once instead of the level's waves.
    int jumpToLevel = 0;
    int jumpToStage = 0;
    int jumpToBoss = -1;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void BOSS();
    void setCountTImeToBoss();
    void RemoveList(engine::GameObject* enemy);
    void PauseGame();
    void StartAllGame();
    engine::Task SpawnWave(Wave _wave);  // a copy: the level may change while it runs
    void SpawnEnemy(const engine::ObjectRef& _enemy);
    void WaveCompleted();
    void Change();
    // The boss plate and state BOSS for boss `index` (BOSS() draws the index).
    void AnnounceBoss(int index);

    LevelINFOR& level() { return LevelINFORs[static_cast<size_t>(indexLevel)]; }
    // A random normal level: 1 .. records - 2 (the first is the tutorial, the last never drawn);
    // with fewer than three records, the last record.
    int drawLevel();

private:
    bool enemyOnScreen() const;
    bool bossOnScreen() const;
    void setHyperUsable(bool usable);
    void leaveAfter(const engine::ObjectRef& enemy, float seconds);
    void sendOffOverstayers();  // enemies past their time leave, one step on the bar each
    void raiseDifficulty();  // one level change's worth
    engine::Task tutorialEnd();
    engine::CoroutineId waitBlink_ = 0;
    bool tutorialEndDue_ = false;  // the first run's bar is full and its end has not come yet
};
