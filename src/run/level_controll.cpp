/*
 * Drives the run level by level through state, which update and the coroutines share. LOADING
 * totals the enemies, COUNTING runs the wave clock, SpawnWave holds SPAWNING while it releases a
 * wave and leaves WAITING, and update turns that into COUNTING for the next wave. Outside the
 * tutorial, running out of waves or a call to BOSS() sets BOSS: update waits for a clear screen,
 * warns, spawns the boss and, once it is gone, sends clouds and calls Change(), which returns to
 * LOADING.
 */
#include "run/level_controll.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "run/run_events.h"
#include "platform/camera.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "run/bg_loop.h"
#include "run/game_controll.h"
#include "run/status_indicator.h"
#include "sound/audio_manager.h"

using namespace engine;

// Uses the same playsAt test as SpawnWave, so the status bar's total matches what is released.
void LevelINFOR::calEnemy(int stage) {
    totalEnemy = 0;
    for (const Wave& w : waves)
        for (const EnemyInfs& g : w.enemyInfs)
            if (g.playsAt(stage)) totalEnemy += g.count;
}

void LevelControll::awake() { instance = this; }

void LevelControll::onDestroy() {
    if (instance == this) instance = nullptr;
}

int LevelControll::drawLevel() {
    // With fewer records than a normal run needs, the last one that exists rather than one past it.
    const int records = static_cast<int>(LevelINFORs.size());
    if (records < 3) return std::max(0, records - 1);
    // The upper bound is exclusive, as the index draw in SpawnEnemy relies on: 5 records give 1, 2
    // or 3. Record 0 is left out because start gives it to the tutorial.
    return world().random().range(1, records - 1);
}

void LevelControll::start() {
    if (LevelINFORs.empty()) {
        world().log().write("No level records referenced.");
        enabled = false;
        return;
    }
    const bool tutorial = tutorialStage() == 0;
    const bool toLevel = jumpToLevel > 0 && jumpToLevel < static_cast<int>(LevelINFORs.size());
    // A stage jump keeps the level random unless jumpToLevel is valid too. Difficulty rises once
    // per skipped stage, as Change() would have done: jumpToStage 4 raises it three times, adding
    // 1050 to healthEnemy.
    if (!tutorial && jumpToStage > 0) {
        indexLevel = toLevel ? jumpToLevel : drawLevel();
        stage = jumpToStage;
        for (int change = 1; change < jumpToStage; ++change) raiseDifficulty();
    } else if (!tutorial && toLevel) {
        indexLevel = jumpToLevel;
        stage = jumpToLevel;
        for (int change = 1; change < jumpToLevel; ++change) raiseDifficulty();
    } else {
        indexLevel = tutorial ? 0 : drawLevel();
    }
    if (spawnPoints.empty()) world().log().write("No spawn points referenced.");
    waveCountdown = level().timeToNextWave;
    timeIntroBoss = startTimeIntro;
    if (!tutorial && jumpToBoss >= 0 && jumpToBoss < static_cast<int>(BossINFORs.size())) AnnounceBoss(jumpToBoss);
}

bool LevelControll::enemyOnScreen() const { return world().findWithTag("Enemy") != nullptr; }
bool LevelControll::bossOnScreen() const { return world().findWithTag("Boss") != nullptr; }

void LevelControll::setHyperUsable(bool usable) {
    if (!PlayerControll::instance) return;
    if (auto* o = PlayerControll::instance->btuseSkill.get())
        if (auto* b = o->getComponent<UiButton>()) b->interactable = usable;
}

// Step order matters: Change() in step 1 leaves LOADING, which step 2 handles in the same frame,
// and a boss spawned in step 3 is first looked for by step 1 a frame later.
void LevelControll::update() {
    if (!StartGame) return;
    const float dt = world().time().frameDelta;
    GameControll* gc = GameControll::instance;
    AirControll* air = AirControll::instance;

    sendOffOverstayers();

    // 1. The boss is beaten: clouds, new background, then the next level.
    if (state == SpawnState::BOSS && spawnBoss && !bossOnScreen()) {
        // Repeats each frame until Change() clears spawnBoss, so bullets and enemies are swept
        // away throughout the transition.
        setHyperUsable(false);
        sfx::stop("Boss1");
        sfx::stop("Boss2");
        if (gc) {
            gc->DesTroyBullet();
            gc->Destroyenemy();
        }
        bool skipChange = false;
        if (!isspawnCloud) {
            if (Camera* cam = Camera::main()) cam->gameObject().setPosition({0, 0, -10});
            if (air) air->StopShoot();
            // At or below 0: a countdown that lands exactly on 0 must not stall the clouds.
            if (timetoFire <= 0) {
                // timetoFire is the wait before the next cloud and FireRate the number of clouds
                // left. A FireRate of 3 gives three clouds 2 seconds apart, and the background
                // changes in the frame that releases the third.
                timetoFire = 2;
                if (GameObject* c = Cloud.get()) world().destroy(&world().instantiate(*c), 6);
                FireRate -= 1;
                sfx::play("InitCloud");
            } else {
                timetoFire -= dt;
            }
            if (FireRate <= 0) {
                if (BGloop::instance) BGloop::instance->ChangeBG();
                isspawnCloud = true;
            } else {
                skipChange = true;
            }
        }
        if (!skipChange && !ChangeLevel) {
            if (timetochange > 0) {
                timetochange -= dt;
            } else {
                if (air) air->StartShoot();
                timetochange = 0;
                // Has to come before the total below, which reads the new indexLevel and stage.
                Change();
                level().calEnemy(stage);
                if (statusIndicate) statusIndicate->resetStatus(static_cast<float>(level().totalEnemy));
                nextWave = 0;
            }
        }
    }

    bool straightToClock = false;
    // 2. A new level.
    if (state == SpawnState::LOADING) {
        level().calEnemy(stage);
        if (gc) gc->islvFireBall = level().iserverwing;
        if (statusIndicate) statusIndicate->resetStatus(static_cast<float>(level().totalEnemy));
        state = SpawnState::COUNTING;
        straightToClock = true;
    }

    if (!straightToClock) {
        // 3. The boss is announced: wait for a clear screen, warn, then spawn it.
        if (state == SpawnState::BOSS && !spawnBoss) {
            if (gc) gc->islvFireBall = false;
            if (!enemyOnScreen()) {
                if (timeIntroBoss > 0) {
                    if (Camera* cam = Camera::main()) cam->gameObject().setPosition({0, 0, -10});
                    timeIntroBoss -= dt;
                    if (!isPlaySound) {
                        sfx::play("BossWarning");
                        isPlaySound = true;
                    }
                    if (!UiElements::isShown(world(), "IntroBoss")) UiElements::show(world(), "IntroBoss", "Uncategorized");
                } else {
                    sfx::play("BossHeal");
                    UiElements::hide(world(), "IntroBoss");
                    world().events().publish(BossStatusChanged{});
                    // Without a template or spawn point nothing appears, yet spawnBoss is still
                    // set below, so the next frame finds no boss and goes on to the clouds.
                    if (!BossINFORs.empty() && !spawnPoints.empty())
                        if (GameObject* b = BossINFORs[static_cast<size_t>(randBoss)].Boss.get())
                            if (GameObject* at = spawnPoints[0].get()) world().instantiate(*b, at->position(), 0);
                    isPlaySound = false;
                    // Rearms what step 1 uses up after the boss. The first cloud waits
                    // startTimeToFire * 15, later ones 2 seconds.
                    ChangeLevel = false;
                    isspawnCloud = false;
                    timetochange = startTimeToChange;
                    FireRate = startFireRate;
                    timeIntroBoss = startTimeIntro;
                    timetoFire = startTimeToFire * 15;
                    if (AudioManager::instance && GameData::Instance)
                        AudioManager::instance->SetVolumeSoundEffect(static_cast<float>(GameData::Instance->GetValueSOUNDEF()));
                    sfx::stop("gameplayMusic1");
                    sfx::stop("gameplayMusic2");
                    sfx::playRand("Boss1", "Boss2");
                    spawnBoss = true;
                }
            }
        }
        // 4. A wave has been spawned.
        if (state == SpawnState::WAITING) WaveCompleted();
    }

    // 5. The wave clock.
    const auto waves = static_cast<int>(level().waves.size());
    if (waveCountdown <= 0 && state != SpawnState::BOSS) {
        // The SPAWNING test stops a second copy of the wave from starting when its first enemies
        // die before the rest are released.
        if (state != SpawnState::SPAWNING && nextWave >= 0 && nextWave < waves && !enemyOnScreen())
            startCoroutine(SpawnWave(level().waves[static_cast<size_t>(nextWave)]));
        // nextWave is now one past the last wave. The tutorial is held back here; it ends through
        // BOSS() and tutorialEnd().
        if (nextWave == waves && tutorialStage() != 0 && !enemyOnScreen() && state != SpawnState::BOSS)
            state = SpawnState::BOSS;
        return;
    }
    if (waveCountdown > 0 && state != SpawnState::LOADING) waveCountdown -= dt;
}

// Takes the wave by value, so the coroutine keeps its own copy across its waits.
Task LevelControll::SpawnWave(Wave _wave) {
    state = SpawnState::SPAWNING;
    // LessonCaption watches this counter and then reads lessonHint; no wait separates the two
    // writes, so it sees them as a pair.
    ++wavesStarted;
    lessonHint = _wave.hint;
    if (_wave.istutorial) {
        // The old blinking stops before the text shows again (it only recolours the text).
        stopCoroutine(waitBlink_);
        world().events().publish(WaitLessonShown{{*this, waitBlink_}});
        if (AirControll::instance) AirControll::instance->StopShoot();
    } else if (!(GameControll::instance && GameControll::instance->isGameOver) && tutorialStage() <= 2) {
        world().events().publish(WaitLessonHidden{});
        stopCoroutine(waitBlink_);
        if (AirControll::instance) AirControll::instance->StartShoot();
    }
    for (const EnemyInfs& group : _wave.enemyInfs) {
        if (!group.playsAt(stage)) continue;
        for (int i = 0; i < group.count; ++i) {
            const GameObject* last = listenemy.empty() ? nullptr : listenemy.back().get();
            SpawnEnemy(group.enemy);
            // Only an enemy this spawn added (it adds none without a template or spawn point).
            if (!listenemy.empty() && listenemy.back().get() != last) leaveAfter(listenemy.back(), group.timeToLeave);
            // rate is a divisor and has to be above 0: a timeDelay of 1 with rate 2 waits 0.5 s
            // after each enemy, the last one included.
            co_await WaitSeconds{group.timeDelay / group.rate};
        }
    }
    // BOSS() can be called while enemies are still being released; writing WAITING over it would
    // lose the boss.
    if (state != SpawnState::BOSS) state = SpawnState::WAITING;
    if (_wave.istutorial) {
        co_await WaitSeconds{3.5f};
        if (AirControll::instance) AirControll::instance->StartShoot();
    }
}

void LevelControll::SpawnEnemy(const ObjectRef& _enemy) {
    std::erase_if(listenemy, [](const ObjectRef& r) { return !r; });
    GameObject* templ = _enemy.get();
    if (!templ || spawnPoints.empty()) return;
    GameObject* at = spawnPoints[static_cast<size_t>(world().random().range(0, static_cast<int>(spawnPoints.size())))].get();
    if (!at) return;
    listenemy.push_back(&world().instantiate(*templ, at->position(), at->rotation()));
}

void LevelControll::leaveAfter(const ObjectRef& enemy, float seconds) {
    if (seconds <= 0 || !enemy) return;
    leaving.push_back({enemy, world().time().time + seconds});
}

// Leave times are points in game time, so one that passes while StartGame is off is acted on in
// the first update afterwards. Nothing called from the predicate may add to leaving, because the
// list is being compacted.
void LevelControll::sendOffOverstayers() {
    const double now = world().time().time;
    std::erase_if(leaving, [&](const Leaving& l) {
        GameObject* o = l.enemy.get();
        if (!o || o->destroyPending()) return true;
        if (now < l.at) return false;
        auto* e = o->getComponent<Enemy>();
        if (e && (e->isDie || e->stats.curHealth() <= 0)) return true;  // its death counts it
        // A departing enemy still counts towards the boss, so the bar can fill;
        // isPlusCountTimeBoss keeps it from counting twice.
        if (e && !e->NotCount && !e->isPlusCountTimeBoss) {
            e->isPlusCountTimeBoss = true;
            setCountTImeToBoss();
        }
        RemoveList(o);
        world().destroy(o);
        return true;
    });
}

// Runs once the wave is released, not once it is beaten, so the clock ticks while its enemies
// live. nextWave may reach the number of waves, which update reads as none left.
void LevelControll::WaveCompleted() {
    state = SpawnState::COUNTING;
    waveCountdown = level().timeToNextWave;
    nextWave += 1;
}

void LevelControll::setCountTImeToBoss() {
    if (statusIndicate) statusIndicate->SetTime();
}

void LevelControll::RemoveList(GameObject* enemy) {
    std::erase_if(listenemy, [enemy](const ObjectRef& r) { return r.get() == enemy; });
}

// Can cut a wave short with state still SPAWNING, which keeps update from starting another.
// StartAllGame then replays that wave from its first group, as nextWave has not advanced.
void LevelControll::PauseGame() {
    StartGame = false;
    stopAllCoroutines();
}

void LevelControll::StartAllGame() {
    StartGame = true;
    if (nextWave >= 0 && nextWave < static_cast<int>(level().waves.size()))
        startCoroutine(SpawnWave(level().waves[static_cast<size_t>(nextWave)]));
    // A pause (the hyper lesson, when the last enemy's gift is the hyper charge) cancels the
    // lesson's end with the other sequences; the full bar will not call BOSS() again.
    if (tutorialEndDue_) startCoroutine(tutorialEnd());
}

void LevelControll::BOSS() {
    if (tutorialStage() == 0) {
        tutorialEndDue_ = true;
        startCoroutine(tutorialEnd());
        return;
    }
    AnnounceBoss(BossINFORs.empty() ? randBoss : world().random().range(0, static_cast<int>(BossINFORs.size())));
}

void LevelControll::AnnounceBoss(int index) {
    randBoss = index;
    if (GameControll* gc = GameControll::instance) {
        const std::string name = BossINFORs.empty() ? std::string{} : BossINFORs[static_cast<size_t>(randBoss)].Name;
        gc->setInsforBoss(name, indexLevel + gc->Score);
    }
    state = SpawnState::BOSS;
}

Task LevelControll::tutorialEnd() {
    co_await WaitSeconds{2};
    // Cleared after the wait, so a pause within the two seconds leaves it set and StartAllGame
    // starts the wait over.
    tutorialEndDue_ = false;
    if (AirControll::instance) AirControll::instance->Tutorial = true;
}

void LevelControll::raiseDifficulty() {
    if (GameControll* gc = GameControll::instance) {
        gc->EnemySpeed += 0.3f;
        gc->EnemyTimeSKill += 0.05f;
        gc->EnemyBulletSpeed += 15;
        gc->healthEnemy += 350;
        gc->healthBoss += 13000;
        gc->GiftSkillCount = 0;
    }
}

// indexLevel is drawn before level() is read, so islvFireBall comes from the new level.
// raiseDifficulty and ++stage go together, one step per boss, which the loops in start copy.
void LevelControll::Change() {
    world().events().publish(BossStatusChanged{});
    indexLevel = drawLevel();
    raiseDifficulty();
    state = SpawnState::LOADING;
    setHyperUsable(true);
    spawnBoss = false;
    sfx::playRand("gameplayMusic1", "gameplayMusic2");
    if (GameControll::instance) GameControll::instance->islvFireBall = level().iserverwing;
    ChangeLevel = true;
    ++stage;
}
