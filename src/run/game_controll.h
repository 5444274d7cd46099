// The core of the "GamePlay" scene: sets a run up from the saved choices, keeps the run's
// score and money, holds the run-wide difficulty values that enemies, bosses and bullets read,
// runs the magnet and fireball timers and offers the run-wide actions (score pop-ups, clearing
// bullets and enemies, the hyper blast, camera shake, pause-all and resume-all, the boss
// plate, the tutorial overlays).
//
// One per scene load; every field starts from its default with each run. Fields marked
// "scene data" are set by the scene builder and never written here. World units and seconds.
// The end of a run (the continue countdown, the results panel and the kill reward) lives in
// game_controll_results.cpp; once the results are open the run's totals are final: nothing
// scores or pays any more.
#pragma once

#include <string>
#include <vector>

#include "platform/flash_limiter.h"
#include "platform/game_object.h"
#include "platform/ui_binding.h"
#include "progress/progress_keys.h"
#include "run/run_tuning.h"

class GameControll : public engine::Behaviour<GameControll>, public RunTimerTuning, public DifficultyTuning {
public:
    static inline GameControll* instance = nullptr;

    // Hero choice.
    std::vector<std::string> listnameCharacter{progress::kHeroNames.begin(), progress::kHeroNames.end()};
    int indexPlayer = 0;
    std::string nameDataSkill;
    int levelSkill = 0;  // hero gun level 0..19
    int indexPetLeft = 0, indexPetRight = 0;
    int vsPetLeft = 1, vsPetRight = 1;  // evolution stage 1..3
    int lvPetLeft = 0, lvPetRight = 0;
    std::vector<engine::ObjectRef> listPlayer;  // scene data: hero templates by hero index
    std::vector<engine::ObjectRef> listPet;     // scene data: pet templates by pet kind
    engine::ObjectRef playerPoint, petPoint, petPoint2;  // scene data: anchors
    engine::ObjectRef player;
    double nextTimeToSearch = 0;
    engine::ObjectRef spriteIndexPlayer;  // the chosen hero template (its mesh)

    // Run tallies.
    int Score = 0;
    int money = 0;
    int countFood = 0, countDiamond = 0, countEnemyKill = 0;
    int GiftSkillCount = 0;

    // Run-wide difficulty values.
    float DamePlayer = 0;
    // healthEnemy, healthBoss, EnemySpeed, EnemyBulletSpeed, EnemyTimeSKill: DifficultyTuning

    // Timers.
    bool isMagnet = false;
    // startTimeMagnet, starttimetoFireBall, starttimeCountDown: RunTimerTuning, scene data
    float timetoMagnet = 0;
    bool islvFireBall = false;
    engine::ObjectRef FireBall;  // scene data: template
    float timetoFireBall = 0;

    // Game over: the continue countdown after the last life.
    bool isGameOver = false, isNotHurt = false, isCOuntGift = false;
    float timetoCountDown = 0;
    int countWatchConti = 0, countDiamondConti = 0;
    engine::ObjectRef txtCountTime, txtDiamonGameOver;  // UiText objects

    // Results panel (scene data, UI objects).
    engine::ObjectRef txtBestScore, txttotalKill, txttotalCoin, txttotalFood, txttotalDiam;
    engine::ObjectRef txtCountEnemyKill;   // kills still missing to the next gift box
    engine::ObjectRef imgCount;            // the kill bar's fill: a left-pivoted UiRect, width = kills
    engine::ObjectRef imgfloow;            // the marker riding on the bar's end
    engine::ObjectRef uitotalGift;         // the kill-reward block, Animator flag "Next"
    engine::ObjectRef uiOpenGift, imgOpenGift;  // the box being opened / the closed box
    engine::ObjectRef fireworkEffect;      // template, pooled
    engine::ObjectRef pnShowGift, imgwhatGift, txtCountGift;
    std::string spCoin = "icon_money", spFood = "icon_food";
    engine::ObjectRef btDoneMenu;
    // Canvas pixels of kill bar per kill (scene data): the bar is killBarUnit x the kills of
    // one gift box long.
    float killBarUnit = 0.5f;
    float _Count = 0;       // the number the kill counter shows while it animates
    int deltaNumber = 0;    // the counter's target
    int du = 0;             // kills of this run beyond the gift box (0 when missed or hit exactly)

    // Presentation (scene data).
    engine::ObjectRef txtScore, txtMoney;  // UiText objects
    engine::ObjectRef statusUI;            // UI parent of score pop-ups
    engine::ObjectRef textScoreUI;         // score pop-up template (UI)
    engine::ObjectRef txtnameBoss, txtlvBoss;
    engine::ObjectRef camera;
    std::vector<std::string> listBG;       // background sprite names

    // Tutorial overlays (scene data, UI objects).
    engine::ObjectRef bgTutorial, btTutorial, cursoTutorial, tutoHyber, btHyber;
    engine::ObjectRef cursoClone, clonetutoHyper;

    // The HUD and end-of-run objects and the buttons a screen may bind
    // (game_controll_bindings.cpp).
    static const engine::UiBindingTable& uiBindings();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void PlusScore(int score);
    void PlusMoney(int Money);
    void InitTextScore(engine::Vec3 pos, int score);
    void DesTroyBullet();
    void Destroyenemy();
    engine::Task EnemyDameHyperSkill();
    void PauseAllGame();
    void StartAllGame();
    engine::Task ShakeCam();
    // Whether a full-screen flash may show now: under three a second while the player's
    // "FlashLimit" setting is on. Effects that flash the whole screen ask first.
    bool allowScreenFlash();
    void setInsforBoss(const std::string& name, int lv);
    void FindPlayer();
    void TutorialHyber();
    void StopTutorialHyber();
    void btTutorialUp();
    void CalInforPet();
    void InitLEVEL();
    void InitPLAYER();
    void InitPetLeft();
    void InitPetRight();

    // The end of a run.
    void CountiouseGame();
    void resetUiGameOver();
    void btTouchUiGameOver();
    void ShowEnemyKill();
    engine::Task plusCountEnemy();
    engine::Task checkDu();

    // Stage 1..3 of a pet kind index (0, no pet, gives 1).
    static int petStage(int kind);
    // The coins of the results panel's gift boxes, banked as the results open (0 before).
    int giftBoxMoney() const;

private:
    void gameOverCountdown();
    void openResults();
    // Stops everything with a body or a collider for good (game_controll_freeze.cpp).
    void freezeBattlefield();
    // Kill bar and counter animations of the results panel.
    void moveKillBar(float kills, float duration);
    void animateCount(float from, float to, float duration);
    engine::Task tickCounter(bool upwards);
    engine::Task openGiftBox(bool surplusPacing);
    engine::Task emptyBarAndCountUp();
    // Gift box prizes are drawn and banked when the results open; the boxes only reveal them.
    struct Prize {
        int money = 0, food = 0;
    };
    std::vector<Prize> prizes_;
    size_t nextPrize_ = 0;
    int afterRunMissing_ = 0;  // kills missing after this run, before any gift box (0 = reached)
    int perReward_ = 1000;

    engine::Task startGameplayMusic();
    void initPet(int kind, engine::GameObject* anchor, bool left);
    engine::GameObject* spawnAttached(const engine::ObjectRef& templ, const engine::ObjectRef& anchor);
    engine::CoroutineId touchBlink_ = 0;
    engine::FlashLimiter flashLimiter_;
};

// The tutorial stage (progress key "Tutorial"): 0 during the first run. Reads 1 when no
// progress store is up, so a lone component behaves as in a normal run.
int tutorialStage();
